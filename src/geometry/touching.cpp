/*
 * Finds where the faces of bodies lie against each other and returns the shared areas as profiles
 * in the plane of one of the two faces. For a room and an element, opposite faces in one plane are
 * intersected to a contact, the areas that other bodies take of it are collected as cuts, and the
 * contact is split where the cuts part it. The remaining functions find contacts for existing
 * faces or a polygon, or only answer whether profiles touch. Profile intersections and
 * subtractions go through the manager's guarded operations, so a failed one yields no area and is
 * counted there.
 */
#include "geometry/face_manager.hpp"

#include "geometry/outlines.hpp"
#include "geometry/tolerances.hpp"

namespace {

using Tessor::Body;
using Tessor::BoolOperType;

// Slightly below 75, so that a share of exactly three quarters still passes when rounding puts it
// a little low.
constexpr double kTouchingPercentage = 74.999999;

std::optional<VyrGeProfile> safely(const VyrGeProfile& a, BoolOperType operation, const VyrGeProfile& b)
{
    return CsDbGeoFace3dManager::instance().safeProfileBoolOperationResult(a, b, operation);
}

/// Whether a body can have a face on the profile; asking for its faces is dear.
bool reaches(const Body& body, const KxGePlane& plane, const VyrGeProfile& profile)
{
    // The flat extents become a box of no height in the plane's frame, which is then moved into
    // the space of the body's interval.
    const Box2 extents = profile.getExtents();
    const Box3 box = Box3{atHeight(extents.min, 0), atHeight(extents.max, 0)}.transformed(plane.frame());
    return body.interval().overlaps(box, Tessor::gEpsAbs);
}

/// The parts of a profile that lie on a body's faces in the wanted plane.
CsArray<VyrGeProfile> partsOn(const Body& body, const Tessor::Plane& wanted, const KxGePlane& plane,
                              const VyrGeProfile& profile)
{
    CsArray<VyrGeProfile> parts;
    if (!reaches(body, plane, profile))
        return parts;
    // The planes must agree in direction too. Callers looking for faces that lie against their own
    // therefore pass the reversed plane.
    for (const Tessor::Face& face : body.faces())
        if (face.plane.isEqualTo(wanted))
            if (auto part = safely(outlineIn(face, plane), BoolOperType::intersect, profile))
                parts.push_back(std::move(*part));
    return parts;
}

/// What covering bodies and neighbours take of a contact.
VyrGeProfile cutsOf(const VyrGeProfile& contact, const Tessor::Face& roomFace, const KxGePlane& plane,
                    const CsBodies& covering, const CsBodies& neighbours)
{
    // Covering bodies are matched on faces that look the same way as the room's face, neighbours
    // on faces that look the opposite way.
    VyrGeProfile covered;
    for (const Body& body : covering)
        for (VyrGeProfile& part : partsOn(body, roomFace.plane, plane, contact))
            covered.appendRings(std::move(part));

    VyrGeProfile cuts = covered;
    // Neighbours add only what the covering bodies have not taken already, so that area is not cut
    // twice: if 3 is covered and a neighbour's part of 4 shares 1 with it, the cuts come to 3 + 3
    // = 6.
    for (const Body& body : neighbours)
        for (VyrGeProfile& part : partsOn(body, roomFace.plane.reversed(), plane, contact))
            cuts.appendRings(covered.isEmpty()
                                 ? std::move(part)
                                 : safely(part, BoolOperType::subtract, covered).value_or(VyrGeProfile()));
    return cuts;
}

// Orders the rings by their distance from the corner of least x and greatest y; for extents from
// (0, 0) to (10, 4) that is (0, 4). Rings at equal distance keep their order. The order decides
// which piece chooses first in mergeBack.
void sortFromUpperLeft(VyrGeProfile& profile)
{
    const Box2 extents = profile.getExtents();
    std::ranges::stable_sort(profile.rings(), {}, [&](const VyrGeRing& ring) {
        return ring.distanceTo({extents.min.x, extents.max.y});
    });
}

// Tests only the corners of the cut's first ring, so the cut must have a ring. A corner on the
// piece's edge counts as adjoining.
bool adjoins(const VyrGeProfile& cut, const VyrGeProfile& piece)
{
    return cut.rings().front().segments().findIf([&](const VyrGeSegment& segment) {
        return piece.pointContainment(segment.start) != VyrGeProfile::Containment::outside;
    });
}

/// The pieces take turns, so that each gets its share of the cuts between them.
void mergeBack(CsArray<VyrGeProfile>& pieces, CsArray<VyrGeProfile> cuts)
{
    // Each piece takes at most one cut per round, and a piece that has grown may reach further
    // cuts in the next. Every round that leads to another has erased a cut, so the loop ends; cuts
    // that adjoin no piece are dropped.
    for (bool changed = true; changed;) {
        changed = false;
        for (VyrGeProfile& piece : pieces) {
            const auto cut = std::ranges::find_if(cuts, [&](const VyrGeProfile& c) { return adjoins(c, piece); });
            if (cut == cuts.end())
                continue;
            CsDbGeoFace3dManager::instance().safeProfileBoolOperation(piece, *cut, BoolOperType::unite);
            cuts.erase(cut);
            changed = true;
        }
    }
}

/// Splits a contact where the cuts go right through it. The pieces keep the cuts' areas, which the caller deducts.
CsArray<VyrGeProfile> piecesOf(VyrGeProfile contact, VyrGeProfile cuts)
{
    // Without cuts, or without a result of the subtraction, the contact stays whole.
    auto rest = cuts.isEmpty() ? std::nullopt : safely(contact, BoolOperType::subtract, cuts);
    if (!rest)
        return {std::move(contact)};

    rest->regularize();
    // The holes are taken from a copy, since the contact itself is returned with its holes if it
    // turns out not to be split.
    VyrGeProfile outers = contact;
    VyrGeProfile holes = takeHoles(outers);
    if (rest->rings().size() == 1 && outers.rings().size() == 1)
        return {std::move(contact)};

    // A contact 10 wide with a cut from 4 to 6 right through it leaves two rings, each 4 wide. The
    // left one comes first and takes the cut back, so the pieces are 6 and 4 wide and together
    // cover the contact.
    sortFromUpperLeft(*rest);
    CsArray<VyrGeProfile> pieces = withTheirHoles(std::move(*rest), std::move(holes));
    VyrGeProfile holesOfCuts = takeHoles(cuts);
    mergeBack(pieces, withTheirHoles(std::move(cuts), std::move(holesOfCuts)));
    return pieces;
}

// Every corner of every loop must lie on the polygon's boundary; one in its interior rejects the
// face. The index wraps round, so the edge from the last point to the first is tested too.
bool liesOn(const Tessor::Face& face, const KxGePoint3dArray& polygon)
{
    const auto isOnPolygon = [&](const KxGePoint3d& point) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const KxGePoint3d nearest = closestOnSegment(polygon[i], polygon[(i + 1) % polygon.size()], point);
            if (areEqual(point, polygon[i]) || nearest.distanceTo(point) < kTouchTolerance)
                return true;
        }
        return false;
    };
    return std::ranges::all_of(face.loops, [&](const auto& loop) { return std::ranges::all_of(loop, isOnPolygon); });
}

