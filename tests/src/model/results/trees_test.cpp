/*
 * Checks two trees built from calculated rooms: one lists the parts of a room as numbered rows,
 * the other files rooms by level, drawing and zone. Both point into the data they were built from,
 * so that data must stay in place while a tree is in use. linksHold() checks the parent pointers,
 * and outline() turns a tree of rooms into one text to compare.
 */
#include "framework/drawing_utils.hpp"
#include "model/results/room_tree.hpp"
#include "model/results/sub_face_tree.hpp"
#include "model/styles/selection_data.hpp"
#include "tests/src/model/results/results_fixture.hpp"

namespace {

using Trees = Results;
using Tree = VyrRbkRoomQuantityTree;

template <class Node>
bool linksHold(const Node& node)
{
    // Parents are compared by address, so a copied or moved tree passes only if its children point
    // to their new parent.
    return std::ranges::all_of(node.mChildren,
                               [&](const Node& child) { return child.mParent == &node && linksHold(child); });
}

/// "level(drawing(zone(room room)))", with the working drawing as a dot.
CString outline(const Tree& node, const CString& working)
{
    CString inner;
    for (const Tree& child : node.mChildren)
        inner += outline(child, working);
    for (const Room* room : node.mRooms)
        inner += (inner.empty() ? "" : " ") + room->mRoomNumber;
    return (node.mNumberText == working ? "." : node.mNumberText) + node.mNameText + "(" + inner + ")";
}

TEST_F(Trees, RowsAreNumberedDepthFirstAndKnowTheirParentsWhereverTheyGo)
{
    Room room = calculated(CsArray<Surface>(20, southWith({window("left")})));
    VyrRbkSubFaceTree tree;
    VyrRbkSubFaceTree::getTreeForRoomData(tree, room, eSurfaceType::side);
    // Each wall takes two rows, itself and its face, so the second wall is row 3 and its face row
    // 4.
    EXPECT_EQ(tree.mChildren[1].mNumber, 3);
    EXPECT_EQ(tree.mChildren[1].mChildren[0].mNumber, 4);
    EXPECT_EQ(tree.mChildren[1].mChildren[0].mSubFace, room.mSideSurfaces[1].mFaces[0].mTotal.get());
    EXPECT_TRUE(linksHold(tree));

    VyrRbkSubFaceTree copied = tree;
    EXPECT_TRUE(linksHold(copied));
    tree = std::move(copied);
    EXPECT_TRUE(linksHold(tree));
    // Assigns the tree to itself, which must neither lose rows nor upset the links.
    const VyrRbkSubFaceTree& same = tree;
    tree = same;
    EXPECT_TRUE(linksHold(tree));
    EXPECT_EQ(tree.mChildren.size(), 20U);

    Face& face = room.mSideSurfaces[0].mFaces[0];
    // Replaces the 20 old rows. The first group is row 1, its piece row 2 and the window's group
    // row 3.
    VyrRbkSubFaceTree::getTreeForFaceData(tree, face);
    ASSERT_EQ(tree.mChildren.size(), 2U);
    EXPECT_EQ(tree.mChildren[0].mChildren[0].mSubFace, face.getMainSubFace());
    EXPECT_EQ(tree.mChildren[1].mNumber, 3);

    VyrRbkSubFaceTree::getTreeForRoomData(tree, room, eSurfaceType::none);
    EXPECT_TRUE(tree.mChildren.empty());
}

TEST_F(Trees, RoomsAreFiledAsMetOrInTheOrderOfTheirTexts)
{
    const CString here = CsDbUtils::getDrawingName(database());
    VyrRbkSelectionData selection;
    selection.mZoneRows = {{.mNumber = "B", .mName = "b", .mSelected = true},
                           {.mNumber = "A", .mName = "a", .mSelected = true},
                           {.mNumber = "A", .mName = "z", .mSelected = true},
                           {.mNumber = "C", .mName = "c"}};
    const std::pair<const char*, Room::VyrRbkRoomLocationData> places[]{
        {"9", {"EG", here, "B", "b"}},      {"10", {"EG", here, "B", "b"}},
        {"3", {"EG", here, "A", "z"}},      {"4", {"EG", here, "A", "a"}},
        {"5", {"EG", here, "C", "c", "1"}}, {"6", {"EG", here}},
        {"7", {"OG", "flat", "B", "b"}},    {"8", {"UG", here}}};
    CsArray<Room> rooms;
    for (const auto& [number, location] : places) {
        rooms.emplace_back().mRoomNumber = number;
        rooms.back().mLocation = location;
    }

    // Built once the array is complete, as growing it could move the rooms that the trees point
    // to.
    Tree asMet, sorted;
    for (const Room& room : rooms) {
        Tree::addRoomDataToTree(asMet, selection, room);
        Tree::addRoomDataToTreeSorted(sorted, selection, room);
    }
    // Zones match by number alone here, so room 4 of zone A a joins Az. The unselected zone C
    // shares an unnamed node with the room that has no zone.
    EXPECT_EQ(outline(asMet, here), "(EG(.(Bb(9 10)Az(3 4)(5 6)))OG(flat(Bb(7)))UG(.((8))))");
    // Levels run down from UG to EG, while zones run up and Aa is told from Az. Room numbers
    // compare as text, which puts 10 before 9.
    EXPECT_EQ(outline(sorted, here), "(UG(.((8)))OG(flat((7)))EG(.((6)Aa(4)Az(3)Bb(10 9)(5))))");
    EXPECT_TRUE(linksHold(asMet));
    EXPECT_TRUE(linksHold(sorted));
}

} // namespace
