/*
 * Drives the sub-face tables as a user would and checks the cells shown, the edits accepted and
 * the quantities changed. A helper builds the tree for a room or a face, picks a node by its
 * number, asks that node's sub-face for its cells and hands an edited cell back to it. Its context
 * carries the row, the chosen node and the outcome of the last edit between calls. Two rooms with
 * equal walls are put into the calculation manager's working data before each test, and edits
 * change them in place.
 */
#include "calculation/calculation_manager.hpp"
#include "model/grid/contexts.hpp"
#include "model/grid/sub_face_columns.hpp"
#include "model/results/sub_face_tree.hpp"
#include "system/text.hpp"
#include "tests/src/model/results/results_fixture.hpp"

namespace {

using Cells = CsArray<CsCellData>;

/// Plays the user interface's grid, in which each row is that of the tree node with its number.
class Grid {
public:
    Grid(Room& room, eSurfaceType type) { VyrRbkSubFaceTree::getTreeForRoomData(mTree, room, type); }
    explicit Grid(Face& face) : mIsFaceGrid(true) { VyrRbkSubFaceTree::getTreeForFaceData(mTree, face); }

    Cells row(int number)
    {
        Cells cells;
        SubFace& subFace = select(number);
        mIsFaceGrid ? subFace.displayDataFace(cells, &mContext) : subFace.displayDataRoom(cells, &mContext);
        return cells;
    }

    /// Hands a cell back as the user left it; true when that changed a quantity.
    bool save(const CsCellData& cell)
    {
        // The row comes from the cell, not from the last call to row(). select() clears mModified
        // first, so the result speaks for this edit alone.
        SubFace& subFace = select(cell.mId.mRow);
        mIsFaceGrid ? subFace.saveDataFace(cell, &mContext) : subFace.saveDataRoom(cell, &mContext);
        return mContext.mModified;
    }

    // A check box is handed back just as it was shown; saving it turns the flag round, so a second
    // click undoes the first.
    bool click(int number, int column) { return save(row(number)[column]); }

    bool type(int number, int column, const CString& text, double value = 0)
    {
        CsCellData cell = row(number)[column];
        cell.mItem.mText = text;
        cell.mDouble = value;
        return save(cell);
    }

    VyrRbkDataUIContextFace mContext;

private:
    // Points the context at the node with this number, searched among the top nodes and their
    // children, no deeper. The number must be one the tree holds. The pointer leads into mTree, so
    // the tree must keep its nodes in place while the grid is used.
    SubFace& select(int number)
    {
        mContext.mRow = number;
        mContext.mModified = false;
        for (auto& node : mTree.mChildren) {
            if (node.mNumber == number)
                mContext.mTreeNode = &node;
            for (auto& child : node.mChildren)
                if (child.mNumber == number)
                    mContext.mTreeNode = &child;
        }
        return *mContext.mTreeNode->mSubFace;
    }

    VyrRbkSubFaceTree mTree;
    bool mIsFaceGrid = false;
};

/// The cells as they show, between bars; a star marks those with an editor.
CString shown(const Cells& cells)
{
    CStringArray texts;
    for (const CsCellData& cell : cells) {
        CString text = cell.mItem.mText;
        if (cell.mDataWord & CellBits::kInteger)
            text = std::to_string(cell.mInteger);
        else if (cell.mDataWord & (CellBits::kArea | CellBits::kLength))
            text = formatPattern("%g", cell.mDouble);
        else if (cell.mItem.mEditor == eCellEditor::checkBox)
            text = cell.mItem.mAttribute == 1 ? "[x]" : "[ ]";
        texts.push_back(text + (cell.mItem.mEditor == eCellEditor::none ? "" : "*"));
        EXPECT_EQ(cell.mId.mColumn + 1, std::ssize(texts));
    }
    return join(texts, "|");
}

class SubFaceGrids : public Results {
protected:
    // Row numbers of the face built by wall(), counted through groups and pieces together: the
    // base surface and its two pieces are 1 to 3, the window 4, the column's group and front 5 and
    // 6, the entry 7.
    enum : int { kMainGroup = 1, kMainPiece, kHiddenPiece, kWindow, kColumnGroup, kColumnFront, kEntry };