double areaOf(const VyrGeoFaces& faces)
{
    double area = 0;
    for (const VyrGeoFace3d& face : faces)
        area += face.mProfile.area();
    return area;
}

} // namespace

CsArray<VyrGeoFaces> CsDbGeoFace3dManager::getTouchingProfile(const Body& room, const Body& element,
                                                              const CsBodies& covering, const CsBodies& neighbours,
                                                              const KxGeMatrix3d& matrix,
                                                              const CsDbTouchingContext& context)
{
    // Bodies whose intervals are apart cannot touch, which spares asking them for their faces.
    if (!room.interval().overlaps(element.interval(), Tessor::gEpsAbs))
        return {};

    FacesBySurface result;
    for (const Tessor::Face& roomFace : room.faces()) {
        // Leaves out room faces whose normal is within the maximum angle of the given direction.
        if (context.mUseDirection && roomFace.plane.normal.angleTo(context.mDirection) < context.mMaxAngle)
            continue;
        const Tessor::Plane opposite = roomFace.plane.reversed();
        for (const Tessor::Face& elementFace : element.faces()) {
            if (!elementFace.plane.isEqualTo(opposite))
                continue;
            // Both outlines and all the cuts are expressed in the room face's plane, so they can
            // be combined as flat profiles.
            const KxGePlane plane = planeOf(roomFace);
            auto contact = safely(outlineIn(elementFace, plane), BoolOperType::intersect, outlineIn(roomFace, plane));
            if (!contact)
                continue;
            // The cuts need the contact, so they are made before it is moved into piecesOf.
            VyrGeProfile cuts = cutsOf(*contact, roomFace, plane, covering, neighbours);
            for (VyrGeProfile& piece : piecesOf(std::move(*contact), std::move(cuts)))
                result.add(elementFace.surface, {matrix, plane, std::move(piece)});
        }
    }
    return result.take();
}

