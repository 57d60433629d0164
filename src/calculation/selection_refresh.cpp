/*
 * Brings the lists that the user picks from up to date with the drawings: spaces, zones and
 * furniture styles. Both updates collect what is there now and pass it through listNew, which
 * appends what is not yet listed and leaves earlier entries and choices alone. A full update also
 * rebuilds the rows for spaces and zones, with the selection marked and the spaces tied to their
 * zones. Styles are offered only where a drawn object refers to them. The results go into the
 * manager's working data.
 */
#include "calculation/calculation_manager.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/space_rows.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "family/base/services.hpp"
#include "family/spaces/zone.hpp"
#include "host/database/block_record.hpp"
#include "host/runtime/application.hpp"
#include "tags/tag_manager.hpp"

#include <unordered_map>
#include <unordered_set>

namespace {

using Ids = CsArray<VyrDbObjectId>;
using IdSet = std::unordered_set<VyrDbObjectId>;
using Rows = CsArray<VyrRbkSelectionData::VyrRbkObjectData>;

IdSet setOf(const Ids& ids)
{
    return {ids.begin(), ids.end()};
}

void listNew(const Ids& found, Ids& listed, bool select, Ids& selected)
{
    // The set guards against repeats within the found ids as well: with A listed and A, B, B
    // found, one B is added. An id that was deselected earlier is still listed, so it is not
    // selected again.
    IdSet known = setOf(listed);
    for (const VyrDbObjectId& id : found) {
        if (!known.insert(id).second)
            continue;
        listed.push_back(id);
        if (select)
            selected.push_back(id);
    }
}

/// An object that does not open gets no row, and leaves its status.
template <class Object>
Rows rowsOf(const Ids& ids, const IdSet& selected, ErrorStatus& status)
{
    RowDescriber describer;
    Rows rows;
    for (const VyrDbObjectId& id : ids) {
        if (const auto object = openForRead<Object>(id))
            rows.emplace_back(describer.describe(id, *object)).mSelected = selected.contains(id);
        else
            status = object.status();
    }
    return rows;
}

void enterZones(const Ids& zoneIds, Rows& spaceRows)
{
    std::unordered_map<VyrDbObjectId, int> firstZones;
    // The first zone wins: a space in the zones at 0 and 2 gets 0. The index counts zoneIds, so a
    // zone that does not open still takes up its number.
    for (std::size_t index = 0; index < zoneIds.size(); ++index)
        if (const auto zone = openForRead<VyrDbZone>(zoneIds[index]))
            for (const VyrDbObjectId& space : zone->getSpaceRefs())
                firstZones.try_emplace(CsDbUtils::copyVyrId(space, zoneIds[index]), static_cast<int>(index));

    for (auto& row : spaceRows)
        if (const auto zone = firstZones.find(row.mId); zone != firstZones.end())
            row.mZoneIndex = zone->second;
}

CsArray<KxDbDatabase*> workingAndReferencedDrawings()
{
    using VyrSymbolTableUtils::Blocks;
    CsArray<KxDbDatabase*> drawings{workingDatabase()};
    for (const KxDbObjectId id : VyrSymbolTableUtils::getBlockRecordList(workingDatabase(), Blocks::externalReferences))
        if (const auto block = openForRead<KxDbBlockTableRecord>(id); block && block->isXref())
            drawings.appendUnique(block->xrefDatabase());
    return drawings;
}

KxDbObjectIdArray stylesIn(KxDbDatabase* drawing, const KxRxClass* styleClass)
{
    // Block definitions serve as styles too, but come from the block records of the drawing
    // instead of from its services.
    if (styleClass == KxDbBlockTableRecord::desc())
        return VyrSymbolTableUtils::getBlockRecordList(drawing, VyrSymbolTableUtils::Blocks::definitions);
    const auto* services = VyrDbServices::instance().databaseServices(drawing);
    return services ? services->getStyleIds(styleClass) : KxDbObjectIdArray();
}

/// Such as one of our own tags.
bool isSymbol(const KxDbEntity& entity)
{
    return entity.isA() == VyrDbMvBlockRef::desc() && VyrDbMvBlockRef::cast(&entity)->isSpeciality();
}

} // namespace

ErrorStatus VyrDbRbkCalculationManager::updateSelectionData(bool full)
{
    VyrRbkSelectionData& selection = mWorkingData.mSelection;
    listNew(getSpaces(), selection.mSpaceIds, selection.mSelectNewSpaces, selection.mSelectedIds);
    listNew(getZones(), selection.mZoneIds, selection.mSelectNewZones, selection.mSelectedIds);

    auto status = ErrorStatus::ok;
    if (full) {
        // Taken after both calls of listNew, so that the entries they have just selected are
        // marked in the rows.
        const IdSet selected = setOf(selection.mSelectedIds);
        selection.mSpaceRows = rowsOf<VyrDbSpace>(selection.mSpaceIds, selected, status);
        selection.mZoneRows = rowsOf<VyrDbZone>(selection.mZoneIds, selected, status);
        enterZones(selection.mZoneIds, selection.mSpaceRows);
    }
    return status;
}

ErrorStatus VyrDbRbkCalculationManager::updateFurnitureStyleSelectionData()
{
    using Selection = VyrRbkFurnitureStyleSelectionData;
    Selection& selection = mWorkingData.mFurnitureStyleSelection;
    for (auto& kind : selection.mStyles) {
        auto [styles, used] = getStyles(Selection::furnitureStyleToStyleClass(kind.styleType),
                                        Selection::furnitureStyleToEntityClass(kind.styleType));
        VyrDbRbkIDtagManager::filterMarkedObjects(styles);
        // Reducing the filtered list, instead of taking the used one, keeps the tag manager's
        // filtering and the order of the drawings: A, B, C with C and A in use leaves A, C.
        styles.removeIf([inUse = setOf(used)](const VyrDbObjectId& id) { return !inUse.contains(id); });
        listNew(styles, kind.candidateIds, selection.mSelectNewStyles, kind.selectedIds);
    }
    return ErrorStatus::ok;
}

Ids VyrDbRbkCalculationManager::getSpaces() const
{
    return drawnObjects(VyrDbSpace::desc());
}

Ids VyrDbRbkCalculationManager::getZones() const
{
    return drawnObjects(VyrDbZone::desc());
}

VyrDbRbkCalculationManager::Styles VyrDbRbkCalculationManager::getStyles(KxRxClass* definitionClass,
                                                                         KxRxClass* referenceClass) const
{
    Styles styles;
    if (!definitionClass)
        return styles;
    for (KxDbDatabase* drawing : workingAndReferencedDrawings())
        for (const KxDbObjectId id : stylesIn(drawing, definitionClass))
            styles.all.push_back(id);

    // Erasing a style at its first reference lists it once, however many objects share it. A style
    // that only symbols refer to stays out of the used ones, as does one that none of these
    // drawings lists.
    IdSet unused = setOf(styles.all);
    for (const VyrDbObjectId& id : drawnObjects(referenceClass)) {
        const auto entity = openForRead<KxDbEntity>(id);
        const KxDbObjectId styleId = CsDbUtils::getStyleId(entity.get());
        if (unused.contains(styleId) && !isSymbol(*entity)) {
            unused.erase(styleId);
            styles.used.push_back(styleId);
        }
    }
    return styles;
}
