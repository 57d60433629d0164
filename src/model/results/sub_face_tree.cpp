/*
 * Builds the two-level rows of a results grid from a room's surfaces or a face's groups. Each
 * builder empties the tree, then passes one running counter to `addRow`, which points a row at its
 * sub-face without owning it and numbers it.
 */
#include "model/results/sub_face_tree.hpp"

#include "model/results/room.hpp"

namespace {

VyrRbkSubFaceTree& addRow(VyrRbkSubFaceTree& parent, CloningPtr<VyrRbkSubFaceData>& subFace, int& lastNumber)
{
    VyrRbkSubFaceTree& node = parent.appendChild();
    node.mSubFace = subFace.get();
    node.mNumber = ++lastNumber;
    return node;
}

} // namespace

void VyrRbkSubFaceTree::getTreeForRoomData(VyrRbkSubFaceTree& tree, VyrRbkRoomQuantityData& room, eSurfaceType type)
{
    tree.mChildren.clear();
    CsArray<VyrRbkSurfaceData>* surfaces = room.getSurfaces(type);
    if (!surfaces)
        return;
    int number = 0;
    for (VyrRbkSurfaceData& surface : *surfaces) {
        // A surface with two faces takes the numbers 1, 2 and 3, and the next surface gets 4. The
        // reference holds through the inner loop, which grows the node's own list and not the
        // tree's.
        VyrRbkSubFaceTree& node = addRow(tree, surface.mTotal, number);
        for (VyrRbkFaceData& face : surface.mFaces)
            addRow(node, face.mTotal, number);
    }
}

void VyrRbkSubFaceTree::getTreeForFaceData(VyrRbkSubFaceTree& tree, VyrRbkFaceData& face)
{
    tree.mChildren.clear();
    int number = 0;
    for (VyrRbkSubFaceGroupData& group : face.mGroups) {
        VyrRbkSubFaceTree& node = addRow(tree, group.mTotal, number);
        for (auto& member : group.mMembers)
            addRow(node, member, number);
    }
}
