#pragma once

#include "family/base/object_id.hpp"
#include "framework/singleton.hpp"
#include "geometry/face.hpp"
#include "modeller/body.hpp"

#include <optional>

class KxDbCurve;
class KxDbEntity;

using CsBodies = KxArray<Tessor::Body>;

/// Which of a room's faces are examined for contact.
struct CsDbTouchingContext {
    bool mUseDirection = false;
    KxGeVector3d mDirection;
    double mMaxAngle = 0; ///< a face whose normal is closer than this to the direction is passed over
};

/// The body modifiers and interference bodies of an element, in its own coordinates, by what they do to it.
struct CsDbModifiers {
    struct Modifier {
        Tessor::Body mBody;
        VyrDbObjectId mOwnerId; ///< null for one of the element's own
    };

    [[nodiscard]] bool isEmpty() const { return mAdditive.empty() && mMerging.empty() && mSubtractive.empty(); }

    CsArray<Modifier> mAdditive;
    CsArray<Modifier> mMerging;
    CsArray<Modifier> mSubtractive;
};

/// Turns building elements into solids and solids into faces, and keeps booleans going where the modeller fails.
///
/// The bodies of an element come in its own coordinates, and are empty when it cannot be opened.
class CsDbGeoFace3dManager : public CsSingleton<CsDbGeoFace3dManager> {
public:
    void setActive(bool active, bool clear);
    [[nodiscard]] bool isActive() const { return mActive; }
    /// Forgets the display set, and turns both body flags off.
    void clearCache();

    /// A kind of modifier whose flag is on is left out of clean bodies, to be measured as a sub area.
    void setBodyFlags(bool interference, bool bodyModifiers) { mFlags = {interference, bodyModifiers}; }
    [[nodiscard]] bool interferenceFlag() const { return mFlags.interference; }
    [[nodiscard]] bool bodyModifierFlag() const { return mFlags.bodyModifiers; }

    // Bodies of elements.

    Tessor::Body getEntityBodyDisplayed(const VyrDbObjectId& id);
    /// The extents of what is displayed, carried from the element's drawing through the matrix.
    Box3 getEntityBoxDisplayed(const VyrDbObjectId& id, const KxGeMatrix3d& matrix);
    /// As it is built, with openings and holes cut.
    Tessor::Body getEntityBodyReal(const VyrDbObjectId& id);
    /// The same layer by layer; never an empty list for an element that opens.
    CsBodies getEntityBodyRealComponents(const VyrDbObjectId& id);
    /// Without openings and holes, and without the modifiers that the flags make sub areas.
    Tessor::Body getEntityBodyRealClean(const VyrDbObjectId& id);
    /// The same as with both flags on.
    Tessor::Body getEntityBodyRealCleanNoFlags(const VyrDbObjectId& id);
    /// The kinds of modifier whose flag differs from the argument: with true those that are part of the clean body,
    /// with false those that are not.
    CsDbModifiers getEntityModifiers(const VyrDbObjectId& id, bool asSubAreas);
    /// What the modifiers that are sub areas add to the clean body and take from it, in pieces that do not overlap;
    /// as they are when the element has no clean body to cut them against.
    CsDbModifiers getEntityModifiersClean(const VyrDbObjectId& id);

    /// What the faces that look against the direction sweep, up to that distance from the body's hindmost point.
    /// Regularizing closes the holes of these faces.
    Tessor::Body getBodyExtrusion(const Tessor::Body& body, const KxGeVector3d& direction, double distance,
                                  bool regularize);
    /// The body's shadow on the plane.
    VyrGeProfile getBodyProjection(const Tessor::Body& body, const KxGePlane& plane, bool regularize);

    // Where bodies touch. The faces lie in planes whose origin is nearest the coordinate origin.

