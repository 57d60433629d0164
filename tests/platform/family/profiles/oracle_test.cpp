/*
 * Runs random chains of boolean operations on profiles and holds the results against formulas that
 * describe the same points. A Studio draws the figures for one seed and places them in the
 * drawing; extended adds an operation to the profile and to its formula together. At the end of a
 * chain the containment of random points, the origin of the edges and the extruded body are
 * checked. The point tolerance is shared state that a Studio sets and resets, so one Studio must
 * be gone before the next is made.
 */
#include "family/profiles/body_section.hpp"
#include "tests/platform/modeller/placements.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Says of an edge which ring it once belonged to.
struct Source : VyrGeAttribute {
    VyrGeRing ring;
};

/// A profile, and the same set of points as a formula in the coordinates in which it was drawn.
struct Figure {
    VyrGeProfile profile;
    std::function<bool(Point2)> contains;
};

// A boolean gives no profile when nothing is left. An empty one with no area keeps the sums below
// simple.
VyrGeProfile orEmpty(std::optional<VyrGeProfile> profile)
{
    return std::move(profile).value_or(VyrGeProfile());
}

/// Makes rectangles, diamonds, discs and half discs on a grid so coarse that they often share edges and arcs, or touch.
class Studio {
public:
    static constexpr int kSize = 5;

    Studio(int seed, Placement::Kind kind) : mDice(seed), mPlacement(kind, mDice, true)
    {
        KxGeContext::gTol.point = Tessor::gEpsAbs;
    }
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;
    ~Studio() { KxGeContext::gTol = {}; }

    double unit() const { return mPlacement.unit(); }
    Point2 placed(Point2 point) const { return (mPlacement.matrix() * atHeight(point, 0)).xy(); }
    Dice& dice() { return mDice; }

    Figure figure()
    {
        const Point2 c{1.0 * mDice.below(kSize), 1.0 * mDice.below(kSize)};
        const double r = 1 + mDice.below(3), h = 1 + mDice.below(3);
        // One of eight directions, 45 degrees apart, with length r. The half disc is the part to
        // the left of it, which is what the positive cross product in its formula says.
        const Vector2 u = Matrix2::rotation(mDice.below(8) * kPi / 4) * Vector2{r, 0};
        switch (mDice.below(5)) {
        case 0: return finished(VyrGeRing::circle(c, r), [=](Point2 p) { return p.distanceTo(c) < r; });
        case 1:
            return finished(VyrGeRing(KxArray<VyrGeSegment>{KxGeCurve2d{c + u, c - u, 1}, KxGeCurve2d{c - u, c + u}}),
                            [=](Point2 p) { return p.distanceTo(c) < r && u.cross(p - c) > 0; });
        case 2:
            return finished(VyrGeRing(KxGePoint2dArray{{c.x - r, c.y}, {c.x, c.y - h}, {c.x + r, c.y}, {c.x, c.y + h}}),
                            [=](Point2 p) { return std::abs(p.x - c.x) / r + std::abs(p.y - c.y) / h < 1; });
        // Takes two of the five outcomes, so rectangles come up twice as often as the other
        // shapes.
        default:
            return finished(VyrGeRing::rectangle({c, c + Vector2{r, h}}),
                            [=](Point2 p) { return c.x < p.x && p.x < c.x + r && c.y < p.y && p.y < c.y + h; });
        }
    }

private:
    Figure finished(VyrGeRing ring, std::function<bool(Point2)> contains) const
    {
        Figure figure{VyrGeProfile(std::move(ring)), std::move(contains)};
        // Must come before the ring is copied: the source is compared with results that are
        // already placed.
        figure.profile.transformBy(mPlacement.matrix());
        const auto source = std::make_shared<Source>();
        // Copied before the edges get their attribute. A copy made afterwards would hold a pointer
        // to its own source and keep it alive for good.
        source->ring = figure.profile.rings()[0];
        for (VyrGeSegment& segment : figure.profile.rings()[0].segments())
            segment.attribute = source;
        return figure;
    }

    // Has to be declared before the placement, which uses it while being initialised.
    Dice mDice;
    Placement mPlacement;
};

