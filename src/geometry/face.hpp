#pragma once

#include "family/profiles/profile.hpp"
#include "framework/array.hpp"
#include "host/geometry/plane.hpp"
#include "system/status.hpp"

#include <optional>

class KxDbDwgFiler;

/// One planar face in space: an outline in a plane, and the coordinate system in which it was taken.
class VyrGeoFace3d {
public:
    /// Within the host's tolerance.
    bool operator==(const VyrGeoFace3d& other) const;

    ErrorStatus dwgInFields(KxDbDwgFiler& filer);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const;

    KxGeMatrix3d mMatrix; ///< from the coordinates of the plane's surroundings to those where the face is used
    KxGePlane mPlane;
    VyrGeProfile mProfile; ///< in the plane's own coordinates
};

/// The faces of one surface.
using VyrGeoFaces = CsArray<VyrGeoFace3d>;

/// How far a shape reaches behind a plane and in front of it: the least and the most signed distance of its corners,
/// with arcs faceted as the modeller facets them.
struct Reach {
    double behind = kInfinity;
    double inFront = -kInfinity;

    /// True in front of the plane, false behind it; nothing for a shape that reaches across it or lies in it.
    [[nodiscard]] std::optional<bool> side() const;
    void add(const Reach& other);
};

/// Of a ring in the plane that it lies in, whose surroundings `toSpace` takes to those of the plane reached.
[[nodiscard]] Reach reachOf(const VyrGeRing& ring, const KxGePlane& lyingIn, const KxGeMatrix3d& toSpace,
                            const KxGePlane& plane);
/// Of faces, in the coordinates where they are used.
[[nodiscard]] Reach reachOf(const VyrGeoFaces& faces, const KxGePlane& plane);

/// The face where the matrix takes it, in a plane of its own that is centred: the same place seen in other
/// coordinates, or its mirror image.
void transformFace(VyrGeoFace3d& face, const KxGeMatrix3d& matrix);
