#include "tests/src/calculation/calculation_test.hpp"

#include "calculation/surfaces/side_surfaces.hpp"
#include "tests/src/calculation/room_editor.hpp"

using namespace testing;

namespace {

using Walls = RbkAlgorithmComputeSideSurfaces;

class ManualEdits : public ModuleTest {
protected:
    void correct(const std::function<void(RoomEditor&)>& edits)
    {
        app::Calculation calculation;
        calculation.run();
        RoomEditor user(roomNumbered(calculation.style(), "101"), [&](std::string_view name) { return id(name); });
        calculation.edit([&] { edits(user); });
        calculation.finish();
    }

    static void expectWalls(double area)
    {
        for (int run = 0; run < 2; ++run) {
            auto book = app::calculate();
            EXPECT_NEAR(Figures(roomNumbered(book.style, "101")).walls, area, 1e-9) << "run " << run;
        }
    }
};

void typeDeduction(RoomEditor& user, VyrRbkFaceData& face, double area)
{
    ASSERT_EQ(Walls::addNumericalFace(face), ErrorStatus::ok);
    user.typeArea(*face.mGroups.back().mTotal, area);
}

TEST_F(ManualEdits, ATypedDeductionOnAPickedFaceOutlastsRecalculationsAndTheFaceFollowsItsObject)
{
    const Plan plan = Plan().room().add(R"({"id": "box", "type": "massElement", "at": [9, 9, 0], "size": [1, 1, 1]})");
    open(plan);
    correct([](RoomEditor& user) {
        ASSERT_EQ(Walls::addManualSelectedObjectForRoom(user.id("box"), user.room()), ErrorStatus::ok);
        typeDeduction(user, user.face(eSurfaceType::side, "box"), 0.25);
    });
    reopen(Plan(plan).change("box", R"({"size": [1, 1, 1.1]})"));

    expectWalls(18 * 2.7 + 6.4 - 0.25);
}

TEST_F(ManualEdits, ParallelFacesOfOneObjectKeepEachItsOwnDeduction)
{
    const std::string fork = "[[1, 1], [3, 1], [3, 3], [2.5, 3], [2.5, 1.5], [1.5, 1.5], [1.5, 3], [1, 3]]";
    open(Plan()
             .room()
             .add(R"({"id": "fork", "type": "column", "style": "Steel", "base": 0, "height": 2.7, "outline": )" + fork +
                  '}')
             .change("room 101", R"({"holes": [)" + fork + "]}"));
    correct([](RoomEditor& user) {
        auto& faces = user.surface(eSurfaceType::side, "fork").mFaces;
        ASSERT_THAT(faces, SizeIs(7)) << "the ends of the two prongs are one face";
        for (VyrRbkFaceData& face : faces)
            typeDeduction(user, face, 0.25);
    });
    reopen();

    expectWalls((18 + 11) * 2.7 - 7 * 0.25);
}

TEST_F(ManualEdits, IgnoredWindowsOutliveTheFirstOfThemAndDoNotAbsorbANewOne)
{
    const Plan plan =
        Plan().room().insert("window", "a", "south", 1, 1, 1, 1).insert("window", "b", "south", 2.5, 1, 1, 1);
    open(plan);
    correct([](RoomEditor& user) { user.clickIgnore(*user.part(user.face(eSurfaceType::side, "south"), "a").mTotal); });
    reopen(Plan(plan).remove("a").insert("window", "c", "south", 4, 1, 1, 1));

    expectWalls(18 * 2.7 - 1);
}

TEST_F(ManualEdits, IgnoredFurnitureOutlivesTheFirstOfIt)
{
    const Plan plan = Plan().room().add(R"({"id": "a", "type": "block", "style": "Chair", "at": [1, 1, 0]},
                                           {"id": "b", "type": "block", "style": "Chair", "at": [2, 1, 0]})");
    open(plan);
    correct([](RoomEditor& user) { user.clickIgnore(*user.surface(eSurfaceType::furnishing, "a").mTotal); });
    reopen(Plan(plan).remove("a"));

    auto book = app::calculate();
    EXPECT_TRUE(roomNumbered(book.style, "101").mFurnishingSurfaces[0].mTotal->mIgnore);
}

TEST_F(ManualEdits, AFacePickedForOneSideOfASpaceStaysWithThatSide)
{
    open(Plan()
             .space("101", {{0, 0}, {5, 0}, {5, 4}, {0, 4}})
             .change("room 101", R"({"bounded": false})")
             .add(R"({"id": "box", "type": "massElement", "at": [9, 9, 0], "size": [1, 1, 1]})"));
    correct([](RoomEditor& user) {
        auto& sides = user.room().mSideSurfaces;
        Walls::addManualSelectedFaceForRoom(user.id("box"), user.pickFaces("box", {1}), sides[2]);
        user.clickIgnore(*sides[0].mTotal);
    });
    reopen();

    expectWalls(13 * 2.7 + 1);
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
