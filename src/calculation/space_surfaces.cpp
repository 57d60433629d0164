/*
 * Pairs the surfaces of a space with the elements that bound them, and picks the wall openings
 * that lie in one such surface. The results of surfacesOf refer to the space's own surfaces, so
 * the space must outlive them.
 */
#include "calculation/space_surfaces.hpp"

#include "calculation/current_calculation.hpp"

CsArray<BoundedSurface> surfacesOf(const VyrDbObjectId& spaceId, const VyrDbSpace& space,
                                   bool (*isWanted)(VyrSpaceEnums::SurfaceType))
{
    const auto elements = space.collectSurfaces();
    CsArray<BoundedSurface> surfaces;
    for (const VyrSpaceSurface& surface : space.surfaces()) {
        const auto element = elements.find(surface.boundingElementKey());
        const VyrDbObjectId elementId = element != elements.end() && !element->second.isNull()
                                            ? CsDbUtils::copyVyrId(element->second, spaceId)
                                            : spaceId;
        // For a space without bounding elements the filter is not asked, so its wanted surfaces
        // all stay.
        if (isWanted(surface.surfaceType()) && !(space.hasBoundingElements() && isFilteredOut(elementId)))
            surfaces.push_back({surface, elementId});
    }
    return surfaces;
}

CsArray<VyrSpaceWallOpening> wallOpeningsIn(const BoundedSurface& side, const VyrDbSpace& space,
                                            const KxArray<VyrSpaceWallOpening>& all)
{
    CsArray<VyrSpaceWallOpening> openings;
    for (const VyrDbObjectRef& reference : space.getSurfaceObjectRefs(side.surface)) {
        const auto* opening = all.findIf([&](const auto& each) { return each.id.hostId() == reference.hostId(); });
        // The filter is asked with the opening's original id; only the copy gets the new one.
        if (opening && !isFilteredOut(opening->id))
            openings.emplace_back(*opening).id = CsDbUtils::copyVyrId(opening->id, side.elementId);
    }
    return openings;
}
