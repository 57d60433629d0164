/*
 * Keeps which spaces and zones a calculation style covers, and runs the two tables in which the
 * user ticks them. The tables work on rows, while the filed state consists of ids; a tick changes
 * just the row until updateSelected carries it over to mSelectedIds. Rows and candidate ids of a
 * kind belong together by index. Spaces and zones share the same helpers and differ in their
 * columns and row lists.
 */
#include "model/styles/selection_data.hpp"

#include "family/base/reference_map.hpp"
#include "model/grid/grid_support.hpp"
#include "model/id_lists.hpp"

#include <array>
#include <span>
#include <unordered_set>

namespace {

using Ids = CsArray<VyrDbObjectId>;
using Row = VyrRbkSelectionData::VyrRbkObjectData;

// Describes a column once for both tables; its position in the array below is its column number.
struct Column {
    TextId heading;
    std::uint32_t dataType;
    void (*show)(CsCellData& cell, const Row& row);
};

template <VyrRmCString Row::*field>
void showText(CsCellData& cell, const Row& row)
{
    cell.mItem.mText = row.*field;
}

// Adds nothing to the cell that tableCell makes.
constexpr Column kRowNumber{{}, CellBits::kInteger, [](CsCellData&, const Row&) {}};
constexpr Column kSelected{
    {2140}, CellBits::kBoolean, [](CsCellData& cell, const Row& row) { showCheckBox(cell, row.mSelected); }};
constexpr Column kNumber{{2141}, CellBits::kText, showText<&Row::mNumber>};
constexpr Column kName{{2142}, CellBits::kText, showText<&Row::mName>};
constexpr Column kMaterial{{2143}, CellBits::kText, [](CsCellData& cell, const Row& row) {
                               cell.mItem.mText = materialSourceText(row.mMaterialType, row.mMaterial);
                           }};
constexpr Column kLevel{{2144}, CellBits::kText, showText<&Row::mLevel>};
constexpr Column kDrawing{{2145}, CellBits::kText, showText<&Row::mDrawing>};

// The check box must stand where R_SS_SELECT and R_SZ_SELECT say, since takeClick compares against
// those. Zones have no material, so the level is column 5 for spaces but 4 for zones.
constexpr std::array kSpaceColumns{kRowNumber, kSelected, kNumber, kName, kMaterial, kLevel, kDrawing};
constexpr std::array kZoneColumns{kRowNumber, kSelected, kNumber, kName, kLevel, kDrawing};

std::span<const Column> columnsOf(bool spaces)
{
    // The arrays differ in length and thus in type, so one side is converted explicitly to give
    // both a common type.
    return spaces ? std::span<const Column>(kSpaceColumns) : kZoneColumns;
}

void showRow(CsArray<CsCellData>& cells, const CsArray<Row>& rows, std::span<const Column> columns, int row)
{
    // The header has no entry in rows, so its cells get headings alone.
    const Row* shown = row == kHeaderRow ? nullptr : &itemOfRow(rows, row);
    int index = 0;
    for (const Column& column : columns) {
        auto& cell = cells.emplace_back(tableCell(row, index++, column.heading));
        if (shown)
            column.show(cell, *shown);
    }
}

void takeClick(CsArray<Row>& rows, int checkBoxColumn, const CsCellData& cell, const VyrCsDataUIContext& context)
{
    Row& clicked = itemOfRow(rows, cell.mId.mRow);
    if (cell.mId.mColumn != checkBoxColumn)
        return;
    // The further rows take the clicked row's new state instead of flipping their own. If an
    // unticked row is clicked and the others are ticked and unticked, all of them end up ticked. A
    // clicked row that is also in the context is not flipped twice.
    clicked.mSelected = !clicked.mSelected;
    for (const int row : context.mRows)
        itemOfRow(rows, row).mSelected = clicked.mSelected;
}

/// The selected ones among the candidates of one kind: by their rows, or as before when those do not fit.
Ids selectedAmong(const Ids& candidates, const CsArray<Row>& rows, const Ids& selectedBefore)
{
    Ids selected;
    // Equal length is the only test of fit, so rows must be in the order of the candidates. With
    // three candidates and no rows yet, the earlier selection is kept, less the ids that are not
    // among those three.
    if (rows.size() == candidates.size()) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].mSelected)
                selected.push_back(candidates[i]);
        }
    } else {
        const std::unordered_set<VyrDbObjectId> ofThisKind(candidates.begin(), candidates.end());
        selected = selectedBefore;
        selected.removeIf([&](const VyrDbObjectId& id) { return !ofThisKind.contains(id); });
    }
    return selected;
}

} // namespace

