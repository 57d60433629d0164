#pragma once

#include "modeller/planar/contour.hpp"

namespace Tessor {

/// Few convex polygons, counter-clockwise, that tile a region as an overlay gives it.
std::vector<Contour> convexPieces(const Region& region, double tolerance);

} // namespace Tessor
