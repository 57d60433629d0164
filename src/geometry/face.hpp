#pragma once

#include "family/profiles/profile.hpp"
#include "framework/array.hpp"
#include "host/geometry/plane.hpp"
#include "system/status.hpp"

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
