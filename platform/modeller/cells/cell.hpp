#pragma once

#include "modeller/basics.hpp"

#include <cstdint>
#include <memory>
#include <span>

namespace Tessor {

/// Whether a plane cuts is decided with the tolerance; once it does, vertices are placed with this share of it.
inline constexpr double kFineShare = 1e-3;

/// How far some points reach behind and in front of a plane.
struct Reach {
    double low = kInfinity;
    double high = -kInfinity;

    Reach(std::span<const Point3d> points, const Plane& plane)
    {
        for (const Point3d& point : points) {
            const double distance = plane.signedDistanceTo(point);
            low = std::min(low, distance);
            high = std::max(high, distance);
        }
    }

    bool isWithin(double tolerance) const { return low >= -tolerance && high <= tolerance; }
};

/// The plane that a matrix makes of one through the given point.
Plane transformedPlane(const Plane& plane, const Point3d& near, const Matrix3& matrix);

/// A convex polyhedron. Its sides keep the planes that made them: a normal worked out again from a small side would
/// be too coarse for the large face that the side may turn out to be a part of.
class Cell {
public:
    struct Side {
        /// Looks outwards.
        Plane plane;
        std::uint32_t begin, end;
    };

    /// Sweeps a convex polygon that lies in the plane and runs counter-clockwise about its normal; the vector points
    /// to the plane's front.
    static Cell prism(const Loop& base, const Plane& plane, const Vector3d& along);
    static Cell box(const Interval3d& extents);

    const std::vector<Point3d>& vertices() const { return mVertices; }
    const std::vector<Side>& sides() const { return mSides; }
    const Interval3d& extents() const { return mExtents; }
    /// Counter-clockwise seen from outside.
    Loop loopOf(const Side& side) const;
    Reach reach(const Plane& plane) const { return {mVertices, plane}; }
    Point3d innerPoint() const;
    double volume() const;
    Point3d closestPointTo(const Point3d& point) const;

    /// What lies behind a plane that cuts the cell.
    Cell behind(const Plane& plane) const;
    Cell transformed(const Matrix3& matrix) const;

private:
    std::span<const std::uint32_t> cornersOf(const Side& side) const;
    std::uint32_t addVertex(const Point3d& point);
    /// Makes a side of the corners added since the last one.
    void endSide(const Plane& plane);
    void addCap(std::vector<std::uint32_t> rim, const Plane& plane);

    std::vector<Point3d> mVertices;
    /// The vertex numbers of one side after the other.
    std::vector<std::uint32_t> mCorners;
    std::vector<Side> mSides;
    Interval3d mExtents;
};

using SharedCell = std::shared_ptr<const Cell>;
using Cells = std::vector<SharedCell>;

inline SharedCell share(Cell cell)
{
    return std::make_shared<const Cell>(std::move(cell));
}

} // namespace Tessor
