#pragma once

/// \file
/// What the grids of styles and settings share. A property grid has a row for each value, with its title in the first
/// column; a table has a header and a row for each space or zone.

#include "frame/owned_records.hpp"
#include "framework/cells.hpp"
#include "framework/texts.hpp"

inline constexpr int kTitleColumn = 0;
inline constexpr int kHeaderRow = 0;
inline constexpr int kRowNumberColumn = 0;
inline constexpr int kNoButton = VyrCsExtendedData::kNoButton;

/// A cell of a property grid; in the title column it shows the title.
[[nodiscard]] CsCellData propertyCell(int row, int column, TextId title);
/// A cell of a table: complete in the header and in the column of row numbers, else still without its value.
[[nodiscard]] CsCellData tableCell(int row, int column, TextId heading);

void showInteger(CsCellData& cell, int value);
void showCheckBox(CsCellData& cell, bool checked);
void showChoice(CsCellData& cell, CString choice);
void showButton(CsCellData& cell, CString caption);
void markAsCategory(CsCellData& cell);
void setDisabled(CsCellData& cell, bool disabled);

/// What a space's materials come from: the name of its style, or the text for its bounding elements.
[[nodiscard]] CString materialSourceText(eMaterialType type, const CString& styleName);

/// The item that a row of a table shows; throws for the header and beyond the end.
template <class Items>
[[nodiscard]] auto& itemOfRow(Items& items, int row)
{
    return items[static_cast<std::size_t>(row) - 1];
}

/// The rows that the records of the active standard add to a property grid.
class StandardRows {
public:
    explicit StandardRows(OwnedRecords<>& records) : mRecords(recordsOfActiveStandard(records)) {}

    void getFixedRows(CsArray<int>& rows) const;
    void displayData(CsArray<CsCellData>& cells, VyrCsDataUIContext* context) const;
    void saveData(const CsCellData& cell, VyrCsDataUIContext* context) const;
    void getComboBoxItems(int row, CStringArray& items) const;
    // The answer of the first record that has one.
    [[nodiscard]] std::uint32_t getDataType(int row) const;
    [[nodiscard]] int callButtonDialog(int row) const;

private:
    CsArray<VyrCsExtendedData*> mRecords;
};
