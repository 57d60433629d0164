/*
 * Checks the property grids of the calculation style, the surface material style and the settings,
 * and the tables in which spaces, zones and material styles are picked. Cells are read through
 * displayData() and edited through saveData(); small helpers level out the differing signatures,
 * so that the typed tests run the same code on all three grids. An edit tells through its context
 * whether a new calculation is called for. The tables have their header in row 0, so row n belongs
 * to entry n - 1, and an edit also reaches the rows marked in its context.
 */
#include "family/base/material.hpp"
#include "frame/standard_manager.hpp"
#include "model/grid/contexts.hpp"
#include "model/styles/calculation_style_data.hpp"
#include "model/styles/material_assignment_data.hpp"
#include "model/styles/settings_data.hpp"
#include "tests/support/module_test.hpp"
#include "tests/support/regional_standard.hpp"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Cells = CsArray<CsCellData>;
using Rows = CsArray<int>;
using Style = VyrRbkCalculationStyleData;

constexpr int kValueColumn = 1;

// One way to talk to the three property grids.

template <class Data>
Cells cellsOf(Data& data, int row, int column = kValueColumn, bool readOnly = false)
{
    Cells cells;
    VyrRbkDataUIContextCalc context;
    context.mRow = row;
    context.mColumn = column;
    context.mReadOnly = readOnly;
    // The settings take a row and a column instead of a context, so readOnly has no effect on
    // them.
    if constexpr (std::same_as<Data, VyrRbkSettingsData>)
        data.displayData(cells, row, column);
    else
        data.displayData(cells, &context);
    return cells;
}

template <class Data>
CsCellItem shown(Data& data, int row)
{
    return cellsOf(data, row)[0].mItem;
}

/// Whether the context learns of a change.
template <class Data>
bool save(Data& data, const CsCellData& cell)
{
    VyrRbkDataUIContextCalc context;
    // The settings get no context, so the value returned says nothing about them.
    if constexpr (std::same_as<Data, VyrRbkSettingsData>)
        data.saveData(cell);
    else
        data.saveData(cell, &context);
    return context.mModified;
}

CsCellData entry(int row, CString text = {}, int column = kValueColumn)
{
    return {.mId = {row, column}, .mItem = {.mText = std::move(text)}};
}

template <class Data>
CStringArray choicesOf(Data& data, int row)
{
    CStringArray items;
    data.getComboBoxItems(row, items);
    return items;
}

template <class Data>
Rows fixedRowsOf(Data& data)
{
    Rows rows;
    data.getFixedRows(rows);
    return rows;
}

Rows disabledRowsOf(Style& style, bool readOnly = false)
{
    Rows rows;
    for (int row = 0; row < N_C_ROWS; ++row) {
        const auto cell = cellsOf(style, row, kValueColumn, readOnly)[0];
        // A disabled flag counts only when the data word says that it applies.
        if (cell.mItem.mDisabled && (cell.mDataWord & CellBits::kDisabledApplies))
            rows.push_back(row);
    }
    return rows;
}

CStringArray textsOf(const Cells& cells)
{
    CStringArray texts;
    for (const CsCellData& cell : cells)
        texts.push_back(cell.mItem.mText);
    return texts;
}

VyrCsDataUIContext withRows(Rows rows)
{
    VyrCsDataUIContext context;
    context.mRows = std::move(rows);
    return context;
}

template <class Data>
class PropertyGrid : public ModuleTest {
protected:
    Data mData;
};
using Grids = testing::Types<Style, VyrRbkSurfaceMaterialStyleData, VyrRbkSettingsData>;
TYPED_TEST_SUITE(PropertyGrid, Grids);

using CalculationGrid = PropertyGrid<Style>;
using MaterialGrid = PropertyGrid<VyrRbkSurfaceMaterialStyleData>;
using SettingsGrid = PropertyGrid<VyrRbkSettingsData>;

