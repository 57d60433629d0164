#pragma once

#include "system/array.hpp"

#include <string>

/// Texts, keys and paths, always in UTF-8. Only stored formats that count in 16-bit units convert.
using CString = std::string;
using CStringArray = KxArray<CString>;

/// A text that may have come from a resource module.
using VyrRmCString = CString;
using VyrRmCStringArray = CStringArray;
