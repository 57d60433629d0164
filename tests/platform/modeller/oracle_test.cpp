/*
 * Compares booleans on bodies with answers found in another way. Workshop draws boxes on a grid
 * and carries each result twice, as a body and as a set of voxels, applying the same operations to
 * both; volume, area, faces and lumps can then simply be counted. Oblique bodies fit no grid, so
 * for them the volumes and areas of related results are checked against each other. All draws come
 * from seeded dice, and the seed in a message repeats the case.
 */
#include "modeller/body.hpp"
#include "tests/platform/modeller/placements.hpp"
#include "tests/platform/modeller/voxels.hpp"

#include <gtest/gtest.h>

using namespace Tessor;

namespace {

/// The edge of a voxel in metres; it has no exact binary form.
constexpr double kPitch = 0.7;

struct Shape {
    Body body;
    Voxels voxels;

    // The results stand in the order union, difference, intersection and are picked by the number
    // of the operation, so BoolOperType has to keep that order.
    Shape apply(BoolOperType operation, const Shape& other) const
    {
        const std::array results{voxels + other.voxels, voxels - other.voxels, voxels * other.voxels};
        return {body.boolOper(other.body, operation), results.at(static_cast<std::size_t>(operation))};
    }
};

/// Makes random shapes on the grid. Each box is made around its own origin and placed by its own matrix.
class Workshop {
public:
    // The placement draws from dice of its own. One seed therefore gives the same shapes under
    // different placements, on which the test of the face order relies.
    Workshop(int seed, Placement::Kind kind, bool isMisaligned = false)
        : mDice(seed), mPlacingDice(-seed), mPlacement(kind, mPlacingDice, seed % 2 == 0), mIsMisaligned(isMisaligned)
    {
    }

    double pitch() const { return kPitch * mPlacement.unit(); }
    const Matrix3& matrix() const { return mPlacement.matrix(); }

    Shape chain()
    {
        Shape shape = box();
        // Adds 2 to 10 operands to the first box. One in four is itself a union or difference of
        // two boxes and so need not be convex.
        for (int steps = 2 + mDice.below(9); steps > 0; --steps) {
            Shape operand = box();
            if (mDice.below(4) == 0)
                operand = operand.apply(mDice.below(2) ? BoolOperType::unite : BoolOperType::subtract, box());
            const int pick = mDice.below(10);
            // Of ten picks five unite, four subtract and one intersects, as an intersection tends
            // to leave little of the shape.
            shape = shape.apply(pick < 5   ? BoolOperType::unite
                                : pick < 9 ? BoolOperType::subtract
                                           : BoolOperType::intersect,
                                operand);
        }
        return shape;
    }

private:
    Shape box()
    {
        Voxels::Index low, high;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const int a = mDice.below(Voxels::kSize), b = mDice.below(Voxels::kSize);
            low[axis] = std::min(a, b);
            // The upper bound is exclusive, so a box is at least one voxel thick: draws of 2 and 2
            // give the range 2 to 3.
            high[axis] = std::max(a, b) + 1;
        }
        const auto at = [](const Voxels::Index& i) { return Vector3d{i[0] * kPitch, i[1] * kPitch, i[2] * kPitch}; };
        const Body local = Body::box({kOrigin, kOrigin + (at(high) - at(low))});
        // The matrices act from right to left: the box is tilted about its own corner, moved to
        // its cell and then placed with the whole drawing. The voxels ignore the misalignment.
        return {local.transformed(matrix() * Matrix3::translation(at(low)) * misalignment()), {low, high}};
    }

    /// Moves and tilts a box by 0.3 to 30 tolerances.
    Matrix3 misalignment()
    {
        if (!mIsMisaligned)
            return {};
        // The first factor is -1, 0 or 1, and the power runs from 1 to 100, so an amount is either
        // zero or between 0.3e-6 and 30e-6.
        const auto amount = [&] { return (mDice.below(3) - 1) * 0.3e-6 * std::pow(100, mDice.between(0, 1)); };
        const Vector3d shift{amount(), amount(), amount()};
        const Vector3d axis{mDice.between(-1, 1), mDice.between(-1, 1), mDice.between(-1, 1)};
        // Dividing by the length of the grid turns the amount into an angle that moves the far end
        // of a box of that length by about the same amount.
        return Matrix3::translation(shift) * Matrix3::rotation(amount() / (kPitch * Voxels::kSize), axis);
    }

    Dice mDice, mPlacingDice;
    Placement mPlacement;
    bool mIsMisaligned;
};

double areaOf(const Body& body)
{
    double sum = 0;
    for (const Face& face : body.faces())
        sum += face.area();
    return sum;
}

// Adds up the pyramids from the centre of the extents to each face, a third of area times height.
// The centre lies behind a face at a negative distance, hence the minus; faces seen from the front
// count negative, so the body need not be convex. For a unit cube this is 6 * 0.5 / 3 = 1. A
// missing or surplus face would generally upset the sum.
double volumeInsideFaces(const Body& body)
{
    double sum = 0;
    for (const Face& face : body.faces())
        sum -= face.area() * face.plane.signedDistanceTo(body.interval().centre()) / 3;
    return sum;
}

