#include "family/elements/wall_joints.hpp"

#include "family/elements/plan_geometry.hpp"

namespace {

using Walls = KxArray<VyrWallShape>;
using Crossing = VyrWallShape::Crossing;

/// No joint reaches further along a wall than this many of the thicker wall's half thicknesses.
constexpr double kMaxReach = 20;
/// Ends closer than this share of the thinner wall's half thickness were meant to meet.
constexpr double kNearMiss = 0.5;
/// Directions that differ by less are the same: the sine of the angle.
constexpr double kParallel = 1e-4;
/// Walls that bend by less go more or less straight on: the cosine of the angle.
constexpr double kNearlyStraight = 0.75;
/// A heap of more walls than this is no joint, and is left as it is drawn.
constexpr std::size_t kMaxPartners = 200;

constexpr double kLeft = 1, kRight = -1;

/// The points to the left of a directed line.
struct HalfPlane {
    Point2 point;
    Vector2 direction;

    [[nodiscard]] Tessor::Plane plane() const { return {atHeight(point, 0), {direction.y, -direction.x, 0}}; }
    [[nodiscard]] HalfPlane opposite() const { return {point, -direction}; }
};

/// What a wall's start loses at some heights.
struct Cut {
    KxArray<KxArray<HalfPlane>> regions;
    Walls hosts; ///< whose own volume is taken out
    double firstStation = 0, lastStation = 0;
    bool isMitre = false;

    void reach(double station)
    {
        firstStation = std::min(firstStation, station);
        lastStation = std::max(lastStation, station);
    }
};

struct Band {
    double bottom, top;
    std::optional<Cut> cut; ///< nothing where the wall ends free
};

enum class Contact { sharedEnd, overlappingEnds, host };

struct Partner {
    VyrWallShape wall; ///< where ends meet, it starts at that end
    Contact contact;
};

/// Works out the cut at the start of one wall.
class Fitter {
public:
    explicit Fitter(const VyrWallShape& wall) : mWall(wall), mNode(wall.line.start), mAhead(wall.directionAt(0)) {}

    [[nodiscard]] KxArray<Partner> partnersAmong(const Walls& neighbours) const
    {
        KxArray<Partner> partners;
        for (const VyrWallShape& other : neighbours) {
            const VyrWallShape leg = startingHere(other);
            if (const auto contact = contactWith(leg))
                partners.push_back({leg, *contact});
        }
        return partners;
    }

    /// `present` are all neighbours at this height, whether they are partners or not.
    [[nodiscard]] std::optional<Cut> cutFor(const KxArray<Partner>& partners, const Walls& present) const
    {
        const auto those = [&](Contact contact) {
            Walls walls;
            for (const Partner& partner : partners)
                if (partner.contact == contact)
                    walls.push_back(partner.wall);
            return walls;
        };

        if (const Walls hosts = those(Contact::host); !hosts.empty())
            return trimmedAt(hosts);
        if (const Walls legs = those(Contact::sharedEnd); !legs.empty())
            return legs.size() == 1 ? mitredAtNode(legs.front()) : sharedWith(legs);

        const Walls legs = those(Contact::overlappingEnds);
        if (legs.size() == 1 && !isJoinedElsewhere(legs.front(), present))
            return mitred(legs.front());
        return legs.empty() ? std::nullopt : std::optional(trimmedAt(legs));
    }

    [[nodiscard]] Cut square() const { return {.regions = {{HalfPlane{mNode, mAhead.perpVector()}}}}; }

private:
    [[nodiscard]] bool runsAlong(Vector2 direction) const { return std::abs(mAhead.cross(direction)) < kParallel; }

    [[nodiscard]] VyrWallShape startingHere(const VyrWallShape& other) const
    {
        return other.line.start.distanceTo(mNode) <= other.line.end.distanceTo(mNode) ? other : other.reversed();
    }

    [[nodiscard]] std::optional<Contact> contactWith(const VyrWallShape& leg) const
    {
        const Vector2 direction = leg.line.tangentAt(leg.line.closestParameter(mNode));
        if (areEqual(leg.line.start, mNode))
            return runsAlong(direction) && mAhead.dot(direction) > 0 ? std::nullopt : std::optional(Contact::sharedEnd);
        if (runsAlong(direction))
            return std::nullopt;
        if (leg.line.start.distanceTo(mNode) < kNearMiss * std::min(mWall.halfThickness, leg.halfThickness))
            return Contact::overlappingEnds;
        if (!leg.covers(mNode))
            return std::nullopt;
        return mWall.covers(leg.line.start) ? Contact::overlappingEnds : Contact::host;
    }

    [[nodiscard]] static bool isJoinedElsewhere(const VyrWallShape& leg, const Walls& present)
    {
        return std::ranges::count_if(present, [&](const VyrWallShape& other) {
                   return areEqual(other.line.start, leg.line.start) || areEqual(other.line.end, leg.line.start);
               }) > 1;
    }

