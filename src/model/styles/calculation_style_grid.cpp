/// \file
/// The grid in which the user edits a calculation style.

#include "framework/room_book_utils.hpp"
#include "model/grid/contexts.hpp"
#include "model/grid/grid_support.hpp"
#include "model/styles/calculation_style_data.hpp"
#include "output/output_manager.hpp"
#include "system/files.hpp"
#include "system/text.hpp"

#include <array>
#include <unordered_set>
#include <utility>

namespace {

using Style = VyrRbkCalculationStyleData;
using Utils = VyrDbRbkUtils;

// Given to the second format of a cell whose button opens a dialog; showDialogButton sets it.
constexpr std::int32_t kOpensDialogFormat = 1;
constexpr int kSpacesDialog = 0;
constexpr int kFurnitureDialog = 1;

/// How a row shows its value and takes an edit.
struct Value {
    // Rows built without a value, such as the category headings, keep these defaults and so report
    // plain text.
    std::uint32_t dataType = CellBits::kText;
    void (*show)(CsCellData& cell, Style& style) = nullptr;
    /// True when that counts as a change.
    bool (*save)(const CsCellData& cell, Style& style) = nullptr;
    // The style is not const here because listing the templates can change the one it names.
    void (*listChoices)(CStringArray& items, Style& style) = nullptr;
};

/// When a row can be edited. Most need a style that is not read-only.
enum class Access { category, never, always, ifWritable, withFurniture, withFinishSymbols, withWorkbook };

// One line of the grid. Its index in kRows is its row number, which is how findRow reaches it.
struct Row {
    TextId title;
    Access access;
    Value value{};
};

// An edit flips the stored flag and ignores what the cell holds, so each save is a change and two
// saves for one click would cancel out.
template <bool Style::*flag>
constexpr Value kSwitch{CellBits::kBoolean, [](CsCellData& cell, Style& style) { showCheckBox(cell, style.*flag); },
                        [](const CsCellData&, Style& style) {
                            style.*flag = !(style.*flag);
                            return true;
                        }};

// Shows and flips one bit of a set. The exclusive-or leaves the other bits alone: if bitOf(kind)
// is 4, a set of 5 becomes 1, and 5 again at the next click.
template <std::uint16_t Style::*bits, auto kind>
constexpr Value kBit{CellBits::kBoolean,
                     [](CsCellData& cell, Style& style) { showCheckBox(cell, hasBit(style.*bits, kind)); },
                     [](const CsCellData&, Style& style) {
                         style.*bits ^= bitOf(kind);
                         return true;
                     }};

template <eSurfaceType kind>
constexpr Value kSurface = kBit<&Style::mSurfaceTypes, kind>;

template <eFinishSymbolType kind>
constexpr Value kFinishSymbol = kBit<&Style::mFinishSymbolTypes, kind>;

// The value travels as text: the list and the cell hold what toText gives, so fromText must turn
// these same texts back into the values.
template <auto field, auto toText, auto fromText, auto... choices>
constexpr Value kChoice{CellBits::kText, [](CsCellData& cell, Style& style) { showChoice(cell, toText(style.*field)); },
                        [](const CsCellData& cell, Style& style) {
                            // std::exchange stores the new value and returns the old one. Picking
                            // the value that is already set therefore yields false and does not
                            // count as a change.
                            const auto chosen = fromText(cell.mItem.mText);
                            return std::exchange(style.*field, chosen) != chosen;
                        },
                        [](CStringArray& items, Style&) { items.appendAll({toText(choices)...}); }};

// mSelectedIds mixes spaces and zones, so the count runs over the candidates of one kind. With
// spaces A and B, zone Z and the selection A and Z, both the space row and the zone row show 1. A
// selected id that is no candidate is not counted.
template <CsArray<VyrDbObjectId> VyrRbkSelectionData::*candidates>
void showSelectedCount(CsCellData& cell, Style& style)
{
    const auto& selection = style.mSelection;
    const std::unordered_set<VyrDbObjectId> selected(selection.mSelectedIds.begin(), selection.mSelectedIds.end());
    const auto count = std::ranges::count_if(selection.*candidates, [&](auto& id) { return selected.contains(id); });
    showInteger(cell, static_cast<int>(count));
}

void showStandardName(CsCellData& cell, Style& /*style*/)
{
    cell.mItem.mText = VyrDbRbkStandardManager::getStandardActive().mName;
}

void showDialogButton(CsCellData& cell, Style& /*style*/)
{
    showButton(cell, "...");
    cell.mItem.mSecondFormat = kOpensDialogFormat;
}

void showTopCeilingFactor(CsCellData& cell, Style& style)
{
    cell.mItem.mEditor = eCellEditor::number;
    cell.mInteger = style.mTopCeilingFactor;
    cell.mDataWord |= CellBits::kPercentage;
}

bool saveTopCeilingFactor(const CsCellData& cell, Style& style)
{
    style.mTopCeilingFactor = static_cast<std::uint16_t>(cell.mInteger);
    return true;
}

/// Also replaces a template that is not among them by the first.
void listTemplates(CStringArray& items, Style& style)
{
    CStringArray names;
    Utils::collectFilesFromPath(VyrOutRoomOutputManager::instance().getOutputFullPath(), "*.xlt", names);
    std::ranges::transform(names, names.begin(), fileNameOf);
    // An empty folder leaves the template as it is, since there is nothing to put in its place.
    // Case is ignored: a stored Report.XLT stays when the folder holds report.xlt.
    if (!names.empty() && !names.findIf([&](const CString& name) { return equalsNoCase(name, style.mTemplate); }))
        style.mTemplate = names.front();
    items.appendAll(std::move(names));
}

void showTemplate(CsCellData& cell, Style& style)
{
    if (style.mExportType == eExportType::workbook) {
        CStringArray installed;
        // The list itself is dropped; the call matters because it may replace mTemplate before it
        // is shown. Just displaying this row can therefore change the style.
        listTemplates(installed, style);
        showChoice(cell, style.mTemplate);
    } else if (style.mExportType == eExportType::csv) {
        cell.mItem.mText = "---";
    }
}

bool saveTemplate(const CsCellData& cell, Style& style)
{
    style.mTemplate = cell.mItem.mText;
    return true;
}

constexpr Value kCollectMaterial =
    kChoice<&Style::mCollectMaterial, Utils::enumCollectMaterialToString, Utils::enumStringToCollectMaterial,
            eCollectMaterial::all, eCollectMaterial::finishes>;
constexpr Value kRenovationFilter =
    kChoice<&Style::mRenovationFilter, Utils::enumRenovationFilterToString, Utils::enumStringToRenovationFilter,
            eRenovationFilter::dropDemolished, eRenovationFilter::dropNew, eRenovationFilter::dropNothing>;
constexpr Value kExportType = kChoice<&Style::mExportType, Utils::enumExportTypeToString, Utils::enumStringToExportType,
                                      eExportType::workbook, eExportType::csv>;

// Filled by index, so each entry stands beside its R_C constant. An index left out would become a
// category row with a default title, since category is the first enumerator of Access.
constexpr auto kRows = [] {
    using enum Access;
    std::array<Row, N_C_ROWS> rows{};
    rows[R_C_STANDARD] = {{2134}, category};
    rows[R_C_STDNAME] = {{2135}, never, {.show = showStandardName}};

    rows[R_C_SELECTION] = {{2120}, category};
    rows[R_C_SELSPACE] = {{2121}, never, {CellBits::kInteger, showSelectedCount<&VyrRbkSelectionData::mSpaceIds>}};
    rows[R_C_SELZONE] = {{2122}, never, {CellBits::kInteger, showSelectedCount<&VyrRbkSelectionData::mZoneIds>}};
    rows[R_C_SELECT] = {{2123}, ifWritable, {.show = showDialogButton}};

    rows[R_C_RANGE] = {{2124}, category};
    rows[R_C_WALL] = {{2001}, ifWritable, kSurface<eSurfaceType::side>};
    rows[R_C_FLOOR] = {{2002}, ifWritable, kSurface<eSurfaceType::floor>};
    rows[R_C_CEILING] = {{2003}, ifWritable, kSurface<eSurfaceType::ceiling>};
    rows[R_C_CIRCUMF] = {{2004}, ifWritable, kSurface<eSurfaceType::circumference>};
    rows[R_C_FURNISH] = {{2005}, ifWritable, kSurface<eSurfaceType::furnishing>};
    rows[R_C_FURNISHSELECT] = {{2125}, withFurniture, {.show = showDialogButton}};
    rows[R_C_TOPCEILFAC] = {{2126}, ifWritable, {CellBits::kPercentage, showTopCeilingFactor, saveTopCeilingFactor}};
    rows[R_C_CONMAT] = {{2127}, ifWritable, kCollectMaterial};
    rows[R_C_RENOVFILTER] = {{2136}, ifWritable, kRenovationFilter};

    rows[R_C_GENERATEDATA] = {{2128}, category};
    rows[R_C_QUANTITYIDS] = {{2129}, ifWritable, kSwitch<&Style::mQuantityIds>};
    rows[R_C_FINISHSYM] = {{2130}, ifWritable, kSwitch<&Style::mFinishSymbols>};
    rows[R_C_FSWALL] = {{2006}, withFinishSymbols, kFinishSymbol<eFinishSymbolType::side>};
    rows[R_C_FSFLOOR] = {{2007}, withFinishSymbols, kFinishSymbol<eFinishSymbolType::floor>};
    rows[R_C_FSCEILING] = {{2008}, withFinishSymbols, kFinishSymbol<eFinishSymbolType::ceiling>};
    rows[R_C_FSCIRCUMF] = {{2009}, withFinishSymbols, kFinishSymbol<eFinishSymbolType::circumference>};
    rows[R_C_FSFURNISH] = {{2010}, withFinishSymbols, kFinishSymbol<eFinishSymbolType::furnishing>};
    rows[R_C_FSTOTAL] = {{2011}, withFinishSymbols, kFinishSymbol<eFinishSymbolType::totals>};

    rows[R_C_EXPORT] = {{2131}, category};
    // Editable even in a read-only style, as is the template below while the format is not csv.
    rows[R_C_EXPFORMAT] = {{2132}, always, kExportType};
    rows[R_C_EXPTEMPL] = {{2133}, withWorkbook, {CellBits::kText, showTemplate, saveTemplate, listTemplates}};
    return rows;
}();

/// Null for a row that is not the style's own.
const Row* findRow(int row)
{
    // Negative rows and those from N_C_ROWS on give null; callers leave them to StandardRows.
    return row >= 0 && row < N_C_ROWS ? &kRows[row] : nullptr;
}

// The last three cases depend on the value of another row, so a change to the furnishing surface,
// the finish symbols or the export format affects other rows the next time they are displayed.
void showAccess(CsCellData& cell, Access access, const Style& style, bool readOnly)
{
    switch (access) {
    case Access::category: return markAsCategory(cell);
    case Access::never: return setDisabled(cell, true);
    case Access::always: return;
    case Access::ifWritable: return setDisabled(cell, readOnly);
    case Access::withFurniture:
        return setDisabled(cell, readOnly || !hasBit(style.mSurfaceTypes, eSurfaceType::furnishing));
    case Access::withFinishSymbols: return setDisabled(cell, readOnly || !style.mFinishSymbols);
    case Access::withWorkbook: return setDisabled(cell, style.mExportType == eExportType::csv);
    }
}

} // namespace

