#pragma once

#include "framework/singleton.hpp"
#include "system/string.hpp"

#include <cstdint>
#include <map>

/// What a column of a report holds. Each sheet has a left and a right edge, between which its frames are drawn.
enum class VyrOutExcelColumn : std::int32_t {
    wallLeft = 0,
    wallRoomNumber,
    wallRoomName,
    wallSurface,
    wallFace,
    wallGroup,
    wallDescription,
    wallCount,
    wallQuantityIds,
    wallRoomDirection,
    wallMaterials,
    wallSign,
    wallLength,
    wallHeight,
    wallArea,
    wallReveals,
    wallRight,

    floorLeft = 17,
    floorRoomNumber,
    floorRoomName,
    floorSurface,
    floorFace,
    floorGroup,
    floorDescription,
    floorQuantityIds,
    floorCount,
    floorMaterials,
    floorSign,
    floorArea,
    floorThreshold,
    floorRight,

    ceilingLeft = 31,
    ceilingRoomNumber,
    ceilingRoomName,
    ceilingSurface,
    ceilingFace,
    ceilingGroup,
    ceilingDescription,
    ceilingQuantityIds,
    ceilingCount,
    ceilingMaterials,
    ceilingSign,
    ceilingArea,
    ceilingRight,

    perimeterLeft = 44,
    perimeterRoomNumber,
    perimeterRoomName,
    perimeterCount,
    perimeterQuantityIds,
    perimeterName,
    perimeterMaterials,
    perimeterSign,
    perimeterLength,
    perimeterRight,

    furnitureLeft = 54,
    furnitureRoomNumber,
    furnitureRoomName,
    furnitureName,
    furnitureDescription,
    furnitureCount,
    furnitureQuantityIds,
    furnitureNotes,
    furnitureRight,

    totalsLeft = 63,
    totalsRoomNumber,
    totalsRoomName,
    totalsWallMaterial,
    totalsWallArea,
    totalsFloorMaterial,
    totalsFloorArea,
    totalsThresholdMaterial,
    totalsThresholdArea,
    totalsCeilingMaterial,
    totalsCeilingArea,
    totalsPerimeterMaterial,
    totalsPerimeterLength,
    totalsFurnitureName,
    totalsFurnitureCount,
    totalsRight,
};

/// Gives every column of a report its letter. A regional standard moves columns by installing a subclass.
class VyrOutExcelColumnsMap : protected CsReplaceable<VyrOutExcelColumnsMap> {
public:
    VyrOutExcelColumnsMap();
    virtual ~VyrOutExcelColumnsMap() = default;

    /// "Z" for a key that the map does not know.
    [[nodiscard]] static CString getExcelColumn(VyrOutExcelColumn key) { return instance().getString(key); }
    static void replaceStandard() { setInstance(std::make_unique<VyrOutExcelColumnsMap>()); }

protected:
    [[nodiscard]] virtual CString getString(VyrOutExcelColumn key) const;
    virtual void addValue(VyrOutExcelColumn key, const CString& letter) { mLetters[key] = letter; }

private:
    std::map<VyrOutExcelColumn, CString> mLetters;
};