    /// Counter-clockwise from the wall, in (0, 2 pi).
    [[nodiscard]] double angleTo(const VyrWallShape& leg) const
    {
        const Vector2 direction = leg.directionAt(0);
        return Vector2{mAhead.dot(direction), mAhead.cross(direction)}.angle();
    }

    [[nodiscard]] double maxReachWith(const VyrWallShape& other) const
    {
        return kMaxReach * std::max(mWall.halfThickness, other.halfThickness);
    }

    /// Where the wall's face on one side meets the face that the other leg turns to it. Both legs come to the same
    /// answer, which is what keeps a joint closed.
    [[nodiscard]] std::optional<Crossing> cornerWith(const VyrWallShape& leg, double side) const
    {
        const bool goesStraightOn = mAhead.dot(leg.directionAt(0)) < -kNearlyStraight;
        if (goesStraightOn && runsAlong(leg.directionAt(0)))
            return std::nullopt;
        const auto corner = mWall.crossing(side * mWall.halfThickness, leg, -side * leg.halfThickness);
        if (!corner)
            return std::nullopt;

        double limit = maxReachWith(leg);
        if (goesStraightOn)
            limit = std::min({limit, mWall.line.length() / 2, leg.line.length() / 2});
        const double reach = std::max(std::abs(corner->station) * mWall.facetLength(),
                                      std::abs(corner->otherStation) * leg.facetLength());
        return reach <= limit ? corner : std::nullopt;
    }

    /// From the node out to one side, for legs whose faces have no corner: halfway between them, or square to the
    /// wall when they lie almost on top of one another.
    [[nodiscard]] Vector2 dividerTowards(const VyrWallShape& leg, double side, Cut& cut) const
    {
        const Vector2 aside = mAhead.perpVector() * side;
        if (mAhead.dot(leg.directionAt(0)) > 0)
            return aside;

        const Vector2 halfway = (mAhead - leg.directionAt(0)).normalized().perpVector() * side;
        if (const auto end = mWall.crossing(side * mWall.halfThickness, {.line = {mNode, mNode + halfway}}, 0))
            cut.reach(end->station);
        return halfway;
    }

    /// Everything behind the line from the right face to the left one.
    [[nodiscard]] static HalfPlane behind(const Crossing& left, const Crossing& right, Cut& cut)
    {
        cut.reach(left.station);
        cut.reach(right.station);
        return {right.point, (left.point - right.point).normalized()};
    }

    [[nodiscard]] std::optional<Cut> mitred(const VyrWallShape& leg) const
    {
        const auto left = cornerWith(leg, kLeft), right = cornerWith(leg, kRight);
        if (!left || !right)
            return std::nullopt;
        Cut cut{.isMitre = true};
        cut.regions = {{behind(*left, *right, cut)}};
        return cut;
    }

    [[nodiscard]] Cut mitredAtNode(const VyrWallShape& leg) const
    {
        if (auto cut = mitred(leg))
            return *cut;
        Cut cut{.isMitre = true};
        const Vector2 toLeft = dividerTowards(leg, kLeft, cut), toRight = dividerTowards(leg, kRight, cut);
        cut.regions = {{HalfPlane{mNode, (toLeft - toRight).normalized()}}};
        return cut;
    }

    [[nodiscard]] Cut sharedWith(const Walls& legs) const
    {
        Cut cut;
        const auto edgeTowards = [&](const VyrWallShape& leg, double side) {
            const auto corner = cornerWith(leg, side);
            if (!corner)
                return dividerTowards(leg, side, cut);
            cut.reach(corner->station);
            return (corner->point - mNode).normalized();
        };

        const auto [onLeft, onRight] =
            std::ranges::minmax_element(legs, {}, [&](const VyrWallShape& leg) { return angleTo(leg); });
        const HalfPlane leftHalf{mNode, mAhead};
        cut.regions = {{HalfPlane{mNode, edgeTowards(*onLeft, kLeft)}, leftHalf},
                       {HalfPlane{mNode, -edgeTowards(*onRight, kRight)}, leftHalf.opposite()}};
        return cut;
    }

    /// Where one of the wall's faces meets a line along the host, if it does so within the host's length.
    [[nodiscard]] std::optional<Crossing> landingOn(const VyrWallShape& host, double hostOffset, double side) const
    {
        const auto landing = mWall.crossing(side * mWall.halfThickness, host, hostOffset);
        const double slack = KxGeContext::gTol.point / host.facetLength();
        const bool lands = landing && landing->otherStation >= -slack &&
                           landing->otherStation <= host.facets() + slack &&
                           std::abs(landing->station) * mWall.facetLength() <= maxReachWith(host);
        return lands ? landing : std::nullopt;
    }

