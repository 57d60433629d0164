#pragma once

#include "framework/texts.hpp"

/// The texts at the head of a sheet. A template asks for them by placeholder; a CSV file gets them directly.
enum class Heading {
    architect = 7001,
    category,
    note,
    project,
    calculationStyle,
    drawing,
    selection,
    standard,
    typeOfFinish,

    wallSheet = 7010,
    ceilingSheet,
    floorSheet,
    furnitureSheet,
    perimeterSheet,
    totalsSheet,

    wallTitle = 7016,
    ceilingTitle,
    floorTitle,
    furnitureTitle,
    perimeterTitle,
    totalsTitle,

    roomNumber = 7022,
    roomName,
    element,
    surface,
    subArea,
    subAreaSurface,
    count,
    quantityId,
    roomId,
    wallFinish,
    sign,
    lengthOrWidth,
    height,
    area,
    reveals,
    floorFinish,
    threshold,
    ceilingFinish,
    material,
    length,
    description,
    comments,

    wallTotals = 7044,
    floorTotals,
    thresholdTotals,
    ceilingTotals,
    perimeterTotals,
    furnitureTotals,

    surfaceKinds = 7050,
};

inline CString text(Heading heading)
{
    return text(TextId{static_cast<int>(heading)});
}
