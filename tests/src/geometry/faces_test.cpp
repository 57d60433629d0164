/*
 * Checks planar faces, the solid operations behind them and the contact areas found between a room
 * and its neighbours. A face is a profile in a plane with a matrix on top, and the tests follow it
 * through filing, transforming, scaling and comparing. Next come operations that are retried at
 * other tolerances, using modeller settings and a failure counter that are shared, so tests read
 * or reset them around their calls. The Contact fixture then repeats hand-calculated cases for
 * each placement, turned and scaled.
 */
#include "geometry/geometry_manager.hpp"

#include "host/database/dwg_filer.hpp"
#include "host/entities/hatch.hpp"
#include "tests/support/plan.hpp"

#include <gmock/gmock.h>

namespace {

using Tessor::Body;
using Tessor::BoolOperType;
using testing::ElementsAre;
using testing::IsEmpty;
using Type = KxDbDwgFiler::Type;

CsDbGeoFace3dManager& manager()
{
    return CsDbGeoFace3dManager::instance();
}

// The extents are in the plane's own 2d coordinates. With the default plane and matrix the
// rectangle lies in the world's XY plane.
VyrGeoFace3d rectangle(const Box2& extents, const KxGePlane& plane = {}, const KxGeMatrix3d& matrix = {})
{
    return {matrix, plane, VyrGeProfile(VyrGeRing::rectangle(extents))};
}

// The order matters: the profile is placed by the plane first, and the result is moved by the
// matrix.
KxGePoint3d middleOf(const VyrGeoFace3d& face)
{
    return face.mMatrix * face.mPlane.pointAt(face.mProfile.centroid());
}

TEST(FaceFiling, WritesAnArcWithAThirdPointAndReadsAFlatOneAsALine)
{
    // The bulge of an arc is the tangent of a quarter of its angle; for 90 degrees that is
    // tan(22.5 degrees), about 0.414.
    const double quarter = std::tan(kPi / 8);
    // A quarter disc whose last side has a bulge of 1e-9. It is still filed as an arc with a third
    // point, but reading finds it flat and makes it a line.
    VyrGeRing ring(
        {KxGeCurve2d{{1, 0}, {0, 1}, quarter}, KxGeCurve2d{{0, 1}, {0, 0}}, KxGeCurve2d{{0, 0}, {1, 0}, 1e-9}});
    const VyrGeoFace3d face{KxGeMatrix3d::translation({7, 8, 9}), {{0, 2, 0}, kYAxis}, VyrGeProfile(ring)};

    KxDbDwgFiler filer;
    filer.startTrace();
    ASSERT_EQ(face.dwgOutFields(filer), ErrorStatus::ok);
    // Sixteen reals for the matrix, then the plane's point and normal and two counts. Each segment
    // follows with its ends and a flag, and an arc adds one more point.
    KxArray<Type> expected(16, Type::real);
    expected.appendAll({Type::point3d, Type::vector3d, Type::uint16, Type::uint16,  //
                        Type::point2d, Type::point2d, Type::boolean, Type::point2d, //
                        Type::point2d, Type::point2d, Type::boolean,                //
                        Type::point2d, Type::point2d, Type::boolean, Type::point2d});
    EXPECT_EQ(filer.trace(), expected);

    VyrGeoFace3d read;
    ASSERT_EQ(read.dwgInFields(filer), ErrorStatus::ok);
    // Holds even though the last segment has turned from an arc into a line.
    EXPECT_EQ(read, face);
    EXPECT_NEAR(read.mProfile.area(), kPi / 4, 1e-12);
    EXPECT_FALSE(read.mProfile.rings()[0].segments()[2].isArc());

    for (KxDbStream stream = filer.stream(); !stream.bytes.empty();) {
        stream.bytes.pop_back();
        KxDbDwgFiler truncated(stream);
        EXPECT_NE(read.dwgInFields(truncated), ErrorStatus::ok);
    }
}

TEST(Faces, GoThroughAnyAffineMatrixAndBack)
{
    const KxGePlane plane = KxGePlane({1, 2, 3}, {1, 1, 0}).centred();
    struct Case {
        KxGeMatrix3d matrix;
        double area;
    };
    // The rectangle is 3 x 2. Turning and mirroring keep its area of 6, halving gives a quarter of
    // it, and the last matrix triples it because the plane is upright and so contains the
    // stretched Z direction.
    for (const auto& [matrix, area] : {Case{KxGeMatrix3d::rotation(2, {1, 2, 3}, {4, 5, 6}), 6},
                                       {KxGeMatrix3d::scaling(0.5, {4, 5, 6}), 1.5},
                                       {{{9, 0, 1}, -kXAxis}, 6},
                                       {{{}, kXAxis, kYAxis, kZAxis * 3}, 18}}) {
        const VyrGeoFaces original{rectangle({{1, 1}, {4, 3}}, plane, matrix)};
        VyrGeoFaces faces = original;
        // With false the matrix is worked into plane and profile, so these two alone now give the
        // world position. The call with true undoes this, and even the uneven stretch has to
        // return the original face.
        CsDbGeoFace3dManager::transformTouchingProfile(faces, false);
        EXPECT_NEAR(faces[0].mProfile.area(), area, 1e-9);
        EXPECT_TRUE(areEqual(faces[0].mPlane.pointAt(faces[0].mProfile.centroid()), middleOf(original[0])));

        CsDbGeoFace3dManager::transformTouchingProfile(faces, true);
        EXPECT_EQ(faces, original);
    }
}

TEST(Faces, ScaleAboutTheOriginAndTurnIntoEntitiesWhereTheyAre)
{
    VyrGeoFaces faces{rectangle({{1, 1}, {4, 3}}, {{0, 2, 0}, kYAxis}, KxGeMatrix3d::rotation(1, kZAxis, {5, 0, 0}))};
    const KxGePoint3d middle = middleOf(faces[0]);
    // Yields an outline and a hatch of one loop, already in world position.
    const auto entities = CsDbGeoFace3dManager::profilesToEntities(faces[0]);
    ASSERT_EQ(entities.size(), 2U);
    EXPECT_TRUE(areEqual(entities[0]->geomExtents().centre(), middle));
    EXPECT_EQ(KxDbHatch::cast(entities[1].get())->loops().size(), 1U);

    CsDbGeoFace3dManager::scaleTouchingProfile(faces, 1000);
    // Lengths grow by 1000 and areas by its square, so 6 becomes 6,000,000.
    EXPECT_NEAR(faces[0].mProfile.area(), 6e6, 1e-3);
    EXPECT_TRUE(areEqual(middleOf(faces[0]), kOrigin + middle.asVector() * 1000));
}

TEST(Faces, TouchWhenTheyShareThreeQuartersOfEither)
{
    // The second face lies 2 above the first, so the distance between the planes plays no part;
    // overlap and direction decide.
    const auto touches = [](const Box2& extents, const KxGeVector3d& normal = kZAxis) {
        return manager().areProfilesTouching({rectangle({{0, 0}, {4, 1}})}, {rectangle(extents, {{0, 0, 2}, normal})});
    };
    // Shares 3 of the first rectangle's 4 square units, exactly three quarters, although that is
    // little of the second. Starting at 1.001 leaves 2.999 and fails.
    EXPECT_TRUE(touches({{1, 0}, {50, 1}}));
    EXPECT_FALSE(touches({{1.001, 0}, {50, 1}}));
    // Only a fortieth of the first, but the whole of the second, and one of the two is enough.
    EXPECT_TRUE(touches({{1, 0}, {1.1, 1}}));
    EXPECT_FALSE(touches({{-4, 0}, {4, 1}}, -kZAxis));
}

TEST(CircleRing, IsACircleOrAPolygonOfEightCornersOnOne)
{
    // Only the second corner takes the given radius, so one point can be moved off an otherwise
    // regular polygon.
    const auto polygon = [](int corners, double firstRadius = 2) {
        KxGePoint2dArray points;
        for (int i = 0; i < corners; ++i)
            points.push_back(KxGeMatrix2d::rotation(2 * kPi * i / corners) * KxGePoint2d{i == 1 ? firstRadius : 2, 0});
        return VyrGeRing(points);
    };
    // Returns the diameter, or 0 for a ring that does not pass as a circle.
    const auto diameter = VyrDbRbkGeometryManager::isCircleRing;
    EXPECT_NEAR(diameter(VyrGeRing::circle({5, 5}, 2)), 4, 1e-9);
    EXPECT_NEAR(diameter(polygon(16)), 4, 1e-9);
    EXPECT_EQ(diameter(polygon(7)), 0);
    // One corner in sixteen is off by 2e-6, which is already too much.
    EXPECT_EQ(diameter(polygon(16, 2.000002)), 0);
    // Eight corners are enough in number, but these lie on a rectangle.
    EXPECT_EQ(diameter(VyrGeRing({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {2, 1}, {0, 1}})), 0);
}

TEST(SafeOperations, RetryWithOtherTolerancesAndCountWhatFailsAtAll)
{
    const Body cube = Body::box({kOrigin, {1, 1, 1}});
    const double absolute = Tessor::gEpsAbs, normal = Tessor::gEpsNor;
    // Taking the count also resets it, so failures from earlier tests in the same process are not
    // added to this one.
    manager().takeFailureCount();

    Body body = cube;
    // A plane at NaN fails at whatever tolerance is tried. The body must stay as it was and both
    // tolerances must return to their former values.
    EXPECT_FALSE(manager().sectionBody(body, {{0, 0, std::nan("")}, kZAxis}));
    EXPECT_EQ(body.volume(), cube.volume());
    EXPECT_EQ(std::pair(Tessor::gEpsAbs, Tessor::gEpsNor), std::pair(absolute, normal));

    VyrGeProfile square(VyrGeRing::rectangle({{0, 0}, {1, 1}}));
    const VyrGeProfile broken(VyrGeRing({{0, 0}, {std::nan(""), 0}, {1, 1}}));
    EXPECT_FALSE(manager().safeProfileBoolOperation(square, broken, BoolOperType::unite));
    EXPECT_EQ(square.area(), 1);
    // One for each failed operation, however many attempts it made.
    EXPECT_EQ(manager().takeFailureCount(), 2U);

    const Body upper = Body::box({{0, 0, 0.75}, {1, 1, 2}});
    // The cube keeps the part below 0.75. Intersecting with the same box, in place this time,
    // leaves the other 0.25.
    EXPECT_NEAR(manager().safeBodyBoolOperationResult(cube, upper, BoolOperType::subtract).volume(), 0.75, 1e-12);
    VyrDbRbkGeometryManager::safeBodyBoolOperation(body, upper, BoolOperType::intersect);
    EXPECT_NEAR(body.volume(), 0.25, 1e-12);
    EXPECT_EQ(manager().takeFailureCount(), 0U);
}

TEST(SafeOperations, SucceedAtACoarserToleranceWhereASingleTryGivesNoValidBody)
{
    const TestDrawing tolerances{Plan()};
    // Far from the origin and turned about a slanted axis, so coordinates carry rounding errors
    // that a fine tolerance does not forgive.
    const KxGeMatrix3d far = KxGeMatrix3d::translation({1e5, 1e5, 0}) * KxGeMatrix3d::rotation(0.6, {1, 2, 3});
    const Body slab = Body::box({kOrigin, {4, 4, 1}}).transformed(far);
    const Body hole = Body::box({{1, 1, 0}, {2, 2, 1}}).transformed(far);
    const auto pierceAt = [&](double tolerance) {
        Tessor::setEpsAbs(tolerance);
        return manager().safeBodyBoolOperationResult(slab, hole, BoolOperType::subtract);
    };

    double tooFine = Tessor::gEpsAbs;
    // Divides the tolerance by ten until the plain operation no longer gives a valid body. The
    // check against 0 ends the loop should the value underflow first.
    while (tooFine > 0 &&
           VyrDbRbkGeometryManager::safeBodyBoolOperationResult(slab, hole, BoolOperType::subtract).isValid())
        Tessor::setEpsAbs(tooFine /= 10);

    // The retrying version succeeds at that same setting: 4 x 4 x 1 less a cube of 1 gives 15. The
    // setting is then back at the value it started from.
    EXPECT_NEAR(pierceAt(tooFine).volume(), 15, 1e-6);
    EXPECT_EQ(Tessor::gEpsAbs, tooFine);
    // Ten more powers of ten down, the retries no longer reach a workable tolerance, and the
    // result is empty instead of the uncut slab.
    EXPECT_TRUE(pierceAt(tooFine * 1e-10).isEmpty());
}

TEST(Boxes, IntersectAcrossAGapOfAMicrometre)
{
    const auto reaches = [](double x) {
        return CsDbGeoFace3dManager::areBoxesIntersecting({kOrigin, {1, 1, 1}}, {{x, 0, 0}, {2, 1, 1}});
    };
    // A gap of 5e-7 still counts as meeting; one of 2e-6 does not.
    EXPECT_TRUE(reaches(1.0000005));
    EXPECT_FALSE(reaches(1.000002));
}

/// A room of 6 x 4 x 3 with a wall along its south side, in coordinates that are turned and scaled as the plan is.
struct Contact : testing::TestWithParam<Placement> {
    KxGePoint3d at(const KxGePoint3d& point) const { return matrix * point; }
    // The corners are in metres before turning. The finished box is transformed, since a box
    // spanned by two turned corners would be a different one.
    Body box(const KxGePoint3d& low, const KxGePoint3d& high) const
    {
        return Body::box({low, high}).transformed(matrix);
    }

