#pragma once

#include "modeller/basics.hpp"
#include "modeller/planar/contour.hpp"

namespace Tessor {

/// A plane with coordinates, which carries loops in space to contours and back.
class Sheet {
public:
    /// Along the world's axes where the plane is, so that nothing is rounded on the way.
    explicit Sheet(const Plane& plane) : mFrame(Matrix3::withNormal(plane.pointNearestOrigin(), plane.normal)) {}
    /// Tied to a loop in the plane, so that its coordinates are the same wherever it lies.
    Sheet(const Plane& plane, const Loop& loop);

    Point2 flatten(const Point3d& point) const
    {
        return {(point - mFrame.origin).dot(mFrame.xAxis), (point - mFrame.origin).dot(mFrame.yAxis)};
    }
    Contour flatten(const Loop& loop) const;
    Loop lift(const Contour& contour) const;
    std::vector<Loop> lift(const Region& region) const;

private:
    Matrix3 mFrame;
};

} // namespace Tessor
