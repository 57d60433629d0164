/*
 * Pins down how profiles measure, combine, split, order and extrude their rings, with shapes small
 * enough to work out by hand. The helpers build rings and put them into profiles as given, without
 * tidying them, so a test decides on direction and order itself. A ring that runs counterclockwise
 * has a positive area and a reversed one, used for holes, a negative area. Most results go through
 * expectAreas, which therefore checks the size, direction and order of the rings at once.
 */
#include "family/profiles/body_section.hpp"

#include <gmock/gmock.h>

using Containment = VyrGeProfile::Containment;
using testing::DoubleNear;
using testing::Pointwise;

namespace {

VyrGeRing square(double x, double y, double size)
{
    return VyrGeRing::rectangle({{x, y}, {x + size, y + size}});
}

VyrGeRing reversed(VyrGeRing ring)
{
    ring.reverse();
    return ring;
}

VyrGeRing ringOf(std::initializer_list<KxGeCurve2d> curves)
{
    return VyrGeRing(KxArray<VyrGeSegment>(curves.begin(), curves.end()));
}

VyrGeRing halfDisc(double radius)
{
    // The arc comes first and bulges to the side of positive y; tests rely on finding it as
    // segment 0.
    return ringOf({{{radius, 0}, {-radius, 0}, 1}, {{-radius, 0}, {radius, 0}}});
}

template <class... Rings>
VyrGeProfile profileOf(Rings... rings)
{
    VyrGeProfile profile;
    (profile.appendRing(rings), ...);
    return profile;
}

void expectAreas(const std::optional<VyrGeProfile>& profile, const std::vector<double>& expected)
{
    // Ends the helper when there is no profile. An empty list of areas thus stands for a profile
    // without rings, not for a missing one.
    ASSERT_TRUE(profile);
    std::vector<double> areas;
    for (const VyrGeRing& ring : profile->rings())
        areas.push_back(ring.area());
    EXPECT_THAT(areas, Pointwise(DoubleNear(1e-9), expected));
}

/// The area of the faces of one body that lie in a plane of the other's and look at it.
double facingArea(const Tessor::Body& body, const Tessor::Body& other)
{
    double area = 0;
    for (const Tessor::Face& face : body.faces())
        if (std::ranges::any_of(other.faces(), [&](const auto& f) { return f.plane.reversed().isEqualTo(face.plane); }))
            area += face.area();
    return area;
}

} // namespace

TEST(Profile, MeasuresArcsExactly)
{
    const VyrGeProfile half(halfDisc(2));
    EXPECT_NEAR(half.area(), 2 * kPi, 1e-12);
    EXPECT_NEAR(half.length(), 2 * kPi + 4, 1e-12);
    EXPECT_NEAR(half.getExtents().max.y, 2, 1e-12);
    // The centroid of a half disc lies 4r / (3 * pi) from its diameter, which is 8 / (3 * pi) for
    // a radius of 2.
    EXPECT_TRUE(areEqual(half.centroid(), {0, 8 / (3 * kPi)}));
    EXPECT_NEAR(half.closestDistance({0, 1.5}), 0.5, 1e-12);
    EXPECT_FALSE(halfDisc(2).isCircle());
    EXPECT_TRUE(VyrGeRing::circle({1, 1}, 2).isCircle());
}

TEST(Profile, ContainmentKnowsHolesAndEdgesAndTheCentroidAvoidsThem)
{
    const VyrGeProfile washer = profileOf(VyrGeRing::circle({}, 3), reversed(VyrGeRing::circle({}, 1)));
    // The point at (2.5, 2.5) is within the extents but 3.54 from the centre. The last two lie
    // 5e-7 and 2e-6 off the inner circle, one on either side of the tolerance.
    for (const auto& [point, expected] : {std::pair{Point2{2, 0}, Containment::inside},
                                          {{0, 0}, Containment::outside},
                                          {{2.5, 2.5}, Containment::outside},
                                          {{0, 1 + 5e-7}, Containment::onEdge},
                                          {{0, 1 + 2e-6}, Containment::inside}})
        EXPECT_EQ(washer.pointContainment(point), expected) << point.x << ", " << point.y;

    // An L with legs 1 wide. Its centre of area, about (1.61, 1.61), falls into the notch, just as
    // that of the washer falls into the hole. The centroid given instead lies in the middle of the
    // material, 0.5 and 1 from the nearest edge.
    const VyrGeProfile ell = *VyrGeProfile(square(0, 0, 5)).subtract(VyrGeProfile(square(1, 1, 5)));
    EXPECT_NEAR(washer.closestDistance(washer.centroid()), 1, 1e-9);
    EXPECT_NEAR(ell.closestDistance(ell.centroid()), 0.5, 1e-9);
}

