/*
 * Builds rooms from plain result data, exports them through VyrOutRoomOutputManager and compares
 * the CSV files or the saved workbook. The free templates wrap pieces into groups, faces and
 * surfaces, which the fixture hangs into a tree of zones and rooms. csvSheet() and
 * exportWorkbook() then run the whole export on that tree and style. The manager and the
 * placeholder map are replaceable shared instances, so a test that installs its own must take it
 * out again.
 */
#include "tests/src/output/output_fixture.hpp"

#include "family/base/material.hpp"
#include "framework/room_book_utils.hpp"
#include "host/runtime/application.hpp"
#include "model/results/ceiling_sub_face.hpp"
#include "model/results/floor_sub_face.hpp"
#include "model/results/furnishing_sub_face.hpp"
#include "model/results/perimeter_sub_face.hpp"
#include "model/results/room_tree.hpp"
#include "model/results/side_sub_face.hpp"
#include "model/styles/calculation_style_data.hpp"
#include "output/placeholder_map.hpp"
#include "spreadsheet/protocol.hpp"
#include "system/library.hpp"
#include "system/text.hpp"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using Room = VyrRbkRoomQuantityData;

// One bit for each of the five kinds of surface: 1 + 2 + 4 + 8 + 16.
constexpr std::uint16_t kAllKinds = 31;

// Clones the piece, so the pointer to the base type still leads to the concrete one, which a plain
// copy into the base would cut off.
template <class Piece>
CloningPtr<VyrRbkSubFaceData> held(const Piece& piece)
{
    return CloningPtr<VyrRbkSubFaceData>(piece.clone());
}

// Materials become records of the working database, found or added by name, so the drawing of the
// fixture has to be open.
template <class Piece>
Piece named(const CString& name, const CStringArray& materials = {})
{
    Piece piece;
    piece.mName = name;
    piece.mSign = eOperator::add;
    for (const CString& material : materials)
        piece.mMaterialIds.push_back(VyrMaterialDictionary(workingDatabase()).getOrAddRecord(material));
    return piece;
}

/// A piece of plaster; one of a negative area is a deduction.
template <class Piece>
Piece plaster(double area, const CString& name = "")
{
    auto piece = named<Piece>(name, {"Plaster"});
    piece.mArea = std::abs(area);
    piece.mSign = area < 0 ? eOperator::subtract : eOperator::add;
    return piece;
}

// Without members the total itself is listed as a piece; with members they are listed and the
// total lends its name to the part cell.
template <class Piece>
VyrRbkSubFaceGroupData groupOf(const Piece& total, const std::vector<Piece>& members = {})
{
    VyrRbkSubFaceGroupData group;
    group.mTotal = held(total);
    for (const Piece& member : members)
        group.mMembers.push_back(held(member));
    return group;
}

// Perimeters and furniture pass no groups and get a bare total. Otherwise there is one face, whose
// total is a second clone, so naming it "Face" leaves the name of the surface alone.
template <class Piece>
VyrRbkSurfaceData surfaceOf(const Piece& total, const CsArray<VyrRbkSubFaceGroupData>& groups = {})
{
    VyrRbkSurfaceData surface;
    surface.mTotal = held(total);
    if (!groups.empty()) {
        surface.mFaces.emplace_back().mGroups = groups;
        surface.mFaces[0].mTotal = held(total);
        surface.mFaces[0].mTotal->mName = "Face";
    }
    return surface;
}

/// One surface of one piece.
template <class Piece>
VyrRbkSurfaceData simple(const Piece& piece)
{
    // These names fill the element, face and part cells, which is why the rows of such a piece
    // read Element|Face|Part.
    Piece total = piece;
    total.mName = "Element";
    return surfaceOf(total, {groupOf(named<Piece>("Part"), {piece})});
}

/// The rows from the one given, their cells joined by "|".
CStringArray linesOf(const test::Table& table, std::size_t firstRow = 14)
{
    CStringArray lines;
    // Rows count from 1. Row 13 holds the column headings and row 14 the header of the first zone,
    // which is empty for rooms without a zone, so the first room starts in row 15.
    for (std::size_t row = firstRow; row <= table.size(); ++row) {
        const CString line = join(table[row - 1], "|");
        // In an empty row nothing is found, and npos + 1 wraps to 0, so the row stays in the
        // result as an empty line.
        lines.push_back(line.substr(0, line.find_last_not_of('|') + 1));
    }
    return lines;
}

class Report : public OutputTest {
protected:
    Report() { style.mSurfaceTypes = kAllKinds; }

