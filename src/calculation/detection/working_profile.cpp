#include "calculation/detection/working_profile.hpp"

#include "calculation/body_operations.hpp"
#include "calculation/current_calculation.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "geometry/face_manager.hpp"

#include <algorithm>

namespace detection {
namespace {

VyrGeProfile shadowOf(const Tessor::Body& body)
{
    return CsDbGeoFace3dManager::instance().getBodyProjection(body, KxGePlane::kXYPlane, false);
}

bool mayOverlap(const VyrGeProfile& profile, const Tessor::Body& body)
{
    return profile.getExtents().overlaps(body.interval().xy(), -KxGeContext::gTol.point);
}

/// An operation that would leave nothing leaves the profile as it is.
void adopt(VyrGeProfile& profile, std::optional<VyrGeProfile> result)
{
    if (result)
        profile = std::move(*result);
}

/// The walls around a ring; not the single element, such as a column, that a ring may run around.
CsArray<VyrDbObjectId> namedWalls(const CsDbCacheDataRoom& room, const VyrGeProfile& profile)
{
    CsArray<VyrDbObjectId> walls;
    for (const auto& ring : profile.rings())
        if (auto elements = elementsNamedBy(room, ring); elements.size() > 1)
            walls.appendAll(std::move(elements));
    return walls;
}

void subtractWallFootprints(CsDbCacheDataRoom& room, VyrGeProfile& profile)
{
    const auto named = namedWalls(room, profile);
    for (auto& [id, wall] : room.mWallCaches)
        if (named.contains(id) && id.objectClass() != VyrDbCurtainWall::desc() &&
            mayOverlap(profile, wall.bodyWorking()))
            adopt(profile, profile.subtract(wall.profileBaseWorking()));
    profile.normalizeRings();
}

void closeHolesOfFilteredElements(const CsDbCacheDataRoom& room, VyrGeProfile& profile)
{
    for (std::size_t index = profile.rings().size(); index-- > 1;) {
        const auto elements = elementsNamedBy(room, profile.rings()[index]);
        if (!elements.empty() && std::ranges::all_of(elements, isFilteredOut))
            profile.removeRingAt(index);
    }
}

/// What a modifier takes up of the floor beside the walls, of which it is rid afterwards.
VyrGeProfile footprintBesideWalls(CsDbCacheDataRoom& room, Tessor::Body& modifier)
{
    CsArray<CsDbCacheDataEntity*> walls;
    for (auto& [id, wall] : room.mWallCaches)
        if (!room.mMergedElementIds.contains(id))
            walls.push_back(&wall);

    for (auto* wall : walls)
        bodies::subtract(modifier, wall->bodyOriginalClean());
    VyrGeProfile footprint = shadowOf(modifier);
    for (auto* wall : walls)
        if (mayOverlap(footprint, wall->bodyOriginalClean()))
            adopt(footprint, footprint.subtract(cleanShadowOf(*wall)));
    return footprint;
}

void includeFootprint(VyrGeProfile& profile, VyrGeProfile footprint)
{
    for (std::size_t index = footprint.rings().size(); index-- > 0;) {
        VyrGeRing ring = footprint.removeRingAt(index);
        if (ring.area() < 0) {
            ring.reverse();
            adopt(profile, profile.subtract(VyrGeProfile(std::move(ring))));
        } else if (CsDbGeoFace3dManager::areVyrRingsTouching(ring, profile)) {
            adopt(profile, profile.unite(VyrGeProfile(std::move(ring))));
        }
    }
}

} // namespace

VyrGeProfile deriveWorkingProfile(CsDbCacheDataRoom& room)
{
    VyrGeProfile profile = room.profileOriginal();
    subtractWallFootprints(room, profile);
    closeHolesOfFilteredElements(room, profile);
    for (auto& modifier : room.mModifiers)
        includeFootprint(profile, footprintBesideWalls(room, modifier.body));
    profile.normalize();
    return profile;
}

VyrGeProfile cleanShadowOf(CsDbCacheDataEntity& element)
{
    return shadowOf(element.bodyOriginalClean());
}

CsArray<VyrDbObjectId> elementsNamedBy(const CsDbCacheDataRoom& room, const VyrGeRing& ring)
{
    CsArray<VyrDbObjectId> elements;
    for (const auto& edge : ring.segments())
        if (const VyrDbObjectId id = room.elementAlong(edge); !id.isNull())
            elements.appendUnique(id);
    return elements;
}

} // namespace detection
