/*
 * Holds the constant data by which one walk can write five different sheets: the kind of surface,
 * the unit, the columns and the texts of the sums. The methods that write the surface rows pick a
 * layout and hand it on at each level. Fields left out take their defaults, so a sheet without a
 * second figure has an empty `secondFigure`.
 */
#include "output/surface_layouts.hpp"

using enum VyrOutExcelColumn;

// The `allKey` shares a map with the names of materials, so it must differ from any real name;
// otherwise the sum of everything would mix with that material's.
const SurfaceLayout kWallLayout{
    .kind = eSurfaceType::side,
    .measure = Measure::area,
    .allKey = "__All_WallMaterial__",
    .left = wallLeft,
    .right = wallRight,
    .roomNumber = wallRoomNumber,
    .roomName = wallRoomName,
    .label = wallSurface,
    .key = wallMaterials,
    .figure = wallArea,
    .secondFigure = wallReveals,
    .roomSum = {6006},
    .groupSum = {6003},
    .firstSheetSum = {6004},
    .secondSheetSum = {6005},
    .pieces = {wallFace, wallGroup, wallDescription, wallCount, wallQuantityIds, wallSign},
};

const SurfaceLayout kFloorLayout{
    .kind = eSurfaceType::floor,
    .measure = Measure::area,
    .allKey = "__All_FloorMaterials__",
    .left = floorLeft,
    .right = floorRight,
    .roomNumber = floorRoomNumber,
    .roomName = floorRoomName,
    .label = floorSurface,
    .key = floorMaterials,
    .figure = floorArea,
    .secondFigure = floorThreshold,
    .roomSum = {6009},
    .groupSum = {6010},
    .firstSheetSum = {6007},
    .secondSheetSum = {6008},
    .pieces = {floorFace, floorGroup, floorDescription, floorCount, floorQuantityIds, floorSign},
};

// Ceilings have no second figure, and `addFaceToTotals` passes 0 for it.
const SurfaceLayout kCeilingLayout{
    .kind = eSurfaceType::ceiling,
    .measure = Measure::area,
    .allKey = "__All_CeilingMaterials__",
    .left = ceilingLeft,
    .right = ceilingRight,
    .roomNumber = ceilingRoomNumber,
    .roomName = ceilingRoomName,
    .label = ceilingSurface,
    .key = ceilingMaterials,
    .figure = ceilingArea,
    .roomSum = {6013},
    .groupSum = {6012},
    .firstSheetSum = {6011},
    .secondSheetSum = {6014},
    .pieces = {ceilingFace, ceilingGroup, ceilingDescription, ceilingCount, ceilingQuantityIds, ceilingSign},
};

// The column that names the sums is also the one where a piece shows its count. `pieces` is left
// out, as the perimeter rows name their further columns themselves.
const SurfaceLayout kPerimeterLayout{
    .kind = eSurfaceType::circumference,
    .measure = Measure::length,
    .allKey = "__All_PerimeterMaterial__",
    .left = perimeterLeft,
    .right = perimeterRight,
    .roomNumber = perimeterRoomNumber,
    .roomName = perimeterRoomName,
    .label = perimeterCount,
    .key = perimeterMaterials,
    .figure = perimeterLength,
    .roomSum = {6017},
    .groupSum = {6018},
    .firstSheetSum = {6015},
    .secondSheetSum = {6016},
};

// Furniture is summed by name and not by material, so label and key share one column.
const SurfaceLayout kFurnitureLayout{
    .kind = eSurfaceType::furnishing,
    .measure = Measure::count,
    .allKey = "__All_FurnishingObjs__",
    .left = furnitureLeft,
    .right = furnitureRight,
    .roomNumber = furnitureRoomNumber,
    .roomName = furnitureRoomName,
    .label = furnitureName,
    .key = furnitureName,
    .figure = furnitureCount,
    .roomSum = {6019},
    .firstSheetSum = {6021},
    .secondSheetSum = {6020},
};
