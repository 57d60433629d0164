#pragma once

/// The enumerations that the whole module shares. Their numbers are stored in drawings; `none` is what an unknown
/// text reads as.

#include <array>
#include <cstdint>

/// The kinds of finish surfaces. A set of these bits says what a style computes, tags and exports.
enum class eSurfaceType : std::int32_t {
    none = 0,
    side = 1,
    floor = 2,
    ceiling = 4,
    circumference = 8,
    furnishing = 16,
};

inline constexpr std::array kSurfaceTypes{eSurfaceType::side, eSurfaceType::floor, eSurfaceType::ceiling,
                                          eSurfaceType::circumference, eSurfaceType::furnishing};

/// The kinds of finish tags and of their property sets.
enum class eFinishSymbolType : std::int32_t {
    none = 0,
    side = 1,
    floor = 2,
    ceiling = 4,
    circumference = 8,
    furnishing = 16,
    threshold = 32,
    totals = 0x8000,
};

constexpr eFinishSymbolType finishSymbolTypeOf(eSurfaceType type)
{
    return static_cast<eFinishSymbolType>(type);
}

/// A kind's bit in a style's surface bits or finish bits.
template <class Kind>
constexpr std::uint16_t bitOf(Kind kind)
{
    return static_cast<std::uint16_t>(kind);
}

template <class Kind>
constexpr bool hasBit(std::uint16_t bits, Kind kind)
{
    return (bits & bitOf(kind)) != 0;
}

/// The kinds of parts that are kept beside a bounding element.
enum eSubAreaType : std::int32_t {
    eSubAreaNone = 0,
    eSubAreaOpening = 2, ///< a door, a window or another insert of a wall
    eSubAreaPlainOpening = 3,
    eSubAreaDoorOpening = eSubAreaPlainOpening,
    eSubAreaHole = 4,          ///< of a slab-like element
    eSubAreaMerged = 5,        ///< a neighbour merged into the element
    eSubAreaModifierOther = 6, ///< a body modifier that belongs to another entity
    eSubAreaModifierSelf = 7,
    eSubAreaFaceHole = 8, ///< a hole taken out of a measured face
};

/// How a part of a result came about.
enum class eCalculationType : std::int32_t {
    none = 0,
    computed = 1,
    hidden = 2, ///< a covered part of a computed surface
    manual = 3, ///< an object or face that the user picked
    numerical = 4,
};

/// Where a sub-face stands in the result tree.
enum class eLevelType : std::int32_t {
    materialTotal = 0,
    roomTotal = 1,
    surfaceTotal = 2,
    faceTotal = 3,
    groupTotal = 4,
    member = 5,
};

/// The sign of a sub-face in the totals.
enum class eOperator : std::int32_t { none = 0, subtract = 1, add = 2 };

/// Where materials come from: a surface-material style's own list, or the bounding elements.
enum class eMaterialType : std::int32_t { none = 0, fromStyle = 1, fromElements = 2 };

/// Which materials of a bounding element count: all, or its layers on the room's side of the core.
enum class eCollectMaterial : std::int32_t { none = 0, all = 1, finishes = 2 };

enum class eRenovationFilter : std::int32_t { none = 0, dropDemolished = 1, dropNew = 2, dropNothing = 3 };

/// Whether a height reduction counts from each element's own top or from the highest of the room.
enum class eHeightReductionType : std::int32_t { none = 0, ownTop = 1, commonTop = 2 };

enum class eExportType : std::int32_t { none = 0, workbook = 1, csv = 2 };
