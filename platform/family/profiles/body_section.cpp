/*
 * Slices a body with the plane, turns each loop of the slice into a ring in plane coordinates, and
 * unites the rings into one profile.
 */
#include "family/profiles/body_section.hpp"

VyrGeProfile VyrGeBodySection::profileOf(const Tessor::Body& body) const
{
    VyrGeProfile tiles;
    for (const Tessor::Loop& loop : body.crossSection({mPlane.origin(), mPlane.normal()})) {
        KxGePoint2dArray corners;
        for (const KxGePoint3d& point : loop)
            corners.push_back(mPlane.coordinatesOf(point));
        tiles.appendRing(VyrGeRing(corners));
    }
    // A union without a result gives an empty profile.
    return tiles.unite({}).value_or(VyrGeProfile());
}