class PickList : public testing::Test {
protected:
    PickList()
    {
        // Ids and rows go together by index, so the first space row belongs to object 1. Object 2
        // is selected by its id but not in its row, and updateSelected() drops it when it goes by
        // the rows.
        mSelection.mSpaceIds = {object(1), object(2), object(3)};
        mSelection.mZoneIds = {object(4)};
        mSelection.mSelectedIds = {object(4), object(2)};
        mSelection.mSpaceRows = {{"101", "Bath", "Ground", "wing", false, eMaterialType::fromStyle, "Tiled"}, {}, {}};
        mSelection.mZoneRows = {{"A", "Flat", "Ground", "", true}};
    }

    static VyrDbObjectId object(int serial) { return KxDbObjectId(serial); }

    VyrRbkSelectionData mSelection;
};

TYPED_TEST(PropertyGrid, HasATitleForEachRowAndMarksItsCategories)
{
    // The base class depends on the type parameter, so its members have to be reached through
    // this.
    auto& data = this->mData;
    for (int row = 0; row < data.getDisplayRows(); ++row) {
        const bool isCategory = fixedRowsOf(data).contains(row);
        for (const int column : {0, 3}) {
            const auto cells = cellsOf(data, row, column);
            ASSERT_EQ(cells.size(), 1) << row;
            EXPECT_EQ(cells[0].mId, (CsCellID{row, column}));
            EXPECT_EQ(cells[0].mItem.mCategory, isCategory) << row;
            // Holds in both directions: a row has this data word exactly when getFixedRows() lists
            // it.
            EXPECT_EQ(cells[0].mDataWord == 0xC00011F, isCategory) << row;
        }
        EXPECT_NE(cellsOf(data, row, 0)[0].mItem.mText, "") << row;
    }
    EXPECT_THAT(cellsOf(data, -1), IsEmpty());
    EXPECT_THAT(cellsOf(data, data.getDisplayRows()), IsEmpty());
}

TYPED_TEST(PropertyGrid, ShowsEachChoiceAfterSavingIt)
{
    auto& data = this->mData;
    int choices = 0;
    // Stops short of the template row, whose cell can show something other than the text saved in
    // it, as it does for CSV.
    for (int row = 0; row < std::min<int>(data.getDisplayRows(), R_C_EXPTEMPL); ++row) {
        for (const CString& choice : choicesOf(data, row)) {
            save(data, entry(row, choice));
            EXPECT_EQ(shown(data, row).mText, choice);
            EXPECT_EQ(shown(data, row).mEditor, eCellEditor::dropDown);
            ++choices;
        }
    }
    // Without this, a grid that offers no choices would pass with nothing checked.
    EXPECT_GE(choices, 4);
}

TYPED_TEST(PropertyGrid, HandsFurtherRowsToTheRecordsOfTheActiveStandard)
{
    constexpr int row = RegionalStandard::kRow;
    auto& data = this->mData;
    VyrDbRbkStandardManager::changeActiveStandard(RegionalStandard::install());
    // The record has to come from the standard that was just made active, as it answers for the
    // row tested here.
    data.mExtendedData.push_back(VyrDbRbkStandardManager::instance().createSettingsExtendedData());

    save(data, {.mId = {row, kValueColumn}, .mDouble = 9});
    EXPECT_EQ(cellsOf(data, row)[0].mDouble, 9);
    EXPECT_EQ(data.getDataType(row), CellBits::kLength);
    EXPECT_THAT(choicesOf(data, row), ElementsAre("regional"));
    EXPECT_EQ(fixedRowsOf(data).back(), row - 1);
    EXPECT_EQ(data.callButtonDialog(row), (std::same_as<TypeParam, Style> ? row : -1));

    VyrDbRbkStandardManager::changeActiveStandard(VyrDbRbkStandardManager::getStandardDataInternational());
    // The record is still in mExtendedData, but under another active standard its row is gone.
    EXPECT_THAT(cellsOf(data, row), IsEmpty());
    EXPECT_EQ(data.getDataType(row), 0);
}

