/*
 * Tests and combines solid bodies, letting their boxes settle what they can before the modeller is
 * asked. The booleans change their first body in place through the shared face manager, and
 * partOpenTo builds on subtract to trim a niche.
 */
#include "calculation/body_operations.hpp"

#include "geometry/face_manager.hpp"

namespace bodies {
namespace {

using Tessor::Body;
using Tessor::BodyInterferenceType;
using Tessor::BoolOperType;

bool boxesOverlap(const Body& a, const Body& b)
{
    // The negative tolerance drops boxes that merely touch; meet passes a positive one, so that
    // touching pairs still reach the modeller.
    return a.interval().overlaps(b.interval(), -Tessor::gEpsAbs);
}

} // namespace

bool meet(const Body& a, const Body& b)
{
    return a.interval().overlaps(b.interval(), Tessor::gEpsAbs) && a.interfere(b) != BodyInterferenceType::apart;
}

bool overlap(const Body& a, const Body& b)
{
    return boxesOverlap(a, b) && a.interfere(b) == BodyInterferenceType::overlapping;
}

bool areLevel(const Box3& a, const Box3& b)
{
    // Heights from 0 to 3 and from 3 to 6 are not level: 3 is not above 3 plus the tolerance.
    return a.max.z > b.min.z + Tessor::gEpsAbs && a.min.z < b.max.z - Tessor::gEpsAbs;
}

void unite(Body& body, const Body& other)
{
    CsDbGeoFace3dManager::instance().safeBodyBoolOperation(body, other, BoolOperType::unite);
}

bool subtract(Body& body, const Body& cutter)
{
    // Boxes apart leave nothing to cut, which counts as success; only a call of the modeller can
    // give false.
    return !boxesOverlap(body, cutter) ||
           CsDbGeoFace3dManager::instance().safeBodyBoolOperation(body, cutter, BoolOperType::subtract);
}

void intersect(Body& body, const Body& other)
{
    // Bodies that lie apart have nothing in common, so the body must be emptied here, not left
    // alone as in subtract.
    if (boxesOverlap(body, other))
        CsDbGeoFace3dManager::instance().safeBodyBoolOperation(body, other, BoolOperType::intersect);
    else
        body = {};
}

void cutAt(Body& body, double height)
{
    if (body.interval().max.z > height + Tessor::gEpsAbs)
        CsDbGeoFace3dManager::instance().sectionBody(body, {{0, 0, height}, kZAxis});
}

Body prismBetween(const VyrGeProfile& area, double bottom, double top)
{
    // For heights 2 and 5 the area is extruded by 3 and then lifted by 2.
    return area.extrude(kZAxis * (top - bottom)).transformed(KxGeMatrix3d::translation(kZAxis * bottom));
}

Body partOpenTo(const Body& room, const Body& niche)
{
    auto& faceManager = CsDbGeoFace3dManager::instance();
    VyrGeoFaces contacts;
    for (VyrGeoFaces& faces : faceManager.getTouchingProfile(niche, room, {}, {}, {}))
        contacts.appendAll(std::move(faces));

    // The box's diagonal is at least as long as any straight line through the niche. The direction
    // is in the frame of a face's plane, against its normal.
    const KxGeVector3d rightThrough = -kZAxis * niche.interval().size().length();
    Body part = niche;
    for (const Tessor::Face& face : niche.faces()) {
        const KxGePlane plane = CsDbGeoFace3dManager::planeOf(face);
        const auto isInPlane = [&](const VyrGeoFace3d& contact) { return contact.mPlane.isEqualTo(plane); };
        // A face without contact is no part of the mouth. Without this skip its whole area would
        // count as elsewhere, and all behind it would be cut away.
        if (!contacts.findIf(isInPlane))
            continue;
        VyrGeProfile elsewhere = CsDbGeoFace3dManager::faceToProfile(face, plane);
        // Of a face 4 wide that the room touches along 3, a strip 1 wide remains, and the prism
        // behind that strip is cut off. The loop walks the faces of the niche, not of part, so the
        // cuts do not disturb it.
        for (const VyrGeoFace3d& contact : contacts)
            if (isInPlane(contact))
                faceManager.safeProfileBoolOperation(elsewhere, contact.mProfile, BoolOperType::subtract);
        if (!elsewhere.isEmpty())
            subtract(part, elsewhere.extrude(rightThrough).transformed(plane.frame()));
    }
    return part;
}

} // namespace bodies
