/*
 * Checks solid bodies against volumes, face counts and surface counts worked out by hand. The
 * PlacedBody tests state their shapes in drawn units, send them through a placement and divide the
 * measured volume by the cube of its unit, so the same numbers hold wherever the body stands. The
 * plain Body tests cover affine maps, shared face lists, the global tolerances, input that must be
 * refused and random loops. Refusal means throwing Failure; an empty body is a valid result with
 * no volume and no faces.
 */
#include "modeller/body.hpp"
#include "tests/platform/modeller/placements.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace Tessor;

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// An L of area 4 * 1 + 1 * 2 = 6, counterclockwise, with its inward corner at {1, 1}. A prism on
// it has six sides and two ends.
const Loop kEll{{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};

Loop square(double x, double y, double size)
{
    return {{x, y, 0}, {x + size, y, 0}, {x + size, y + size, 0}, {x, y + size, 0}};
}

Body cube(const Point3d& corner = {}, double size = 1)
{
    return Body::box({corner, corner + Vector3d{size, size, size}});
}

// Takes only the outline of each face, so it describes a body fully only if no face has a hole.
std::vector<Loop> skinOf(const Body& body)
{
    std::vector<Loop> skin;
    for (const Face& face : body.faces())
        skin.push_back(face.loops[0]);
    return skin;
}

/// Runs each test as drawn, turned far from the origin, and in millimetres.
class PlacedBody : public testing::TestWithParam<Placement::Kind> {
protected:
    Point3d at(const Point3d& point) const { return mPlacement.matrix() * point; }
    Vector3d towards(const Vector3d& vector) const { return mPlacement.matrix() * vector; }
    Plane plane(const Point3d& point, const Vector3d& normal) const { return {at(point), towards(normal)}; }
    Body placed(const Body& body) const { return body.transformed(mPlacement.matrix()); }

    std::vector<Loop> placed(std::vector<Loop> loops) const
    {
        for (Loop& loop : loops)
            for (Point3d& point : loop)
                point = at(point);
        return loops;
    }

    // The volume is given in drawn units. A failed ASSERT leaves this helper only, and the calling
    // test goes on.
    void expectBody(const Body& body, double volume, std::size_t faces) const
    {
        ASSERT_TRUE(body.isValid());
        EXPECT_NEAR(body.volume() / std::pow(mPlacement.unit(), 3), volume, 1e-7);
        EXPECT_EQ(body.faces().size(), faces);
    }

    // The dice must be declared before the placement, whose initializer draws from them.
    Dice mDice{7};
    Placement mPlacement{GetParam(), mDice, false};
};

INSTANTIATE_TEST_SUITE_P(Everywhere, PlacedBody, testing::ValuesIn(Placement::kKinds));

} // namespace

