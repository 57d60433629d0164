/*
 * Checks that a totals line sums areas and inner reveals by surface type, and passes on to another
 * line just those types that had something added.
 */
#include "model/results/total_data.hpp"

#include <gtest/gtest.h>

namespace {

using Line = VyrRbkRoomQuantityFinalTotalData;
using Type = Line::VyrRbkTotalType;

TEST(TotalsLine, CarriesOnOnlyTheSumsThatWereAddedTo)
{
    Line room;
    room.add(Type::wallSurfaces, 10, 2);
    room.substract(Type::wallSurfaces, 1, 0.5);
    // Adding zeros still marks the type as used.
    room.add(Type::doorThresholds, 0, 0);
    room.substract(Type::slabSurfaces, 4, 0);

    std::map<CString, Line> lines;
    Line::getTotalFromMap("Paint", lines).add(room);
    // Finds the line made by the first lookup, so the room counts twice: 2 * (10 - 1) = 18 and 2 *
    // (2 - 0.5) = 3.
    Line& building = Line::getTotalFromMap("Paint", lines);
    building.add(room);

    EXPECT_EQ(building.wallSurfaces().area(), 18);
    EXPECT_EQ(building.wallSurfaces().innerReveals(), 3);
    EXPECT_TRUE(building.doorThresholds().addUsed());
    EXPECT_EQ(building.slabSurfaces(), VyrRbkRoomQuantityTotalData());
}

TEST(TotalsLine, PassesOverAnUnknownType)
{
    Line line;
    line.add(static_cast<Type>(6), 1, 1);
    line.substract(static_cast<Type>(-1), 1, 1);
    EXPECT_EQ(line, Line());
}

} // namespace
