#pragma once

#include "system/vectors.hpp"

#include <vector>

namespace Tessor {

struct Corner {
    Point2 point;
    /// The caller's mark on the edge that starts here. It stays on whatever survives of that edge.
    int tag = 0;
};

/// A closed polygon in the plane.
using Contour = std::vector<Corner>;

/// A connected area: its outline, counter-clockwise, then its holes, clockwise.
using Region = std::vector<Contour>;

/// Positive for a counter-clockwise contour.
double areaOf(const Contour& contour);
double areaOf(const std::vector<Contour>& contours);
double lengthOf(const Contour& contour);
Box2 extentsOf(const Contour& contour);

/// What an edge adds to the winding around a point: 1 when it passes upwards on its right, -1 when downwards.
int windingStep(Point2 from, Point2 to, Point2 point);
int windingAround(const Contour& contour, Point2 point);

/// It turns left at every corner and goes round once.
bool isConvex(const Contour& contour);

/// Without the corners at which equally tagged edges run straight on; empty when it is no wider than the tolerance.
Contour tidied(const Contour& contour, double tolerance);

} // namespace Tessor
