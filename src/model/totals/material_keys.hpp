#pragma once

#include "system/string.hpp"

class VyrRbkSubFaceData;

/// The keys under which a piece is totalled: the names of its materials, or the placeholder when it has none.
[[nodiscard]] CStringArray materialKeysOf(const VyrRbkSubFaceData& piece);
