#pragma once

#include "family/elements/wall_shape.hpp"

/// How the start of a wall is fitted to the walls that it meets there: the wall is lengthened, and then cut back.
///
/// - A wall that ends in another one is trimmed, or drawn out, to that one's face.
/// - Two walls that share an end point, just miss it or end in one another are mitred from corner to corner of their
///   faces. Where more share the point, each runs from its corners with the two next to it to the point itself.
/// - Walls that cross, or overlap lengthwise, stay as they are drawn.
///
/// Each height is looked at by itself, since a wall may meet different ones on different storeys. A mitre goes on
/// above and below a lower partner, where nothing else is met.
struct VyrWallJoint {
    /// The wall's end is joined by passing it reversed.
    VyrWallJoint(const VyrWallShape& wall, const KxArray<VyrWallShape>& neighbours);

    double extension = 0; ///< in stations; whole for a curved wall
    KxArray<Tessor::Body> cutters;
};