// Headings are found by their access, so a new category row in kRows needs no change here.
// StandardRows then gets the same list to add to.
void Style::getFixedRows(CsArray<int>& rows)
{
    for (int row = 0; row < N_C_ROWS; ++row) {
        if (kRows[row].access == Access::category)
            rows.push_back(row);
    }
    StandardRows(mExtendedData).getFixedRows(rows);
}

// An own row yields one cell, for the context's row and column; a missing context or a negative
// row yields none.
void Style::displayData(CsArray<CsCellData>& cells, VyrRbkDataUIContextCalc* context)
{
    if (!context || context->mRow < 0)
        return;
    const Row* row = findRow(context->mRow);
    if (!row)
        return StandardRows(mExtendedData).displayData(cells, context);

    auto& cell = cells.emplace_back(propertyCell(context->mRow, context->mColumn, row->title));
    if (context->mColumn != kTitleColumn && row->value.show)
        row->value.show(cell, *this);
    showAccess(cell, row->access, *this, context->mReadOnly);
}

// Works without a context too: the value is stored and just the modified mark is skipped. That
// mark relies on the order of the R_C constants: flipping the wall surface sets it, picking a
// template does not. Own rows are passed on to StandardRows as well.
void Style::saveData(const CsCellData& cell, VyrRbkDataUIContextCalc* context)
{
    const Row* row = findRow(cell.mId.mRow);
    const bool changed = row && row->value.save && row->value.save(cell, *this);
    // The form of the report has no bearing on the results.
    if (changed && cell.mId.mRow < R_C_EXPORT && context)
        context->mModified = true;
    StandardRows(mExtendedData).saveData(cell, context);
}

std::uint32_t Style::getDataType(int row)
{
    const Row* own = findRow(row);
    return own ? own->value.dataType : StandardRows(mExtendedData).getDataType(row);
}

// StandardRows is asked even for an own row, after the row's own choices are in the list.
void Style::getComboBoxItems(int row, CStringArray& items)
{
    if (const Row* own = findRow(row); own && own->value.listChoices)
        own->value.listChoices(items, *this);
    StandardRows(mExtendedData).getComboBoxItems(row, items);
}

int Style::callButtonDialog(int row)
{
    switch (row) {
    case R_C_SELECT: return kSpacesDialog;
    case R_C_FURNISHSELECT: return kFurnitureDialog;
    default: return StandardRows(mExtendedData).callButtonDialog(row);
    }
}
