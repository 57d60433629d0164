#pragma once

#include "tags/tag_manager.hpp"

/// The properties that a tag can carry, in the order of the catalogue. The numbers are their ids.
enum class TagProperty {
    quantityId,
    label,
    material,
    area,
    signedArea,
    sign,
    length,
    height,
    diameter,
    revealsArea,
    thresholdArea,
    count,
    surfaceName,
    faceName,
    groupName,
    pieceName,
    source,
    surfaceType,
    elementKind,
    calculationType,
    styleDescription,
    notes,
    roomNumber,
    roomName,
    level,
    drawing,
    zoneNumber,
    zoneName,
    zoneLevel,
    zoneDrawing,
    roomQuantityId,
    surfaceHandle,
    surfaceQuantityId,
    objectHandle,
};

/// The value in a property set definition, where it is not the blank one of its type.
[[nodiscard]] std::optional<VyrPropertyValue> defaultValueOf(TagProperty property, bool total);

/// Reads the values of one tag off the results.
struct TagValues {
    /// Nothing when what the value would come from is missing.
    [[nodiscard]] std::optional<VyrPropertyValue> valueOf(TagProperty property) const;

    VyrDbRbkIDtagManager::Context context;
    eFinishSymbolType type{};
    QuantityId id = 0;
    std::int32_t materialIndex = 0; ///< counted from 0
    bool total = false;
    double areaFactor = 1;
};
