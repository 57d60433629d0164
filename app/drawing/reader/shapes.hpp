#pragma once

#include "app/drawing/reader/value.hpp"
#include "family/elements/mass_element.hpp"
#include "family/profiles/profile.hpp"

#include <functional>

// The geometry of a drawing file, in the drawing's coordinates. Whatever is degenerate is refused.

namespace app {

/// The most holes, faces, modifiers and the like that one element can have.
inline constexpr std::size_t kMostParts = 1000;

/// Makes the attribute of an edge from its `by`.
using EdgeNamer = std::function<VyrGeSegment::Attribute(const Value& by)>;

[[nodiscard]] VyrGeRing readRing(const Value& points, const EdgeNamer& namer);
[[nodiscard]] KxArray<VyrGeRing> readHoles(Members& element, const EdgeNamer& namer);
/// `outline`, then `holes`.
[[nodiscard]] VyrGeProfile readOutline(Members& element, const EdgeNamer& namer);

/// `from`, `to` and `bulge`, for something this thick.
[[nodiscard]] KxGeCurve2d readCentreLine(Members& element, double thickness);

/// A simple polygon in space that is planar to within a millimetre.
[[nodiscard]] KxGePoint3dArray readPolygon(const Value& points);

/// `at` and `rotation`.
[[nodiscard]] Matrix3 readStand(Members& element);
/// Centred on the origin in plan, and standing on it.
[[nodiscard]] Tessor::Body standingBox(const Vector3& size);

struct Solid {
    VyrDbMassElement::ShapeKind kind;
    Tessor::Body body;
    Matrix3 system; ///< from the body's coordinates to the drawing's
};

/// A box, an extrusion or a polyhedron, whichever the members describe.
[[nodiscard]] Solid readSolid(Members& element, const EdgeNamer& namer);

} // namespace app
