/*
 * Checks the geometry that entities report: the lengths, closure, planes and extents of curves,
 * and what block references show of their blocks. The curves are built without a drawing, while
 * block references need one to find their block.
 */
#include "host/entities/block_reference.hpp"
#include "host/entities/curves.hpp"
#include "tests/platform/host/sample_drawing.hpp"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

void expectExtents(const KxDbEntity& entity, const Point3& min, const Point3& max)
{
    EXPECT_TRUE(areEqual(entity.geomExtents().min, min)) << entity.isA()->name();
    EXPECT_TRUE(areEqual(entity.geomExtents().max, max)) << entity.isA()->name();
}

TEST(Curves, HaveTheirLengthAndClosure)
{
    struct Case {
        // Refers to a curve built in the list below. Brace initialization extends the life of
        // these temporaries to that of the list, which lasts for the whole loop.
        const KxDbCurve& curve;
        double length;
        bool isClosed;
    };
    // A bulge of 1 makes the first segment a half circle of radius 1 with length pi. Closing the
    // outline adds the straight 2.
    const KxArray<KxDbVertex> halfDisc{{{0, 0}, 1}, {{2, 0}}};
    constexpr double kChords = kCurveSamplePoints;

    for (const auto& [curve, length, isClosed] :
         {Case{KxDbArc({1, 1, 1}, 2, 1.5 * kPi, 0.5 * kPi), 2 * kPi, false},
          {KxDbCircle({1, 1, 1}, 2, kXAxis), 4 * kPi, true},
          {KxDbPolyline(halfDisc, true), kPi + 2, true},
          {KxDb2dPolyline(halfDisc, false), kPi, false},
          {KxDb3dPolyline({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, true), 12, true},
          {KxDbEllipse(kOrigin, kXAxis, kYAxis), 2 * kChords * std::sin(kPi / kChords), true},
          {KxDbSpline({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}}), 5, false}}) {
        double sum = 0;
        for (const KxGeCurve3d& piece : curve.simpleCurves())
            sum += piece.length();
        EXPECT_NEAR(sum, length, 1e-9) << curve.isA()->name();
        EXPECT_EQ(curve.isClosed(), isClosed) << curve.isA()->name();
    }
}

TEST(Curves, TakeTheirPlaneAndExtentsAlong)
{
    KxDbArc arc(kOrigin, 1, kPi / 4, 1.25 * kPi);
    const double diagonal = std::sqrt(0.5);
    // The arc passes through (0, 1) and (-1, 0), so these bound it on two sides and its end points
    // on the other two.
    expectExtents(arc, {-1, -diagonal, 0}, {diagonal, 1, 0});

    arc.transformBy(Matrix3::rotation(kPi / 2, kXAxis));
    expectExtents(arc, {-1, 0, -diagonal}, {diagonal, 0, 1});
    EXPECT_TRUE(areEqual(arc.plane()->normal(), -kYAxis));

    EXPECT_FALSE(KxDb3dPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, false).plane());
    EXPECT_TRUE(KxDbRay(kOrigin, {1, 0, 0}).geomExtents().isEmpty());
}

TEST(BlockReferences, ShowTheirBlockAboutItsOrigin)
{
    SampleDrawing drawing;
    const KxDbObjectId block = drawing.addBlock("Chair");
    drawing.addLine(block);
    openForWrite<KxDbBlockTableRecord>(block)->setOrigin({1, 0, 0});

    KxDbMInsertBlock array(block, {10, 20, 3}, kPi / 2);
    // The line spans 2 by 1. With the origin at x = 1 it reaches from -1 to 1, and the quarter
    // turn lays that along y, around 20.
    expectExtents(array, {9, 19, 3}, {10, 21, 3});

    array.setGrid({.columns = 3, .rows = 2, .columnSpacing = 5, .rowSpacing = 2});
    // The grid turns with the reference: columns advance along y by 2 * 5 = 10, rows along
    // negative x by 2.
    expectExtents(array, {7, 19, 3}, {10, 31, 3});
    ASSERT_EQ(array.explode().size(), 6U);
    expectExtents(*array.explode().back(), {7, 29, 3}, {8, 31, 3});
}

TEST(BlockReferences, LeadIntoReferencedDrawings)
{
    SampleDrawing drawing;
    auto floor = std::make_unique<KxDbDatabase>();
    // Added before the drawing is handed to the block, as the pointer is empty after the move. The
    // id stays valid.
    const KxDbObjectId line = drawing.addLine(floor->modelSpaceId());
    const auto block = openForWrite<KxDbBlockTableRecord>(drawing.addBlock("Floor"));
    block->attachXref(std::move(floor), "floor.json");

    KxDbObjectIdArray references;
    for (const double height : {0, 3, 6})
        references.push_back(
            drawing.append<KxDbBlockReference>(drawing.modelSpaceId(), block.id(), Point3{0, 0, height}));
    openForWrite(references[1])->erase();

    EXPECT_EQ(line.database()->xrefBlockId(), block.id());
    EXPECT_THAT(block->shownEntityIds(), ElementsAre(line));
    // The erased reference in the middle is left out.
    EXPECT_THAT(block->blockReferenceIds(), ElementsAre(references[0], references[2]));
}

} // namespace
