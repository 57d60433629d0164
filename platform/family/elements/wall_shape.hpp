#pragma once

#include "host/geometry/curve2d.hpp"
#include "modeller/body.hpp"

#include <optional>

struct VyrWallVoid;

/// A wall before anything is done to it, in any upright coordinate system.
///
/// Places in it are given by a station along it and an offset to the left of its centre line. Stations count facets:
/// a straight wall has one, and those of a curved wall are the same for all its layers. Beyond its ends a wall is
/// thought of as going on in the same way, so joining it never moves a facet.
struct VyrWallShape {
    KxGeCurve2d line;
    double halfThickness = 0;
    double bottom = 0, top = 0;

    /// A place where a line along one wall crosses a line along another.
    struct Crossing {
        Point2 point;
        double station = 0, otherStation = 0;
    };

    [[nodiscard]] int facets() const;
    [[nodiscard]] double facetLength() const { return line.length() / facets(); }
    /// On the true curve, which the facets touch at whole stations.
    [[nodiscard]] Point2 pointAt(double station, double offset = 0) const;
    [[nodiscard]] Vector2 directionAt(double station) const;

    [[nodiscard]] VyrWallShape reversed() const { return {line.reversed(), halfThickness, bottom, top}; }
    [[nodiscard]] Box3 extents() const;
    /// In plan, faces and ends included.
    [[nodiscard]] bool covers(Point2 point) const;

    /// Of the faceted lines at the two offsets, near this wall's start; nothing when they do not cross there.
    [[nodiscard]] std::optional<Crossing> crossing(double offset, const VyrWallShape& other, double otherOffset) const;

    /// The solid between two offsets and two stations, which for a curved wall are whole.
    [[nodiscard]] Tessor::Body strip(double left, double right, double from, double to) const;
    [[nodiscard]] Tessor::Body envelope() const { return strip(halfThickness, -halfThickness, 0, facets()); }

    /// What cuts the hole, reaching at least this far beyond both faces.
    [[nodiscard]] Tessor::Body cutterFor(const VyrWallVoid& hole, double clearance) const;

    bool operator==(const VyrWallShape&) const = default;
};