TEST(Profile, BooleansGiveTidyOrderedRingsOrNothing)
{
    // The gap of 5e-7 is below the tolerance, so the squares count as touching. Their union is one
    // ring of four edges, with the joints on the long sides gone; at a tolerance of 1e-12 they
    // stay two rings.
    const VyrGeProfile unit(square(0, 0, 1)), beside(square(1 + 5e-7, 0, 1));
    EXPECT_FALSE(unit.intersect(beside));
    EXPECT_FALSE(unit.intersect(VyrGeProfile(square(1, 1, 1))));
    EXPECT_FALSE(unit.subtract(VyrGeProfile(square(5e-7, 0, 1))));
    EXPECT_EQ(unit.unite(beside)->rings().at(0).segments().size(), 4);
    EXPECT_EQ(unit.unite(beside, {1e-12})->rings().size(), 2);

    // The unit square meets the larger one at a corner only, so they remain separate rings. The
    // larger comes first, followed by its hole. Below, the disc touches the left side at (0, 2)
    // and still leaves a hole, and the outline drawn backwards counts as solid.
    expectAreas(unit.unite(profileOf(square(1, 1, 3), reversed(square(2, 2, 1)))), {9, -1, 1});
    expectAreas(VyrGeProfile(reversed(square(0, 0, 4))).subtract(VyrGeProfile(VyrGeRing::circle({1, 2}, 1))),
                {16, -kPi});
}

TEST(Profile, ArcsAndAttributesSurviveOnTheEdgesThatDo)
{
    VyrGeRing room = halfDisc(2);
    const auto curved = room.segments()[0].attribute = std::make_shared<VyrGeAttribute>();
    const auto straight = room.segments()[1].attribute = std::make_shared<VyrGeAttribute>();

    const VyrGeRing quarter = VyrGeProfile(room).intersect(VyrGeProfile(square(0, 0, 2)))->rings().at(0);
    ASSERT_EQ(quarter.segments().size(), 3);
    for (const VyrGeSegment& segment : quarter.segments()) {
        const bool isCut = std::abs(getCurve2dMidPoint(segment).x) < 1e-9;
        // The quarter disc has its arc and its base from the room, and its side at x = 0 from the
        // square, which carries no attribute. The base lies on an edge of both operands and must
        // keep the room's.
        EXPECT_EQ(segment.attribute, segment.isArc() ? curved : isCut ? nullptr : straight);
    }

    // The facets of a round column touch the room's arc at their corners and take nothing from it.
    const VyrGeProfile around = profileOf(square(-2, -2, 4), reversed(VyrGeRing::circle({}, 1)));
    const Tessor::Body column = VyrGeProfile(VyrGeRing::circle({}, 1)).extrude(kZAxis);
    const auto rest = around.subtract(VyrGeBodySection(KxGePlane::kXYPlane).profileOf(column));
    expectAreas(rest, {16, -kPi});
    // Still the two arcs of a circle, not pieces split at the corners of the facets.
    EXPECT_EQ(rest->rings()[1].segments().size(), 2);
}

TEST(Profile, ANearlyFlatArcCutsLikeALine)
{
    // The disc straddles the line y = 0. An edge 9 long with a bulge of 1e-6 bows out by 4.5e-6,
    // and over the 1.9 that lie in the disc this changes the area by less than 1e-5.
    const VyrGeProfile disc(VyrGeRing::circle({4.1, 0.3}, 1));
    const double expected = VyrGeProfile(square(0, 0, 9)).intersect(disc)->area();
    for (const double bulge : {1e-9, 4e-7, -1e-6}) {
        VyrGeRing ring = square(0, 0, 9);
        ring.segments()[0].bulge = bulge;
        EXPECT_NEAR(VyrGeProfile(ring).intersect(disc)->area(), expected, 2e-5) << bulge;
    }
}

