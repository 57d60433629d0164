#include "family/profiles/profile.hpp"

#include <tuple>

namespace {

/// Which ring of a profile lies in which.
class Nesting {
public:
    explicit Nesting(const KxArray<VyrGeRing>& rings) : mRings(rings)
    {
        for (const VyrGeRing& ring : rings) {
            mAreas.push_back(ring.area());
            mExtents.push_back(ring.getExtents());
        }
    }

    double area(std::size_t ring) const { return mAreas[ring]; }

    /// The rings around this one.
    std::vector<std::size_t> around(std::size_t inner) const
    {
        std::vector<std::size_t> found;
        for (std::size_t outer = 0; outer < mRings.size(); ++outer)
            if (std::abs(mAreas[outer]) > std::abs(mAreas[inner]) && mExtents[outer].overlaps(mExtents[inner]) &&
                encloses(outer, inner))
                found.push_back(outer);
        return found;
    }

    /// The smallest positive ring around a hole; the ring itself when it is no hole or lies in none.
    std::size_t ownerOf(std::size_t ring) const
    {
        std::size_t owner = ring;
        if (mAreas[ring] < 0)
            for (const std::size_t outer : around(ring))
                if (mAreas[outer] > 0 && (owner == ring || mAreas[outer] < mAreas[owner]))
                    owner = outer;
        return owner;
    }

private:
    /// Of two rings that overlap, one is a hole in the other only if it runs the other way.
    bool encloses(std::size_t outer, std::size_t inner) const
    {
        if (!mRings[outer].isClosed())
            return false;
        const bool isOpposite = mAreas[outer] * mAreas[inner] < 0;
        for (const VyrGeSegment& segment : mRings[inner].segments()) {
            const KxGePoint2d point = getCurve2dMidPoint(segment);
            if (mRings[outer].distanceTo(point) > KxGeContext::gTol.point &&
                (mRings[outer].windingAround(point) != 0) == isOpposite)
                return isOpposite;
        }
        return !isOpposite;
    }

    const KxArray<VyrGeRing>& mRings;
    std::vector<double> mAreas;
    std::vector<Box2> mExtents;
};

/// Grows with the area, in steps so wide that rounding does not tell equal rings apart.
double sizeClassOf(double area)
{
    return area > 0 ? std::round(std::sqrt(area) / KxGeContext::gTol.point) : 0;
}

} // namespace

void VyrGeProfile::orderRings()
{
    const Nesting nesting(mRings);
    std::vector<std::tuple<double, std::size_t, bool, std::size_t>> order;
    for (std::size_t ring = 0; ring < mRings.size(); ++ring) {
        const std::size_t owner = nesting.ownerOf(ring);
        order.emplace_back(-sizeClassOf(nesting.area(owner)), owner, ring != owner, ring);
    }
    std::ranges::sort(order);

    KxArray<VyrGeRing> ordered;
    for (const auto& [size, owner, isHole, ring] : order)
        ordered.push_back(std::move(mRings[ring]));
    mRings = std::move(ordered);
}

void VyrGeProfile::normalizeRings()
{
    const Nesting nesting(mRings);
    for (std::size_t ring = 0; ring < mRings.size(); ++ring)
        if (const bool isHole = nesting.around(ring).size() % 2 == 1; isHole != (nesting.area(ring) < 0))
            mRings[ring].reverse();
    orderRings();
}

void VyrGeProfile::regularize()
{
    const Nesting nesting(mRings);
    KxArray<VyrGeRing> outermost;
    for (std::size_t ring = 0; ring < mRings.size(); ++ring)
        if (nesting.around(ring).empty())
            outermost.push_back(mRings[ring]);
    mRings = std::move(outermost);
}
