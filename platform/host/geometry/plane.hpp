#pragma once

#include "host/geometry/primitives.hpp"

/// An oriented plane with 2D coordinates of its own. The axes follow from the normal alone: the first is horizontal
/// and the second points up, so that the extents of an outline in a wall's plane are its length and its height.
class KxGePlane {
public:
    static const KxGePlane kXYPlane;

    constexpr KxGePlane() = default;
    KxGePlane(const KxGePoint3d& origin, const KxGeVector3d& normal);

    const KxGePoint3d& origin() const { return mFrame.origin; }
    const KxGeVector3d& normal() const { return mFrame.zAxis; }
    /// Carries (u, v, 0) to the plane's point (u, v).
    const KxGeMatrix3d& frame() const { return mFrame; }

    double signedDistanceTo(const KxGePoint3d& point) const { return (point - origin()).dot(normal()); }
    KxGePoint3d pointAt(KxGePoint2d coordinates) const { return mFrame * atHeight(coordinates, 0); }
    /// Of the point's projection along the normal.
    KxGePoint2d coordinatesOf(const KxGePoint3d& point) const;

    /// The same plane with its origin at its point nearest the coordinate origin.
    KxGePlane centred() const;
    KxGePlane reversed() const { return {origin(), -normal()}; }
    KxGePlane transformed(const KxGeMatrix3d& matrix) const;

    /// Coplanar and facing the same way.
    bool isEqualTo(const KxGePlane& other, const KxGeTol& tolerance = KxGeContext::gTol) const;

private:
    KxGeMatrix3d mFrame;
};