/// A mitred wall or a drum, at any angle, perhaps cut off by a roof. Their heights often agree.
Body obliqueBody(Dice& dice)
{
    Loop base{{-2, 0, 0}, {2, 0, 0}, {dice.between(1, 3), 0.4, 0}, {dice.between(-3, -1), 0.4, 0}};
    // One in three becomes a drum: a regular polygon of 3 to 62 corners on a circle of radius 1.5.
    if (dice.below(3) == 0) {
        base.resize(static_cast<std::size_t>(3 + dice.below(60)));
        for (std::size_t i = 0; i < base.size(); ++i)
            base[i] = Matrix3::rotation(2 * kPi * static_cast<double>(i) / static_cast<double>(base.size())) *
                      Point3d{1.5, 0, 0};
    }
    Body body = Body::prism({base}, {0, 0, 1.0 + dice.below(3)});
    if (dice.below(3) == 0)
        body = body.section({{0, 0, 1}, {dice.between(-1, 1), dice.between(-1, 1), 1}});
    const Vector3d offset{dice.below(3) * 0.4, dice.below(3) * 0.4, dice.below(2) * 1.0};
    // Turns in steps of 15 degrees and offsets from a few fixed values make parallel and
    // coinciding faces likely, which random angles would hardly ever give.
    return body.transformed(Matrix3::translation(offset) * Matrix3::rotation(dice.below(24) * kPi / 12));
}

} // namespace

TEST(BodyOracle, BooleanChainsAgreeWithCountedVoxelsWhereverTheyStand)
{
    for (int seed = 0; seed < randomCases(100); ++seed)
        for (const Placement::Kind kind : Placement::kKinds) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", placement " << static_cast<int>(kind));
            Workshop workshop(seed, kind);
            const auto [body, voxels] = workshop.chain();
            ASSERT_TRUE(body.isValid());
            // Dividing by a power of the pitch turns the measures into counts of voxels and voxel
            // sides, whatever the placement.
            ASSERT_NEAR(body.volume() / std::pow(workshop.pitch(), 3), voxels.volume(), 1e-6);
            ASSERT_NEAR(areaOf(body) / std::pow(workshop.pitch(), 2), voxels.area(), 1e-6);
            ASSERT_EQ(body.faces().size(), voxels.faceCount());
            ASSERT_EQ(body.decomposeIntoLumps().size(), voxels.lumpCount());
        }
}

TEST(BodyOracle, FacesAndTheirCornersComeInOneOrderWhereverTheBodyStands)
{
    for (int seed = 0; seed < randomCases(30); ++seed) {
        const Body drawn = Workshop(seed, Placement::Kind::asDrawn).chain().body;
        const std::vector<Face>& expected = drawn.faces();
        Workshop workshop(seed, Placement::Kind::inMillimetres);
        const Body placed = workshop.chain().body;
        ASSERT_EQ(placed.faces().size(), expected.size());
        // Comparing the first corner of each outline checks both the order of the faces and the
        // corner at which a loop starts.
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_LT(placed.faces()[i].loops[0][0].distanceTo(workshop.matrix() * expected[i].loops[0][0]), gEpsAbs)
                << "seed " << seed << ", face " << i;
    }
}

TEST(BodyOracle, MisalignedOperandsGiveTheRightVolumeOrAReportedFailure)
{
    const int cases = randomCases(150);
    int failures = 0;
    for (int seed = 0; seed < cases; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Workshop workshop(seed, Placement::kKinds.at(static_cast<std::size_t>(seed % 3)), true);
        try {
            const auto [body, voxels] = workshop.chain();
            // Slivers of 30 tolerances on all sides of all boxes are part of the right answer.
            ASSERT_NEAR(body.volume() / std::pow(workshop.pitch(), 3), voxels.volume(), 0.02);
            // The volume is found a second time from the faces, which must enclose the same solid
            // as the one that volume() measures.
            ASSERT_NEAR(volumeInsideFaces(body) / std::pow(workshop.pitch(), 3), voxels.volume(), 0.02);
        } catch (const Failure&) {
            ++failures;
        }
    }
    RecordProperty("reportedFailures", failures);
    // The division rounds down: 150 cases allow one failure, and fewer than 100 allow none.
    EXPECT_LE(failures, cases / 100);
}

TEST(BodyOracle, ObliqueBooleansDivideVolumesAndLeaveNoFaceInside)
{
    for (int seed = 0; seed < randomCases(20); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Dice dice(seed);
        const Placement placement(Placement::kKinds.at(static_cast<std::size_t>(seed % 3)), dice, seed % 2 == 0);
        const auto next = [&] { return obliqueBody(dice).transformed(placement.matrix()); };
        Body a = next();
        // One operand is drawn per statement, which fixes the order of the draws and keeps a seed
        // repeatable.
        a = a + next();
        a = a - next();
        const Body b = next(), both = a * b, only = a - b, again = only + both;

        // What is thinner than the tolerance may get lost.
        const double volumeSlack = gEpsAbs * (areaOf(a) + areaOf(b)), areaSlack = 1e-4 * areaOf(a);
        // What the two bodies share is counted once in the union and once in the intersection, so
        // both sums must agree.
        ASSERT_NEAR((a + b).volume() + both.volume(), a.volume() + b.volume(), volumeSlack);
        ASSERT_NEAR(again.volume(), a.volume(), volumeSlack);
        // Putting the two parts of a together again must also restore its area; a face left along
        // the cut would add to it without changing the volume.
        ASSERT_NEAR(areaOf(again), areaOf(a), areaSlack);
        ASSERT_NE(only.interfere(b), BodyInterferenceType::overlapping);
        // A body lies within its own hull, so nothing thicker than the tolerance may remain.
        ASSERT_LE((a - a.convexHull()).volume(), volumeSlack);
    }
}