TEST_F(CalculationGrid, EachCheckBoxTogglesItsOwnValue)
{
    // Pairs each row with the default style after one toggle. The surface kinds are bits, from 1
    // for walls to 16 for furnishings; the finish symbols use the same bits and 0x8000 for the
    // total.
    for (const auto& [row, expected] :
         std::initializer_list<std::pair<int, Style>>{{R_C_WALL, {.mSurfaceTypes = 1}},
                                                      {R_C_FLOOR, {.mSurfaceTypes = 2}},
                                                      {R_C_CEILING, {.mSurfaceTypes = 4}},
                                                      {R_C_CIRCUMF, {.mSurfaceTypes = 8}},
                                                      {R_C_FURNISH, {.mSurfaceTypes = 16}},
                                                      {R_C_QUANTITYIDS, {.mQuantityIds = false}},
                                                      {R_C_FINISHSYM, {.mFinishSymbols = true}},
                                                      {R_C_FSWALL, {.mFinishSymbolTypes = 1}},
                                                      {R_C_FSFLOOR, {.mFinishSymbolTypes = 2}},
                                                      {R_C_FSCEILING, {.mFinishSymbolTypes = 4}},
                                                      {R_C_FSCIRCUMF, {.mFinishSymbolTypes = 8}},
                                                      {R_C_FSFURNISH, {.mFinishSymbolTypes = 16}},
                                                      {R_C_FSTOTAL, {.mFinishSymbolTypes = 0x8000}}}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(mData.getDataType(row), CellBits::kBoolean);
        EXPECT_TRUE(save(mData, entry(row)));
        EXPECT_EQ(mData, expected);
        // Quantity ids are on by default, so the first click turns them off.
        EXPECT_EQ(shown(mData, row).mAttribute, row != R_C_QUANTITYIDS);
        // The second click comes without a context, which saveData() must accept, and restores the
        // default for the next row.
        mData.saveData(entry(row), nullptr);
        EXPECT_EQ(mData, Style());
    }
}

TEST_F(CalculationGrid, TellsWhichEditsCallForANewCalculation)
{
    EXPECT_FALSE(save(mData, entry(R_C_CONMAT, shown(mData, R_C_CONMAT).mText)));
    EXPECT_TRUE(save(mData, entry(R_C_CONMAT, "All layers")));
    // A text that is no choice still counts as an edit and leaves the filter at none.
    EXPECT_TRUE(save(mData, entry(R_C_RENOVFILTER, "no such choice")));
    EXPECT_TRUE(save(mData, {.mId = {R_C_TOPCEILFAC, kValueColumn}, .mInteger = 35}));
    // Export settings call for no new calculation. The standard's name is not taken over at all,
    // and the style compared below shows no trace of it.
    EXPECT_FALSE(save(mData, entry(R_C_EXPFORMAT, "CSV files")));
    EXPECT_FALSE(save(mData, entry(R_C_EXPTEMPL, "Own.xlt")));
    EXPECT_FALSE(save(mData, entry(R_C_STDNAME, "Other")));

    EXPECT_EQ(mData, (Style{.mCollectMaterial = eCollectMaterial::all,
                            .mRenovationFilter = eRenovationFilter::none,
                            .mTopCeilingFactor = 35,
                            .mExportType = eExportType::csv,
                            .mTemplate = "Own.xlt"}));
    EXPECT_EQ(cellsOf(mData, R_C_TOPCEILFAC)[0].mInteger, 35);
    // The cell shows dashes for CSV while the style keeps the template's name.
    EXPECT_EQ(shown(mData, R_C_EXPTEMPL).mText, "---");
}

TEST_F(CalculationGrid, DisablesWhatCannotBeEdited)
{
    mData.mExportType = eExportType::csv;
    EXPECT_THAT(disabledRowsOf(mData), ElementsAre(1, 3, 4, 12, 19, 20, 21, 22, 23, 24, 27));
    // Leaving CSV and turning on the furnishing surfaces and finish symbols frees rows 12, 19 to
    // 24 and 27. Rows 1, 3 and 4 stay disabled in both states.
    mData = {.mSurfaceTypes = 16, .mFinishSymbols = true};
    EXPECT_THAT(disabledRowsOf(mData), ElementsAre(1, 3, 4));
    EXPECT_THAT(disabledRowsOf(mData, true),
                ElementsAre(1, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24));
}

