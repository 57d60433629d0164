/*
 * Turns places given by station and offset into plan points, and builds crossings and solids from
 * them. Nearly everything rests on `pointAt` and `directionAt`: `crossing` moves one `FacetWalk`
 * along each wall and solves for the facets they stand on, `strip` joins points at even steps into
 * a prism, and `cutterFor` sets a box upright at one station. Points and directions are worked out
 * on the true curve. The facets come from joining whole stations, which is why a curved wall's
 * walks and strips must keep to them.
 */
#include "family/elements/wall_shape.hpp"

#include "family/elements/inserts.hpp"
#include "family/elements/plan_geometry.hpp"

namespace {

/// How far along a facet, as a share of it, a crossing may lie beyond its ends.
constexpr double kFacetSlack = 1e-9;
/// A crossing further round a curved wall than this is somewhere else altogether.
constexpr double kMaxTurnToCrossing = kPi / 3;
// Bounds the search should the two walks keep stepping without ever resting on a pair of facets
// that cross.
constexpr int kMaxSteps = 100;

Vector2 turned(Vector2 direction, double angle)
{
    return Matrix2::rotation(angle) * direction;
}

/// Walks along the facets at one offset of a wall.
class FacetWalk {
public:
    // On a curved wall the walk begins at a whole station, so 2.7 starts it on the facet from 2 to
    // 3. A straight wall has only facet 0, whatever the station.
    FacetWalk(const VyrWallShape& wall, double offset, double station)
        : mWall(wall), mOffset(offset), mFirst(wall.line.isArc() ? std::floor(station) : 0), mFacet(mFirst)
    {
    }

    [[nodiscard]] Point2 start() const { return mWall.pointAt(mFacet, mOffset); }
    [[nodiscard]] Vector2 along() const { return mWall.pointAt(mFacet + 1, mOffset) - start(); }
    [[nodiscard]] double stationOf(double share) const { return mFacet + share; }

    /// Steps towards a place given as a share of the present facet; false when it lies on that already.
    bool approach(double share)
    {
        // A straight wall goes on endlessly in the same line, so any share will do and it never
        // steps. A share of -0.2 is simply a place a fifth of its length before the start.
        if (!mWall.line.isArc() || (share >= -kFacetSlack && share <= 1 + kFacetSlack))
            return false;
        // One facet at a time, since the next has another direction and the share must be worked
        // out anew.
        mFacet += share < 0 ? -1 : 1;
        return true;
    }

    [[nodiscard]] bool hasStrayed() const
    {
        // With facets of 0.1 rad, ten steps turn by 1.0 and are allowed, while eleven exceed the
        // limit of about 1.047. A straight wall never leaves its first facet, so it cannot stray.
        return std::abs((mFacet - mFirst) * mWall.line.sweep() / mWall.facets()) > kMaxTurnToCrossing;
    }

private:
    const VyrWallShape& mWall;
    double mOffset;
    double mFirst;
    double mFacet;
};

} // namespace

int VyrWallShape::facets() const
{
    return facetCount(line);
}

Point2 VyrWallShape::pointAt(double station, double offset) const
{
    const double share = station / facets();
    const Vector2 aside = directionAt(station).perpVector() * offset;
    if (!line.isArc())
        return line.start + (line.end - line.start) * share + aside;

    // The chord from the start to this place runs parallel to the tangent halfway there, hence
    // `station / 2`. For a radius of 10, a sweep of 90 degrees and a share of 0.5 it is 20 *
    // sin(22.5°), about 7.65 long. A negative station makes the sine negative and so continues the
    // arc backwards.
    const double chord = 2 * line.radius() * std::sin(std::abs(line.sweep()) * share / 2);
    return line.start + directionAt(station / 2) * chord + aside;
}

Vector2 VyrWallShape::directionAt(double station) const
{
    const Vector2 chord = (line.end - line.start).normalized();
    // Halfway along, an arc runs parallel to its chord. A sweep of 90 degrees therefore gives -45
    // degrees from the chord at the start and +45 at the end, and stations outside the wall turn
    // further.
    return line.isArc() ? turned(chord, line.sweep() * (station / facets() - 0.5)) : chord;
}

