/*
 * Converts faces of solid bodies into flat profiles, each with the plane it lies in and a matrix,
 * and moves or scales such faces. It also derives an extrusion and a projection from a body: both
 * go through the faces that look against a direction, outline each in a common plane and unite the
 * results.
 */
#include "geometry/face_manager.hpp"

#include "geometry/outlines.hpp"
#include "geometry/tolerances.hpp"

namespace {

VyrGeRing ringThrough(const std::vector<KxGePoint3d>& points, const KxGePlane& plane)
{
    KxGePoint2dArray corners;
    corners.reserve(points.size());
    for (const KxGePoint3d& point : points)
        corners.push_back(plane.coordinatesOf(point));
    return VyrGeRing(corners);
}

} // namespace

void transformFace(VyrGeoFace3d& face, const KxGeMatrix3d& matrix)
{
    const KxGePlane plane = face.mPlane.transformed(matrix).centred();
    // Centring may move the plane's origin, so the profile needs new coordinates. The product goes
    // from the old plane's coordinates into space, through the matrix, and into the new plane's
    // coordinates.
    const KxGeMatrix3d inPlane = plane.frame().inverse() * matrix * face.mPlane.frame();
    const KxGeMatrix2d flat{inPlane.origin.xy(), inPlane.xAxis.xy(), inPlane.yAxis.xy()};

    face.mPlane = plane;
    face.mProfile.transformBy(flat);
    // A mirroring matrix gives a negative determinant and flips the direction in which rings run;
    // reversing them restores it.
    if (flat.determinant() < 0)
        reverseRings(face.mProfile);
}

KxGePlane CsDbGeoFace3dManager::planeOf(const Tessor::Face& face)
{
    return {face.plane.pointNearestOrigin(), face.plane.normal};
}

VyrGeProfile CsDbGeoFace3dManager::faceToProfile(const Tessor::Face& face, const KxGePlane& plane)
{
    VyrGeProfile profile;
    for (const Tessor::Loop& loop : face.loops)
        profile.appendRing(ringThrough(loop, plane));
    return profile;
}

VyrGeoFaces CsDbGeoFace3dManager::faceToProfile(const Tessor::Face& face, const KxGeMatrix3d& matrix,
                                                bool allRingsInOneFace, bool reverse)
{
    const KxGePlane plane = reverse ? planeOf(face).reversed() : planeOf(face);
    VyrGeProfile outline = outlineIn(face, plane);
    if (allRingsInOneFace)
        return {{matrix, plane, std::move(outline)}};

    VyrGeoFaces faces;
    // The holes must be taken out of the outline before it is moved from in the next line.
    VyrGeProfile holes = takeHoles(outline);
    for (VyrGeProfile& piece : withTheirHoles(std::move(outline), std::move(holes)))
        faces.push_back({matrix, plane, std::move(piece)});
    return faces;
}

VyrGeProfile CsDbGeoFace3dManager::vertices3dToProfile(const KxGePoint3dArray& points, const KxGePlane& plane)
{
    return points.empty() ? VyrGeProfile() : VyrGeProfile(ringThrough(points, plane));
}

void CsDbGeoFace3dManager::transformTouchingProfile(VyrGeoFaces& faces, bool inverse)
{
    // mMatrix itself is not changed, so a call with inverse set undoes an earlier one without it.
    for (VyrGeoFace3d& face : faces)
        transformFace(face, inverse ? face.mMatrix.inverse() : face.mMatrix);
}

void CsDbGeoFace3dManager::scaleTouchingProfile(VyrGeoFaces& faces, double factor)
{
    for (VyrGeoFace3d& face : faces) {
        const KxGeVector3d origin = (face.mMatrix * face.mPlane.origin()).asVector();
        // Together with the profile's scaling this scales the face about the world origin. With
        // its origin at (10, 0, 0) and factor 3, the face is shifted by 20 and lands at (30, 0,
        // 0), while the profile grows about its own plane origin.
        face.mMatrix = KxGeMatrix3d::translation(origin * (factor - 1)) * face.mMatrix;
        face.mProfile.transformBy(KxGeMatrix2d::scaling(factor));
    }
}

Tessor::Body CsDbGeoFace3dManager::getBodyExtrusion(const Tessor::Body& body, const KxGeVector3d& direction,
                                                    double distance, bool regularize)
{
    if (body.isEmpty())
        return {};

    KxGeMatrix3d frame = KxGeMatrix3d::withNormal(kOrigin, direction);
    // Slides the frame along the direction to the lowest point of the body, so no face lies below
    // the base plane. The distance is measured from this base, not from the single face.
    frame.origin = frame * KxGePoint3d{0, 0, body.transformed(frame.inverse()).interval().min.z};
    const KxGePlane base(frame.origin, direction);

    Tessor::Body result;
    for (const Tessor::Face& face : body.faces()) {
        if (!looksAgainst(face, direction))
            continue;
        VyrGeProfile outline = outlineIn(face, base);
        if (regularize)
            outline.regularize();
        // The prism is built along the local z axis and must be placed by the frame before it is
        // cut, because the face's plane is in the body's coordinates.
        Tessor::Body prism = outline.extrude(kZAxis * distance).transformed(frame);
        sectionBody(prism, face.plane);
        safeBodyBoolOperation(result, prism, Tessor::BoolOperType::unite);
    }
    return result;
}

VyrGeProfile CsDbGeoFace3dManager::getBodyProjection(const Tessor::Body& body, const KxGePlane& plane, bool regularize)
{
    VyrGeProfile shadow;
    for (const Tessor::Face& face : body.faces()) {
        if (!looksAgainst(face, plane.normal()))
            continue;
        VyrGeProfile outline = outlineIn(face, plane);
        if (regularize)
            outline.regularize();
        // The first outline is taken over as it is; only later ones need a boolean operation.
        if (shadow.isEmpty())
            shadow = std::move(outline);
        else
            safeProfileBoolOperation(shadow, outline, Tessor::BoolOperType::unite);
    }
    return shadow;
}