    /// In square metres, to nine places.
    std::vector<double> areas(const VyrGeoFaces& faces) const
    {
        // Rounded because the tests compare the areas exactly with whole numbers, which turning
        // and scaling would otherwise miss by tiny amounts.
        std::vector<double> result;
        for (const VyrGeoFace3d& face : faces)
            result.push_back(std::round(face.mProfile.area() / GetParam().area(1) * 1e9) / 1e9);
        return result;
    }

    const TestDrawing tolerances{Plan(), GetParam()};
    const KxGeMatrix3d matrix = KxGeMatrix3d::rotation(GetParam().degrees * kPi / 180, kZAxis, {3, -7, 0}) *
                                KxGeMatrix3d::scaling(GetParam().perMetre);
    // The bodies are built with the matrix, so they must be declared after it.
    const Body room = box({0, 0, 0}, {6, 4, 3});
    const Body wall = box({-1, -0.3, -1}, {7, 0, 3});
};

INSTANTIATE_TEST_SUITE_P(Placed, Contact, testing::ValuesIn(kPlacements));

TEST_P(Contact, IsWhereFacesMeetFromOppositeSides)
{
    const auto contact = manager().getTouchingProfile(room, wall, {}, {}, {});
    ASSERT_EQ(contact.size(), 1U);
    // The wall is longer and deeper than the room, but only the shared 6 x 3 counts. The normal
    // points out of the room.
    EXPECT_THAT(areas(contact[0]), ElementsAre(18));
    EXPECT_TRUE(areEqual(middleOf(contact[0][0]), at({3, 0, 1.5})));
    EXPECT_TRUE(areCodirectional(contact[0][0].mPlane.normal(), matrix * -kYAxis));

    // This box shares just an edge with the room. The next one has a face in the same plane as the
    // room's side, but both look the same way, so neither is contact.
    EXPECT_THAT(manager().getTouchingProfile(room, box({6, 4, 0}, {7, 5, 3}), {}, {}, {}), IsEmpty());
    EXPECT_THAT(manager().getTouchingProfile(room, box({1, 0, 1}, {2, 1, 2}), {}, {}, {}), IsEmpty());

    const Body corner = wall + box({-1, 0, -1}, {7, 5, 0});
    EXPECT_EQ(manager().getTouchingProfile(room, corner, {}, {}, {}).size(), 2U);
    // Only the floor of 6 x 4 is left. The wall's face stands at 90 degrees to Z, and the limit
    // lies slightly beyond that, so that rounding in a turned room cannot let it in.
    const auto floor = manager().getTouchingProfile(room, corner, {}, {}, {}, {true, kZAxis, kPi / 2 + 1e-6});
    EXPECT_THAT(areas(floor.at(0)), ElementsAre(24));

    // Starts from the contact found above instead of the room. The window runs to 6.5, but the
    // contact ends at 6, leaving 1 x 1.
    const auto window = manager().getTouchingProfile(contact, box({5, -0.3, 1}, {6.5, 0, 2}));
    EXPECT_THAT(areas(window.at(0)), ElementsAre(1));
    auto& geometry = VyrDbRbkGeometryManager::instance();
    EXPECT_THAT(areas(geometry.getIntersectionFaces(room, wall, false)), ElementsAre(18));
    EXPECT_THAT(geometry.getIntersectionFaces(room, wall, true), IsEmpty());
}

// A strip that cuts a contact in two is given to one of the pieces, so the total stays whole. In
// the last case the ceiling half of 12 is cut by a strip of 3 into 3 and 6, which makes 6 and 6 or
// 3 and 9.
TEST_P(Contact, FallsIntoPiecesWhereItIsCutThroughAndLosesNoArea)
{
    const auto pieces = [&](const Body& element, const CsBodies& covering, const CsBodies& neighbours) {
        return areas(manager().getTouchingProfile(room, element, covering, neighbours, {}).at(0));
    };
    const Body passage = box({2, -0.3, 0}, {3, 0, 3});
    // This neighbour reaches only 2 of the 3 metres, so the contact stays joined above it and is
    // not split.
    EXPECT_THAT(pieces(wall, {}, {box({2, -0.3, 0}, {3, 0, 2})}), ElementsAre(18));
    // At full height it leaves 2 x 3 and 3 x 3. Its own 3 goes to the smaller piece: 6 + 3 = 9
    // beside 9.
    EXPECT_THAT(pieces(wall, {}, {passage}), ElementsAre(9, 9));
    // The opening of 1 x 1 is a real gap in the right-hand piece and is not given back, so 9
    // becomes 8.
    EXPECT_THAT(pieces(wall - box({4, -1, 1}, {5, 1, 2}), {}, {passage}), ElementsAre(9, 8));

    // Both pieces are 1 m from the upper left corner.
    const Body diagonal = Body::prism({{{0, 0, 3}, {1, 0, 3}, {4, 0, 0}, {2, 0, 0}, {0, 0, 2}}}, -kYAxis);
    // The slanted strip covers 5.5 and leaves 2 below and 10.5 beside it. Being equally near to
    // both, it may go to either: 7.5 and 10.5, or 2 and 16.
    EXPECT_THAT(pieces(wall, {}, {diagonal.transformed(matrix)}),
                testing::AnyOf(ElementsAre(7.5, 10.5), ElementsAre(16, 2)));

    // A beam along the whole room counts only under the half of the ceiling that is asked for.
    EXPECT_THAT(pieces(box({0, 0, 3}, {3, 4, 4}), {box({0, 1, 2.5}, {6, 2, 3})}, {}),
                testing::AnyOf(ElementsAre(9, 3), ElementsAre(6, 6)));
}

TEST_P(Contact, WithAPolygonIsTheFaceWhoseCornersLieOnIt)
{
    const auto facesOn = [&](double offEdge) {
        // Divided here because the matrix multiplies by the same scale, so the offset stays in
        // drawing units in each placement.
        const double off = offEdge / GetParam().perMetre;
        return manager().getTouchingProfile(room, {at({-5, off, 0}), at({9, off, 0}), at({9, 0, 3}), at({-5, 0, 3})},
                                            {});
    };
    // The polygon runs from -5 to 9, but the face is the room's own, 6 x 3. Two corners 2e-6 off
    // the plane are enough to lose it.
    EXPECT_THAT(areas(facesOn(0)), ElementsAre(18));
    EXPECT_THAT(facesOn(2e-6), IsEmpty());
}

TEST_P(Contact, IsPreparedByShadowsAndExtrusions)
{
    // A slab 0.5 high whose underside climbs from 1 to 3 across the room. The hole takes 1 x 1 out
    // of its 6 x 4 shadow, which gives 23, or 24 when holes are filled.
    const Body pitch = Body::prism({{{0, 0, 1}, {0, 4, 3}, {0, 4, 3.5}, {0, 0, 1.5}}}, kXAxis * 6).transformed(matrix);
    const Body pierced = pitch - box({1, 1, 0}, {2, 2, 9});
    const Placement& placement = GetParam();

    EXPECT_NEAR(manager().getBodyProjection(pierced, KxGePlane::kXYPlane, false).area() / placement.area(1), 23, 1e-9);
    EXPECT_NEAR(manager().getBodyProjection(pierced, KxGePlane::kXYPlane, true).area() / placement.area(1), 24, 1e-9);
    // The underside is highest at its upper edge, at 3; the 3.5 belongs to the top face.
    EXPECT_NEAR(VyrDbRbkGeometryManager::getHighestElevationOnLowerFaces(pierced), placement.length(3), 1e-6);

    for (const KxGeVector3d& direction : {kZAxis, -kZAxis}) {
        // The sweep ends level, 10 from the slab's far edge. Upwards it goes from the underside, 2
        // on average, to 1 + 10 = 11; downwards from the top, 2.5 on average, to 3.5 - 10 = -6.5.
        // Both give a mean height of 9 over 24, with the hole filled.
        const Body swept = manager().getBodyExtrusion(pierced, direction, placement.length(10), true);
        EXPECT_NEAR(swept.volume() / placement.volume(1), 24 * 9, 1e-9);
        // Halfway between 1 and 11 for the upward sweep, and between -6.5 and 3.5 for the downward
        // one.
        EXPECT_NEAR(swept.interval().centre().z / placement.length(1), direction.z > 0 ? 6 : -1.5, 1e-9);
    }
}

} // namespace
