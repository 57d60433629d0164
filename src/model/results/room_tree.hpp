#pragma once

#include "family/base/object_id.hpp"
#include "model/results/tree_node.hpp"
#include "system/string.hpp"

class VyrRbkRoomQuantityData;
class VyrRbkSelectionData;

/// Rooms arranged by level, drawing and zone, as reports list them. The tree points to the rooms and owns none.
struct VyrRbkRoomQuantityTree : TreeNode<VyrRbkRoomQuantityTree> {
    enum class NodeType { root, level, drawing, zone };

    /// Files the room below the node; levels, drawings and zones appear in the order of their first rooms.
    /// The rooms of a drawing that lie in no selected zone share a zone node without number and name.
    static void addRoomDataToTree(VyrRbkRoomQuantityTree& node, const VyrRbkSelectionData& selection,
                                  const VyrRbkRoomQuantityData& room);
    /// The same in the order of the texts: levels and drawings descending, zones and rooms ascending.
    static void addRoomDataToTreeSorted(VyrRbkRoomQuantityTree& node, const VyrRbkSelectionData& selection,
                                        const VyrRbkRoomQuantityData& room);

    CsArray<const VyrRbkRoomQuantityData*> mRooms; ///< of a zone node
    NodeType mNodeType = NodeType::root;
    VyrDbObjectId mObjectId;  ///< free for the tree's user
    VyrRmCString mNumberText; ///< the level, the drawing or the zone's number
    VyrRmCString mNameText;   ///< the zone's name
};