    /// The room joins the last group if that has its zone's number.
    Room& addRoom(const CString& number, const CString& name, const CString& zone = "")
    {
        // Only the last group is looked at, so a zone that returns after another one gets a second
        // group. Rooms without a zone share a group with an empty number and name.
        if (tree.mChildren.empty() || tree.mChildren.back().mNumberText != zone) {
            VyrRbkRoomQuantityTree& group = tree.appendChild();
            group.mNodeType = VyrRbkRoomQuantityTree::NodeType::zone;
            group.mNumberText = zone;
            group.mNameText = zone.empty() ? "" : "Flat";
        }
        // A deque does not move its elements when it grows at the end, so the pointers in the tree
        // and the references handed out stay valid.
        Room& room = rooms.emplace_back();
        room.mRoomNumber = number;
        room.mRoomName = name;
        tree.mChildren.back().mRooms.push_back(&room);
        return room;
    }

    // Each kind of surface has a figure of its own, 12, 20, 19, 18 and 2, so a value that lands in
    // the wrong column shows.
    Room& addFullRoom(const CString& number = "1", const CString& name = "Hall", const CString& zone = "")
    {
        Room& room = addRoom(number, name, zone);
        room.mSideSurfaces = {simple(plaster<VyrRbkSubFaceSideData>(12))};
        auto floor = plaster<VyrRbkSubFaceFloorData>(20);
        floor.mThresholdArea = 0.25;
        room.mFloorSurfaces = {simple(floor)};
        room.mCeilingSurfaces = {simple(plaster<VyrRbkSubFaceCeilingData>(19))};

        auto skirting = named<VyrRbkSubFaceCircumferenceData>("Skirting", {"Oak"});
        skirting.mLength = 18;
        skirting.mCount = 4;
        room.mCircumferenceSurfaces = {surfaceOf(skirting)};

        auto chairs = named<VyrRbkSubFaceFurnishingData>("Chair");
        chairs.mCount = 2;
        chairs.mQuantityIds = {8, 9};
        chairs.mStyleDescription = "Beech";
        chairs.mNotes = "stacked";
        room.mFurnishingSurfaces = {surfaceOf(chairs)};
        return room;
    }

    // The files answer the save dialog one after the other. After the last one the dialog counts
    // as cancelled, and the export still returns ok.
    ErrorStatus exportCsv(std::deque<CString> files)
    {
        chosenFiles = std::move(files);
        style.mExportType = eExportType::csv;
        return VyrOutRoomOutputManager::instance().startOutput("", tree, style);
    }

    // Runs the whole export anew on each call. Later calls within a test meet the files of the
    // earlier ones, and the six answers allow one overwrite for each of the six sheets.
    test::Table csvSheet(const CString& name)
    {
        answers.assign(6, Answer::yes);
        EXPECT_EQ(exportCsv({folder / "report"}), ErrorStatus::ok);
        return test::readCsv(folder / ("report_" + name + ".csv"));
    }

    ErrorStatus exportWorkbook(
        const CString& templatePath = combinePath(installationFolder(),
                                                  "Templates/Ruzerido Templates/International/RoomBook_Standard.xlt"))
    {
        style.mExportType = eExportType::workbook;
        return VyrOutRoomOutputManager::instance().startOutput(templatePath, tree, style);
    }

    std::deque<Room> rooms;
    VyrRbkRoomQuantityTree tree;
    VyrRbkCalculationStyleData style;
};

TEST_F(Report, TheWallSheetListsEveryPieceAndSumsByMaterial)
{
    using Side = VyrRbkSubFaceSideData;
    auto main = named<Side>("Main", {"Plaster", "Paint"});
    std::tie(main.mArea, main.mLength, main.mHeight, main.mQuantityIds) =
        std::tuple(12.5, 5, 2.5, CsArray<std::uint32_t>{2});
    // The count multiplies both figures: the row shows 2 times -1.5, or -3.00, as area and 2 times
    // 0.5, or 1.00, as reveals. The kind of part is the name up to the colon.
    auto windows = plaster<Side>(-1.5, "Window 1: Casement");
    std::tie(windows.mCount, windows.mRevealsArea, windows.mRoomDirection) = std::tuple(2, 0.5, "7");
    windows.mSubAreaType = eSubAreaOpening;
    // An underscore ends the kind as a colon does, so Niche_left is a Niche. The area of 1 without
    // a sign is listed as -1.00, and for want of a material it is summed under "--".
    auto typed = named<Side>("Niche_left");
    std::tie(typed.mArea, typed.mSign, typed.mCalculationType) =
        std::tuple(1, eOperator::none, eCalculationType::numerical);
    auto ignored = plaster<Side>(99, "Ignored");
    ignored.mIgnore = true;

    Room& room = addRoom("1", "Hall");
    room.mLocation = {.mLevel = "EG", .mDrawing = R"(D:\plans\wing.dwg)"};
    // Ignored pieces drop out in several ways: the first surface through its total, one member of
    // the first group, the third group as a whole, and the fourth because its only member is
    // ignored. The room without walls gets no row.
    room.mSideSurfaces = {
        surfaceOf(ignored, {groupOf(main)}),
        surfaceOf(named<Side>("Wall 1"), {groupOf(named<Side>("Part"), {main, ignored}), groupOf(windows),
                                          groupOf(ignored), groupOf(main, {ignored}), groupOf(typed)})};
    addRoom("2", "No walls");

    // "Hall | EG | wing.dwg" is a single cell; the bars between cells have no blanks. A piece with
    // two materials counts in full for each, so Paint has 12.50 and Plaster 12.50 - 3.00 = 9.50,
    // while the walls of the room come to 12.50 - 3.00 - 1.00 = 8.50.
    EXPECT_THAT(
        linesOf(csvSheet("Walls")),
        ElementsAre(
            "", "1|Hall | EG | wing.dwg|Wall 1|Face|Part|Main surface|1|2|---|Plaster; Paint|+|5.00|2.50|12.50|0.00",
            "||||Window 1: Casement|Window 1|2||7|Plaster|-|0.00|0.00|-3.00|1.00",
            "||||Niche_left|Niche|1||---|--||||-1.00", "|||||||||--||||-1.00|0.00", "|||||||||Paint||||12.50|0.00",
            "|||||||||Plaster||||9.50|1.00", "||Walls of the room|||||||||||8.50|1.00",
            "Total|||||||||--||||-1.00|0.00", "|||||||||Paint||||12.50|0.00", "|||||||||Plaster||||9.50|1.00",
            "||Walls of all rooms|||||||||||8.50|1.00"));
}