TEST(Profile, SplittingKeepsTheRightHandSide)
{
    const VyrGeProfile wall = profileOf(square(0, 0, 3), reversed(square(1, 1, 1)));
    // The line has no ends, so points far off the wall will do. Seen along +x the right-hand side
    // is below 1.5: 4.5 less half of the hole gives 4, in one ring because the cut opens the hole.
    // The next line runs the other way and keeps what is above 0.5.
    expectAreas(wall.splitByLine({100, 1.5}, {101, 1.5}), {4});
    expectAreas(wall.splitByLine({1, 0.5}, {0, 0.5}), {7.5, -1});
    // Along the top edge the whole wall is on the right, and along the bottom edge nothing is.
    EXPECT_EQ(wall.splitByLine({0, 3}, {1, 3}), wall);
    EXPECT_FALSE(wall.splitByLine({0, 0}, {1, 0}));
    EXPECT_FALSE(wall.splitByLine({0, -50}, {1, -50}));

    // An open path is cut too. It stands on two legs, and 0.5 of each remains.
    const VyrGeProfile path(ringOf({{{0, 0}, {0, 2}}, {{0, 2}, {1, 2}}, {{1, 2}, {1, 0}}}));
    const auto stumps = path.splitByLine({0, 0.5}, {1, 0.5});
    EXPECT_EQ(stumps->rings().size(), 2);
    EXPECT_NEAR(stumps->length(), 1, 1e-9);
}

TEST(Profile, RingsAreOrderedTurnedAndDroppedByHowTheyNest)
{
    const VyrGeProfile jumble =
        profileOf(square(2, 2, 1), square(10, 0, 2), square(1, 1, 3), reversed(square(0, 0, 5)));
    VyrGeProfile profile = jumble;
    profile.normalizeRings();
    // Direction follows depth: the ring of 25 is outermost, 9 lies in it and becomes a hole, and 1
    // lies in that hole and is solid again. Regularizing later keeps just the two rings that lie
    // in no other.
    expectAreas(profile, {25, -9, 4, 1});
    profile.placeRingAt(1, 3);
    expectAreas(profile, {25, 4, 1, -9});
    profile.orderRings();
    expectAreas(profile, {25, -9, 4, 1});
    profile.regularize();
    expectAreas(profile, {25, 4});

    // Runs clockwise, repeats the corner (2, 2) and has a spare point at (1, 0). Normalizing has
    // to remove all three differences from the plain square.
    profile = VyrGeProfile(VyrGeRing(KxGePoint2dArray{{0, 0}, {0, 2}, {2, 2}, {2, 2}, {2, 0}, {1, 0}}));
    profile.normalize();
    EXPECT_EQ(profile, VyrGeProfile(square(0, 0, 2)));
}

TEST(Profile, MirroringTurnsArcsAndStretchingFacetsThem)
{
    VyrGeProfile mirrored(halfDisc(1)), stretched(halfDisc(1));
    // Both axes have the same scale, so arcs stay arcs and the area of pi / 2 grows fourfold, with
    // its sign turned by the mirroring. The unequal scales below would make an ellipse, which
    // needs facets and loses a little area.
    mirrored.transformBy(KxGeMatrix2d{{}, {2, 0}, {0, -2}});
    stretched.transformBy(KxGeMatrix2d{{}, {2, 0}, {0, 1}});
    expectAreas(mirrored, {-2 * kPi});
    EXPECT_NEAR(stretched.area(), kPi, kPi * 1e-3);
}

TEST(Profile, ExtrudedArcsAreOneSurfaceAndLoseLessThanAThousandth)
{
    const VyrGeRing shallowBay =
        ringOf({{{0, 0}, {10, 0}}, {{10, 0}, {10, 2}}, {{10, 2}, {0, 2}, 0.02}, {{0, 2}, {0, 0}}});
    const VyrGeRing startsInItsArc =
        ringOf({{{0, 1}, {-1, 0}, std::tan(kPi / 8)}, {{-1, 0}, {1, 0}}, {{1, 0}, {0, 1}, std::tan(kPi / 8)}});
    // An arc counts as one surface however many facets it has: the circle has a side and two caps.
    // The last ring starts in the middle of its arc, and the two quarters must still be recognised
    // as one surface.
    for (const auto& [ring, surfaces] :
         {std::pair{VyrGeRing::circle({}, 0.2), 3}, {halfDisc(3), 4}, {shallowBay, 6}, {startsInItsArc, 4}}) {
        const Tessor::Body body = VyrGeProfile(ring).extrude(kZAxis);
        EXPECT_NEAR(body.volume(), ring.area(), ring.area() * 1e-3);
        EXPECT_EQ(body.surfaceCount(), surfaces);
    }
    const VyrGeRing half = halfDisc(3);
    // The 3 are the flat side and the two caps.
    EXPECT_EQ(VyrGeProfile(half).extrude(kZAxis).faces().size(), facetCount(half.segments()[0]) + 3);
}

