#pragma once

#include "system/string.hpp"

#include <cstdint>
#include <variant>

/// In the order of the alternatives of `VyrPropertyValue`.
enum class VyrPropertyType : std::int32_t { integer = 0, real = 1, text = 2 };

using VyrPropertyValue = std::variant<std::int32_t, double, CString>;

/// Zero, or the empty text.
[[nodiscard]] VyrPropertyValue blankValueOf(VyrPropertyType type);

/// One property of a property set definition.
struct VyrPropertyDef {
    CString name;
    std::int32_t id = 0;
    CString description;
    VyrPropertyValue defaultValue;
    bool isVisible = true;
    std::int32_t order = 0; ///< where schedules list it, counted from 1

    [[nodiscard]] VyrPropertyType dataType() const { return static_cast<VyrPropertyType>(defaultValue.index()); }
};

/// The value that one object has for the property of an id.
struct VyrProperty {
    std::int32_t id = 0;
    VyrPropertyValue value;

    [[nodiscard]] VyrPropertyType dataType() const { return static_cast<VyrPropertyType>(value.index()); }
};
