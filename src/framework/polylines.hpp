#pragma once

#include "family/profiles/ring.hpp"
#include "host/entities/curves.hpp"

/// The vertices of the polyline that draws a ring; an open ring has one more than it has segments.
inline KxArray<KxDbVertex> verticesOf(const VyrGeRing& ring)
{
    KxArray<KxDbVertex> vertices;
    for (const VyrGeSegment& segment : ring.segments())
        vertices.push_back({segment.start, segment.bulge});
    if (!vertices.empty() && !ring.isClosed())
        vertices.push_back({ring.segments().back().end});
    return vertices;
}
