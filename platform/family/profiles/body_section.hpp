#pragma once

#include "family/profiles/profile.hpp"
#include "host/geometry/plane.hpp"

/// Cuts bodies with a plane.
class VyrGeBodySection {
public:
    explicit VyrGeBodySection(const KxGePlane& plane) : mPlane(plane) {}

    /// The outline of the cut in the plane's coordinates; at a body's very bottom, its footprint.
    VyrGeProfile profileOf(const Tessor::Body& body) const;

private:
    KxGePlane mPlane;
};
