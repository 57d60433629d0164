/*
 * Files rooms into a tree of levels, drawings and zones, either in the order met or sorted by
 * text. Both public methods run through addRoom, which descends from the given node, finds or
 * creates one child per step and puts a pointer to the room into the zone node. Sorted insertion
 * relies on children and rooms that are already in order, so one tree should be filled by one of
 * the two methods only.
 */
#include "model/results/room_tree.hpp"

#include "framework/drawing_utils.hpp"
#include "host/runtime/application.hpp"
#include "model/results/room.hpp"
#include "model/styles/selection_data.hpp"

#include <algorithm>
#include <tuple>

namespace {

using Room = VyrRbkRoomQuantityData;
using Tree = VyrRbkRoomQuantityTree;
using NodeType = Tree::NodeType;

enum class Order { asMet, sorted };

/// What tells zone nodes apart, in the order in which it sorts them.
struct ZoneKey {
    // The defaulted comparison goes through the members as declared, so their sequence here is the
    // sort order.
    VyrRmCString level, drawing, number, name;

    auto operator<=>(const ZoneKey&) const = default;
};

// A zone node stores no level or drawing of its own, so its first room supplies them. A node
// without rooms is compared by number and name alone.
ZoneKey keyOf(const Tree& zone)
{
    if (zone.mRooms.empty())
        return {.number = zone.mNumberText, .name = zone.mNameText};
    const auto& location = zone.mRooms.front()->mLocation;
    return {location.mZoneLevel, location.mZoneDrawing, zone.mNumberText, zone.mNameText};
}

bool isZoneSelected(const Room& room, const VyrRbkSelectionData& selection, Order order)
{
    const auto& location = room.mLocation;
    // In sorted order a row must also name the right drawing. With "A" as the working drawing, a
    // room in "B" needs a row for "B", and a room in "A" one whose drawing is empty.
    const bool isReferenced =
        order == Order::sorted && location.mDrawing != CsDbUtils::getDrawingName(workingDatabase());
    const VyrRmCString reference = isReferenced ? location.mDrawing : VyrRmCString();
    return std::ranges::any_of(selection.mZoneRows, [&](const auto& row) {
        return row.mSelected && row.mNumber == location.mZoneNumber &&
               (order == Order::asMet || (row.mName == location.mZoneName && row.mDrawing == reference));
    });
}

/// Inserts a child before the first that `follows` it, or at the end where the order is not kept.
template <class Test>
Tree& addChild(Tree& parent, NodeType type, const VyrRmCString& number, Order order, Test follows)
{
    auto& children = parent.mChildren;
    Tree& child = parent.insertChild(order == Order::sorted ? std::ranges::find_if(children, follows) : children.end());
    child.mNodeType = type;
    child.mNumberText = number;
    return child;
}

Tree& childFor(Tree& parent, NodeType type, const VyrRmCString& key, Order order)
{
    if (Tree* existing = parent.mChildren.findIf([&](const Tree& child) { return child.mNumberText == key; }))
        return *existing;
    // The new child goes before the first smaller text, which gives descending order: "2" added to
    // "3", "1" lands between them.
    return addChild(parent, type, key, order, [&](const Tree& child) { return child.mNumberText < key; });
}

Tree& zoneFor(Tree& drawing, const Room& room, const VyrRbkSelectionData& selection, Order order)
{
    ZoneKey key{room.mLocation.mZoneLevel, room.mLocation.mZoneDrawing};
    // Only a selected zone passes on its number and name; otherwise both stay empty in the key.
    if (isZoneSelected(room, selection, order)) {
        key.number = room.mLocation.mZoneNumber;
        key.name = room.mLocation.mZoneName;
    }
    const auto isThatZone = [&](const Tree& zone) {
        // In the order met, the number alone identifies a zone; sorted, all four parts of the key
        // must agree.
        return zone.mNumberText == key.number && (order == Order::asMet || keyOf(zone) == key);
    };
    if (Tree* existing = drawing.mChildren.findIf(isThatZone))
        return *existing;

    Tree& zone = addChild(drawing, NodeType::zone, key.number, order, [&](const Tree& z) { return key < keyOf(z); });
    zone.mNameText = key.name;
    return zone;
}

void addToZone(Tree& zone, const Room& room, Order order)
{
    const auto place = [](const Room* r) {
        return std::tie(r->mLocation.mLevel, r->mLocation.mDrawing, r->mRoomNumber);
    };
    auto& rooms = zone.mRooms;
    // A room that ties with others goes behind them. Nothing checks for duplicates, so a room
    // added twice is listed twice.
    rooms.insert(order == Order::sorted ? std::ranges::upper_bound(rooms, place(&room), {}, place) : rooms.end(),
                 &room);
}

void addRoom(Tree& start, const VyrRbkSelectionData& selection, const Room& room, Order order)
{
    Tree* node = &start;
    // The tests build on each other: from a root all four steps run, from a drawing node only the
    // last two. The room's own level and drawing are not compared with those of the start node.
    if (node->mNodeType == NodeType::root)
        node = &childFor(*node, NodeType::level, room.mLocation.mLevel, order);
    if (node->mNodeType == NodeType::level)
        node = &childFor(*node, NodeType::drawing, room.mLocation.mDrawing, order);
    if (node->mNodeType == NodeType::drawing)
        node = &zoneFor(*node, room, selection, order);
    if (node->mNodeType == NodeType::zone)
        addToZone(*node, room, order);
}

} // namespace

void Tree::addRoomDataToTree(Tree& node, const VyrRbkSelectionData& selection, const Room& room)
{
    addRoom(node, selection, room, Order::asMet);
}

void Tree::addRoomDataToTreeSorted(Tree& node, const VyrRbkSelectionData& selection, const Room& room)
{
    addRoom(node, selection, room, Order::sorted);
}
