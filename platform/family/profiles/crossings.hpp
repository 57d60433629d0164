#pragma once

#include "family/profiles/segment.hpp"

/// The points at which two segments cross or touch. Where they run along one another there are none.
KxGePoint2dArray crossingsOf(const VyrGeSegment& a, const VyrGeSegment& b, double tolerance);