TEST_F(CalculationGrid, SummarisesTheSelectionAndOffersItsDialogs)
{
    const VyrDbObjectId a = KxDbObjectId(1), b = KxDbObjectId(2), zone = KxDbObjectId(3), other = KxDbObjectId(4);
    // The selected ids mix spaces and zones, and each cell counts those found in its own candidate
    // list: a and b make 2 spaces, other is not selected.
    mData.mSelection = {.mSelectedIds = {a, b, zone}, .mSpaceIds = {a, other, b}, .mZoneIds = {zone}};
    EXPECT_EQ(cellsOf(mData, R_C_SELSPACE)[0].mInteger, 2);
    EXPECT_EQ(cellsOf(mData, R_C_SELZONE)[0].mInteger, 1);
    EXPECT_EQ(shown(mData, R_C_STDNAME).mText, "International");
    EXPECT_EQ(mData.callButtonDialog(R_C_SELECT), 0);
    EXPECT_EQ(mData.callButtonDialog(R_C_FURNISHSELECT), 1);
}

TEST_F(CalculationGrid, ReplacesATemplateThatIsNotInstalled)
{
    mData.mTemplate = "roombook_standard.XLT";
    EXPECT_EQ(shown(mData, R_C_EXPTEMPL).mText, "roombook_standard.XLT");
    mData.mTemplate = "Gone.xlt";
    // Asking for the choices has a side effect: a template that is not installed is replaced in
    // the style itself.
    EXPECT_THAT(choicesOf(mData, R_C_EXPTEMPL), ElementsAre("RoomBook_Standard.xlt"));
    EXPECT_EQ(mData.mTemplate, "RoomBook_Standard.xlt");
}

TEST_F(MaterialGrid, OffersAKindsMaterialsOnlyWhenTheyAreItsSource)
{
    const VyrMaterialDictionary materials(&open().database());
    auto& ceiling = *mData.materialsOf(eSurfaceType::ceiling);
    // Materials can be assigned while the source is still another one; the cell stays disabled
    // until the source is the material style.
    ceiling.materialIds = {materials.getOrAddRecord("Paint"), materials.getOrAddRecord("Plaster")};
    EXPECT_TRUE(shown(mData, R_SM_CEILINGMAT).mDisabled);

    save(mData, entry(R_SM_CEILINGSRC, "From the material style"));
    EXPECT_EQ(ceiling.source, eMaterialType::fromStyle);
    EXPECT_FALSE(shown(mData, R_SM_CEILINGMAT).mDisabled);
    EXPECT_TRUE(shown(mData, R_SM_FLOORMAT).mDisabled);
    EXPECT_EQ(shown(mData, R_SM_CEILINGMAT).mText, "Paint; Plaster");
    EXPECT_EQ(mData.callButtonDialog(R_SM_CEILINGMAT), 2);
}

TEST_F(SettingsGrid, EachRowHasItsOwnSwitch)
{
    // The interference switch must stay on, so the two rows cannot share a value.
    save(mData, entry(R_S_BODYMODSA, "No"));
    EXPECT_TRUE(mData.mInterferenceSubAreas);
    EXPECT_FALSE(mData.mBodyModifierSubAreas);
}

TEST_F(PickList, ShowsAHeaderAndARowForEachCandidate)
{
    Cells header, space, zone;
    mSelection.displayData(header, 0, false);
    mSelection.displayData(space, 1, true);
    mSelection.displayData(zone, 1, false);
    EXPECT_THAT(textsOf(header), ElementsAre("", "Selected", "Number", "Name", "Level", "Referenced drawing"));
    EXPECT_EQ(header[R_SZ_NR].mDataWord, 0x4010E);
    // Spaces have one column more than zones, the material style before the level.
    EXPECT_THAT(textsOf(space), ElementsAre("", "", "101", "Bath", "Tiled", "Ground", "wing"));
    EXPECT_EQ(space[R_SS_NR].mInteger, 1);
    EXPECT_EQ(space[R_SS_SELECT].mItem.mAttribute, 0);
    EXPECT_EQ(zone[R_SZ_SELECT].mItem.mAttribute, 1);
    EXPECT_EQ(mSelection.getDataType(R_SS_XREF, true), CellBits::kText);
    EXPECT_EQ(mSelection.getDataType(R_SS_XREF, false), 0);
    EXPECT_EQ(mSelection.callButtonDialog(R_SZ_NR, false), 0);
    EXPECT_EQ(mSelection.callButtonDialog(R_SS_SELECT, true), -1);

    // There is one zone, so row 2 has no entry. The header has none either and cannot be edited.
    EXPECT_THROW(mSelection.displayData(zone, 2, false), std::out_of_range);
    EXPECT_THROW(mSelection.saveData(entry(0), {}, true), std::out_of_range);
}

