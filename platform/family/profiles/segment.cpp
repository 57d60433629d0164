#include "family/profiles/segment.hpp"

namespace {

/// Facets this wide lose 0.04 % of a disc.
constexpr double kWidestFacet = 2 * kPi / 128;
constexpr double kMostFacets = 1024;

/// How many point tolerances a facet may lie off its arc: a millimetre. Along a wall of large radius it is this,
/// not the angle, that decides what a room loses.
constexpr double kLargestSagitta = 1000;

/// Keeps a quarter circle from gaining a facet by rounding.
constexpr double kCountSlack = 1e-6;

} // namespace

bool VyrGeSegment::isFlatArc() const
{
    return isArc() && std::abs(bulge) * start.distanceTo(end) / 2 <= KxGeContext::gTol.point;
}

bool VyrGeSegment::sharesCircleWith(const VyrGeSegment& other) const
{
    return isCurved() && other.isCurved() && areEqual(centre(), other.centre()) &&
           std::abs(radius() - other.radius()) <= KxGeContext::gTol.point;
}

int facetCount(const KxGeCurve2d& curve)
{
    if (!VyrGeSegment(curve).isCurved())
        return 1;
    const double bySagitta = std::sqrt(8 * kLargestSagitta * KxGeContext::gTol.point / curve.radius());
    const double count = std::abs(curve.sweep()) / std::min(bySagitta, kWidestFacet);
    return count > 1 ? static_cast<int>(std::ceil(std::min(count, kMostFacets) - kCountSlack)) : 1;
}

KxGePoint2dArray facetPoints(const KxGeCurve2d& curve)
{
    const int count = facetCount(curve);
    KxGePoint2dArray points{curve.start};
    for (int i = 1; i < count; ++i)
        points.push_back(curve.pointAt(static_cast<double>(i) / count));
    points.push_back(curve.end);
    return points;
}