Box3 VyrWallShape::extents() const
{
    const Box2 plan = line.extents();
    // The margin is the same on both axes, whichever way the wall runs. The box can thus be larger
    // than the wall: one along x gains half its thickness beyond each end too.
    const Vector2 margin{halfThickness, halfThickness};
    return {atHeight(plan.min - margin, bottom), atHeight(plan.max + margin, top)};
}

bool VyrWallShape::covers(Point2 point) const
{
    const double share = line.closestParameter(point);
    const Vector2 away = point - line.pointAt(share);
    const Vector2 along = line.tangentAt(share);
    const double tolerance = KxGeContext::gTol.point;
    // A point beyond an end, to which that end is closest, keeps a part along the wall and is
    // refused. The part across is the distance from the centre line.
    return std::abs(along.dot(away)) <= tolerance && std::abs(along.cross(away)) <= halfThickness + tolerance;
}

std::optional<VyrWallShape::Crossing> VyrWallShape::crossing(double offset, const VyrWallShape& other,
                                                             double otherOffset) const
{
    FacetWalk own(*this, offset, 0);
    FacetWalk others(other, otherOffset, other.line.closestParameter(line.start) * other.facets());
    for (int step = 0; step < kMaxSteps && !own.hasStrayed() && !others.hasStrayed(); ++step) {
        const Vector2 a = own.along(), b = others.along(), between = others.start() - own.start();
        // Normalized, the product is the sine of the angle, so the length of the facets does not
        // matter. Parallel facets end the search, even if later ones might cross.
        if (std::abs(a.normalized().cross(b.normalized())) <= KxGeContext::gTol.vector)
            break;

        // Solves `own.start() + a * share == others.start() + b * otherShare` by crossing both
        // sides with b, then with a. For a = (4, 0), b = (0, 2) and between = (1, -1), a x b is 8
        // and the shares are 2 / 8 = 0.25 and 4 / 8 = 0.5.
        const double share = between.cross(b) / a.cross(b), otherShare = between.cross(a) / a.cross(b);
        // Both walks take their step before either result is tested. The shares hold only for the
        // facets they were worked out on, so a crossing is returned only when neither has moved.
        const bool ownMoved = own.approach(share), otherMoved = others.approach(otherShare);
        if (!ownMoved && !otherMoved)
            return Crossing{own.start() + a * share, own.stationOf(share), others.stationOf(otherShare)};
    }
    return std::nullopt;
}

Tessor::Body VyrWallShape::strip(double left, double right, double from, double to) const
{
    // Rounding removes what arithmetic has left on whole stations. A curved strip must span at
    // least one station, because the span is divided by the steps.
    const int steps = line.isArc() ? static_cast<int>(std::lround(to - from)) : 1;
    std::vector<Point3> rightFace, leftFace;
    for (int step = 0; step <= steps; ++step) {
        const double station = from + (to - from) / steps * step;
        rightFace.push_back(atHeight(pointAt(station, right), bottom));
        leftFace.push_back(atHeight(pointAt(station, left), bottom));
    }

    // Out along the right face and back along the left, so the outline does not cross itself. A
    // wall along x from 0 to 4 with offsets of 0.1 gives (0, -0.1), (4, -0.1), (4, 0.1), (0, 0.1).
    Tessor::Loop base = rightFace;
    base.insert(base.end(), leftFace.rbegin(), leftFace.rend());
    const Vector3 up = kZAxis * (top - bottom);
    return line.isArc() ? Tessor::Body::prism({base}, up, {rightFace, leftFace}) : Tessor::Body::prism({base}, up);
}

Tessor::Body VyrWallShape::cutterFor(const VyrWallVoid& hole, double clearance) const
{
    // A curved wall bends away from the hole's middle, but never further than to its own centre.
    const double reach = halfThickness + clearance;
    const double left = line.bulge > 0 ? line.radius() : reach;
    const double right = line.bulge < 0 ? line.radius() : reach;

    // The middle is a length along the wall and becomes a station that need not be whole: 1.25
    // with facets of 0.5 is station 2.5.
    const double station = hole.middle / facetLength();
    return Tessor::Body::box({{-hole.width / 2, -right, 0}, {hole.width / 2, left, hole.height}})
        .transformed(VyrPlan::systemAt(atHeight(pointAt(station), bottom + hole.sill), directionAt(station)));
}
