#pragma once

#include "modeller/body.hpp"
#include "modeller/cells/cell.hpp"

#include <optional>

namespace Tessor {

/// A unit vector that no building's edges follow.
inline constexpr Vector3d kSkewDirection{0.5377162, 0.3188765, 0.7804941};

/// The facets that stand for one curved surface: a polyline swept along a vector.
struct CurvedSurface {
    std::vector<Point3d> polyline;
    Vector3d along;
};

/// Kept beside the cells and looked up when the faces are known: on the sides of cells, ids would leak onto the flat
/// faces that later cuts make in the same planes.
using CurvedSurfaces = std::vector<std::shared_ptr<const CurvedSurface>>;

/// What the copies of a body share.
struct Solid {
    Cells cells;
    CurvedSurfaces curvedSurfaces;
    Interval3d extents;
    mutable std::optional<std::vector<Face>> faces;
    /// The tolerance with which no faces were found; another one is worth a try.
    mutable std::optional<double> failedTolerance;
};

/// The maximal faces of the cells; nothing when they do not close around the cells' volume.
std::optional<std::vector<Face>> recoverFaces(const Cells& cells, const CurvedSurfaces& curvedSurfaces);

/// Each throws `Failure` unless all its numbers are finite, and small enough for a volume to be.
void requireFinite(const Point3d& point);
void requireFinite(const Loop& loop);
void requireFinite(const Plane& plane);

} // namespace Tessor
