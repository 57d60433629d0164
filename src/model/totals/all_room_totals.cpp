/*
 * Adds up a room tree from the single rooms to the whole. Each level asks the factory for a
 * calculator of the level below, gives it its description, lets it calculate and then moves the
 * result into itself through `merge`. So a zone's totals are the sums of its rooms and the top
 * node's are the sums of its zones, while the children stay at hand for a breakdown.
 */
#include "model/totals/all_room_totals.hpp"

#include "model/results/room_tree.hpp"

ErrorStatus VyrRbkAllRoomQntData::calculateTotals(const VyrRbkRoomQuantityTree& node,
                                                  const VyrRbkCalculationStyleData& style)
{
    mTotals.clear();
    mChildren.clear();
    for (const VyrRbkRoomQuantityTree& zone : node.mChildren) {
        // Only direct children of the zone kind count; a child of another kind is passed over with
        // everything below it.
        if (zone.mNodeType != VyrRbkRoomQuantityTree::NodeType::zone)
            continue;
        const auto calculator = VyrRbkAllRoomQntNodeFactory::instance().getGroupCalculator();
        calculator->setDesc(zone.mNameText, zone.mNumberText);
        calculator->calculateTotals(zone, style);
        merge(std::move(*calculator));
    }
    return ErrorStatus::ok;
}

void VyrRbkAllRoomQntData::setDesc(const CString& description, const CString& number)
{
    mDescription = description;
    mNumber = number;
}

void VyrRbkAllRoomQntData::setDesc(const CString& description, const CString& number, const Location& location)
{
    setDesc(description, number);
    mLocation = location;
}

void VyrRbkAllRoomQntData::merge(VyrRbkAllRoomQntData&& child)
{
    // This has to run before the move below, which takes the child's map away. A key met for the
    // first time starts from a new entry.
    for (const auto& [key, total] : child.mTotals)
        mTotals[key].add(total);
    // The list holds plain base nodes, so fields that a calculator's subclass adds are not kept.
    mChildren.push_back(std::move(child));
}

ErrorStatus VyrRbkAllRoomQntData_Group::calculateTotals(const VyrRbkRoomQuantityTree& node,
                                                        const VyrRbkCalculationStyleData& style)
{
    totalsMap().clear();
    for (const VyrRbkRoomQuantityData* room : node.mRooms) {
        const auto calculator = VyrRbkAllRoomQntNodeFactory::instance().getRoomCalculator();
        calculator->setDesc(room->mRoomName, room->mRoomNumber, room->mLocation);
        calculator->calculateTotals(*room, style);
        merge(std::move(*calculator));
    }
    return ErrorStatus::ok;
}

void VyrRbkAllRoomQntNodeFactory::replaceStandard()
{
    setInstance(std::make_unique<VyrRbkAllRoomQntNodeFactory>());
}

std::unique_ptr<VyrRbkAllRoomQntData_Group> VyrRbkAllRoomQntNodeFactory::getGroupCalculator() const
{
    return std::make_unique<VyrRbkAllRoomQntData_Group>();
}

std::unique_ptr<VyrRbkAllRoomQntData_Room> VyrRbkAllRoomQntNodeFactory::getRoomCalculator() const
{
    return std::make_unique<VyrRbkAllRoomQntData_Room>();
}