TEST_F(Report, AHiddenPieceIsDeductedOnItsSheetAsInTheTotals)
{
    // The parameter serves only to pass the type, so one lambda builds all three kinds of surface.
    // Each total is 12 - 1.2 = 10.80.
    const auto behindAColumn = []<class Piece>(Piece) {
        auto hidden = plaster<Piece>(-1.2, "Column 1");
        hidden.mCalculationType = eCalculationType::hidden;
        hidden.mSubAreaType = eSubAreaMerged;
        return CsArray<VyrRbkSurfaceData>{surfaceOf(Piece(), {groupOf(Piece(), {plaster<Piece>(12), hidden})})};
    };
    Room& room = addRoom("1", "Hall");
    room.mSideSurfaces = behindAColumn(VyrRbkSubFaceSideData());
    room.mFloorSurfaces = behindAColumn(VyrRbkSubFaceFloorData());
    room.mCeilingSurfaces = behindAColumn(VyrRbkSubFaceCeilingData());

    for (const auto& [sheet, column, totalsColumn] :
         {std::tuple{"Walls", 13, 3}, {"Floors", 10, 5}, {"Ceilings", 10, 9}}) {
        const test::Table rows = csvSheet(sheet);
        // Indices count from 0, so 15 is row 16, where the hidden piece follows the one of 12 in
        // row 15.
        EXPECT_EQ(rows.at(15)[5] + " " + rows.at(15)[column], "Column 1 -1.20") << sheet;
        EXPECT_EQ(rows.back()[column], "10.80") << sheet;
        EXPECT_EQ(csvSheet("Totals").at(14)[totalsColumn], "10.80") << sheet;
    }
}

TEST_F(Report, ZonesGetHeadersAndTotalsUnlessTheyHaveNothingToList)
{
    // This room has no surfaces, so no line below mentions Z0. The level in the header of Z1 comes
    // from its second room, as the first has none.
    addRoom("0", "Void", "Z0");
    addFullRoom("1", "Hall", "Z1");
    addFullRoom("2", "Den", "Z1").mLocation.mZoneLevel = "OG";

    EXPECT_THAT(linesOf(csvSheet("Perimeters")),
                ElementsAre("Z1|Flat | OG", "1|Hall|1||Skirting|Oak|+|18.00", "|||||Oak||18.00", "||Room|||||18.00",
                            "2|Den|1||Skirting|Oak|+|18.00", "|||||Oak||18.00", "||Room|||||18.00",
                            "Z1 Total|||||Oak||36.00", "||Zone|||||36.00", "Total|||||Oak||36.00",
                            "||All rooms|||||36.00", "Total|||||Oak||36.00", "||Grand total|||||36.00"));
    EXPECT_THAT(linesOf(csvSheet("Furniture")),
                ElementsAre("Z1|Flat | OG", "1|Hall|Chair|Beech|2|8, 9|stacked", "||Furniture of the room||2",
                            "2|Den|Chair|Beech|2|8, 9|stacked", "||Furniture of the room||2", "Z1 Total||||4",
                            "||Chair||4", "Total||||4", "||Chair||4", "Grand total||||4", "||Chair||4"));

    // Both strings start with a bar. Behind "Z1 Total|" that leaves the name cell empty, and the
    // figures there are twice those of one room.
    const CString one = "|Plaster|12.00|Plaster|20.00|Plaster|0.25|Plaster|19.00|Oak|18.00|Chair|2";
    const CString both = "|Plaster|24.00|Plaster|40.00|Plaster|0.50|Plaster|38.00|Oak|36.00|Chair|4";
    EXPECT_THAT(linesOf(csvSheet("Totals")), ElementsAre("Z1|Flat | OG", "1|Hall" + one, "2|Den" + one,
                                                         "Z1 Total|" + both, "Total|" + both, "Grand total|" + both));
}

