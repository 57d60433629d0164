#pragma once

#include <cstdint>

namespace VyrSpaceEnums {

enum class GeometryType {
    plain = 0,     ///< an outline and a height, without surfaces of its own
    extrusion = 1, ///< the same with a side surface on each edge
    freeForm = 2,  ///< any solid with planar faces
};

enum class SurfaceType : std::int32_t {
    wall = 1,
    exteriorWall = 2,
    interiorWall = 3,
    basementWall = 4,
    openSide = 5,

    ceiling = 100,
    roof = 101,
    basementCeiling = 102,

    floor = 200,
    raisedFloor = 201,
    groundSlab = 202,
    basementFloor = 203,

    shading = 300,
    other = 301,
};

[[nodiscard]] constexpr bool isSide(SurfaceType type)
{
    return type >= SurfaceType::wall && type <= SurfaceType::openSide;
}

[[nodiscard]] constexpr bool isCeiling(SurfaceType type)
{
    return type >= SurfaceType::ceiling && type <= SurfaceType::basementCeiling;
}

[[nodiscard]] constexpr bool isFloor(SurfaceType type)
{
    return type >= SurfaceType::floor && type <= SurfaceType::basementFloor;
}

} // namespace VyrSpaceEnums
