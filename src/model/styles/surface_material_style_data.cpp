#include "model/styles/surface_material_style_data.hpp"

#include "framework/room_book_utils.hpp"
#include "host/database/object.hpp"
#include "model/grid/grid_support.hpp"
#include "model/results/filing.hpp"

#include <optional>
#include <utility>

namespace {

constexpr TextId kSourceTitle{2106};
constexpr TextId kMaterialsTitle{2105};

/// Each surface kind has these rows, in this order.
enum class RowRole { category, source, materials };
constexpr int kRowsPerKind = R_SM_FLOOR - R_SM_SIDE;

/// None for a row that is not the style's own.
std::optional<RowRole> roleOf(int row)
{
    return row >= 0 && row < N_SM_ROWS ? std::optional(static_cast<RowRole>(row % kRowsPerKind)) : std::nullopt;
}

int kindOf(int row)
{
    return row / kRowsPerKind;
}

CsCellData makeCell(int row, int column, const VyrRbkSurfaceMaterialStyleData::SurfaceMaterials& materials)
{
    const auto role = roleOf(row);
    auto cell = propertyCell(row, column, role == RowRole::source ? kSourceTitle : kMaterialsTitle);
    const bool isValue = column != kTitleColumn;
    if (role == RowRole::category) {
        markAsCategory(cell);
        if (!isValue)
            cell.mItem.mText = VyrDbRbkUtils::enumSurfaceTypeToString(kSurfaceTypes[kindOf(row)]);
    } else if (role == RowRole::materials) {
        setDisabled(cell, materials.source != eMaterialType::fromStyle);
        if (isValue)
            showButton(cell, VyrDbRbkUtils::materialIdsToString(materials.materialIds));
    } else if (isValue) {
        showChoice(cell, VyrDbRbkUtils::enumMaterialTypeToString(materials.source));
    }
    return cell;
}

} // namespace

auto VyrRbkSurfaceMaterialStyleData::materialsOf(eSurfaceType type) const -> const SurfaceMaterials*
{
    for (std::size_t i = 0; i < mSurfaceMaterials.size(); ++i) {
        if (kSurfaceTypes[i] == type)
            return &mSurfaceMaterials[i];
    }
    return nullptr;
}

auto VyrRbkSurfaceMaterialStyleData::materialsOf(eSurfaceType type) -> SurfaceMaterials*
{
    return const_cast<SurfaceMaterials*>(std::as_const(*this).materialsOf(type));
}

void VyrRbkSurfaceMaterialStyleData::clear()
{
    for (auto& materials : mSurfaceMaterials)
        materials.materialIds.clear();
    mExtendedData.clear();
}

ErrorStatus VyrRbkSurfaceMaterialStyleData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* /*owner*/)
{
    clear();
    const ActiveStandardKeeper keeper;
    for (auto& materials : mSurfaceMaterials) {
        readEnum(filer, materials.source);
        filer.readList([&] {
            if (const KxDbObjectId id = filer.readHardPointerId(); filer.ok())
                materials.materialIds.push_back(id);
        });
    }
    readRecords(filer, mExtendedData, &VyrDbRbkStandardManager::createSurfaceMaterialStyleExtendedData);
    return filer.status();
}

ErrorStatus VyrRbkSurfaceMaterialStyleData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    // A hard pointer cannot leave its drawing.
    const auto isForeign = [&](KxDbObjectId id) { return owner && id.database() != owner->database(); };
    for (const auto& materials : mSurfaceMaterials) {
        writeEnum(filer, materials.source);
        filer.writeList(materials.materialIds,
                        [&](KxDbObjectId id) { filer.writeHardPointerId(isForeign(id) ? KxDbObjectId{} : id); });
    }
    writeRecords(filer, mExtendedData);
    return filer.status();
}

bool VyrRbkSurfaceMaterialStyleData::validate()
{
    for (auto& materials : mSurfaceMaterials)
        materials.materialIds.removeIf([](KxDbObjectId id) { return !id.isLive(); });
    return true;
}

void VyrRbkSurfaceMaterialStyleData::getFixedRows(CsArray<int>& rows)
{
    rows.appendAll({R_SM_SIDE, R_SM_FLOOR, R_SM_CEILING, R_SM_CIRCUMF});
    StandardRows(mExtendedData).getFixedRows(rows);
}

void VyrRbkSurfaceMaterialStyleData::displayData(CsArray<CsCellData>& cells, VyrCsDataUIContext* context)
{
    if (!context)
        return;
    if (roleOf(context->mRow))
        cells.push_back(makeCell(context->mRow, context->mColumn, mSurfaceMaterials[kindOf(context->mRow)]));
    else if (context->mRow >= N_SM_ROWS)
        StandardRows(mExtendedData).displayData(cells, context);
}

void VyrRbkSurfaceMaterialStyleData::saveData(const CsCellData& cell, VyrCsDataUIContext* context)
{
    if (roleOf(cell.mId.mRow) == RowRole::source)
        mSurfaceMaterials[kindOf(cell.mId.mRow)].source = VyrDbRbkUtils::enumStringToMaterialType(cell.mItem.mText);
    StandardRows(mExtendedData).saveData(cell, context);
}

std::uint32_t VyrRbkSurfaceMaterialStyleData::getDataType(int row)
{
    return roleOf(row) ? CellBits::kText : StandardRows(mExtendedData).getDataType(row);
}

void VyrRbkSurfaceMaterialStyleData::getComboBoxItems(int row, CStringArray& items)
{
    if (roleOf(row) == RowRole::source) {
        for (const auto source : {eMaterialType::fromStyle, eMaterialType::fromElements})
            items.push_back(VyrDbRbkUtils::enumMaterialTypeToString(source));
    }
    StandardRows(mExtendedData).getComboBoxItems(row, items);
}

int VyrRbkSurfaceMaterialStyleData::callButtonDialog(int row) const
{
    return roleOf(row) == RowRole::materials ? kindOf(row) : kNoButton;
}
