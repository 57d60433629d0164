#pragma once

#include "system/string.hpp"

/// The separators of the locale that the environment names.
struct LocaleSeparators {
    CString decimal = ".";
    CString list = ","; ///< a semicolon where the comma is taken by numbers
};

[[nodiscard]] LocaleSeparators userSeparators();