CsArray<VyrGeoFaces> CsDbGeoFace3dManager::getTouchingProfile(const CsArray<VyrGeoFaces>& faces, const Body& body)
{
    CsArray<VyrGeoFaces> result;
    for (const VyrGeoFaces& list : faces) {
        VyrGeoFaces touched;
        for (const VyrGeoFace3d& face : list) {
            const Tessor::Plane opposite(face.mPlane.origin(), -face.mPlane.normal());
            for (VyrGeProfile& part : partsOn(body, opposite, face.mPlane, face.mProfile))
                touched.push_back({face.mMatrix, face.mPlane, std::move(part)});
        }
        // Lists without any contact are dropped, so positions in the result need not match those
        // in the input.
        if (!touched.empty())
            result.push_back(std::move(touched));
    }
    return result;
}

VyrGeoFaces CsDbGeoFace3dManager::getTouchingProfile(const Body& body, const KxGePoint3dArray& polygon,
                                                     const KxGeMatrix3d& matrix)
{
    VyrGeoFaces result;
    // Fewer than three points enclose no area.
    if (polygon.size() < 3)
        return result;
    for (const Tessor::Face& face : body.faces()) {
        if (!liesOn(face, polygon))
            continue;
        const KxGePlane plane = planeOf(face);
        VyrGeProfile outline = faceToProfile(face, plane);
        for (VyrGeRing& ring : outline.rings())
            addRingAsFace(result, matrix, plane, std::move(ring));
    }
    return result;
}

// Compares the common area of codirectional faces with the smaller total. With totals of 8 and 20,
// a common area of 6 is enough, as 600 reaches 74.999999 * 8. The test for more than 0 keeps two
// empty lists from counting as touching.
bool CsDbGeoFace3dManager::areProfilesTouching(const VyrGeoFaces& a, const VyrGeoFaces& b)
{
    double common = 0;
    for (const VyrGeoFace3d& first : a)
        for (const VyrGeoFace3d& second : b)
            if (areCodirectional(first.mPlane.normal(), second.mPlane.normal()))
                if (const auto part = safely(first.mProfile, BoolOperType::intersect, second.mProfile))
                    common += part->area();
    return common > 0 && common * 100 >= kTouchingPercentage * std::min(areaOf(a), areaOf(b));
}

// Only the points where the ring's segments start are measured, not the stretches between them.
bool CsDbGeoFace3dManager::areVyrRingsTouching(const VyrGeRing& ring, const VyrGeProfile& profile)
{
    return ring.segments().findIf(
        [&](const VyrGeSegment& segment) { return profile.closestDistance(segment.start) < kTouchTolerance; });
}