TEST(Profile, AFacetedOutlineReachesAllOfItsCurvedWall)
{
    const VyrGeRing roundRoom = VyrGeRing::circle({}, 3);
    const VyrGeRing hollowEnd =
        ringOf({{{-3, 0}, {3, 0}, -0.4}, {{3, 0}, {3, 5}}, {{3, 5}, {-3, 5}}, {{-3, 5}, {-3, 0}}});
    for (const VyrGeRing& outline : {halfDisc(3), roundRoom, hollowEnd}) {
        const VyrGeSegment& arc = outline.segments()[0];
        // Four times the height of an arc over one facet's chord. The outline overshoots its arc
        // by this much, so that it meets the wall everywhere although the facets of the two don't
        // line up; subtracting the wall then trims the excess.
        const double deviation = 4 * arc.radius() * (1 - std::cos(arc.sweep() / facetCount(arc) / 2));
        std::vector<double> deviations;
        double arcLength = 0;
        for (const VyrGeSegment& segment : outline.segments()) {
            deviations.push_back(segment.isArc() ? deviation : 0);
            arcLength += segment.isArc() ? segment.length() : 0;
        }
        // Its facets start elsewhere than those of the outline.
        const VyrGeRing face = VyrGeRing::circle({}, arc.radius());
        // An arc that bulges outwards is enclosed by a wall with a round hole, and one that bulges
        // inwards goes round a solid column.
        VyrGeProfile plan = arc.bulge > 0 ? profileOf(square(-4, -4, 8), reversed(face)) : VyrGeProfile(face);
        plan.transformBy(KxGeMatrix2d::translation(arc.centre().asVector()) * KxGeMatrix2d::rotation(0.3));
        const Tessor::Body wall = plan.extrude(kZAxis);

        const Tessor::Body room = VyrGeProfile(outline.facetArcs(deviations)).extrude(kZAxis) - wall;
        EXPECT_NEAR(room.volume(), outline.area(), outline.area() * 1e-3);
        // The bodies are 1 high, so the area that faces the wall equals the length of the arcs.
        // Gaps between room and wall would make it smaller.
        EXPECT_NEAR(facingArea(room, wall), arcLength, arcLength * 1e-3);
    }
}

TEST(Profile, ASectionShowsWhatLiesJustAboveItsPlane)
{
    const Tessor::Body wall = Tessor::Body::box({{0, 0, 0}, {5, 1, 3}}) - Tessor::Body::box({{1, -1, 1}, {2, 2, 2}});
    // At 1 the opening has just begun and splits the wall into 3 and 1; at 2 it has just ended. At
    // 3 nothing lies above the plane, yet the top of the wall still shows, and at 4 there are no
    // rings.
    for (const auto& [z, areas] :
         {std::pair{0.0, std::vector{5.0}}, {1, {3, 1}}, {1.5, {3, 1}}, {2, {5}}, {3, {5}}, {4, {}}})
        expectAreas(VyrGeBodySection({{0, 0, z}, kZAxis}).profileOf(wall), areas);
}

TEST(Profile, BadRingsAreRefused)
{
    const VyrGeProfile unit(square(0, 0, 1));
    const VyrGeProfile open(ringOf({{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}}));
    const VyrGeProfile bowTie(VyrGeRing(KxGePoint2dArray{{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
    EXPECT_THROW(open.extrude(kZAxis), Tessor::Failure);
    EXPECT_THROW(bowTie.extrude(kZAxis), Tessor::Failure);
    // An open ring makes extrusion throw, but a boolean with it just gives no result.
    EXPECT_FALSE(open.intersect(unit));

    // Values that aren't finite are tried as a corner and as a bulge. Unlike the open ring, they
    // make the boolean throw as well.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), kInfinity})
        for (const VyrGeRing& ring : {square(bad, 0, 1), ringOf({{{0, 0}, {1, 0}, bad}, {{1, 0}, {0, 0}}})}) {
            EXPECT_THROW(VyrGeProfile(ring).extrude(kZAxis), Tessor::Failure);
            EXPECT_THROW(static_cast<void>(unit.intersect(VyrGeProfile(ring))), Tessor::Failure);
        }
}
