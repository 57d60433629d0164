#include "tests/src/calculation/calculation_test.hpp"

#include "calculation/surfaces/side_surfaces.hpp"

using namespace testing;

namespace {

using Walls = RbkAlgorithmComputeSideSurfaces;
using ManualEdits = ModuleTest;

TEST_F(ManualEdits, ATypedDeductionOnAPickedFaceOutlastsRecalculationsAndTheFaceFollowsItsObject)
{
    const Plan plan = Plan().room().add(R"({"id": "box", "type": "massElement", "at": [9, 9, 0], "size": [1, 1, 1]})");
    open(plan);
    {
        app::Calculation calculation;
        calculation.run();
        auto& room = roomNumbered(calculation.style(), "101");
        calculation.edit([&] {
            ASSERT_EQ(Walls::addManualSelectedObjectForRoom(id("box"), room), ErrorStatus::ok);
            VyrRbkFaceData& face = room.mSideSurfaces.back().mFaces.front();
            ASSERT_EQ(Walls::addNumericalFace(face), ErrorStatus::ok);
            auto& entry = dynamic_cast<VyrRbkSubFaceAreaData&>(*face.mGroups.back().mTotal);
            entry.mArea = 0.25;
            entry.setIsModified(VyrRbkSubFaceData::eSubSurfaceValue);
        });
        calculation.finish();
    }
    reopen(Plan(plan).change("box", R"({"size": [1, 1, 1.1]})"));

    for (int run = 0; run < 2; ++run) {
        auto book = app::calculate();
        EXPECT_NEAR(Figures(roomNumbered(book.style, "101")).walls, 18 * 2.7 + 6.4 - 0.25, 1e-9);
    }
}

TEST_F(ManualEdits, AContainerWithoutATotalIsRefusedAndStaysAsItIs)
{
    open(Plan().room());
    auto book = app::calculate();
    VyrRbkSurfaceData& surface = roomNumbered(book.style, "101").mSideSurfaces.front();
    VyrRbkFaceData& face = surface.mFaces.front();
    VyrRbkSubFaceGroupData& group = face.mGroups.front();
    const VyrGeoFaces picked = face.getMainSubFace()->mTouchingFaces;
    surface.mTotal = face.mTotal = group.mTotal = nullptr;

    EXPECT_THAT((std::array{Walls::addManualSelectedFaceForRoom(id("east"), picked, surface),
                            Walls::addManualSelectedObjectForFace(id("east"), face), Walls::addNumericalFace(face),
                            Walls::addManualSelectedFaceForFace(id("east"), picked, group)}),
                Each(ErrorStatus::missingInput));
    EXPECT_EQ(surface.mFaces.size() + face.mGroups.size() + group.mMembers.size(), 3u);
}

} // namespace
