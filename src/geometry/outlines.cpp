/*
 * Helpers that keep outlines consistent while they are combined, split and sorted. They share one
 * convention: a ring of positive area is an outer ring, one of negative area a hole.
 */
#include "geometry/outlines.hpp"

#include "geometry/face_manager.hpp"

VyrGeProfile outlineIn(const Tessor::Face& face, const KxGePlane& plane)
{
    VyrGeProfile outline = CsDbGeoFace3dManager::faceToProfile(face, plane);
    // Seen from behind, an outer ring of area 6 measures -6 and would pass for a hole, so the
    // rings are turned.
    if (face.plane.normal.dot(plane.normal()) < 0)
        reverseRings(outline);
    return outline;
}

void reverseRings(VyrGeProfile& profile)
{
    for (VyrGeRing& ring : profile.rings())
        ring.reverse();
}

void uniteInto(VyrGeProfile& profile, const VyrGeProfile& area)
{
    if (area.isEmpty())
        return;
    // If the union fails, the profile stays as it was, without the new area.
    profile = profile.isEmpty() ? area : profile.unite(area).value_or(profile);
}

Parting partByPrecedence(const VyrGeProfile& area, const CsArray<const VyrGeProfile*>& plans)
{
    Parting parting;
    std::optional<VyrGeProfile> rest = area;
    for (const VyrGeProfile* plan : plans) {
        // Earlier plans win. For a strip from 0 to 12 and plans over 0 to 6 and 4 to 10, the parts
        // are 0 to 6 and 6 to 10, and 10 to 12 is the rest. Each plan gets a part, possibly empty,
        // so indexes match. After a failed subtraction, the rest and all later parts are empty.
        std::optional<VyrGeProfile> own = rest ? rest->intersect(*plan) : std::nullopt;
        if (own)
            rest = rest->subtract(*own);
        parting.parts.push_back(own.value_or(VyrGeProfile()));
    }
    parting.rest = rest.value_or(VyrGeProfile());
    return parting;
}

VyrGeProfile takeHoles(VyrGeProfile& profile)
{
    VyrGeProfile holes;
    // Counts down because removing a ring shifts those behind it.
    for (std::size_t index = profile.rings().size(); index-- > 0;)
        if (profile.rings()[index].area() < 0)
            holes.appendRing(profile.removeRingAt(index));
    return holes;
}

CsArray<VyrGeProfile> withTheirHoles(VyrGeProfile outers, VyrGeProfile holes)
{
    CsArray<VyrGeProfile> pieces;
    for (VyrGeRing& outer : outers.rings()) {
        VyrGeProfile piece(std::move(outer));
        for (std::size_t index = holes.rings().size(); index-- > 0;) {
            // Not just the first corner: a hole may touch its outer ring in a point.
            const auto isInside = [&](const VyrGeSegment& segment) {
                return piece.pointContainment(segment.start) == VyrGeProfile::Containment::inside;
            };
            // A hole is removed once it is placed, so it goes to the first outer ring that
            // contains it; holes inside none are dropped.
            if (holes.rings()[index].segments().findIf(isInside))
                piece.appendRing(holes.removeRingAt(index));
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

void addRingAsFace(VyrGeoFaces& faces, const KxGeMatrix3d& matrix, const KxGePlane& plane, VyrGeRing ring)
{
    const bool isHole = ring.area() < 0;
    if (isHole)
        ring.reverse();
    // Outer rings go to the front and holes to the end, whatever order they arrive in. Both are
    // stored with positive area, so afterwards only the position tells them apart.
    faces.insert(isHole ? faces.end() : faces.begin(), {matrix, plane, VyrGeProfile(std::move(ring))});
}

void FacesBySurface::add(int surface, VyrGeoFace3d face)
{
    // The two lists run in parallel: a new surface number gets a new face list at the same index.
    if (mSurfaces.appendUnique(surface))
        mLists.emplace_back();
    mLists[*mSurfaces.indexOf(surface)].push_back(std::move(face));
}
