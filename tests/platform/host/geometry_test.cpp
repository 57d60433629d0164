/*
 * Checks matrices, planes, arcs and the search for a common plane against results worked out by
 * hand. Most cases are chosen where a simple formula breaks down: a map that skews and mirrors,
 * normals almost upright, arcs longer than a half circle and points in one line.
 */
#include "host/geometry/curve3d.hpp"

#include <gtest/gtest.h>

namespace {

constexpr double kExact = 1e-9;

// The first triple is the translation, the others are the images of the axes. Their determinant is
// about -3.4, so the map mirrors, and the images are not perpendicular.
const KxGeMatrix3d kSkewMirror{{3, -2, 7}, {2, 0.5, 0}, {0.3, -1, 0.2}, {0, 0.4, 1.5}};

TEST(Matrix, InverseUndoesAnyAffineMap)
{
    EXPECT_TRUE(areEqual(kSkewMirror.inverse() * kSkewMirror, KxGeMatrix3d{}));
    EXPECT_EQ(KxGeMatrix3d::fromRows(kSkewMirror.rows()), kSkewMirror);
    // Rows are listed one after another with the translation as fourth column, so index 3 holds
    // its x.
    EXPECT_EQ(kSkewMirror.rows()[3], 3);

    const KxGeMatrix2d flat{{3, -2}, {2, 0.5}, {0.3, -1}};
    EXPECT_TRUE(areEqual(flat.inverse() * (flat * KxGePoint2d{4, 5}), KxGePoint2d{4, 5}));
    EXPECT_TRUE(areEqual(KxGeMatrix3d::rotation(kPi / 2, kZAxis, {1, 1, 0}) * KxGePoint3d{2, 1, 5}, {1, 2, 5}));
}

TEST(Plane, HasAHorizontalFirstAxisAndASecondThatPointsUp)
{
    struct Case {
        KxGeVector3d normal, first, second;
    };
    // The last two normals lean by 5e-9, which must count as upright. Taken literally, {3e-9,
    // -4e-9, 1} would give the first axis {0.8, 0.6, 0}, a direction made of rounding noise.
    for (const auto& [normal, first, second] : {Case{kXAxis, kYAxis, kZAxis},
                                                {-kYAxis * 3, kXAxis, kZAxis},
                                                {kZAxis, kXAxis, kYAxis},
                                                {-kZAxis, -kXAxis, kYAxis},
                                                {{3e-9, -4e-9, 1}, kXAxis, kYAxis},
                                                {{-3e-9, 4e-9, -1}, -kXAxis, kYAxis}}) {
        const KxGePlane plane({1, 2, 3}, normal);
        EXPECT_TRUE(areEqual(plane.frame().xAxis, first));
        EXPECT_TRUE(areEqual(plane.frame().yAxis, second));
        EXPECT_TRUE(plane.isEqualTo(plane.centred()));
        EXPECT_FALSE(plane.isEqualTo(plane.reversed()));
    }
}

TEST(Plane, KeepsItsPointsAndItsSideUnderASkewMirror)
{
    const KxGePlane plane({1, 2, 3}, {1, -1, 2});
    const KxGePlane image = plane.transformed(kSkewMirror);
    EXPECT_NEAR(image.signedDistanceTo(kSkewMirror * plane.pointAt({4, -5})), 0, kExact);
    // Under a skew the image of the normal is no longer perpendicular to the plane, and a mirror
    // can flip a normal found by a cross product. The point in front must still come out in front.
    EXPECT_GT(image.signedDistanceTo(kSkewMirror * (plane.origin() + plane.normal())), 0);
}

TEST(Arc, ThroughThreePointsFollowsTheirCircleEitherWayRound)
{
    // The circle has centre {1, 1} and radius 2, and the arc runs from 0 over 90 to 270 degrees.
    // Its length is 3/4 of 4 pi; the area to its chord is a sector of 3 pi plus a triangle of 2.
    const auto threeQuarters = KxGeCurve2d::through({3, 1}, {1, 3}, {1, -1});
    EXPECT_NEAR(threeQuarters.length(), 3 * kPi, kExact);
    EXPECT_NEAR(threeQuarters.bulgeArea(), 3 * kPi + 2, kExact);
    EXPECT_NEAR(threeQuarters.tangentAt(0).y, 1, kExact);

    for (const KxGeCurve2d& arc : {threeQuarters, threeQuarters.reversed()}) {
        EXPECT_TRUE(areEqual(arc.centre(), {1, 1}));
        EXPECT_TRUE(areEqual(getCurve2dMidPoint(arc), {1 - std::sqrt(2), 1 + std::sqrt(2)}));
        EXPECT_TRUE(areEqual(arc.extents().min, {-1, -1}));
        EXPECT_TRUE(areEqual(arc.extents().max, {3, 3}));
        EXPECT_NEAR(arc.distanceTo({-4, 1}), 3, kExact);
        // The point faces the missing quarter, so the nearest point is the end {3, 1} at distance
        // 1, not the full circle at about 0.24.
        EXPECT_NEAR(arc.distanceTo({3, 0}), 1, kExact);
    }
    EXPECT_FALSE(KxGeCurve2d::through({0, 0}, {1, 1}, {2, 2}).isArc());
}

TEST(Curves, FindTheirCommonPlaneUnlessTwisted)
{
    KxGePoint3dArray points{{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}};
    EXPECT_TRUE(areParallel(commonPlane(linesThrough(points, true)).value().normal(), {0, -1, 1}));

    points.back().z += 1e-4;
    EXPECT_FALSE(commonPlane(linesThrough(points)));

    // Points in one line fix no normal, yet a plane must be found, and any that contains the line
    // will do.
    const auto inLineWithOrigin = commonPlane(linesThrough({{1, 1, 1}, {2, 2, 2}, {5, 5, 5}}));
    EXPECT_NEAR(inLineWithOrigin.value().signedDistanceTo({9, 9, 9}), 0, kExact);
    EXPECT_NEAR(KxGeCurve3d({1, 0, 0}, {0, 0, 1}, {-1, 0, 0}).transformed(KxGeMatrix3d::scaling(2)).length(), 2 * kPi,
                kExact);
}

} // namespace