TEST_F(PickList, AClickSwitchesAllMarkedRowsAlike)
{
    mSelection.mSpaceRows[2].mSelected = true;
    // A click outside the check box column changes no selection.
    mSelection.saveData(entry(2, "", R_SS_NAME), {}, true);
    // Row 1 flips to selected, and row 3, which is selected already, takes the same state instead
    // of flipping itself.
    mSelection.saveData(entry(1, "", R_SS_SELECT), withRows({1, 3}), true);
    mSelection.updateSelected();
    EXPECT_THAT(mSelection.mSelectedIds, ElementsAre(object(1), object(3), object(4)));

    mSelection.saveData(entry(1, "", R_SZ_SELECT), {}, false);
    mSelection.updateSelected();
    EXPECT_THAT(mSelection.mSelectedIds, ElementsAre(object(1), object(3)));
}

TEST_F(PickList, RowsThatDoNotFitLeaveTheirKindSelectedAsItWas)
{
    auto withoutRows = mSelection;
    withoutRows.mSpaceRows = withoutRows.mZoneRows = {};
    withoutRows.updateSelected();
    EXPECT_THAT(withoutRows.mSelectedIds, testing::UnorderedElementsAre(object(2), object(4)));

    // Two rows for three spaces do not fit, so object 2 stays selected. The single zone row fits,
    // and its cleared flag takes object 4 out.
    mSelection.mSpaceRows.pop_back();
    mSelection.mZoneRows[0].mSelected = false;
    mSelection.updateSelected();
    EXPECT_THAT(mSelection.mSelectedIds, ElementsAre(object(2)));
}

TEST(AssignmentTable, GivesAChoiceToAllMarkedRows)
{
    VyrRbkMaterialAssignmentData table{{"Standard", "Tiled"}, {{{}, "101", "Bath", "Ground"}, {}, {}}};
    const auto textsOfRow = [&](int row) {
        Cells cells;
        table.displayData(cells, row);
        return textsOf(cells);
    };
    const CString fromElements = "From the building elements";
    EXPECT_THAT(choicesOf(table, R_A_MATERIAL), ElementsAre(fromElements, "Standard", "Tiled"));
    EXPECT_THAT(textsOfRow(0), ElementsAre("", "Room number", "Room name", "Surface material style", "Level"));
    // The first entry spells out a tuple with an int, which sets the type that the other braces
    // convert to. Column 5 lies past the last one and has neither type nor button.
    for (const auto& [column, type, button] : {std::tuple{int{R_A_NR}, 512U, 0}, {R_A_LEVEL, 4U, -1}, {5, 0U, -1}})
        EXPECT_EQ(std::pair(table.getDataType(column), table.callButtonDialog(column)), std::pair(type, button));

    // Row 3 is edited and row 1 is marked, so both get the style, while row 2 keeps its own.
    table.saveData(entry(3, "Tiled", R_A_MATERIAL), withRows({1}));
    table.saveData(entry(1, "Renamed", R_A_NAME), {});
    EXPECT_THAT(textsOfRow(1), ElementsAre("", "101", "Bath", "Tiled", "Ground"));
    EXPECT_EQ(textsOfRow(2)[R_A_MATERIAL], fromElements);

    // Going back to the building elements changes what is shown; the style name stays stored
    // behind it.
    table.saveData(entry(3, fromElements, R_A_MATERIAL), {});
    EXPECT_EQ(textsOfRow(3)[R_A_MATERIAL], fromElements);
    EXPECT_EQ(table.mRows[2].styleName, "Tiled");
    EXPECT_THROW(textsOfRow(4), std::out_of_range);
}

} // namespace
