/*
 * Rebuilds the table of finish totals beside the building. The old total tags are erased first,
 * and only then does the working style decide whether new ones are made. Each room of that style
 * gets a column: a head tag, then a tag for each listed kind and material that has a total. The
 * rooms share one text style, one property set definition and a column position that is carried on
 * from room to room.
 */
#include "tags/tag_manager.hpp"

#include "calculation/calculation_manager.hpp"
#include "tags/labels.hpp"
#include "tags/markers.hpp"
#include "tags/placement.hpp"
#include "tags/unlocked_layers.hpp"

namespace {

/// Between the building and the table, as a share of the building's width.
constexpr double kGapShare = 0.05;

/// Columns are as wide as a label with this material number.
constexpr std::int32_t kProbeMaterial = 6;

// The order here is the order of the rows. With walls and floors set the list has three kinds, the
// thresholds directly after the floors.
CsArray<eFinishSymbolType> listedKinds(std::uint16_t surfaceTypes)
{
    CsArray<eFinishSymbolType> kinds;
    for (const eSurfaceType type : kSurfaceTypes) {
        if (!hasBit(surfaceTypes, type))
            continue;
        kinds.push_back(finishSymbolTypeOf(type));
        if (type == eSurfaceType::floor)
            kinds.push_back(eFinishSymbolType::threshold);
    }
    return kinds;
}

/// To the right of all spaces, half way up them in plan.
KxGeVector3d tableOrigin(VyrDbRbkCalculationManager& calculation)
{
    Box3 building;
    for (const VyrDbObjectId& space : calculation.getSpaces()) {
        CsDbCacheDataRoom& room = calculation.getRoomCache(space);
        // An outline is in its room's own coordinates, so it has to go through the room's matrix
        // before the boxes can be joined.
        if (const Box2 outline = room.profileOriginal().getExtents(); !outline.isEmpty())
            building.add(Box3{atHeight(outline.min, 0), atHeight(outline.max, 0)}.transformed(room.ecsMat()));
    }
    if (building.isEmpty())
        return {};
    // A building from x = 0 to 20 and y = 0 to 10 gives x = 20 + 0.05 * 20 = 21 and y = 5.
    return {building.max.x + kGapShare * building.size().x, building.centre().y, 0};
}

} // namespace

void VyrDbRbkIDtagManager::updateMaterialIDtagDataTotal()
{
    {
        // The inner block locks the layer again before any new tag is made, so code called further
        // down can hold an UnlockedLayers of its own without nesting.
        const UnlockedLayers unlocked{layerOf(TagKind::finish)};
        eraseAll(findFinishTags(&FinishMarker::isTotal));
    }

    auto& calculation = VyrDbRbkCalculationManager::instance();
    const VyrRbkCalculationStyleData& style = calculation.getWorkingCalculationStyleData();
    // Comes after the erasing, so switching the totals off also removes a table that is already
    // there.
    if (!style.mFinishSymbols || !hasBit(style.mFinishSymbolTypes, eFinishSymbolType::totals))
        return;

    // All rows share one definition, and the first kind decides what is in it.
    const CsArray<eFinishSymbolType> kinds = listedKinds(style.mSurfaceTypes);
    const eFinishSymbolType first = kinds.empty() ? eFinishSymbolType::totals : kinds.front();
    KxDbObjectId definition;
    getPropertySetDefinition(first, getPropertyDefDataTotal(first), definition, true, true);

    const TagSizes sizes;
    const KxDbObjectId textStyle = getIdTextStyleRec(mTextStyleName);
    KxGeVector3d column = tableOrigin(calculation);
    for (const VyrRbkRoomQuantityData& room : style.mRoomQuantityData) {
        const double width = sizes.halfWidthOf(totalLabel(eFinishSymbolType::totals, room, kProbeMaterial), textStyle);
        column.x += width + sizes.margin;
        appendTotalsColumn(room, kinds, column, width);
    }
}

void VyrDbRbkIDtagManager::appendTotalsColumn(const VyrRbkRoomQuantityData& room,
                                              const CsArray<eFinishSymbolType>& kinds, const KxGeVector3d& column,
                                              double width)
{
    // Properties count materials from 0, so the head needs a value that is no valid index.
    constexpr std::int32_t kNoMaterial = -1;
    std::int32_t row = 0;
    const KxDbObjectId head = createMaterialIDtagTotal(columnHeadLabel(room), 0, row, column, width);
    writeProperties(head, {.mpRoom = &room}, eFinishSymbolType::totals, 0, kNoMaterial, true);

    for (const eFinishSymbolType kind : kinds) {
        // A floor material on which no door opens has no threshold row.
        TotalsPerMaterial totals;
        room.getTotalPerMaterial(kind, totals);
        std::int32_t material = 0;
        for (const auto& [name, total] : totals) {
            // Counted before the check for an empty total, so that a material keeps its number. If
            // the second of three has no total, the tags are labelled 1 and 3 and get the indices
            // 0 and 2, while their rows still follow each other without a gap.
            ++material;
            if (!total)
                continue;
            const KxDbObjectId tag =
                createMaterialIDtagTotal(totalLabel(kind, room, material), room.mRoomQuantityId, ++row, column, width);
            writeProperties(tag, {.mpRoom = &room, .mpSubFace = total.get()}, kind, 0, material - 1, true);
        }
    }
}
