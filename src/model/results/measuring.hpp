#pragma once

/// \file
/// What sub-faces read off their faces.

#include "framework/array.hpp"
#include "geometry/face.hpp"

#include <cmath>

/// Measures that differ by no more than this are equal.
inline constexpr double kMeasureTolerance = 1e-6;
/// An edit, a reduction or a threshold counts from here on.
inline constexpr double kLeastValue = 1e-8;

[[nodiscard]] inline bool areEqualMeasures(double a, double b)
{
    return std::abs(a - b) <= kMeasureTolerance;
}

/// The sum of the areas, whichever way each outline runs.
[[nodiscard]] double areaOf(const CsArray<VyrGeoFace3d>& faces);
/// The face is only a line: its outline does not close.
[[nodiscard]] bool isOpen(const VyrGeoFace3d& face);
/// 0 unless the outline is a circle.
[[nodiscard]] double diameterOf(const VyrGeoFace3d& face);
/// The parts behind the plane; a face that lies wholly before it is kept with an empty outline.
[[nodiscard]] CsArray<VyrGeoFace3d> cutAt(CsArray<VyrGeoFace3d> faces, const KxGePlane& limit);
