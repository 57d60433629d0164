#pragma once

#include "system/string.hpp"

inline constexpr const char* kModuleName = "VyrRoomBookDb";

/// Names a text of a resource module, by default of our own.
struct TextId {
    int number = 0;
    const char* module = kModuleName;
};

/// Empty for a text that the resource module does not have.
VyrRmCString text(TextId id);
