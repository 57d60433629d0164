#pragma once

#include "system/array.hpp"
#include "system/vectors.hpp"

using KxGePoint2d = Point2;
using KxGePoint3d = Point3;
using KxGeVector2d = Vector2;
using KxGeVector3d = Vector3;
using KxGeMatrix2d = Matrix2;
using KxGeMatrix3d = Matrix3;
using KxGePoint2dArray = KxArray<KxGePoint2d>;
using KxGePoint3dArray = KxArray<KxGePoint3d>;

/// A factor along each axis.
struct KxGeScale3d {
    double x = 1, y = 1, z = 1;

    bool operator==(const KxGeScale3d&) const = default;
};

/// When two points, and when two directions, count as the same.
struct KxGeTol {
    double point = 1e-6;
    double vector = 1e-8;
};

struct KxGeContext {
    /// The point tolerance is a micrometre in the unit of the working drawing.
    static KxGeTol gTol;
};

bool areEqual(KxGePoint2d a, KxGePoint2d b, const KxGeTol& tolerance = KxGeContext::gTol);
bool areEqual(const KxGePoint3d& a, const KxGePoint3d& b, const KxGeTol& tolerance = KxGeContext::gTol);
bool areEqual(const KxGeVector3d& a, const KxGeVector3d& b, const KxGeTol& tolerance = KxGeContext::gTol);
bool areEqual(const KxGeMatrix3d& a, const KxGeMatrix3d& b, const KxGeTol& tolerance = KxGeContext::gTol);

/// Both are false when either vector is zero.
bool areCodirectional(const KxGeVector3d& a, const KxGeVector3d& b, const KxGeTol& tolerance = KxGeContext::gTol);
bool areParallel(const KxGeVector3d& a, const KxGeVector3d& b, const KxGeTol& tolerance = KxGeContext::gTol);
