#pragma once

#include "system/array.hpp"

/// The module's list: it grows geometrically, moves its elements and checks its bounds.
template <class T>
using CsArray = KxArray<T>;