/// One more boolean, checked against the two others: all three must divide up the operands' areas exactly.
Figure extended(const Figure& a, Studio& studio)
{
    const Figure b = studio.figure();
    const VyrGeProfile either = orEmpty(a.profile.unite(b.profile)), both = orEmpty(a.profile.intersect(b.profile));
    const VyrGeProfile only = orEmpty(a.profile.subtract(b.profile));
    const double slack = 1e-7 * studio.unit() * studio.unit();
    // With areas 4 and 6 that share 1, the union is 9 and the difference 3: 9 + 1 = 4 + 6, and 3 +
    // 1 = 4.
    EXPECT_NEAR(either.area() + both.area(), a.profile.area() + b.profile.area(), slack);
    EXPECT_NEAR(only.area() + both.area(), a.profile.area(), slack);

    // Union gets four chances in eight, difference three and intersection one. The new formulas
    // hold copies of the old ones, because the caller overwrites the figure it passed in.
    const int pick = studio.dice().below(8);
    if (pick < 4)
        return {either, [f = a.contains, g = b.contains](Point2 p) { return f(p) || g(p); }};
    if (pick < 7)
        return {only, [f = a.contains, g = b.contains](Point2 p) { return f(p) && !g(p); }};
    return {both, [f = a.contains, g = b.contains](Point2 p) { return f(p) && g(p); }};
}

void expectSamePoints(const Figure& figure, Studio& studio)
{
    for (int i = 0; i < 50; ++i) {
        // Centres lie from 0 to 4 and figures reach up to 3 from them, so this square covers
        // whatever can be drawn.
        const Point2 point{studio.dice().between(-3, Studio::kSize + 2), studio.dice().between(-3, Studio::kSize + 2)};
        const auto found = figure.profile.pointContainment(studio.placed(point));
        // Rules out the opposite answer instead of asking for the right one, so a point reported
        // on an edge passes either way.
        EXPECT_NE(found,
                  figure.contains(point) ? VyrGeProfile::Containment::outside : VyrGeProfile::Containment::inside);
    }
}

void expectEdgesOnTheirSources(const VyrGeProfile& profile)
{
    // The far end of an edge is left out, as the next edge starts there.
    for (const VyrGeRing& ring : profile.rings())
        for (const VyrGeSegment& segment : ring.segments())
            for (const double parameter : {0.0, 0.3, 0.5})
                EXPECT_LE(segment.attributeAs<Source>()->ring.distanceTo(segment.pointAt(parameter)),
                          KxGeContext::gTol.point);
}

/// Facets lie within a millimetre of their arcs.
void expectFaithfulExtrusion(const VyrGeProfile& profile, double unit)
{
    const Tessor::Body body = profile.extrude({0, 0, unit});
    ASSERT_TRUE(body.isValid());
    // The slack is the area of a strip a thousandth of a unit wide along the whole outline. The
    // section below is compared with the faceted body itself, so it can be held to far less.
    EXPECT_NEAR(body.volume() / unit, profile.area(), 1e-3 * unit * profile.length());
    EXPECT_NEAR(VyrGeBodySection(KxGePlane::kXYPlane).profileOf(body).area(), body.volume() / unit, 1e-6 * unit * unit);
}

} // namespace

TEST(ProfileOracle, BooleanChainsAgreeWithTheirFormulasWhereverTheyLie)
{
    // Stops after the first seed that fails, and the trace names it so that the chain can be
    // repeated.
    for (int seed = 0; seed < randomCases(60) && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Studio studio(seed, Placement::kKinds.at(static_cast<std::size_t>(seed % 3)));
        Figure figure = studio.figure();
        for (int steps = 1 + studio.dice().below(6); steps > 0; --steps)
            figure = extended(figure, studio);

        expectSamePoints(figure, studio);
        expectEdgesOnTheirSources(figure.profile);
        // A chain may end with nothing left, and then there is no centroid to test and no body to
        // extrude.
        if (!figure.profile.isEmpty()) {
            EXPECT_EQ(figure.profile.pointContainment(figure.profile.centroid()), VyrGeProfile::Containment::inside);
            EXPECT_NO_THROW(expectFaithfulExtrusion(figure.profile, studio.unit()));
        }
    }
}
