#pragma once

#include "framework/enums.hpp"
#include "framework/texts.hpp"
#include "output/sheet_row.hpp"

#include <optional>

/// Where a surface sheet puts what, and what it calls its sums.
struct SurfaceLayout {
    using Column = VyrOutExcelColumn;

    eSurfaceType kind;
    Measure measure;
    const char* allKey; ///< the entry of the totals that sums everything

    Column left, right, roomNumber, roomName;
    Column label; ///< names the surfaces and the sums
    Column key;   ///< the material, or the name of a piece of furniture
    Column figure;
    std::optional<Column> secondFigure; ///< reveals or thresholds

    TextId roomSum, groupSum, firstSheetSum, secondSheetSum;

    /// The further columns of the sheets that list every piece of a surface.
    struct Pieces {
        Column face, group, description, count, quantityIds, sign;
    } pieces;
};

extern const SurfaceLayout kWallLayout;
extern const SurfaceLayout kFloorLayout;
extern const SurfaceLayout kCeilingLayout;
extern const SurfaceLayout kPerimeterLayout;
extern const SurfaceLayout kFurnitureLayout;