TEST_F(Report, FloorsAndCeilingsStandUnderTheirHeadings)
{
    addFullRoom();
    style.mSurfaceTypes = bitOf(eSurfaceType::floor) | bitOf(eSurfaceType::ceiling);
    // The selection just needs valid record ids, so materials serve for spaces. Two of the three
    // are selected, and that is the number the head states.
    const CStringArray ids{"a", "b", "c"};
    for (const CString& name : ids)
        style.mSelection.mSpaceIds.push_back(VyrMaterialDictionary(workingDatabase()).getOrAddRecord(name));
    style.mSelection.mSelectedIds = {style.mSelection.mSpaceIds[0], style.mSelection.mSpaceIds[2]};

    const CStringArray floors = linesOf(csvSheet("Floors"), 1);
    // The lines start at row 1 here, so offset 6 is row 7 and offset 11 is row 12.
    EXPECT_THAT(std::span(floors).subspan(6, 4),
                ElementsAre(R"(Drawing||D:\plans\house.final.dwg)", "Calculation style||Standard",
                            "Selection||Rooms: 2, zones: 0", "Measured||Floors, Ceilings"));
    EXPECT_THAT(
        std::span(floors).subspan(11, 6),
        ElementsAre("Floor finishes",
                    "No.|Zone / room|Element|Face|Part|Kind of part|Tag|Count|Floor finish|Sign|Area|Thresholds", "",
                    "1|Hall|Element|Face|Part|Main surface||1|Plaster|+|20.00|0.25", "||||||||Plaster||20.00|0.25",
                    "||Floor of the room||||||||20.00|0.25"));
    EXPECT_EQ(linesOf(csvSheet("Ceilings")).at(1), "1|Hall|Element|Face|Part|Main surface||1|Plaster|+|19.00");
    // The totals are written although the style asks only for floors and ceilings.
    EXPECT_THAT(folder.fileNames(), ElementsAre("report_Ceilings.csv", "report_Floors.csv", "report_Totals.csv"));
}

TEST_F(Report, TheWorkbookSaysWhatTheCsvFilesSay)
{
    // A spreadsheet left to itself would read these texts as the number 7, a formula and the
    // number 1000.
    addFullRoom("007", "=1+1", "1e3");
    addFullRoom("2", "Den \"North\", 2");
    ASSERT_EQ(exportWorkbook(), ErrorStatus::ok);
    const auto book = savedWorkbook();
    ASSERT_THAT(test::namesOf(book), ElementsAre("Walls", "Floors", "Ceilings", "Perimeters", "Furniture", "Totals"));

    for (const test::SavedSheet& sheet : book) {
        const test::Table expected = csvSheet(sheet.name);
        ASSERT_EQ(sheet.table.size(), expected.size()) << sheet.name;
        // Compares from row 7, where the lines on the drawing and the style begin, and over
        // columns A to P. The workbook has been read already, so the CSV exports in between do not
        // affect it.
        for (std::size_t row = 7; row <= expected.size(); ++row) {
            for (std::size_t column = 0; column < 16; ++column) {
                const CString address = CsExcelManager::adr(static_cast<int>(column), static_cast<int>(row));
                const test::SavedCell cell = sheet[address];
                const CString& field = expected[row - 1][column];
                // A spreadsheet takes the mark before a text that it would calculate for the sign of a text.
                const CString shown = field.starts_with(CsCSVManager::kTextMark) ? field.substr(1) : field;
                // Numbers are compared by value, because the workbook holds 12 where the CSV file
                // shows 12.00.
                if (cell.isNumber)
                    EXPECT_EQ(parseDouble(cell.text), parseDouble(field)) << sheet.name << address;
                else
                    EXPECT_EQ(cell.text, shown) << sheet.name << address;
            }
        }
        // A14 is the zone 1e3, A15 the room 007 and B15 its name =1+1; all three must have arrived
        // as text.
        EXPECT_FALSE(sheet["A14"].isNumber || sheet["A15"].isNumber || sheet["B15"].isFormula) << sheet.name;
        for (const char* setting : {R"(state="frozen")", R"(orientation="landscape")", R"(fitToPage="1")"})
            EXPECT_THAT(sheet.xml, HasSubstr(setting)) << sheet.name;
    }

    const test::SavedSheet& walls = book[0];
    EXPECT_TRUE(walls["N15"].isNumber && walls["G15"].isNumber && walls["N16"].bold && !walls["N15"].bold);
    // Rows 15 to 17 of the room share one frame in column A, with the top edge in the first row
    // and the bottom edge in the last. The figure in N15 has a frame to itself.
    EXPECT_EQ(join({walls["A15"].borders, walls["A16"].borders, walls["A17"].borders, walls["N15"].borders}, " "),
              "LRT LR LRB LRTB");
}

