#pragma once

#include "geometry/face_manager.hpp"

class VyrDbSpace;

/// Where an opening sits, in the coordinates of the working drawing.
struct VyrRbkOpeningPlace {
    KxGePoint3d mMiddlePoint;
    KxGeVector3d mOuterDirection; ///< zero when the opening has no curve
};

/// Answers what the calculation and the results ask about the geometry of single elements.
class VyrDbRbkGeometryManager : public CsReplaceable<VyrDbRbkGeometryManager> {
public:
    virtual ~VyrDbRbkGeometryManager() = default;

    void setActive(bool active) { mActive = active; }
    [[nodiscard]] bool isActive() const { return mActive; }

    /// The faces of the element's body, looking into it, one list for each surface; without a body, one list made of
    /// its curve. They carry the element's full transform.
    CsArray<VyrGeoFaces> getEntityTouchingProfiles(const VyrDbObjectId& id, bool useBody, bool closedOnly);

    // One try each: `a` stays as it is, and the result is empty, when the modeller fails.
    static void safeBodyBoolOperation(Tessor::Body& a, const Tessor::Body& b, Tessor::BoolOperType operation);
    static Tessor::Body safeBodyBoolOperationResult(const Tessor::Body& a, const Tessor::Body& b,
                                                    Tessor::BoolOperType operation);

    /// The body that a space's surfaces bound, in its own coordinates or in those of its drawing.
    Tessor::Body getSpaceSurfaceBody(const VyrDbSpace& space, bool toSpaceMatrix = false);

    /// The wall tells which leg of a corner window is meant; it may be null.
    VyrRbkOpeningPlace getGeoMiddlePointAndOuterDirection(const VyrDbObjectId& openingId, const VyrDbObjectId& wallId);

    /// The common areas of coplanar faces, each in the plane of `a`'s face and with the given matrix.
    VyrGeoFaces getIntersectionFaces(const Tessor::Body& a, const Tessor::Body& b, bool sameOrientation,
                                     const KxGeMatrix3d& matrix = {});

    /// What the opening takes out of the wall, in the wall's own coordinates.
    ErrorStatus getOpeningBody(const VyrDbObjectId& openingId, const VyrDbObjectId& wallId, Tessor::Body& body);
    /// What its holes take out of a slab, in its own coordinates.
    ErrorStatus getHoleBodies(const VyrDbObjectId& slabId, CsBodies& bodies);

    static double getHighestElevationOnLowerFaces(const Tessor::Body& body);
    /// The diameter of a circle, or of a polygon of at least eight corners on one; else 0.
    static double isCircleRing(const VyrGeRing& ring);

private:
    bool mActive = false;
};
