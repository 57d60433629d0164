#pragma once

#include "modeller/planar/contour.hpp"

#include <array>
#include <optional>

/// What the modeller asks of GEOS.
namespace Tessor::geos {

/// Where the segments ab and cd cross, computed so that it lies on both however flat the angle is.
std::optional<Point2> crossing(Point2 a, Point2 b, Point2 c, Point2 d);

/// Three corners of a contour, by index, counter-clockwise.
using Triangle = std::array<std::size_t, 3>;

/// The constrained Delaunay triangles of a simple polygon. Throws `Failure` when there are none.
std::vector<Triangle> triangulate(const Contour& contour);

} // namespace Tessor::geos