    [[nodiscard]] Cut trimmedAt(const Walls& hosts) const
    {
        Cut cut;
        for (const VyrWallShape& host : hosts) {
            // No one line follows the facets of a curved host: the wall runs on to its middle and gives way to it.
            const double nearFace = std::copysign(host.halfThickness, host.directionAt(0).cross(mAhead));
            const double offset = host.line.isArc() ? 0 : nearFace;
            const auto left = landingOn(host, offset, kLeft), right = landingOn(host, offset, kRight);
            if (left && right)
                cut.regions.push_back({behind(*left, *right, cut)});
            if (!left || !right || host.line.isArc())
                cut.hosts.push_back(host);
        }
        if (cut.regions.empty())
            cut.regions = square().regions;
        return cut;
    }

    const VyrWallShape& mWall;
    Point2 mNode;
    Vector2 mAhead;
};

/// The wall's height, divided wherever a partner begins or ends.
KxArray<Band> bandsOf(const VyrWallShape& wall, const KxArray<Partner>& partners)
{
    KxArray<double> levels;
    for (const Partner& partner : partners)
        levels.appendAll({partner.wall.bottom, partner.wall.top});
    std::ranges::sort(levels);

    const double tolerance = KxGeContext::gTol.point;
    KxArray<Band> bands{{wall.bottom, wall.top}};
    for (const double level : levels)
        if (level > bands.back().bottom + tolerance && level < wall.top - tolerance) {
            bands.back().top = level;
            bands.push_back({level, wall.top});
        }
    return bands;
}

void continueMitres(KxArray<Band>& bands)
{
    const auto isMitre = [](const Band& band) { return band.cut && band.cut->isMitre; };
    for (std::size_t upper = 1; upper < bands.size();) {
        Band& lower = bands[upper - 1];
        if (!lower.cut && (isMitre(bands[upper]) || !bands[upper].cut)) {
            lower.cut = bands[upper].cut;
        } else if (!isMitre(lower) || bands[upper].cut) {
            ++upper;
            continue;
        }
        lower.top = bands[upper].top;
        bands.removeAt(upper);
    }
}

KxArray<Band> fittedBands(const VyrWallShape& wall, const Walls& neighbours)
{
    const Fitter fitter(wall);
    const KxArray<Partner> partners = fitter.partnersAmong(neighbours);
    if (partners.empty() || partners.size() > kMaxPartners)
        return {};

    KxArray<Band> bands = bandsOf(wall, partners);
    for (Band& band : bands) {
        const double level = (band.bottom + band.top) / 2;
        const auto isAbsent = [&](const VyrWallShape& other) { return other.bottom > level || other.top < level; };
        KxArray<Partner> met = partners;
        met.removeIf([&](const Partner& partner) { return isAbsent(partner.wall); });
        Walls present = neighbours;
        present.removeIf(isAbsent);
        band.cut = fitter.cutFor(met, present);
    }
    continueMitres(bands);
    for (Band& band : bands)
        if (!band.cut)
            band.cut = fitter.square();
    return bands;
}

double extensionFor(const VyrWallShape& wall, const KxArray<Band>& bands)
{
    double stations = 0;
    for (const Band& band : bands)
        stations = std::max(stations, -band.cut->firstStation);
    if (stations * wall.facetLength() <= KxGeContext::gTol.point)
        return 0;
    if (!wall.line.isArc())
        return stations + wall.halfThickness / wall.facetLength();

    // The two ends of an arc share what it leaves of the circle.
    const double spareFacets = wall.facets() * (2 * kPi / std::abs(wall.line.sweep()) - 1);
    return std::min(std::ceil(stations), std::max(std::ceil(spareFacets / 2) - 1, 0.0));
}

Tessor::Body cutterFor(const VyrWallShape& wall, const Band& band, KxArray<HalfPlane> region, double extension)
{
    // A curved wall may come round to the far side of a cut, which must not touch it there.
    if (wall.line.isArc()) {
        const auto across = [&](double station) {
            return HalfPlane{wall.pointAt(station), wall.directionAt(station).perpVector()};
        };
        region.appendAll({across(std::ceil(band.cut->lastStation) + 1), across(-extension - 1).opposite()});
    }

    std::vector<Tessor::Plane> planes;
    for (const HalfPlane& half : region)
        planes.push_back(half.plane());
    Box3 bounds = wall.extents().grown(2 * (extension * wall.facetLength() + wall.halfThickness));
    bounds.min.z = band.bottom;
    bounds.max.z = band.top;
    return Tessor::Body::convex(bounds, planes);
}

} // namespace

VyrWallJoint::VyrWallJoint(const VyrWallShape& wall, const KxArray<VyrWallShape>& neighbours)
{
    const KxArray<Band> bands = fittedBands(wall, neighbours);
    extension = extensionFor(wall, bands);
    for (const Band& band : bands) {
        for (const KxArray<HalfPlane>& region : band.cut->regions)
            cutters.push_back(cutterFor(wall, band, region, extension));
        for (const VyrWallShape& host : band.cut->hosts)
            cutters.push_back(VyrWallShape{host.line, host.halfThickness, band.bottom, band.top}.envelope());
    }
}
