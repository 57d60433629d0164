/*
 * Tests the runner that takes an algorithm through init, run and end, and the index that finds
 * overlapping boxes. The runner has to catch what is thrown and still finish; the index is
 * compared with a plain search.
 */
#include "framework/algorithm.hpp"
#include "framework/box_index.hpp"

#include <gmock/gmock.h>

#include <random>

namespace {

using testing::ElementsAre;
using testing::Field;

struct Positions : CsProgressSink {
    void setPosition(int position) override { reported.push_back(position); }

    std::vector<int> reported;
};

struct ThreeRooms : CsAlgorithm {
    ErrorStatus init() override
    {
        // Three steps over 600 to 700 give 633, 666 and 700, with fractions cut off. The window is
        // set before the base class starts.
        setWindow(600, 700, 3);
        return CsAlgorithm::init();
    }

    ErrorStatus run() override
    {
        for (int room = 0; room < 3; ++room)
            makeStep();
        throw std::runtime_error("after the last room");
    }

    ErrorStatus end() override
    {
        if (endThrows)
            throw 0;
        return CsAlgorithm::end();
    }

    bool endThrows = false;
};

TEST(Algorithm, WalksItsWindowAndEndsWhateverWasThrownButRecordsIt)
{
    // Failures are kept outside the algorithm; this discards those of earlier tests.
    CsAlgorithm::takeFailures();
    Positions sink;
    ThreeRooms algorithm;
    algorithm.mpProgress = &sink;

    EXPECT_EQ(CsAlgorithm::run(&algorithm), ErrorStatus::ok);
    EXPECT_THAT(sink.reported, ElementsAre(600, 633, 666, 700, 700));
    EXPECT_THAT(CsAlgorithm::takeFailures(), ElementsAre(Field(&CsFailure::mReason, "after the last room")));

    algorithm.mpProgress = nullptr;
    algorithm.endThrows = true;
    EXPECT_EQ(CsAlgorithm::run(&algorithm), ErrorStatus::endFailed);
    // One from run() and one from end().
    EXPECT_EQ(CsAlgorithm::takeFailures().size(), 2U);
    EXPECT_EQ(CsAlgorithm::run(nullptr), ErrorStatus::missing);
}

TEST(BoxIndex, FindsWhatLookingAtEveryBoxFinds)
{
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    const auto anyBox = [&] {
        const auto below = [&](unsigned limit) { return static_cast<double>(random() % limit); };
        const Point3 corner{below(40), below(40), below(10)};
        return random() % 20 == 0 ? Box3{} : Box3{corner, corner + Vector3{below(30), below(3), below(3)}};
    };
    CsArray<Box3> boxes(500);
    std::ranges::generate(boxes, anyBox);
    const CsBoxIndex index(boxes);

    for (int query = 0; query < 200; ++query) {
        const Box3 box = anyBox();
        CsArray<std::size_t> expected;
        // Collected in ascending order, which the index must match as well.
        for (std::size_t position = 0; position < boxes.size(); ++position)
            if (boxes[position].overlaps(box, 1))
                expected.push_back(position);
        ASSERT_EQ(index.overlapping(box, 1), expected);
    }
}

} // namespace