TEST_P(PlacedBody, PrismsTakeAnyOutlineWithHoles)
{
    const Loop backwards(kEll.rbegin(), kEll.rend());
    const Loop withNeedlessCorners{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // The tip {2, 0} of this triangle lies on the edge of the square around it, so outline and
    // hole share one point. The area left is 16 - 1 = 15.
    const Loop touchingInAPoint{{2, 0, 0}, {3, 1, 0}, {1, 1, 0}};
    expectBody(Body::prism(placed({kEll}), towards({0, 0, 2})), 12, 8);
    // Neither a clockwise outline nor a slanting direction changes the volume, which is the area
    // times the height across the base: 6 * 2 = 12.
    expectBody(Body::prism(placed({backwards}), towards({1, 2, -2})), 12, 8);
    expectBody(Body::prism(placed({withNeedlessCorners}), towards(kZAxis)), 4, 6);
    // The two holes meet at the corner {2, 2}. The volume is 25 - 1 - 4 = 20, with three times
    // four sides and two ends.
    expectBody(Body::prism(placed({square(0, 0, 5), square(1, 1, 1), square(2, 2, 2)}), towards(kZAxis)), 20, 14);
    expectBody(Body::prism(placed({square(0, 0, 4), touchingInAPoint}), towards(kZAxis)), 15, 9);
    // The second loop sticks out of the first. Only the part inside, 1 by 2, is taken away, and
    // the part outside adds nothing.
    expectBody(Body::prism(placed({square(0, 0, 4), square(3, 1, 2)}), towards(kZAxis)), 14, 10);
    // A direction within the plane of the outline sweeps no volume and gives the empty body
    // instead of a failure.
    expectBody(Body::prism(placed({kEll}), towards(kXAxis)), 0, 0);
}

TEST_P(PlacedBody, AFaceHasItsOutlineFirstAndItsHolesTheOtherWayRound)
{
    const Body wall = placed(Body::box({{0, 0, 0}, {5, 0.3, 3}})) - placed(Body::box({{1, -1, 1}, {2, 1, 2}}));
    // The second body is mirrored, which reverses the sense of a loop, so the loops must be turned
    // back to keep the rule checked below.
    for (const Body& body : {wall, wall.transformed({kOrigin, -kXAxis})}) {
        expectBody(body, 14 * 0.3, 10);
        int holes = 0;
        for (const Face& face : body.faces())
            for (const Loop& loop : face.loops) {
                const bool isHole = &loop != &face.loops[0];
                holes += isHole;
                EXPECT_EQ(loop.size(), 4);
                // Seen along the normal of its face, an outline has a positive area and a hole a
                // negative one.
                EXPECT_EQ(areaVector(loop).dot(face.plane.normal) < 0, isHole);
                EXPECT_NEAR(face.plane.signedDistanceTo(loop[2]), 0, gEpsAbs);
            }
        EXPECT_EQ(holes, 2);
    }
}

TEST_P(PlacedBody, FacetsShareASurfaceAndSoDoFacesInOnePlane)
{
    constexpr int kFacets = 40;
    Loop arc;
    for (int i = 0; i <= kFacets; ++i)
        arc.push_back({2 * std::cos(kPi * i / kFacets), 2 * std::sin(kPi * i / kFacets), 0});
    // The 40 facets count as one surface. With the flat side and the two ends that makes 43 faces
    // but 4 surfaces.
    const Body halfDrum = Body::prism(placed({arc}), towards({0, 0, 3}), placed({arc}));
    EXPECT_EQ(halfDrum.faces().size(), kFacets + 3);
    EXPECT_EQ(halfDrum.surfaceCount(), 4);

    // The slot splits the drum in two but leaves both halves on the same four surfaces and adds
    // two walls: 6. One half alone has only one of the walls: 5.
    const Body slotted = halfDrum - placed(Body::box({{-0.5, -1, -1}, {0.5, 3, 4}}));
    EXPECT_EQ(slotted.surfaceCount(), 6);
    EXPECT_EQ(slotted.decomposeIntoLumps().at(1).surfaceCount(), 5);

    const Body niche = placed(Body::box({{-3, 0, 0}, {3, 3, 3}})) - halfDrum;
    // The floor is cut into two strips that still lie in one plane, so the box keeps 6 surfaces
    // and the hollow adds 1. Turning the body must not part them.
    EXPECT_EQ(niche.transformed(Matrix3::rotation(1)).surfaceCount(), 7);
}

TEST_P(PlacedBody, PolyhedraNeedNotBeConvexNorTheirPolygonsOriented)
{
    // The cutting plane drops from height 2 by x / 4, so the volume lost is a quarter of the
    // integral of x over the L: 8 for the long arm and 1 for the short one.
    std::vector<Loop> skin = skinOf(Body::prism({kEll}, {0, 0, 2}).section({{0, 0, 2}, {1, 0, 4}}));
    // One polygon now runs against its neighbours, which the polyhedron has to put right.
    std::ranges::reverse(skin[2]);
    expectBody(Body::polyhedron(placed(skin)), 12 - (8 + 1) / 4.0, 8);

    std::vector<Loop> hollow = skinOf(cube({}, 3));
    // A closed skin inside another one bounds a cavity: 27 - 1 = 26.
    std::ranges::copy(skinOf(cube({1, 1, 1})), std::back_inserter(hollow));
    expectBody(Body::polyhedron(placed(hollow)), 26, 12);

    std::vector<Loop> warped = skinOf(cube());
    // Lifting one corner leaves the two upright faces at it flat, but the top no longer fits one
    // plane and becomes two triangles: 5 + 2 = 7.
    for (Loop& loop : warped)
        std::ranges::replace(loop, Point3d{1, 1, 1}, Point3d{1, 1, 1.1});
    EXPECT_EQ(Body::polyhedron(placed(warped)).faces().size(), 7);
}

TEST_P(PlacedBody, SectionsKeepWhatLiesBehindThePlane)
{
    const Body ell = placed(Body::prism({kEll}, {0, 0, 2}));
    expectBody(ell.section(plane({0, 0, 0.5}, kZAxis)), 3, 8);
    // Keeps x + y >= 2, two pieces of area 2.5 and 1.5 that meet in the edge at the inward corner.
    // Their cut sides join into one face across that edge, while the ends, touching in a point,
    // stay apart: 7 sides and 4 ends.
    expectBody(ell.section(plane({1, 1, 0}, {-1, -1, 0})), 8, 11);
    // A plane through the top has the whole body behind it; the next one, through the bottom, has
    // nothing behind it.
    expectBody(ell.section(plane({0, 0, 2}, kZAxis)), 12, 8);
    expectBody(ell.section(plane({}, kZAxis)), 0, 0);
    // The unit cube cut by x + y + z <= 1 leaves a corner tetrahedron of volume 1/6.
    expectBody(placed(Body::convex({{0, 0, 0}, {1, 1, 1}}, {Plane({1, 0, 0}, {1, 1, 1})})), 1.0 / 6, 4);
}

TEST_P(PlacedBody, InterferenceTellsTouchingFromOverlappingAndApart)
{
    using enum BodyInterferenceType;
    const Body first = placed(cube());
    // The corner places the second cube along the first one's side at x = 1. A gap or an overlap
    // of 5e-7 still counts as touching, while 3e-6 does not. Contact in an edge or in a corner
    // counts as well.
    for (const auto& [corner, expected] : {std::pair{Point3d{0.5, 0.5, 0.5}, overlapping},
                                           {{1 - 3e-6, 0, 0}, overlapping},
                                           {{1 - 5e-7, 0, 0}, touching},
                                           {{1 + 5e-7, 0.5, 0}, touching},
                                           {{1, 1, 0.5}, touching},
                                           {{1, 1, 1}, touching},
                                           {{1 + 3e-6, 0, 0}, apart}}) {
        EXPECT_EQ(first.interfere(placed(cube(corner))), expected) << corner.x;
        EXPECT_EQ(placed(cube(corner)).interfere(first), expected) << corner.x;
    }
    // Two ridges, one across the other: no side of either keeps them apart.
    const Body lower = Body::prism({{{-1, -1, -1}, {-1, 1, -1}, {-1, 0, 0}}}, {2, 0, 0});
    // The edges of the ridges run along x and y and cross above the origin, so z alone decides how
    // far they are apart.
    for (const auto& [z, expected] : {std::pair{-1e-3, overlapping}, {0, touching}, {1e-3, apart}})
        EXPECT_EQ(placed(lower).interfere(placed(Body::prism({{{-1, -1, 1}, {1, -1, 1}, {0, -1, z}}}, {0, 2, 0}))),
                  expected);
    // The large cube holds the small one without their faces meeting, which must still count as
    // overlapping.
    EXPECT_EQ(placed(cube({-1, -1, -1}, 3)).interfere(first), overlapping);
    EXPECT_EQ(first.interfere(Body()), apart);
}

TEST_P(PlacedBody, HullsBridgeGapsAndClosestPointsDoNot)
{
    const Body ell = placed(Body::prism({kEll}, {0, 0, 2}));
    // The hull fills the notch with a triangle of area 3: (6 + 3) * 2 = 18, with five sides and
    // two ends.
    expectBody(ell.convexHull(), 18, 7);
    expectBody((placed(cube()) + placed(cube({3, 0, 0}))).convexHull(), 4, 6);

    // The first point lies beside the notch and must land on the long arm, not on the slanting
    // side of the hull. The last one is inside the body and is its own closest point.
    for (const auto& [from, expected] : {std::pair{Point3d{3, 2, 1}, Point3d{3, 1, 1}},
                                         {{5, -1, 1}, {4, 0, 1}},
                                         {{-1, -1, 3}, {0, 0, 2}},
                                         {{0.5, 2, 1}, {0.5, 2, 1}}})
        EXPECT_LT(ell.closestPointOnBody(at(from)).distanceTo(at(expected)), gEpsAbs);
}

TEST_P(PlacedBody, ATallShellKeepsEveryDetailAtItsFoot)
{
    const Body shell = Body::prism(placed({square(0, 0, 4)}), towards({0, 0, 1000}));
    // The small cube reaches only 0.001 into a body 1000 high and leaves a pit with four faces.
    // The box merely touches the far side and must change nothing: 6 + 4 = 10.
    const Body result = shell - placed(cube({-0.009, 1, 0}, 0.01)) - placed(Body::box({{4, 0, 0}, {4.3, 4, 3}}));
    EXPECT_EQ(result.faces().size(), 10);
}

TEST(Body, AnyAffineMapCarriesCellsAndFacesAlike)
{
    // The determinant is -6, so the volume grows from 6 to 36. The lowest y comes from y = 3 and z
    // = 0: 2 - 3 * 3 = -7.
    const Matrix3 shear{{1, 2, 3}, {2, 0, 0}, {1, -3, 0}, {0.5, 0.5, 1}};
    const Body fresh = Body::prism({kEll}, kZAxis), known = Body::prism({kEll}, kZAxis);
    // The two bodies differ only in that this one was asked for its validity before being mapped,
    // which must not affect the result.
    ASSERT_TRUE(known.isValid());
    const Body a = fresh.transformed(shear), b = known.transformed(shear);
    EXPECT_NEAR(a.volume(), 36, 1e-9);
    EXPECT_NEAR(a.interval().min.y, -7, 1e-9);
    ASSERT_EQ(a.faces().size(), b.faces().size());
    for (std::size_t i = 0; i < a.faces().size(); ++i) {
        EXPECT_TRUE(a.faces()[i].plane.isEqualTo(b.faces()[i].plane));
        EXPECT_NEAR(a.faces()[i].area(), b.faces()[i].area(), 1e-9);
    }
}

TEST(Body, AnOperationThatChangesNothingKeepsTheFaces)
{
    const Body body = cube({}, 3), wedge = Body::prism({{{2, 4, 0}, {4, 2, 0}, {4, 4, 0}}}, kZAxis);
    // Addresses are compared, so the result has to share the very face list of the body, not hold
    // an equal copy. The wedge is the hard case: it only touches the edge at {3, 3}, although the
    // boxes around the two overlap.
    for (const Body& same : {body - cube({9, 9, 9}), body - wedge, body + cube(), body * cube({-1, -1, -1}, 9),
                             body.section({{0, 0, 3}, kZAxis}), body.transformed({})})
        EXPECT_EQ(&same.faces(), &body.faces());
}

TEST(Body, TheTwoTolerancesGovern)
{
    // The gap is 1e-5 wide. It separates the cubes under the usual tolerance, but a hundredfold
    // one closes it and the two become one box.
    const auto facesAcrossAGap = [] { return (cube() + cube({1.00001, 0, 0})).faces().size(); };
    const auto isTiltIgnored = [] { return Plane().isEqualTo({kOrigin, {1e-7, 0, 1}}); };
    EXPECT_EQ(facesAcrossAGap(), 12);
    EXPECT_FALSE(isTiltIgnored());

    const double absolute = gEpsAbs, normal = gEpsNor;
    setEpsAbs(100 * absolute);
    setEpsNor(100 * normal);
    EXPECT_EQ(facesAcrossAGap(), 6);
    EXPECT_TRUE(isTiltIgnored());
    // The tolerances are global and would affect later tests. The checks above are EXPECT and not
    // ASSERT, so a failed one cannot skip this.
    setEpsAbs(absolute);
    setEpsNor(normal);
}

TEST(Body, InputThatDescribesNoSolidThrows)
{
    const std::vector<Loop> closed = skinOf(cube());
    const Loop bowTie{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}};
    const Loop star{{0, 10, 0}, {-6, -8, 0}, {10, 3, 0}, {-10, 3, 0}, {6, -8, 0}};
    std::vector<Loop> crossing = closed;
    // The second cube is shifted by half its size, so the two closed skins cut through each other.
    std::ranges::copy(skinOf(cube({0.5, 0, 0})), std::back_inserter(crossing));

    // Each attempt is wrapped in a function so that it runs, and throws, inside EXPECT_THROW.
    const std::vector<std::function<Body()>> attempts{
        [] {
            return cube({kNan, 0, 0});
        },
        [] {
            return Body::box({{0, 0, 0}, {kInfinity, 1, 1}});
        },
        [] {
            return cube().transformed(Matrix3::translation({0, kNan, 0}));
        },
        [] { return cube().transformed(Matrix3::scaling(0)); },
        [] {
            return cube().section({kOrigin, {}});
        },
        [] {
            return cube().section({{kNan, 0, 0}, kZAxis});
        },
        [] {
            return Body::prism({kEll}, {0, 0, kNan});
        },
        [] { return Body::prism({square(0, 0, 1e200)}, kZAxis); },
        [] {
            return Body::prism({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0.1}, {0, 1, 0}}}, kZAxis);
        },
        [&] { return Body::prism({bowTie}, kZAxis); },
        [&] { return Body::prism({star}, kZAxis); },
        [&] {
            return Body::prism({square(-1, -1, 3), bowTie}, kZAxis);
        },
        [&] {
            // Leaving out one polygon, or two as in the next attempt, opens the skin, so it
            // encloses nothing.
            return Body::polyhedron({closed.begin() + 1, closed.end()});
        },
        [&] {
            return Body::polyhedron({closed.begin(), closed.begin() + 4});
        },
        [&] { return Body::polyhedron({closed[0]}); },
        [&] { return Body::polyhedron({star}); },
        [&] { return Body::polyhedron(crossing); },
        [] { return Body::polyhedron({square(0, kNan, 1)}); },
    };
    for (std::size_t i = 0; i < attempts.size(); ++i)
        EXPECT_THROW(attempts[i](), Failure) << "attempt " << i;
    EXPECT_THROW(Body().closestPointOnBody({}), Failure);
}

TEST(Body, RandomLoopsGiveAValidBodyOrThrow)
{
    // The seed alone determines the loops, so a reported seed repeats its case. Even seeds make
    // flat loops for prisms, odd ones polygons for a polyhedron.
    for (int seed = 0; seed < randomCases(300); ++seed) {
        Dice dice(seed);
        const bool isFlat = seed % 2 == 0;
        std::vector<Loop> loops(static_cast<std::size_t>(1 + dice.below(3)));
        // A loop may get fewer than three corners. The coarse grid makes repeated points and
        // shared edges frequent, and the steps of 8e-7 in x bring points almost together.
        for (Loop& loop : loops)
            for (int count = dice.below(7); count > 0; --count)
                loop.push_back(
                    {dice.below(4) + dice.below(3) * 8e-7, dice.below(4) * 1.0, isFlat ? 0.0 : dice.below(3)});
        Body body;
        try {
            body = isFlat ? Body::prism(loops, kZAxis) : Body::polyhedron(loops);
        } catch (const Failure&) {
            continue;
        }
        ASSERT_TRUE(body.isValid()) << "seed " << seed;
    }
}
