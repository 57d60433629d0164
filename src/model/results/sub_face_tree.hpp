#pragma once

#include "framework/enums.hpp"
#include "model/results/tree_node.hpp"

class VyrRbkFaceData;
class VyrRbkRoomQuantityData;
class VyrRbkSubFaceData;

/// The rows of a grid of results: totals, each with the pieces that it sums.
/// The tree points into a room, and is valid only as long as that keeps its structure.
struct VyrRbkSubFaceTree : TreeNode<VyrRbkSubFaceTree> {
    /// Gives the tree the totals of the room's surfaces of one kind, each with the totals of its faces.
    static void getTreeForRoomData(VyrRbkSubFaceTree& tree, VyrRbkRoomQuantityData& room, eSurfaceType type);
    /// Gives the tree the totals of the face's groups, each with its members.
    static void getTreeForFaceData(VyrRbkSubFaceTree& tree, VyrRbkFaceData& face);

    VyrRbkSubFaceData* mSubFace = nullptr;
    int mNumber = -1; ///< from 1, depth first; the root has none
};
