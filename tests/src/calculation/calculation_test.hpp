#pragma once

#include "app/calculation.hpp"
#include "calculation/calculation_manager.hpp"
#include "framework/room_book_utils.hpp"
#include "model/results/floor_sub_face.hpp"
#include "model/results/perimeter_sub_face.hpp"
#include "model/results/side_sub_face.hpp"
#include "tests/support/module_test.hpp"

#include <map>
#include <stdexcept>

inline VyrDbRbkCalculationManager& manager()
{
    return VyrDbRbkCalculationManager::instance();
}

inline VyrRbkRoomQuantityData& roomNumbered(VyrRbkCalculationStyleData& style, std::string_view number)
{
    if (auto* room = style.mRoomQuantityData.findIf([&](const auto& each) { return each.mRoomNumber == number; }))
        return *room;
    throw std::out_of_range("no room " + std::string(number));
}

/// The totals of a room, in metres.
struct Figures {
    explicit Figures(const VyrRbkRoomQuantityData& room, const Placement& placement = {})
    {
        const double squareMetre = placement.area(1);
        const auto sideTotal = room.getTotal(eSurfaceType::side);
        const auto floorTotal = room.getTotal(eSurfaceType::floor);
        walls = dynamic_cast<const VyrRbkSubFaceSideData&>(*sideTotal).mArea / squareMetre;
        reveals = dynamic_cast<const VyrRbkSubFaceSideData&>(*sideTotal).mRevealsArea / squareMetre;
        floor = dynamic_cast<const VyrRbkSubFaceFloorData&>(*floorTotal).mArea / squareMetre;
        thresholds = dynamic_cast<const VyrRbkSubFaceFloorData&>(*floorTotal).mThresholdArea / squareMetre;
        ceiling = dynamic_cast<const VyrRbkSubFaceAreaData&>(*room.getTotal(eSurfaceType::ceiling)).mArea / squareMetre;
        perimeter =
            dynamic_cast<const VyrRbkSubFaceCircumferenceData&>(*room.getTotal(eSurfaceType::circumference)).mLength /
            placement.length(1);
    }

    double walls, reveals, floor, thresholds, ceiling, perimeter;
};

/// A room's totals of one kind by material, in square metres.
template <class Piece, double Piece::*area>
std::map<CString, double> byMaterial(const VyrRbkRoomQuantityData& room, eFinishSymbolType kind,
                                     const Placement& placement)
{
    TotalsPerMaterial totals;
    room.getTotalPerMaterial(kind, totals);
    std::map<CString, double> areas;
    for (const auto& [name, total] : totals)
        if (total)
            areas[name] = dynamic_cast<const Piece&>(*total).*area / placement.area(1);
    return areas;
}

inline std::map<CString, double> ceilingsByMaterial(const VyrRbkRoomQuantityData& room, const Placement& placement = {})
{
    return byMaterial<VyrRbkSubFaceAreaData, &VyrRbkSubFaceAreaData::mArea>(room, eFinishSymbolType::ceiling,
                                                                            placement);
}

/// Only the floor materials on which a door opens have any.
inline std::map<CString, double> thresholdsByMaterial(const VyrRbkRoomQuantityData& room,
                                                      const Placement& placement = {})
{
    return byMaterial<VyrRbkSubFaceFloorData, &VyrRbkSubFaceFloorData::mThresholdArea>(
        room, eFinishSymbolType::threshold, placement);
}

/// Joined with "; ".
inline std::string materialsOf(const VyrRbkSubFaceData& piece)
{
    return VyrDbRbkUtils::materialIdsToString(piece.mMaterialIds);
}

/// The area of the room's sides of that finish, in square metres.
inline double sidesOf(const VyrRbkRoomQuantityData& room, std::string_view material, const Placement& placement = {})
{
    double area = 0;
    for (const auto& surface : room.mSideSurfaces)
        if (materialsOf(*surface.mTotal) == material)
            area += dynamic_cast<const VyrRbkSubFaceSideData&>(*surface.mTotal).mArea;
    return area / placement.area(1);
}

/// Two rooms of a flat 8 by 4: "room 101" up to x = 4.9, the wall "partition", and "room 102" from x = 5.1.
inline Plan twoRooms()
{
    return Plan()
        .shell(8, 4)
        .wall("partition", "Inner", {5, -0.15}, {5, 4.15})
        .space("101", {{0, 0}, {4.9, 0}, {4.9, 4}, {0, 4}}, {"south", "partition", "north", "west"})
        .space("102", {{5.1, 0}, {8, 0}, {8, 4}, {5.1, 4}}, {"south", "east", "north", "partition"});
}

/// "room 101" from x = 0 to 4, "room 102" from 4 to 8, and nothing between them.
inline Plan openPlan(std::string_view walls = "Outer")
{
    return Plan()
        .shell(8, 4, walls)
        .space("101", {{0, 0}, {4, 0}, {4, 4}, {0, 4}})
        .space("102", {{4, 0}, {8, 0}, {8, 4}, {4, 4}});
}

/// Leaves a space out of the next calculation, or takes it in again.
inline void select(VyrRbkCalculationStyleData& style, const VyrDbObjectId& space, bool selected)
{
    std::erase(style.mSelection.mSelectedIds, space);
    if (selected)
        style.mSelection.mSelectedIds.push_back(space);
}
