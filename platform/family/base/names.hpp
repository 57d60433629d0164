#pragma once

#include "system/string.hpp"

/// The name of the record that a style dictionary starts with.
inline const CString kVyrStandardStyleName = "Standard";

/// What lists and reports show in place of an empty value.
inline const CString kVyrNoneText = "--";
