#pragma once

#include "modeller/basics.hpp"

#include <memory>
#include <vector>

namespace Tessor {

enum class BoolOperType { unite = 0, subtract = 1, intersect = 2 };

/// Bodies touch when they meet in a face, an edge or a point without sharing any volume.
enum class BodyInterferenceType { apart = 0, touching = 1, overlapping = 2 };

/// A maximal planar face of a body: connected, and coplanar with none of its neighbours.
struct Face {
    /// Its normal points out of the body.
    Plane plane;
    /// The outer loop, counter-clockwise seen from outside, then the holes, clockwise. No three corners are in a row.
    std::vector<Loop> loops;
    /// Shared by the facets of one curved surface, and by all other faces in one plane that look the same way.
    /// Surfaces are numbered from 0 within their body, in the order of their first faces.
    int surface = 0;

    double area() const;
};

struct Solid;

/// A solid with planar faces: possibly empty, hollow or in several lumps.
///
/// A body is a list of convex cells that do not overlap. Booleans clip cells and never look at faces, which are
/// recovered when somebody asks. Bodies are values: copies share their immutable cells and what is known about
/// them, and so does the result of an operation that changes nothing. The order of faces and lumps follows from
/// how a body was made, not from where it stands.
///
/// The makers, `transformed` and `section` throw `Failure` for numbers that are not finite.
class Body {
public:
    Body() = default;

    /// Empty when the box has no volume.
    static Body box(const Interval3d& extents);
    /// What lies behind all the planes, as far as the bounds reach.
    static Body convex(const Interval3d& bounds, const std::vector<Plane>& halfSpaces);
    /// A planar polygon swept along any vector; empty when that gives no volume. The first loop is the outline, the
    /// others are cut out of it; each may run either way. Every one of `curves` is a run of the polygon's corners that
    /// stands for a curved edge: the faces swept from it share a surface. Throws when a loop is warped or crosses
    /// itself.
    static Body prism(const std::vector<Loop>& base, const Vector3d& along,
                      const std::vector<std::vector<Point3d>>& curves = {});
    /// The solid inside the polygons, which may run either way. Neither it nor they need be convex.
    /// Throws when they do not close or when they cross.
    static Body polyhedron(const std::vector<Loop>& polygons);

    bool isEmpty() const { return !mSolid; }
    /// The faces close and enclose the volume of the cells. The empty body is valid.
    bool isValid() const;
    /// They live as long as this body, or a copy of it, stays unchanged. Throws when the body is not valid.
    const std::vector<Face>& faces() const;
    int surfaceCount() const;
    /// The box around the body.
    Interval3d interval() const;
    double volume() const;

    /// Any affine map, mirroring included; one that flattens space throws.
    [[nodiscard]] Body transformed(const Matrix3& matrix) const;
    void transform(const Matrix3& matrix) { *this = transformed(matrix); }

    [[nodiscard]] Body boolOper(const Body& other, BoolOperType operation) const;
    Body operator+(const Body& other) const;
    Body operator-(const Body& other) const;
    /// The intersection.
    Body operator*(const Body& other) const;
    /// The part behind the plane.
    [[nodiscard]] Body section(const Plane& plane) const;
    /// Convex polygons, counter-clockwise about the plane's normal, that tile the cut just in front of the plane;
    /// where the body ends at the plane, the cut just behind it.
    std::vector<Loop> crossSection(const Plane& plane) const;

    BodyInterferenceType interfere(const Body& other) const;
    /// The parts that hang together by more than an edge.
    std::vector<Body> decomposeIntoLumps() const;
    [[nodiscard]] Body convexHull() const;
    /// The point itself when it lies inside. Throws when the body is empty.
    Point3d closestPointOnBody(const Point3d& point) const;

private:
    explicit Body(Solid solid);

    std::shared_ptr<const Solid> mSolid;
};

} // namespace Tessor