// The rows are left out: two selections with the same ids and switches are equal, whatever their
// tables show.
bool VyrRbkSelectionData::operator==(const VyrRbkSelectionData& other) const
{
    return mSelectedIds == other.mSelectedIds && mSpaceIds == other.mSpaceIds && mZoneIds == other.mZoneIds &&
           mSelectNewSpaces == other.mSelectNewSpaces && mSelectNewZones == other.mSelectNewZones;
}

ErrorStatus VyrRbkSelectionData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* /*owner*/)
{
    // The three lists carry no labels, so this order has to match the one in dwgOutFields.
    for (Ids* ids : {&mSelectedIds, &mSpaceIds, &mZoneIds})
        *ids = readIds(filer);
    filer.read(mSelectNewSpaces, mSelectNewZones);
    return filer.status();
}

ErrorStatus VyrRbkSelectionData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* /*owner*/) const
{
    for (const Ids* ids : {&mSelectedIds, &mSpaceIds, &mZoneIds})
        writeIds(filer, *ids);
    filer.write(mSelectNewSpaces, mSelectNewZones);
    return filer.status();
}

void VyrRbkSelectionData::getReferencedObjects(VyrObjReferenceMap& references) const
{
    // Reports the candidates alone; a selected id is covered as long as it is among them, which
    // updateSelected ensures.
    for (const Ids* ids : {&mSpaceIds, &mZoneIds}) {
        for (const VyrDbObjectId& id : *ids)
            references.add(id);
    }
}

bool VyrRbkSelectionData::validateStyle()
{
    for (Ids* ids : {&mSelectedIds, &mSpaceIds, &mZoneIds})
        removeUnusableIds(*ids);
    return true;
}

void VyrRbkSelectionData::updateSelected()
{
    // Both calls read the old mSelectedIds, so it is replaced only after the second. Spaces come
    // first, then zones, and an id that is a candidate of neither kind drops out.
    Ids selected = selectedAmong(mSpaceIds, mSpaceRows, mSelectedIds);
    selected.appendAll(selectedAmong(mZoneIds, mZoneRows, mSelectedIds));
    mSelectedIds = std::move(selected);
}

void VyrRbkSelectionData::displayData(CsArray<CsCellData>& cells, int row, bool spaces) const
{
    spaces ? displayDataSpace(cells, row) : displayDataZone(cells, row);
}

void VyrRbkSelectionData::displayDataSpace(CsArray<CsCellData>& cells, int row) const
{
    showRow(cells, mSpaceRows, kSpaceColumns, row);
}

void VyrRbkSelectionData::displayDataZone(CsArray<CsCellData>& cells, int row) const
{
    showRow(cells, mZoneRows, kZoneColumns, row);
}

void VyrRbkSelectionData::saveData(const CsCellData& cell, const VyrCsDataUIContext& context, bool spaces)
{
    spaces ? saveDataSpace(cell, context) : saveDataZone(cell, context);
}

void VyrRbkSelectionData::saveDataSpace(const CsCellData& cell, const VyrCsDataUIContext& context)
{
    takeClick(mSpaceRows, R_SS_SELECT, cell, context);
}

void VyrRbkSelectionData::saveDataZone(const CsCellData& cell, const VyrCsDataUIContext& context)
{
    takeClick(mZoneRows, R_SZ_SELECT, cell, context);
}

std::uint32_t VyrRbkSelectionData::getDataType(int column, bool spaces) const
{
    const auto columns = columnsOf(spaces);
    // A column outside the chosen table gives 0; column 6, for instance, exists for spaces but not
    // for zones.
    return column >= 0 && column < std::ssize(columns) ? columns[column].dataType : 0;
}

int VyrRbkSelectionData::callButtonDialog(int column, bool /*spaces*/) const
{
    // Just the row-number column has a button, in both tables alike.
    return column == kRowNumberColumn ? 0 : kNoButton;
}
