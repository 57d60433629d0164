#pragma once

#include "modeller/body.hpp"

/// For touching, on-edge, box and circle tests, in any unit.
inline constexpr double kTouchTolerance = 1e-6;

/// Whether a face looks against the direction by more than noise; one that runs along it does not.
inline bool looksAgainst(const Tessor::Face& face, const Vector3& direction)
{
    constexpr double kAngleNoise = 1e-6;
    return face.plane.normal.angleTo(-direction) <= kPi / 2 - kAngleNoise;
}