    SubFaceGrids() { mRooms = {calculated({wall()}), calculated({wall()})}; }

    [[nodiscard]] Surface wall() const
    {
        Surface south = southWith(
            {window("left"), groupOf(piece(mColumn, {upright({2, 0}, {2.5, 2}, 0.3)})), numericalEntry(mSouth, 2)});
        // The part of the wall behind the column is taken off the wall, and the column's front is
        // added. Both are 0.5 by 2, so 13.5 - 1 for the wall, - 1 for the window, + 1 for the
        // front and - 2 for the entry leaves 10.5.
        Side hidden = piece(mColumn, {upright({2, 0}, {2.5, 2})}, eOperator::subtract);
        hidden.mCalculationType = eCalculationType::hidden;
        south.addHiddenSubFaceToSurface(hidden);
        rename(*south.mFaces[0].mGroups[2].mMembers[0], "Front");
        rename(*south.mFaces[0].mGroups[3].mTotal, "Mirror");
        return south;
    }

    Face& face(std::size_t room = 0) { return mRooms[room].mSideSurfaces[0].mFaces[0]; }

    // A reference into the manager's data, not a copy, so each test overwrites what the one before
    // it left there.
    CsArray<Room>& mRooms = VyrDbRbkCalculationManager::instance().getWorkingCalculationStyleData().mRoomQuantityData;
};

TEST_F(SubFaceGrids, EachKindHasItsColumns)
{
    struct Case {
        eSurfaceType type;
        eLevelType level;
        const char* captions;
        const char* dataTypes; ///< integer, text, area, length, boolean
        // One digit for each column, the value callButtonDialog returns; in "002100000" column 2,
        // Materials, gives 2 and column 3, Parts, gives 1.
        const char* dialogs;
        int signColumn = -1;
    };
    constexpr auto kRoom = eLevelType::faceTotal, kFace = eLevelType::member;
    const char* plan = "|Count|Name|Materials|Sign|Width|Depth|Diameter|Area|Id|Ignore|Origin";
    const Case cases[]{
        {eSurfaceType::side, kRoom, "|Name|Materials|Parts|Area|Height|Id|Ignore|Origin", "itttaltbt", "002100000"},
        {eSurfaceType::floor, kRoom, "|Name|Materials|Parts|Area|Thresholds|Id|Ignore|Origin", "itttaatbt",
         "002100000"},
        {eSurfaceType::ceiling, kRoom, "|Name|Materials|Parts|Area|Id|Ignore|Origin", "itttatbt", "00210000"},
        {eSurfaceType::circumference, kRoom, "|Name|Materials|Sign|Perimeter|Id|Ignore|Origin", "itttltbt", "00200000",
         CR_CI_SIGN},
        {eSurfaceType::furnishing, kRoom, "|Name|Count|Description|Notes|Id|Ignore|Origin", "ititttbt", "00000000"},
        {eSurfaceType::side, kFace, "|Count|Name|Materials|Sign|Length|Height|Area|Reveals|Faces room|Id|Ignore|Origin",
         "iitttllaattbt", "0002000000000", CF_SI_SIGN},
        {eSurfaceType::floor, kFace, plan, "iitttlllatbt", "000200000000", CF_FL_SIGN},
        {eSurfaceType::ceiling, kFace, plan, "iitttlllatbt", "000200000000", CF_CE_SIGN},
        {eSurfaceType::circumference, kFace, "", "", ""},
    };
    const std::map<std::uint32_t, char> letters{{512, 'i'}, {4, 't'}, {4096, 'a'}, {1024, 'l'}, {8, 'b'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions);
        const auto subFace = SubFace::create(c.type, c.level);
        VyrRbkDataUIContextFace context;
        // Row 0 asks for the captions; no tree node is needed for them.
        context.mRow = 0;
        Cells header;
        c.level == kRoom ? subFace->displayDataRoom(header, &context) : subFace->displayDataFace(header, &context);
        EXPECT_EQ(shown(header), c.captions);

        CString dataTypes, dialogs;
        for (int column = 0; column < std::ssize(header); ++column) {
            dataTypes += letters.at(subFace->getDataType(column));
            dialogs += std::to_string(subFace->callButtonDialog(column));
            CStringArray choices;
            subFace->getComboBoxItems(column, choices);
            EXPECT_EQ(join(choices, ""), column == c.signColumn ? "+-" : "");
            EXPECT_EQ((header[column].mDataWord & CellBits::kHeader) != 0, column == 0);
        }
        EXPECT_EQ(dataTypes, c.dataTypes);
        EXPECT_EQ(dialogs, c.dialogs);
    }
}

TEST_F(SubFaceGrids, ARowOffersOnlyWhatCanBeEditedThere)
{
    Grid walls(mRooms[0], eSurfaceType::side);
    EXPECT_EQ(shown(walls.row(1)), "1|Wall1*|||10.5||1|[ ]*|Calculated");
    EXPECT_EQ(shown(walls.row(2)), "2|Face1*|--*|...*|10.5|2.7|1|[ ]*|Calculated");

    // The base surface shows 12.5, the 13.5 of its wall surface less the 1 of the hidden piece. Of
    // these rows the entry alone has an editor for its area, and the first two have no check box.
    Grid pieces(face());
    EXPECT_EQ(shown(pieces.row(kMainGroup)), "1|1|Base surface*|--*|+|5|2.7|12.5|0|---|1||Calculated");
    EXPECT_EQ(shown(pieces.row(kMainPiece)), "2|1|Wall surface*|--|+|5|2.7|13.5|0|---|1||Calculated");
    EXPECT_EQ(shown(pieces.row(kHiddenPiece)), "3|1|Front*|--|-|0.5|2|1|0|---||[ ]*|Hidden");
    EXPECT_EQ(shown(pieces.row(kWindow)), "4|1|Window1*|--*|-*|1|1|1|0|---|2|[ ]*|Calculated");
    EXPECT_EQ(shown(pieces.row(kColumnGroup)), "5|1|Front*||+|0.5|2|1|0|---|3|[ ]*|Calculated");
    EXPECT_EQ(shown(pieces.row(kColumnFront)), "6|1|Front*|--*|+*|0.5|2|1|0|---|3|[ ]*|Calculated");
    EXPECT_EQ(shown(pieces.row(kEntry)), "7|1|Mirror*|--*|-*|||2*||---|4|[ ]*|Entered by hand");
    EXPECT_EQ(pieces.row(kMainPiece)[CF_SI_NAME].mItem.mFormat, 64);
    EXPECT_EQ(pieces.row(kWindow)[CF_SI_NAME].mItem.mFormat, 320);
}

TEST_F(SubFaceGrids, EveryKindOfSurfaceCanBeIgnoredAndTakenBack)
{
    Room& room = mRooms[0];
    room.mFloorSurfaces = {surfaceOf({faceOf(piece<Floor>(mSouth, {flat(5, 4)}))})};
    room.mCeilingSurfaces = {surfaceOf({faceOf(piece<Ceiling>(mSouth, {flat(5, 4)}))})};
    room.mCircumferenceSurfaces = {surfaceOf(piece<Perimeter>(mSpace, {flat(5, 4)}))};
    room.mFurnishingSurfaces = {surfaceOf(Furniture())};
    room.totalize(true);

    for (const eSurfaceType type : kSurfaceTypes) {
        Grid grid(room, type);
        // Ignore is the last column but one in each room table, though the number of columns
        // differs.
        const int column = std::ssize(grid.row(1)) - 2;
        const Surface& surface = room.getSurfaces(type)->front();
        for (const bool ignored : {true, false}) {
            EXPECT_TRUE(grid.click(1, column));
            EXPECT_EQ(surface.mTotal->mIgnore, ignored);
            EXPECT_EQ(grid.mContext.mModificationBits, SubFace::eSubSurfaceIgnore);
            EXPECT_EQ(grid.row(1)[1].mItem.mDisabled, ignored);
            for (const Face& below : surface.mFaces)
                EXPECT_EQ(below.mTotal->mIgnore, ignored);
        }
    }
}

TEST_F(SubFaceGrids, IgnoringAnObjectReachesWhatItHidesAndItsGroupsInOtherRooms)
{
    Grid grid(face());
    // The hidden piece shows a check box, but a click on it changes nothing; it follows the
    // column, whose group is clicked next.
    EXPECT_FALSE(grid.click(kHiddenPiece, CF_SI_IGNORE));
    EXPECT_TRUE(grid.click(kColumnGroup, CF_SI_IGNORE));

    EXPECT_TRUE(face().mGroups[2].mMembers[0]->mIgnore);
    EXPECT_TRUE(face().mGroups[0].mMembers[1]->mIgnore);
    // The grid was given the first room's face alone. The same column in the second room must
    // follow, while the window there, a different object, stays counted.
    EXPECT_TRUE(face(1).mGroups[2].mTotal->isModified(SubFace::eSubSurfaceIgnore));
    EXPECT_FALSE(face(1).mGroups[1].mTotal->mIgnore);
    // With its group ignored, the front cannot be switched by itself.
    EXPECT_FALSE(grid.click(kColumnFront, CF_SI_IGNORE));
}

TEST_F(SubFaceGrids, TheOpeningsOfASpaceWithoutWallsAreIgnoredOneByOne)
{
    // Both walls have a door that belongs to the space itself, so the doors share one object.
    // Going by the object alone would ignore both; only the clicked one may change.
    const Surface withDoor = southWith({deduction(mSpace, upright({0, 0}, {1, 2}), eSubAreaNone)});
    mRooms = {calculated({withDoor, withDoor})};
    EXPECT_TRUE(Grid(face()).click(3, CF_SI_IGNORE));
    EXPECT_FALSE(mRooms[0].mSideSurfaces[1].mFaces[0].mGroups[1].mTotal->mIgnore);
}

TEST_F(SubFaceGrids, SignAndAreaAreSavedWhereTheyHaveAnEditor)
{
    Grid grid(face());
    // Refused in turn: a sign and an area without an editor, the sign the window already has, a
    // change of 1e-9, which is too small to count, and a value that is no number.
    EXPECT_FALSE(grid.type(kMainPiece, CF_SI_SIGN, "-"));
    EXPECT_FALSE(grid.type(kWindow, CF_SI_AREA, "", 7));
    EXPECT_FALSE(grid.type(kWindow, CF_SI_SIGN, "-"));
    EXPECT_FALSE(grid.type(kEntry, CF_SI_AREA, "", 2 + 1e-9));
    EXPECT_FALSE(grid.type(kEntry, CF_SI_AREA, "", std::nan("")));

    EXPECT_TRUE(grid.type(kWindow, CF_SI_SIGN, "+"));
    EXPECT_EQ(grid.mContext.mModificationBits, SubFace::eSubSurfaceSign);
    EXPECT_TRUE(grid.type(kEntry, CF_SI_AREA, "", 3));
    // The entry was renamed in wall(), and its name bit is expected beside the new value bit.
    EXPECT_EQ(grid.mContext.mModificationBits, SubFace::eSubSurfaceName | SubFace::eSubSurfaceValue);
    face().totalize(true);
    // With the window now added, 12.5 + 1 + 1 - 3 = 11.5; the hidden piece and the column's front
    // still cancel out.
    EXPECT_NEAR(areaOf(face().mTotal), 13.5 + 1 - 3, kExact);

    grid.click(kEntry, CF_SI_IGNORE);
    EXPECT_FALSE(grid.type(kEntry, CF_SI_AREA, "", 4));
}

TEST_F(SubFaceGrids, ANewNameReachesTheHiddenPieces)
{
    Grid grid(face());
    grid.type(kColumnGroup, CF_SI_NAME, "Pillar");
    EXPECT_EQ(face().mGroups[2].mTotal->mName, "Front");

    // Without this flag the name typed above was dropped. It stays set for later edits, as
    // select() leaves it alone.
    grid.mContext.mNameEditable = true;
    grid.type(kColumnGroup, CF_SI_NAME, "Pillar");
    for (const SubFace* renamed : {face().mGroups[2].mTotal.get(), face().mGroups[0].mMembers[1].get()}) {
        EXPECT_EQ(renamed->mName, "Pillar");
        EXPECT_TRUE(renamed->isModified(SubFace::eSubSurfaceName));
    }
    EXPECT_EQ(face().getMainSubFace()->mName, "Wall surface");
}

} // namespace