    /// The faces of the room that the element lies against, one list for each surface of the element. Where covering
    /// bodies and neighbours cut a face apart, the pieces come singly, each with the cuts that adjoin it.
    CsArray<VyrGeoFaces> getTouchingProfile(const Tessor::Body& room, const Tessor::Body& element,
                                            const CsBodies& covering, const CsBodies& neighbours,
                                            const KxGeMatrix3d& matrix, const CsDbTouchingContext& context = {});
    /// The parts of the faces that the body lies against; lists without any are left out.
    CsArray<VyrGeoFaces> getTouchingProfile(const CsArray<VyrGeoFaces>& faces, const Tessor::Body& body);
    /// The body's faces whose corners all lie on the closed polygon, a face for each ring: outer rings, then holes.
    VyrGeoFaces getTouchingProfile(const Tessor::Body& body, const KxGePoint3dArray& polygon,
                                   const KxGeMatrix3d& matrix);

    /// The faces that look the same way overlap by three quarters of either list's area.
    bool areProfilesTouching(const VyrGeoFaces& a, const VyrGeoFaces& b);
    /// A corner of the ring lies on an edge of the profile.
    static bool areVyrRingsTouching(const VyrGeRing& ring, const VyrGeProfile& profile);

    // Conversions.

    static KxGePlane planeOf(const Tessor::Face& face);
    static VyrGeProfile faceToProfile(const Tessor::Face& face, const KxGePlane& plane);
    /// One face, or one for each outer ring with its holes; reversed, they look into the body.
    static VyrGeoFaces faceToProfile(const Tessor::Face& face, const KxGeMatrix3d& matrix, bool allRingsInOneFace,
                                     bool reverse);
    static VyrGeProfile vertices3dToProfile(const KxGePoint3dArray& points, const KxGePlane& plane);
    /// Adds a planar curve as one face and a twisted one segment by segment, in the element's own coordinates.
    void curveToProfile(const VyrDbObjectId& id, const KxDbCurve* curve, const KxGeMatrix3d& matrix,
                        VyrGeoFaces& result, bool closedOnly);

    /// Carries planes and profiles through the faces' own matrices, which stay as they are, or back.
    static void transformTouchingProfile(VyrGeoFaces& faces, bool inverse);
    /// About the origin of the coordinates in which the faces are used.
    static void scaleTouchingProfile(VyrGeoFaces& faces, double factor);
    /// A polyline for each ring, then a hatch; none of them in a drawing.
    static CsArray<std::unique_ptr<KxDbEntity>> profilesToEntities(const VyrGeoFace3d& face);

    // Operations that survive a failure of the modeller by trying other tolerances.

    /// False, with `a` unchanged, when every try fails.
    bool safeBodyBoolOperation(Tessor::Body& a, const Tessor::Body& b, Tessor::BoolOperType operation);
    /// Empty when every try fails.
    Tessor::Body safeBodyBoolOperationResult(const Tessor::Body& a, const Tessor::Body& b,
                                             Tessor::BoolOperType operation);
    /// Keeps the part behind the plane; false, with the body unchanged, when every try fails.
    bool sectionBody(Tessor::Body& body, const Tessor::Plane& plane);
    /// False, with `a` unchanged, when the operation fails.
    bool safeProfileBoolOperation(VyrGeProfile& a, const VyrGeProfile& b, Tessor::BoolOperType operation);
    std::optional<VyrGeProfile> safeProfileBoolOperationResult(const VyrGeProfile& a, const VyrGeProfile& b,
                                                               Tessor::BoolOperType operation);
    /// How many of these operations have failed for good since the last call.
    std::size_t takeFailureCount();

    /// Touching counts.
    static bool areBoxesIntersecting(const Tessor::Interval3d& a, const Tessor::Interval3d& b);

private:
    struct BodyFlags {
        bool interference = false;
        bool bodyModifiers = false;
    };

    KxDbObjectId displaySetId();
    Tessor::Body cleanBody(const VyrDbObjectId& id, BodyFlags flags);
    static CsDbModifiers modifiersOf(const VyrDbObjectId& id, BodyFlags wanted);

    bool mActive = false;
    KxDbObjectId mDisplaySetId;
    BodyFlags mFlags;
    std::size_t mFailureCount = 0;
};
