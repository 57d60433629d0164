/*
 * Shows the assignment table cell by cell and takes the user's choice of material for one or more
 * spaces. A row number selects an entry of mRows through itemOfRow, and the column decides which
 * field is shown. Just the material column can be edited; its list offers the elements' own
 * materials first, then the style names.
 */
#include "model/styles/material_assignment_data.hpp"

#include "framework/room_book_utils.hpp"
#include "model/grid/grid_support.hpp"

#include <array>

namespace {

using Row = VyrRbkMaterialAssignmentData::VyrRbkObjectData;

// Indexed by column, so the order must follow the R_A constants; the first heading, over the row
// numbers, is empty.
constexpr std::array<TextId, R_A_LEVEL + 1> kHeadings{{{}, {2110}, {2111}, {2112}, {2113}}};

void showValue(CsCellData& cell, const Row& row)
{
    switch (cell.mId.mColumn) {
    case R_A_NUMBER: cell.mItem.mText = row.number; break;
    case R_A_NAME: cell.mItem.mText = row.name; break;
    case R_A_MATERIAL: showChoice(cell, materialSourceText(row.materialType, row.styleName)); break;
    case R_A_LEVEL: cell.mItem.mText = row.level; break;
    default: break;
    }
}

/// A choice that names no source of materials names a style.
void choose(Row& row, const CString& choice)
{
    // A style called Oak matches no source, so the row becomes fromStyle with styleName Oak.
    // Choosing a real source leaves the earlier styleName in place.
    row.materialType = VyrDbRbkUtils::enumStringToMaterialType(choice);
    if (row.materialType == eMaterialType::none) {
        row.materialType = eMaterialType::fromStyle;
        row.styleName = choice;
    }
}

} // namespace

void VyrRbkMaterialAssignmentData::displayData(CsArray<CsCellData>& cells, int row) const
{
    const Row* shown = row == kHeaderRow ? nullptr : &itemOfRow(mRows, row);
    for (int column = R_A_NR; column <= R_A_LEVEL; ++column) {
        auto& cell = cells.emplace_back(tableCell(row, column, kHeadings[column]));
        if (shown)
            showValue(cell, *shown);
    }
}

void VyrRbkMaterialAssignmentData::saveData(const CsCellData& cell, const VyrCsDataUIContext& context)
{
    Row& edited = itemOfRow(mRows, cell.mId.mRow);
    if (cell.mId.mColumn != R_A_MATERIAL)
        return;
    choose(edited, cell.mItem.mText);
    // The further rows copy the finished result, so the text is interpreted once.
    for (const int row : context.mRows) {
        Row& follower = itemOfRow(mRows, row);
        follower.materialType = edited.materialType;
        follower.styleName = edited.styleName;
    }
}

std::uint32_t VyrRbkMaterialAssignmentData::getDataType(int column) const
{
    if (column == R_A_NR)
        return CellBits::kInteger;
    // Columns outside the table have no data type and give 0.
    return column >= R_A_NUMBER && column <= R_A_LEVEL ? CellBits::kText : 0;
}

void VyrRbkMaterialAssignmentData::getComboBoxItems(int column, CStringArray& items) const
{
    if (column != R_A_MATERIAL)
        return;
    items.push_back(VyrDbRbkUtils::enumMaterialTypeToString(eMaterialType::fromElements));
    items.appendAll(mStyleNames);
}

int VyrRbkMaterialAssignmentData::callButtonDialog(int column) const
{
    return column == R_A_NR ? 0 : kNoButton;
}
