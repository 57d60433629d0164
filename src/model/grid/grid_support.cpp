/*
 * Builds the cells of property grids and tables, and passes requests for extra rows on to the
 * records of the active standard. A cell starts from propertyCell or tableCell, which set its id
 * and flags; the show functions then add the value and the editor. StandardRows holds no answers
 * of its own: it puts a request to its records in turn, either to all of them or until one has an
 * answer.
 */
#include "model/grid/grid_support.hpp"

#include "framework/room_book_utils.hpp"

namespace {

constexpr TextId kRowNumberHeading{2200};
constexpr std::int32_t kRowNumberHeader = 10;
constexpr std::uint32_t kWorkspaceColour = 0xABABAB;

} // namespace

CsCellData propertyCell(int row, int column, TextId title)
{
    CsCellData cell{.mId = {row, column}, .mDataWord = CellBits::kTemplate};
    if (column == kTitleColumn)
        cell.mItem.mText = text(title);
    return cell;
}

CsCellData tableCell(int row, int column, TextId heading)
{
    // The header is row 0, so a row's index is also its number: cell (4, 0) shows 4. Cell (0, 0)
    // takes kRowNumberHeading and passes over the heading handed in.
    CsCellData cell{.mId = {row, column}, .mDataWord = CellBits::kPlainTemplate};
    if (row == kHeaderRow && column == kRowNumberColumn) {
        cell.mItem.mAttribute = kRowNumberHeader;
        cell.mItem.mSecondText = text(kRowNumberHeading);
        cell.mDataWord |= CellBits::kHeader;
    } else if (row == kHeaderRow) {
        cell.mItem.mText = text(heading);
    } else if (column == kRowNumberColumn) {
        showInteger(cell, row);
    }
    return cell;
}

void showInteger(CsCellData& cell, int value)
{
    cell.mInteger = value;
    // Replaces the flags instead of adding to them, so whatever sets further bits, such as
    // setDisabled, has to run afterwards.
    cell.mDataWord = CellBits::kInteger;
}

void showCheckBox(CsCellData& cell, bool checked)
{
    cell.mItem.mEditor = eCellEditor::checkBox;
    cell.mItem.mAttribute = checked ? 1 : 0;
}

void showChoice(CsCellData& cell, CString choice)
{
    cell.mItem.mEditor = eCellEditor::dropDown;
    cell.mItem.mText = std::move(choice);
}

void showButton(CsCellData& cell, CString caption)
{
    cell.mItem.mEditor = eCellEditor::button;
    cell.mItem.mText = std::move(caption);
}

void markAsCategory(CsCellData& cell)
{
    cell.mDataWord |= CellBits::kCategoryRow | CellBits::kModifiedApplies | CellBits::kCategoryApplies;
    cell.mItem.mBackgroundColour = kWorkspaceColour;
    cell.mItem.mModified = true;
    cell.mItem.mCategory = true;
}

void setDisabled(CsCellData& cell, bool disabled)
{
    // The bit says that mDisabled counts. Passing false therefore marks the cell as enabled, which
    // is not the same as leaving this call out.
    cell.mDataWord |= CellBits::kDisabledApplies;
    cell.mItem.mDisabled = disabled;
}

CString materialSourceText(eMaterialType type, const CString& styleName)
{
    return type == eMaterialType::fromStyle ? styleName : VyrDbRbkUtils::enumMaterialTypeToString(type);
}

void StandardRows::getFixedRows(CsArray<int>& rows) const
{
    for (const auto* record : mRecords)
        record->getFixedRows(rows);
}

void StandardRows::displayData(CsArray<CsCellData>& cells, VyrCsDataUIContext* context) const
{
    for (const auto* record : mRecords)
        record->displayData(cells, context);
}

void StandardRows::saveData(const CsCellData& cell, VyrCsDataUIContext* context) const
{
    for (auto* record : mRecords)
        record->saveData(cell, context);
}

void StandardRows::getComboBoxItems(int row, CStringArray& items) const
{
    VyrCsDataUIContext context;
    for (const auto* record : mRecords)
        record->getComboBoxItems(row, &context, items);
}

std::uint32_t StandardRows::getDataType(int row) const
{
    VyrCsDataUIContext context;
    for (const auto* record : mRecords) {
        // A type of 0 counts as no answer, so the order of the records decides when several know
        // the row.
        if (const auto type = record->getDataType(row, &context))
            return type;
    }
    return 0;
}

int StandardRows::callButtonDialog(int row) const
{
    VyrCsDataUIContext context;
    for (auto* record : mRecords) {
        if (const int dialog = record->callButtonDialog(row, &context); dialog != kNoButton)
            return dialog;
    }
    return kNoButton;
}