TEST_F(Report, ACsvFileShowsTheDrawingsTextsAsTheyAreAndNeverCalculatesThem)
{
    // -1.01 is a number and stays unmarked, while the other texts begin like a formula. The mark
    // goes in front of the finished cell text, so it also leads the line "+SUM(1,2) Total".
    Room& room = addRoom("-1.01", R"(=HYPERLINK("http://x","y"))", "+SUM(1,2)");
    auto window = plaster<VyrRbkSubFaceSideData>(-1.5, "-2+3: @Casement");
    window.mSubAreaType = eSubAreaOpening;
    room.mSideSurfaces = {simple(window)};
    const CStringArray lines = linesOf(csvSheet("Walls"));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_THAT(
        CStringArray(lines.begin(), lines.begin() + 5),
        ElementsAre(
            "'+SUM(1,2)|Flat",
            R"(-1.01|'=HYPERLINK("http://x","y")|Element|Face|Part|'-2+3|1||---|Plaster|-|0.00|0.00|-1.50|0.00)",
            "|||||||||Plaster||||-1.50|0.00", "||Walls of the room|||||||||||-1.50|0.00",
            "'+SUM(1,2) Total|||||||||Plaster||||-1.50|0.00"));
}

TEST_F(Report, AWorkbookCellGetsATextTooLongForItShortenedAndTheCsvFileTheWholeText)
{
    const CString longName(40'000, 'N');
    CsArray<std::uint32_t> running;
    CsArray<std::uint32_t> scattered;
    // 7 to 6006 without a gap shrinks to a single range. Multiples of 3 cannot be joined, so those
    // 6000 numbers are too long for a cell and have to be cut.
    for (std::uint32_t id = 7; id < 6'007; ++id) {
        running.push_back(id);
        scattered.push_back(3 * id);
    }
    addFullRoom("1", longName).mFurnishingSurfaces[0].mTotal->mQuantityIds = running;
    addFullRoom("2", "Den").mFurnishingSurfaces[0].mTotal->mQuantityIds = scattered;
    // Exactly as long as a cell allows, so this name must come through whole and cause no message.
    const CString longestName(spreadsheet::kCellTextLimit, 'H');
    addFullRoom("3", longestName);

    // Long texts are compared whole but not shown.
    ASSERT_EQ(exportWorkbook(), ErrorStatus::ok);
    const auto book = savedWorkbook();
    // The ellipsis counts towards the limit, hence one character less of the name.
    const CString cutName = longName.substr(0, spreadsheet::kCellTextLimit - 1) + "…";
    EXPECT_TRUE(book.at(0)["B15"].text == cutName && book.at(5)["B15"].text == cutName);
    const test::SavedSheet& furniture = book.at(4);
    EXPECT_TRUE(furniture["B15"].text == cutName && furniture["B19"].text == longestName);
    EXPECT_EQ(std::pair(furniture["F15"].text, furniture["F19"].text), std::pair(CString("7-6006"), CString("8, 9")));
    const CString scatteredTags = furniture["F17"].text;
    // The limit is measured in UTF-16 units; in UTF-8 the ellipsis alone takes three bytes.
    EXPECT_EQ(toUtf16(scatteredTags).size(), spreadsheet::kCellTextLimit);
    EXPECT_TRUE(scatteredTags.starts_with("21, 24, 27, ") && scatteredTags.ends_with("…"));
    // The name of room 1 is cut on several sheets but reported once. Room 2 is reported because of
    // its tags.
    EXPECT_THAT(boxes,
                ElementsAre(Pair(Box::information, HasSubstr(R"(room 1 "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN…")")),
                            Pair(Box::information, HasSubstr(R"(room 2 "Den")"))));

    // This is the first CSV export into the folder, so no overwrite question joins the two boxes
    // recorded before.
    const test::Table furnitureCsv = csvSheet("Furniture");
    EXPECT_TRUE(furnitureCsv.at(14)[1] == longName);
    EXPECT_TRUE(furnitureCsv.at(14)[5] == VyrDbRbkUtils::quantityIdsToString(running));
    EXPECT_TRUE(furnitureCsv.at(16)[5] == VyrDbRbkUtils::quantityIdsToString(scattered));
    EXPECT_EQ(boxes.size(), 2) << "a CSV file holds every text whole";
}

TEST_F(Report, ATextCutShortOutsideEveryRoomIsToldOfToo)
{
    const CString longZone(40'000, 'Z');
    addFullRoom("1", "Hall", longZone);
    ASSERT_EQ(exportWorkbook(), ErrorStatus::ok);
    // A14 is the header of the zone and belongs to no room, so the message speaks of a text of the
    // report instead.
    EXPECT_TRUE(savedWorkbook().at(0)["A14"].text == longZone.substr(0, spreadsheet::kCellTextLimit - 1) + "…");
    EXPECT_THAT(boxes, ElementsAre(Pair(Box::information, HasSubstr("a text of the report is too long"))));
}

TEST_F(Report, SheetsThatAreNotAskedForOrEmptyAreDeleted)
{
    addFullRoom().mFloorSurfaces.clear();
    // 1 | 2 | 16 asks for walls, floors and furniture; the floor sheet goes because the room has
    // no floor. With 0 only the totals remain.
    for (const auto& [kinds, sheets] : {std::pair{0, "Totals"}, {1 | 2 | 16, "Walls Furniture Totals"}}) {
        style.mSurfaceTypes = static_cast<std::uint16_t>(kinds);
        ASSERT_EQ(exportWorkbook(), ErrorStatus::ok);
        EXPECT_EQ(join(test::namesOf(savedWorkbook()), " "), sheets);
    }
}

/// A template whose worksheets each hold a placeholder of the head and a figure where the first row is written.
CString formWith(const ScratchFolder& folder, const CStringArray& sheetNames)
{
    CString sheets;
    for (const CString& name : sheetNames)
        sheets += R"(<Worksheet Name=")" + name + R"("><Table><Row Index="2"><Cell><Data>$Excel_Header_Architect</Data>
            </Cell></Row><Row Index="15"><Cell Index="4"><Data Type="Number">99.5</Data></Cell></Row></Table></Worksheet>)";
    return folder.write("form.xlt", "<Workbook>" + sheets + "</Workbook>");
}

/// Names the wall sheet as a regional standard may: in a way that no worksheet can be named.
struct UnfitSheetNames : VyrOutTemplatePlaceholderMap {
    // Square brackets are not allowed in the name of a worksheet.
    static constexpr const char* kWallSheet = "Walls [inner]";

    static void install() { setInstance(std::make_unique<UnfitSheetNames>()); }
    // Answers differently for the wall sheet alone and passes the other keys on to the standard
    // table.
    [[nodiscard]] CString getString(const CString& key) const override
    {
        return key == "Excel_Sheet_Wall_Surfaces" ? kWallSheet : VyrOutTemplatePlaceholderMap::getString(key);
    }
};

TEST_F(Report, ASheetThatCannotTakeItsNameStopsTheReportAndSaysSo)
{
    struct Case {
        std::uint16_t kinds;
        bool unfitName;
        CStringArray templateSheets;
        const char* complaint;
    };
    addFullRoom();
    const CString wallSheet = "$Excel_Sheet_Wall_Surfaces";
    // First the name is taken by a sheet of the template. Then the name is unfit, once with walls
    // asked for and once without, as the placeholder has to be replaced in either case. Last the
    // name would do, but walls are not asked for and the template has no other sheet.
    for (const auto& [kinds, unfitName, templateSheets, complaint] : {
             Case{kAllKinds, false, {wallSheet, "Walls"}, "\"Walls\""},
             {kAllKinds, true, {wallSheet}, UnfitSheetNames::kWallSheet},
             {0, true, {wallSheet}, UnfitSheetNames::kWallSheet},
             {0, false, {wallSheet}, "\"Walls\" is not part"},
         }) {
        const CString label = join(templateSheets, "+") + (unfitName ? " unfit" : "") + " " + std::to_string(kinds);
        if (unfitName)
            UnfitSheetNames::install();
        style.mSurfaceTypes = kinds;
        boxes.clear();
        EXPECT_EQ(exportWorkbook(formWith(folder, templateSheets)), ErrorStatus::notCreated) << label;
        // The map is shared between exports, so the standard one returns before the next case,
        // which may need it.
        VyrOutTemplatePlaceholderMap::replaceStandard();
        EXPECT_THAT(boxes, ElementsAre(Pair(Box::error, HasSubstr(complaint)))) << label;

        // Nothing of this report stands under a name that is not its own, and nothing of the template is lost.
        for (const test::SavedSheet& sheet : savedWorkbook()) {
            // The wall rows of a report would overwrite D15, so the figure shows that the sheet
            // has not been filled.
            EXPECT_EQ(sheet["D15"].text, "99.5") << label << " " << sheet.name;
            EXPECT_TRUE(templateSheets.contains(sheet.name) || sheet.name == "Walls") << label << " " << sheet.name;
        }
    }
}

TEST_F(Report, ATemplatesSheetOfAReportsNameStaysWhereTheReportWritesNoSuchSheet)
{
    struct Case {
        std::uint16_t kinds;
        bool furnished;
        CStringArray templateSheets;
        CStringArray sheets;
    };
    Room& room = addFullRoom();
    // Kept aside because the cases share one room, which the first of them leaves without
    // furniture.
    const auto furniture = room.mFurnishingSurfaces;
    const CString wallSheet = "$Excel_Sheet_Wall_Surfaces";
    const CString kept = "Furniture";
    // The report writes no furniture sheet in the first case for lack of furniture and in the
    // second because it is not asked for, so the one in the template stays. In the third the
    // placeholder sheet for walls is deleted, while the sheet already named Walls remains. Sheets
    // that the template lacks are added behind its own.
    for (const auto& [kinds, furnished, templateSheets, sheets] : {
             Case{kAllKinds, false, {wallSheet, kept}, {"Walls", kept, "Floors", "Ceilings", "Perimeters", "Totals"}},
             {kAllKinds & ~bitOf(eSurfaceType::furnishing),
              true,
              {kept},
              {kept, "Walls", "Floors", "Ceilings", "Perimeters", "Totals"}},
             {0, true, {wallSheet, "Walls"}, {"Walls", "Totals"}},
         }) {
        const CString label = join(templateSheets, "+") + " " + std::to_string(kinds) + (furnished ? " furnished" : "");
        style.mSurfaceTypes = kinds;
        room.mFurnishingSurfaces = furnished ? furniture : decltype(furniture){};
        boxes.clear();
        EXPECT_EQ(exportWorkbook(formWith(folder, templateSheets)), ErrorStatus::ok) << label;
        EXPECT_THAT(boxes, testing::IsEmpty()) << label;

        const auto book = savedWorkbook();
        EXPECT_EQ(test::namesOf(book), sheets) << label;
        for (const test::SavedSheet& sheet : book) {
            // In the first case Walls grew out of the placeholder sheet and is not among the names
            // in the template, so its figure must be gone. In the third Walls is the template's
            // own and keeps it.
            const bool ofTheTemplate = templateSheets.contains(sheet.name);
            EXPECT_EQ(sheet["D15"].text == "99.5", ofTheTemplate) << label << " " << sheet.name;
        }
    }
}

TEST_F(Report, AReportThatThrowsWhileItLooksForRowsLeavesTheWriterAsItWas)
{
    struct Failing : VyrOutRoomOutputManager {
        ErrorStatus doWallSurfaces(const Tree& tree, int firstRow) override
        {
            // The base goes first, so the rows of the walls have been put out by the time the
            // exception comes. Mode and cells of the shared writer then have to be undone on the
            // way out.
            VyrOutRoomOutputManager::doWallSurfaces(tree, firstRow);
            throw std::runtime_error("out of memory");
        }
    };
    VyrOutRoomOutputManager::setInstance(std::make_unique<Failing>());
    addFullRoom();

    // The template's own sheet of that name has the report look for rows before it touches any worksheet.
    EXPECT_THROW(exportWorkbook(formWith(folder, {"$Excel_Sheet_Wall_Surfaces", "Walls"})), std::runtime_error);
    // The failing manager would otherwise serve the exports of later tests too.
    VyrOutRoomOutputManager::setInstance(nullptr);
    EXPECT_FALSE(csv.isCSVOutput());
    EXPECT_TRUE(csv.isEmpty());
}

TEST_F(Report, ATemplatesStartCellMovesTheDataButNotThePlaceholders)
{
    addFullRoom();
    style.mSurfaceTypes = bitOf(eSurfaceType::side);
    const CString form = folder.write("form.xlt", R"(<Workbook><Worksheet Name="$Excel_Sheet_Wall_Surfaces"><Table>
        <Row><Cell><Data>$Excel_Title_WallSurfaces</Data></Cell><Cell><Data>$</Data></Cell>
             <Cell><Data>$Unknown</Data></Cell></Row>
        <Row Index="15"><Cell><Data>$Excel_Area</Data></Cell></Row>
        <Row Index="20"><Cell Index="3"><Data>$_START</Data></Cell></Row></Table></Worksheet></Workbook>)");
    ASSERT_EQ(exportWorkbook(form), ErrorStatus::ok);

    const auto book = savedWorkbook();
    const auto at = [&](int sheet, const char* address) { return book.at(sheet)[address].text; };
    // A known key in the head is replaced, while a lone $ and an unknown key stay as they are. So
    // does the text in A15, which lies below the head.
    EXPECT_EQ(linesOf(book[0].table, 1)[0], "Wall finishes|$|$Unknown");
    EXPECT_EQ(at(0, "A15"), "$Excel_Area");
    // The start cell C20 takes the place of A14, two columns to the right and six rows down: the
    // name goes from B15 to D21 and the area from N15 to P21. The head follows by the columns
    // only, from C8 to E8, and the start mark is erased.
    EXPECT_EQ(join({at(0, "E8"), at(0, "C20"), at(0, "D21"), at(0, "P21")}, ","), "Standard,,Hall,12");
    // The totals sheet is added by the report, and the shift of the wall sheet must not carry over
    // to it.
    EXPECT_EQ(join({at(1, "C8"), at(1, "B15")}, ","), "Standard,Hall") << "on a sheet that the template lacks";
}

TEST_F(Report, GoesIntoABlankWorkbookWithoutItsTemplateAndNowhereWithoutTheApplication)
{
    addFullRoom();
    EXPECT_EQ(exportWorkbook(folder / "missing.xlt"), ErrorStatus::ok);
    EXPECT_EQ(savedWorkbook().back()["D15"].text, "12");
    EXPECT_TRUE(boxes.empty());

    // Called by itself, openTemplate() reports the absent file, whereas the export above went on
    // with a blank workbook and showed no box. Without an application the export has nowhere to
    // go, which gives the second box.
    EXPECT_FALSE(VyrOutRoomOutputManager::instance().openTemplate(folder / "missing.xlt"));
    application.reset();
    EXPECT_EQ(exportWorkbook(), ErrorStatus::templateUnreadable);
    EXPECT_THAT(boxes,
                ElementsAre(Pair(Box::error, HasSubstr("template")), Pair(Box::error, HasSubstr("application"))));
}

TEST_F(Report, AFailedWriteLeadsBackToTheDialogAndLeavesNoCellsBehind)
{
    addFullRoom();
    // The first file cannot be written, so the dialog opens again; no further name is prepared,
    // which cancels it and still gives ok. The single warning names the wall sheet, so the export
    // stopped at the first file that failed.
    EXPECT_EQ(exportCsv({folder / "nowhere/a.csv"}), ErrorStatus::ok);
    EXPECT_THAT(proposedNames, ElementsAre("house.final_Standard", "house.final_Standard"));
    EXPECT_THAT(boxes, ElementsAre(Pair(Box::warning, HasSubstr("nowhere/a_Walls.csv"))));

    // A room left over from the failed export would show up in row 15.
    style.mSurfaceTypes = 0;
    EXPECT_THAT(linesOf(csvSheet("Totals")), ElementsAre("Total", ""));
}

TEST_F(Report, OverwritesOnlyWithTheUsersConsent)
{
    addFullRoom();
    style.mSurfaceTypes = bitOf(eSurfaceType::side) | bitOf(eSurfaceType::floor);
    const CString precious = folder.write("a_Floors.csv", "precious");

    // The wall file is new and gets written. The floor file exists, and the question about it
    // counts as cancelled, which ends the export before the totals and without a second dialog.
    EXPECT_EQ(exportCsv({folder / "a.csv", folder / "unused.csv"}), ErrorStatus::ok) << "the question is just closed";
    EXPECT_THAT(folder.fileNames(), ElementsAre("a_Floors.csv", "a_Walls.csv"));

    // Yes lets a_Walls.csv be replaced, no to a_Floors.csv leads back to the dialog, and b.csv
    // then takes all three sheets from the start.
    answers = {Answer::yes, Answer::no};
    EXPECT_EQ(exportCsv({folder / "a.csv", folder / "b.csv"}), ErrorStatus::ok);
    EXPECT_THAT(folder.fileNames(),
                ElementsAre("a_Floors.csv", "a_Walls.csv", "b_Floors.csv", "b_Totals.csv", "b_Walls.csv"));
    EXPECT_EQ(readFile(precious), "precious");
}

TEST_F(Report, ARoomThatFailsDoesNotStopTheNext)
{
    // A wall piece among the perimeters makes the first room fail. The second then stands in row
    // 15, so the failed one leaves no gap.
    addFullRoom("1").mCircumferenceSurfaces = {surfaceOf(plaster<VyrRbkSubFaceSideData>(5))};
    addFullRoom("2", "Den");
    EXPECT_EQ(linesOf(csvSheet("Perimeters")).at(1), "2|Den|1||Skirting|Oak|+|18.00");
}

TEST(NumberFormats, ReachOnlyTheVariantsThatAStandardHasSet)
{
    struct Regional : VyrOutRoomOutputManager {
        Regional() { formatNumberArea = &mArea; }
        // Takes the pointer back before mArea is destroyed, so that it does not outlive its
        // target.
        ~Regional() override { formatNumberArea = nullptr; }
        automation::Variant mArea;
    } regional;
    VyrOutRoomOutputManager::sFormatArea = "0.0000";
    // Sets the format texts anew before handing them on, so 0.00 arrives and not the 0.0000 from
    // above. Only the area has a variant here, and the other formats must be passed over.
    regional.initData();
    EXPECT_EQ(regional.mArea.text(), "0.00");
}

TEST_F(Report, AStandardsOwnManagerIsAskedForEveryRow)
{
    // The using declaration keeps the remaining overloads of writeColumns visible, which the
    // single override would otherwise hide.
    struct Regional : VyrOutRoomOutputManager {
        using VyrOutRoomOutputManager::writeColumns;
        ErrorStatus writeColumns(const VyrRbkSubFaceCeilingData& piece, int& row, double& area) override
        {
            const ErrorStatus status = VyrOutRoomOutputManager::writeColumns(piece, row, area);
            // The caller goes on with the changed figure, so the ceiling of 19 appears in the last
            // total as 38.00.
            area *= 2;
            return status;
        }
        std::shared_ptr<int> life = std::make_shared<int>();
    };
    auto regional = std::make_unique<Regional>();
    // Observes the manager without keeping it alive: once setInstance(nullptr) has destroyed the
    // manager, its shared pointer is gone and this one has expired.
    const std::weak_ptr<int> life = regional->life;
    VyrOutRoomOutputManager::setInstance(std::move(regional));

    addFullRoom();
    EXPECT_EQ(csvSheet("Ceilings").back()[10], "38.00");
    VyrOutRoomOutputManager::setInstance(nullptr);
    EXPECT_TRUE(life.expired());
}

} // namespace
