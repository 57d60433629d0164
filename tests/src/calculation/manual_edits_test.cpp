#include "tests/src/calculation/calculation_test.hpp"

#include "calculation/surfaces/ceiling_surfaces.hpp"
#include "calculation/surfaces/floor_surfaces.hpp"
#include "calculation/surfaces/furnishing_objects.hpp"
#include "calculation/surfaces/room_perimeter.hpp"
#include "calculation/surfaces/side_surfaces.hpp"
#include "geometry/face_manager.hpp"
#include "geometry/geometry_manager.hpp"
#include "model/results/containers.hpp"
#include "tests/src/calculation/room_editor.hpp"

#include <fmt/core.h>

using namespace testing;

namespace {

using Walls = RbkAlgorithmComputeSideSurfaces;
using Ceilings = RbkAlgorithmComputeCeilingSurfaces;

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

/// A drawing that is opened and one that is reopened in its place, listed alike in one of the orders of
/// `Plan::inBothOrders`.
struct Reopened {
    Plan opened, reopened;
    const char* order;
};

std::array<Reopened, 2> inBothOrders(const Plan& opened, const Plan& reopened)
{
    const auto first = opened.inBothOrders(), then = reopened.inBothOrders();
    return {Reopened{first[0].plan, then[0].plan, first[0].order}, {first[1].plan, then[1].plan, first[1].order}};
}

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

/// The walls of the room of 5 by 4 are mitred at its corners. Its west wall stands 20 further west at first, and a
/// column of 0.4 by 0.4 stands in it, which its outline goes round only later.
class PickedAndMeasured : public PlacedModuleTest {
protected:
    static constexpr double kWalls = 18 * Plan::kHeight;
    static constexpr double kWestSide = 4 * Plan::kHeight; ///< as the room sees it, between the mitres
    static constexpr double kColumnSides = 4 * 0.4 * Plan::kHeight;
    static constexpr double kColumnEnds = 2 * 0.4 * 0.4;
    static constexpr Vector3 kWestward{-1, 0, 0};
    static constexpr Vector3 kSouthward{0, -1, 0};
    /// Of the west wall where it stands at last, its far side is 4.6 long; top and bottom are 0.3 deep and 4 to 4.6
    /// long. Its ends, which the mitres have replaced, keep the faces that were picked.
    static constexpr double kWestUnmeasured = 4.6 * Plan::kHeight + 2 * (4 + 4.6) / 2 * 0.3 + 2 * 0.3 * Plan::kHeight;

    /// The south wall runs on to x = 8 and ends free there; the east wall ends in it. Of its side towards the room, 8
    /// long, the room measures 5. In the file it comes first or last.
    static constexpr double kSouthRest = 3 * Plan::kHeight;
    /// Of the long south wall: its far side 8.3 long, its mitre 0.3 deep on the square, its free end, and top and
    /// bottom 8 to 8.3 long.
    static inline const double kLongSouthOthers =
        (8.3 + 0.3 * std::sqrt(2) + 0.3) * Plan::kHeight + 2 * (8 + 8.3) / 2 * 0.3;
    /// Of a wall of the room, picked whole: its far side, top and bottom, and its mitres, 0.3 deep on the square.
    static inline const double kWallUnmeasured =
        5.6 * Plan::kHeight + 2 * (5 + 5.6) / 2 * 0.3 + 2 * 0.3 * std::sqrt(2) * Plan::kHeight;
    /// Each slab of 5.6 by 4.6 and 0.25 thick shows the room 5 by 4 of its face towards the room; the rest of that
    /// face, its far face and its edges are not the room's.
    static constexpr double kSlabUnmeasured = 5.6 * 4.6 - 20 + 5.6 * 4.6 + 2 * (5.6 + 4.6) * 0.25;

    /// What a doorway 2 high in a wall of the room changes of the wall picked whole: it takes its width out of the far
    /// side and the bottom. Its jambs and head are 0.3 deep, and the room has them as reveals up to the frame.
    static constexpr double doorway(double width)
    {
        constexpr double kBeyondReveals = 0.3 - (0.3 - 0.08) / 2;
        return -width * 2 - width * 0.3 + kBeyondReveals * (2 * 2 + width);
    }

    static Plan farWest() { return Plan().room().change("west", R"({"from": [-20.15, 4.15], "to": [-20.15, -0.15]})"); }
    static Plan longSouth(bool last)
    {
        return last ? Plan().room().remove("south").wall("south", "Outer", {-0.15, -0.15}, {8, -0.15})
                    : Plan().room().change("south", R"({"to": [8, -0.15]})");
    }
    static Plan withColumn(bool goneRound)
    {
        return Plan().room().add(kColumn).change("room 101", goneRound ? R"({"holes": [)" + kSquare + "]}" : "{}");
    }

    void correct(const std::function<void(RoomEditor&)>& edits)
    {
        app::Calculation calculation;
        calculation.run();
        RoomEditor user(roomNumbered(calculation.style(), "101"), [&](std::string_view name) { return id(name); });
        user.mPerMetre = GetParam().perMetre;
        calculation.edit([&] { edits(user); });
        calculation.finish();
    }

    /// What the room measures of its walls in the plan, calculated afresh.
    double wallsAfresh(const Plan& plan)
    {
        open(plan, GetParam());
        auto book = app::calculate();
        return Figures(roomNumbered(book.style, "101"), GetParam()).walls;
    }

    /// The room's own result, which stays the same when it is calculated again and again.
    VyrRbkRoomQuantityData recalculated(double walls) const
    {
        VyrRbkRoomQuantityData room;
        for (int run = 0; run < 3; ++run) {
            auto book = app::calculate();
            room = roomNumbered(book.style, "101");
            EXPECT_NEAR(Figures(room, GetParam()).walls, walls, 1e-9) << "run " << run;
        }
        return room;
    }

    /// The side of an element that is seen looking the way drawn: its faces point into the element.
    [[nodiscard]] VyrGeoFaces sideOf(std::string_view element, const Vector3& looking) const
    {
        constexpr double kAlike = 0.99; // the cosine between two directions that are the same but for rounding
        for (VyrGeoFaces& side :
             VyrDbRbkGeometryManager::instance().getEntityTouchingProfiles(id(element), true, false))
            if ((side.front().mMatrix * side.front().mPlane.normal()).dot(GetParam().direction(looking)) > kAlike)
                return side;
        throw std::out_of_range("no side is seen that way");
    }

    /// The face of what was picked of an element that holds the side seen looking the way drawn.
    [[nodiscard]] VyrRbkFaceData& pickedFace(RoomEditor& user, std::string_view element, const Vector3& looking) const
    {
        const VyrGeoFaces side = sideOf(element, looking);
        auto& faces = user.surface(eSurfaceType::side, element).mFaces;
        VyrRbkFaceData* face = faces.findIf([&](const VyrRbkFaceData& each) {
            const VyrRbkSubFaceData& main = *each.getMainSubFace();
            return main.mCalculationType == eCalculationType::manual &&
                   CsDbGeoFace3dManager::instance().areProfilesTouching(main.mTouchingFaces, side);
        });
        return face ? *face : throw std::out_of_range("no face was picked on that side");
    }

    /// The member of what was picked of an element onto a face that holds the side seen looking the way drawn.
    [[nodiscard]] VyrRbkSubFaceData& pickedMember(RoomEditor& user, VyrRbkFaceData& face, std::string_view element,
                                                  const Vector3& looking) const
    {
        const VyrGeoFaces side = sideOf(element, looking);
        auto& members = user.part(face, element).mMembers;
        auto* member = members.findIf([&](const auto& each) {
            return CsDbGeoFace3dManager::instance().areProfilesTouching(each->mTouchingFaces, side);
        });
        return member ? **member : throw std::out_of_range("no member was picked on that side");
    }

    [[nodiscard]] const VyrRbkSurfaceData& surfaceOf(const VyrRbkRoomQuantityData& room, std::string_view element) const
    {
        return *room.mSideSurfaces.findIf([&](const auto& each) { return each.mObjectId == id(element); });
    }

private:
    static inline const std::string kSquare = "[[2, 2], [2.4, 2], [2.4, 2.4], [2, 2.4]]";
    static inline const std::string kColumn =
        R"({"id": "pillar", "type": "column", "style": "Steel", "base": 0, "height": 2.7, "outline": )" + kSquare + "}";
};

INSTANTIATE_TEST_SUITE_P(, PickedAndMeasured, ValuesIn(kPlacements), PrintToStringParamName());

using Pick = ErrorStatus (*)(RoomEditor&, std::string_view element);

ErrorStatus pickIntoTheRoom(RoomEditor& user, std::string_view element)
{
    return Walls::addManualSelectedObjectForRoom(user.id(element), user.room());
}

ErrorStatus pickOntoTheEastWall(RoomEditor& user, std::string_view element)
{
    return Walls::addManualSelectedObjectForFace(user.id(element), user.face(eSurfaceType::side, "east"));
}

/// The ways to pick an element whole.
constexpr std::array<std::pair<const char*, Pick>, 2> kWholePicks{
    {{"into the room", pickIntoTheRoom}, {"onto the east wall", pickOntoTheEastWall}}};

TEST_P(PickedAndMeasured, AWallPickedWholeThatComesToBoundTheRoomCountsItsRoomSideOnceWithTheUsersEdits)
{
    constexpr double kDeduction = 0.25;
    open(farWest(), GetParam());
    std::uint32_t pickedId = 0;
    correct([&](RoomEditor& user) {
        ASSERT_EQ(Walls::addManualSelectedObjectForRoom(user.id("west"), user.room()), ErrorStatus::ok);
        VyrRbkFaceData& roomSide = pickedFace(user, "west", kWestward);
        user.chooseMaterial(roomSide, "Timber");
        typeDeduction(user, roomSide, kDeduction);
        pickedId = roomSide.getMainSubFace()->mQuantityIds.front();
    });
    reopen(Plan().room(), GetParam());

    const VyrRbkRoomQuantityData room = recalculated(kWalls + kWestUnmeasured - kDeduction);
    const VyrRbkSurfaceData& west = surfaceOf(room, "west");
    // The wall is finished with Plaster on one side and Render on the other: its top, bottom and ends are parted.
    ASSERT_THAT(west.mFaces, SizeIs(10))
        << "the measured side, the far one, and the others in two at the core's middle";
    const VyrRbkSubFaceData& measured = *west.mFaces.front().getMainSubFace();
    EXPECT_EQ(measured.mCalculationType, eCalculationType::computed);
    EXPECT_EQ(materialsOf(measured), "Timber");
    EXPECT_THAT(measured.mQuantityIds, ElementsAre(pickedId));
}

TEST_P(PickedAndMeasured, AWallPickedOntoAFaceThatComesToBoundTheRoomCountsItsRoomSideOnceWithTheUsersEdits)
{
    open(farWest(), GetParam());
    std::uint32_t pickedId = 0;
    correct([&](RoomEditor& user) {
        VyrRbkFaceData& south = user.face(eSurfaceType::side, "south");
        ASSERT_EQ(Walls::addManualSelectedObjectForFace(user.id("west"), south), ErrorStatus::ok);
        VyrRbkSubFaceData& roomSide = pickedMember(user, south, "west", kWestward);
        user.chooseMaterial(roomSide, "Timber");
        pickedId = roomSide.mQuantityIds.front();
    });
    reopen(Plan().room(), GetParam());

    const VyrRbkRoomQuantityData room = recalculated(kWalls + kWestUnmeasured);
    const VyrRbkSubFaceData& measured = *surfaceOf(room, "west").mFaces.front().getMainSubFace();
    EXPECT_EQ(materialsOf(measured), "Timber");
    EXPECT_THAT(measured.mQuantityIds, ElementsAre(pickedId));
}

TEST_P(PickedAndMeasured, ARoomSidePickedSeveralTimesCountsOnceWhenItsWallComesToBoundTheRoomWithTheFirstEdits)
{
    constexpr int kPicks = 4;
    open(farWest(), GetParam());
    std::uint32_t firstId = 0;
    correct([&](RoomEditor& user) {
        ASSERT_EQ(pickIntoTheRoom(user, "west"), ErrorStatus::ok);
        VyrRbkFaceData& first = pickedFace(user, "west", kWestward);
        user.chooseMaterial(first, "Timber");
        firstId = first.getMainSubFace()->mQuantityIds.front();
        ASSERT_EQ(pickIntoTheRoom(user, "west"), ErrorStatus::ok);
        ASSERT_EQ(pickOntoTheEastWall(user, "west"), ErrorStatus::ok);
        VyrRbkFaceData& south = user.face(eSurfaceType::side, "south");
        ASSERT_EQ(Walls::addManualSelectedObjectForFace(user.id("west"), south), ErrorStatus::ok);
        user.chooseMaterial(pickedMember(user, south, "west", kWestward), "Concrete");
    });
    reopen(Plan().room(), GetParam());

    const VyrRbkRoomQuantityData room = recalculated(kWalls + kPicks * kWestUnmeasured);
    const VyrRbkSubFaceData& measured = *surfaceOf(room, "west").mFaces.front().getMainSubFace();
    EXPECT_EQ(materialsOf(measured), "Timber");
    EXPECT_THAT(measured.mQuantityIds, ElementsAre(firstId));
}

TEST_P(PickedAndMeasured, ASideCountedTwiceInAnOlderResultCountsOnceWithTheEditsOfTheMeasuredFace)
{
    // The west wall's far side is 4.6 long, top and bottom 4 to 4.6, and the mitres are 0.3 deep on the square.
    const double unmeasured = 4.6 * Plan::kHeight + 2 * (4 + 4.6) / 2 * 0.3 + 2 * 0.3 * std::sqrt(2) * Plan::kHeight;
    open(Plan().room(), GetParam());
    std::uint32_t measuredId = 0;
    correct([&](RoomEditor& user) {
        VyrRbkFaceData& west = user.face(eSurfaceType::side, "west");
        user.chooseMaterial(west, "Timber");
        measuredId = west.getMainSubFace()->mQuantityIds.front();
        // A deduction takes the sides that the calculation measures. Turned round, it stands for a result that was
        // stored before they were left out.
        VyrRbkFaceData& south = user.face(eSurfaceType::side, "south");
        VyrRbkSubFaceData& part =
            *south.getSubFaceGroupDataFor(user.id("west"), eCalculationType::manual, false)->mTotal;
        user.chooseSign(part, "-");
        ASSERT_EQ(Walls::addManualSelectedObjectForFace(user.id("west"), south), ErrorStatus::ok);
        part.mSign = eOperator::add;
        user.chooseMaterial(pickedMember(user, south, "west", kWestward), "Concrete");
        EXPECT_NEAR(Figures(user.room(), GetParam()).walls, kWalls + unmeasured + kWestSide, 1e-9);
    });

    const VyrRbkRoomQuantityData room = recalculated(kWalls + unmeasured);
    const VyrRbkSubFaceData& measured = *surfaceOf(room, "west").mFaces.front().getMainSubFace();
    EXPECT_EQ(materialsOf(measured), "Timber");
    EXPECT_THAT(measured.mQuantityIds, ElementsAre(measuredId));
}

TEST_P(PickedAndMeasured, ADeductedSideStaysDeductedWhenTheCalculationComesToMeasureIt)
{
    open(farWest(), GetParam());
    correct([&](RoomEditor& user) {
        VyrRbkFaceData& south = user.face(eSurfaceType::side, "south");
        ASSERT_EQ(Walls::addManualSelectedFaceForFace(
                      user.id("west"), sideOf("west", kWestward),
                      *south.getSubFaceGroupDataFor(user.id("west"), eCalculationType::manual, false)),
                  ErrorStatus::ok);
        user.chooseSign(pickedMember(user, south, "west", kWestward), "-");
    });
    // Where the wall stands far away, its side is 4.3 long.
    recalculated(kWalls - kWestSide - 4.3 * Plan::kHeight);
    reopen(Plan().room(), GetParam());

    recalculated(kWalls - kWestSide);
}

TEST_P(PickedAndMeasured, ARoomSidePickedIntoAnotherWallCountsOnceWhenItsWallComesToBoundTheRoom)
{
    open(farWest(), GetParam());
    correct([&](RoomEditor& user) {
        ASSERT_EQ(Walls::addManualSelectedFaceForRoom(user.id("west"), sideOf("west", kWestward),
                                                      user.surface(eSurfaceType::side, "south")),
                  ErrorStatus::ok);
    });
    // Where the wall stands far away, its side is 4.3 long and takes the place of the missing one.
    recalculated(kWalls - kWestSide + 4.3 * Plan::kHeight);
    reopen(Plan().room(), GetParam());

    recalculated(kWalls);
}

TEST_P(PickedAndMeasured, AColumnPickedWholeThenGoneRoundByTheOutlineCountsItsSidesOnce)
{
    for (const auto& [way, pick] : kWholePicks) {
        SCOPED_TRACE(way);
        open(withColumn(false), GetParam());
        correct([pick = pick](RoomEditor& user) { ASSERT_EQ(pick(user, "pillar"), ErrorStatus::ok); });
        recalculated(kWalls + kColumnSides + kColumnEnds);
        reopen(withColumn(true), GetParam());

        recalculated(kWalls + kColumnSides + kColumnEnds);
    }
}

TEST_P(PickedAndMeasured, PickingAMeasuredWallAddsWhatIsNotMeasuredOfIt)
{
    for (const auto& [way, pick] : kWholePicks) {
        SCOPED_TRACE(way);
        open(Plan().room(), GetParam());
        correct([&, pick = pick](RoomEditor& user) {
            ASSERT_EQ(pick(user, "south"), ErrorStatus::ok);
            user.room().totalize(true);
            EXPECT_NEAR(Figures(user.room(), GetParam()).walls, kWalls + kWallUnmeasured, 1e-9);
            const VyrGeoFaces roomSide = sideOf("south", {0, -1, 0});
            VyrRbkFaceData& east = user.face(eSurfaceType::side, "east");
            EXPECT_EQ(Walls::addManualSelectedFaceForRoom(user.id("south"), roomSide,
                                                          user.surface(eSurfaceType::side, "east")),
                      ErrorStatus::nothingToDo);
            EXPECT_EQ(Walls::addManualSelectedFaceForFace(
                          user.id("south"), roomSide,
                          *east.getSubFaceGroupDataFor(user.id("south"), eCalculationType::manual, false)),
                      ErrorStatus::nothingToDo);
        });

        recalculated(kWalls + kWallUnmeasured);
    }
}

TEST_P(PickedAndMeasured, AWallThatTheRoomMeasuresInPartAddsTheRestOfWhatIsPickedOfIt)
{
    const auto roomSideInto = [&](RoomEditor& user) {
        return Walls::addManualSelectedFaceForRoom(user.id("south"), sideOf("south", kSouthward),
                                                   user.surface(eSurfaceType::side, "east"));
    };
    const auto roomSideOnto = [&](RoomEditor& user) {
        VyrRbkFaceData& east = user.face(eSurfaceType::side, "east");
        return Walls::addManualSelectedFaceForFace(
            user.id("south"), sideOf("south", kSouthward),
            *east.getSubFaceGroupDataFor(user.id("south"), eCalculationType::manual, false));
    };
    const std::array<std::tuple<const char*, std::function<ErrorStatus(RoomEditor&)>, double>, 4> picks{
        {{"whole into the room", [](RoomEditor& user) { return pickIntoTheRoom(user, "south"); },
          kSouthRest + kLongSouthOthers},
         {"whole onto the east wall", [](RoomEditor& user) { return pickOntoTheEastWall(user, "south"); },
          kSouthRest + kLongSouthOthers},
         {"its room side into the east wall's surface", roomSideInto, kSouthRest},
         {"its room side onto the east wall", roomSideOnto, kSouthRest}}};
    for (const bool last : {false, true})
        for (const auto& [way, pick, added] : picks) {
            SCOPED_TRACE(std::string(way) + (last ? ", the wall last in the file" : ""));
            open(longSouth(last), GetParam());
            correct([&, pick = pick, added = added](RoomEditor& user) {
                ASSERT_EQ(pick(user), ErrorStatus::ok);
                user.room().totalize(true);
                EXPECT_NEAR(Figures(user.room(), GetParam()).walls, kWalls + added, 1e-9);
            });

            recalculated(kWalls + added);
        }
}

TEST_P(PickedAndMeasured, AWallThatTheRoomMeasuresInPartsAddsWhatLiesBetweenAndBeyond)
{
    const char* column = R"({"id": "pillar", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
                             "outline": [[2, 0], [2.4, 0], [2.4, 0.4], [2, 0.4]]})";
    // Where the room steps back from the wall between x = 2 and 3, it measures the wall's side 0 to 2 and 3 to 5. Where
    // it goes round a column against the wall, it measures the side 0 to 5, the part behind the column included.
    const std::array<std::tuple<const char*, std::function<Plan(bool last)>, double>, 2> rooms{
        {{"stepping back",
          [](bool last) {
              return longSouth(last)
                  .remove("room 101")
                  .space("101", {{0, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 0}, {5, 0}, {5, 4}, {0, 4}},
                         {"south", "", "", "", "south", "east", "north", "west"});
          },
          (1 + 3) * Plan::kHeight},
         {"with a column against the wall",
          [&](bool last) {
              return longSouth(last)
                  .add(column)
                  .remove("room 101")
                  .space("101", {{0, 0}, {2, 0}, {2, 0.4}, {2.4, 0.4}, {2.4, 0}, {5, 0}, {5, 4}, {0, 4}},
                         {"south", "pillar", "pillar", "pillar", "south", "east", "north", "west"});
          },
          kSouthRest}}};
    for (const auto& [room, plan, rest] : rooms)
        for (const bool last : {false, true}) {
            SCOPED_TRACE(std::string(room) + (last ? ", the wall last in the file" : ""));
            open(plan(last), GetParam());
            double measured = 0;
            correct([&, rest = rest](RoomEditor& user) {
                measured = Figures(user.room(), GetParam()).walls;
                ASSERT_EQ(pickIntoTheRoom(user, "south"), ErrorStatus::ok);
                user.room().totalize(true);
                EXPECT_NEAR(Figures(user.room(), GetParam()).walls, measured + rest + kLongSouthOthers, 1e-9);
            });

            recalculated(measured + rest + kLongSouthOthers);
        }
}

TEST_P(PickedAndMeasured, WhatIsLeftOfAPickedSideKeepsTheUsersEditsAndQuantityId)
{
    constexpr double kDeduction = 0.25;
    // Picked where it stands far away, the wall's end at the mitre keeps the face that was picked.
    const double farSouthOthers = kLongSouthOthers - 0.3 * (std::sqrt(2) - 1) * Plan::kHeight;
    const Plan farSouth = longSouth(false).change("south", R"({"from": [-0.15, -20.15], "to": [8, -20.15]})");
    // Each way of picking has its own piece on the wall's room side, which the user edits.
    const auto faceInTheRoom = [&](RoomEditor& user) -> VyrRbkSubFaceData& {
        return *pickedFace(user, "south", kSouthward).getMainSubFace();
    };
    const auto memberOnTheEastWall = [&](RoomEditor& user) -> VyrRbkSubFaceData& {
        return pickedMember(user, user.face(eSurfaceType::side, "east"), "south", kSouthward);
    };
    using Find = std::function<VyrRbkSubFaceData&(RoomEditor&)>;
    using Edit = std::function<void(RoomEditor&)>;
    const std::array<std::tuple<const char*, Pick, Find, Edit, double>, 2> ways{
        {{"into the room", pickIntoTheRoom, faceInTheRoom,
          [&](RoomEditor& user) {
              VyrRbkFaceData& roomSide = pickedFace(user, "south", kSouthward);
              user.chooseMaterial(roomSide, "Timber");
              typeDeduction(user, roomSide, kDeduction);
          },
          kDeduction},
         {"onto the east wall", pickOntoTheEastWall, memberOnTheEastWall,
          [&](RoomEditor& user) { user.chooseMaterial(memberOnTheEastWall(user), "Timber"); }, 0}}};
    const std::array<std::tuple<const char*, Plan, double>, 2> starts{
        {{"where the room measures part of it", longSouth(false), kLongSouthOthers},
         {"far away, before it comes to bound the room", farSouth, farSouthOthers}}};
    for (const auto& [start, plan, others] : starts)
        for (const auto& [way, pick, find, edit, deducted] : ways) {
            SCOPED_TRACE(std::string("picked ") + way + ' ' + start);
            open(plan, GetParam());
            std::uint32_t pickedId = 0;
            correct([&, pick = pick, find = find, edit = edit](RoomEditor& user) {
                ASSERT_EQ(pick(user, "south"), ErrorStatus::ok);
                edit(user);
                pickedId = find(user).mQuantityIds.front();
            });
            reopen(longSouth(false), GetParam());

            VyrRbkRoomQuantityData room = recalculated(kWalls + kSouthRest + others - deducted);
            RoomEditor result(room, [&](std::string_view name) { return id(name); });
            const VyrRbkSubFaceData& rest = find(result);
            EXPECT_EQ(rest.mCalculationType, eCalculationType::manual);
            EXPECT_NEAR(dynamic_cast<const VyrRbkSubFaceAreaData&>(rest).mArea, GetParam().area(kSouthRest), 1e-6);
            EXPECT_EQ(materialsOf(rest), "Timber");
            EXPECT_THAT(rest.mQuantityIds, ElementsAre(pickedId));
            const VyrRbkSubFaceData& measured = *surfaceOf(room, "south").mFaces.front().getMainSubFace();
            EXPECT_EQ(measured.mCalculationType, eCalculationType::computed);
            EXPECT_THAT(measured.mQuantityIds, Not(Contains(pickedId)));
        }
}

TEST_P(PickedAndMeasured, PickingAMeasuredSlabAddsWhatIsNotMeasuredOfIt)
{
    using Floors = RbkAlgorithmComputeFloorSurfaces;
    const std::array<std::tuple<const char*, double Figures::*, std::function<ErrorStatus(RoomEditor&)>>, 4> picks{
        {{"the ceiling into the room", &Figures::ceiling,
          [](RoomEditor& user) { return Ceilings::addManualSelectedObjectForRoom(user.id("ceiling"), user.room()); }},
         {"the ceiling onto its own face", &Figures::ceiling,
          [](RoomEditor& user) {
              return Ceilings::addManualSelectedObjectForFace(user.id("ceiling"),
                                                              user.face(eSurfaceType::ceiling, "ceiling"));
          }},
         {"the floor into the room", &Figures::floor,
          [](RoomEditor& user) { return Floors::addManualSelectedObjectForRoom(user.id("floor"), user.room()); }},
         {"the floor onto its own face", &Figures::floor, [](RoomEditor& user) {
              return Floors::addManualSelectedObjectForFace(user.id("floor"), user.face(eSurfaceType::floor, "floor"));
          }}}};
    for (const auto& [way, figure, pick] : picks) {
        SCOPED_TRACE(way);
        const auto area = [&, figure = figure](const VyrRbkRoomQuantityData& room) {
            return Figures(room, GetParam()).*figure;
        };
        open(Plan().room(), GetParam());
        correct([&, pick = pick](RoomEditor& user) {
            ASSERT_EQ(pick(user), ErrorStatus::ok);
            user.room().totalize(true);
            EXPECT_NEAR(area(user.room()), 20 + kSlabUnmeasured, 1e-9);
        });

        for (int run = 0; run < 3; ++run) {
            auto book = app::calculate();
            EXPECT_NEAR(area(roomNumbered(book.style, "101")), 20 + kSlabUnmeasured, 1e-9) << run;
        }
    }
}

/// The kind of surface that an element of the room makes.
eSurfaceType kindOf(std::string_view element)
{
    return element == "floor" ? eSurfaceType::floor : element == "ceiling" ? eSurfaceType::ceiling : eSurfaceType::side;
}

/// Picks the element whole, into the room or onto its own first face.
ErrorStatus pickWhole(RoomEditor& user, std::string_view element, bool ontoItsFace)
{
    using Floors = RbkAlgorithmComputeFloorSurfaces;
    const VyrDbObjectId picked = user.id(element);
    const eSurfaceType kind = kindOf(element);
    switch (kind) {
    case eSurfaceType::floor:
        return ontoItsFace ? Floors::addManualSelectedObjectForFace(picked, user.face(kind, element))
                           : Floors::addManualSelectedObjectForRoom(picked, user.room());
    case eSurfaceType::ceiling:
        return ontoItsFace ? Ceilings::addManualSelectedObjectForFace(picked, user.face(kind, element))
                           : Ceilings::addManualSelectedObjectForRoom(picked, user.room());
    default:
        return ontoItsFace ? Walls::addManualSelectedObjectForFace(picked, user.face(kind, element))
                           : Walls::addManualSelectedObjectForRoom(picked, user.room());
    }
}

/// The figure of the room for that kind of surface.
double areaOf(const VyrRbkRoomQuantityData& room, eSurfaceType kind, const Placement& placement)
{
    const Figures figures(room, placement);
    return kind == eSurfaceType::floor     ? figures.floor
           : kind == eSurfaceType::ceiling ? figures.ceiling
                                           : figures.walls;
}

TEST_P(PickedAndMeasured, AnElementPickedWholeAddsNoneOfWhatTheRoomMeasuresOfItsModifiersAndReveals)
{
    // Boxes of one size, side by side where there are two.
    const auto modified = [](const char* host, const char* operation, Point3 size, std::vector<Point3> centres) {
        std::string list;
        for (const Point3& at : centres)
            list += fmt::format(R"({}{{"operation": "{}", "at": [{}, {}, {}], "size": [{}, {}, {}]}})",
                                list.empty() ? "" : ", ", operation, at.x, at.y, at.z, size.x, size.y, size.z);
        return Plan().room().change(host, R"({"modifiers": [)" + list + "]}");
    };
    // A box of another element, which the south wall takes in or has taken out of it.
    const auto interfered = [](const char* operation, Point3 size, Point3 at) {
        return Plan()
            .room()
            .add(fmt::format(R"({{"id": "mass", "type": "massElement", "at": [{}, {}, {}], "size": [{}, {}, {}]}})",
                             at.x, at.y, at.z, size.x, size.y, size.z))
            .change("south", fmt::format(R"({{"interferences": [{{"operation": "{}", "with": "mass"}}]}})", operation));
    };
    // Room 101 of 5 by 4 in the west of a shell 8 long, with a door 0.9 wide in the partition east of it that runs into
    // the south wall; the door is so far along the partition.
    const auto partitionInto = [](double doorAt) {
        return Plan()
            .shell(8, 4)
            .wall("partition", "Outer", {5.15, -0.15}, {5.15, 4.15})
            .space("101", {{0, 0}, {5, 0}, {5, 4}, {0, 4}})
            .insert("door", "door", "partition", doorAt, 0.9, 2);
    };
    const double kSouthUnmeasuredBesidePartition =
        3 * Plan::kHeight + 8.6 * Plan::kHeight + 2 * (8 + 8.6) / 2 * 0.3 + 2 * 0.3 * std::sqrt(2) * Plan::kHeight;
    // Of the top and bottom of a pilaster 0.2 deep, which are the wall's top and bottom, the room measures nothing.
    constexpr double kPilasterEnds = 2 * 0.4 * 0.2;
    struct Case {
        const char* name;
        Plan plan;
        const char* element;
        double added; ///< to what the room measures
    };
    const Case cases[] = {
        {"a plinth", modified("floor", "add", {1, 2, 0.2}, {{2, 2, 0}}), "floor", kSlabUnmeasured},
        {"two plinths side by side", modified("floor", "add", {1, 2, 0.2}, {{2, 2, 0}, {3, 2, 0}}), "floor",
         kSlabUnmeasured},
        {"a drop panel", modified("ceiling", "add", {1, 2, 0.2}, {{2, 2, 2.5}}), "ceiling", kSlabUnmeasured},
        {"a coffer", modified("ceiling", "subtract", {1, 2, 0.1}, {{2, 2, 2.7}}), "ceiling", kSlabUnmeasured},
        {"two coffers side by side", modified("ceiling", "subtract", {1, 2, 0.1}, {{2, 2, 2.7}, {3, 2, 2.7}}),
         "ceiling", kSlabUnmeasured},
        {"a pilaster", modified("south", "add", {0.4, 0.2, 2.7}, {{2, 0.1, 0}}), "south",
         kWallUnmeasured + kPilasterEnds},
        {"two pilasters side by side", modified("south", "add", {0.4, 0.2, 2.7}, {{2, 0.1, 0}, {2.4, 0.1, 0}}), "south",
         kWallUnmeasured + 2 * kPilasterEnds},
        {"a pilaster of another element", interfered("add", {0.4, 0.2, 2.7}, {2, 0.1, 0}), "south",
         kWallUnmeasured + kPilasterEnds},
        {"a niche", modified("south", "subtract", {1, 0.1, 0.5}, {{2, -0.05, 1}}), "south", kWallUnmeasured},
        {"two niches side by side", modified("south", "subtract", {1, 0.1, 0.5}, {{2, -0.05, 1}, {3, -0.05, 1}}),
         "south", kWallUnmeasured},
        {"a niche of another element", interfered("subtract", {1, 0.1, 0.5}, {2, -0.05, 1}), "south", kWallUnmeasured},
        {"a door", Plan().room().insert("door", "door", "south", 2, 0.9, 2), "south", kWallUnmeasured + doorway(0.9)},
        {"two doors side by side",
         Plan().room().insert("door", "a", "south", 1.55, 0.9, 2).insert("door", "b", "south", 2.45, 0.9, 2), "south",
         kWallUnmeasured + doorway(1.8)},
        {"a wall with a door that runs into it", partitionInto(2.15), "south", kSouthUnmeasuredBesidePartition},
        // The room has the jamb of the door that the south wall forms as a reveal, up to the frame.
        {"a wall that forms the jamb of a door", partitionInto(0.6), "south",
         kSouthUnmeasuredBesidePartition - 2 * (0.3 - 0.08) / 2},
        // Over a door up to it, the room has the deck's underside up to the frame as the door's head.
        {"a deck that heads a door", Plan().room().insert("door", "door", "south", 2, 0.9, Plan::kHeight), "ceiling",
         kSlabUnmeasured - 0.9 * (0.3 - 0.08) / 2},
    };
    for (const auto& [name, plan, element, added] : cases)
        for (const auto& [drawn, order] : plan.inBothOrders())
            for (const bool ontoItsFace : {false, true}) {
                SCOPED_TRACE(
                    fmt::format("{}, {}, picked {}", name, order, ontoItsFace ? "onto its own face" : "into the room"));
                open(drawn, GetParam());
                const eSurfaceType kind = kindOf(element);
                double measured = 0;
                correct([&, element = element, added = added](RoomEditor& user) {
                    measured = areaOf(user.room(), kind, GetParam());
                    ASSERT_EQ(pickWhole(user, element, ontoItsFace), ErrorStatus::ok);
                    user.room().totalize(true);
                    EXPECT_NEAR(areaOf(user.room(), kind, GetParam()), measured + added, 1e-9);
                });
                for (int run = 0; run < 3; ++run) {
                    auto book = app::calculate();
                    EXPECT_NEAR(areaOf(roomNumbered(book.style, "101"), kind, GetParam()), measured + added, 1e-9)
                        << "run " << run;
                }
            }
}

TEST_P(PickedAndMeasured, WhatTheRoomComesToMeasureOfTheModifiersAndRevealsOfAnElementPickedWholeCountsOnce)
{
    // The floor stands 20 further east at first, the west wall 20 further west. The solid of a modifier is drawn where
    // it stands: a plinth on the floor, a pilaster 0.2 deep on the wall's side towards the room. A door goes with its
    // wall, whose ends, which the mitres replace, keep the faces that were picked.
    const auto floorAt = [](double east) {
        return fmt::format(R"({{"outline": [[{0}, -0.3], [{1}, -0.3], [{1}, 4.3], [{0}, 4.3]], "modifiers": [
                                {{"operation": "add", "at": [{2}, 2, 0], "size": [1, 2, 0.2]}}]}})",
                           east - 0.3, east + 5.3, east + 2);
    };
    const auto pilasterAt = [](double roomSide) {
        return fmt::format(R"({{"modifiers": [{{"operation": "add", "at": [{}, 2, 0], "size": [0.2, 0.4, 2.7]}}]}})",
                           roomSide + 0.1);
    };
    const Pick floorIntoTheRoom = [](RoomEditor& user, std::string_view element) {
        return RbkAlgorithmComputeFloorSurfaces::addManualSelectedObjectForRoom(user.id(element), user.room());
    };
    using Picks = CsArray<std::pair<const char*, Pick>>;
    const Picks wallPicks(kWholePicks.begin(), kWholePicks.end());
    struct Case {
        const char* name;
        Plan before, after;
        const char* element;
        Picks picks;
        double added; ///< to what the room measures
    };
    const Case cases[] = {
        {"a plinth",
         Plan().room().change("floor", floorAt(20)),
         Plan().room().change("floor", floorAt(0)),
         "floor",
         {{"into the room", floorIntoTheRoom}},
         kSlabUnmeasured},
        {"a pilaster", farWest().change("west", pilasterAt(-20)), Plan().room().change("west", pilasterAt(0)), "west",
         wallPicks, kWestUnmeasured + 2 * 0.2 * 0.4},
        {"a door", farWest().insert("door", "door", "west", 2, 0.9, 2),
         Plan().room().insert("door", "door", "west", 2, 0.9, 2), "west", wallPicks, kWestUnmeasured + doorway(0.9)},
    };
    for (const auto& [name, before, after, element, picks, added] : cases) {
        const auto area = [&, element = element] {
            auto book = app::calculate();
            return areaOf(roomNumbered(book.style, "101"), kindOf(element), GetParam());
        };
        open(after, GetParam());
        const double measured = area();
        for (const auto& [way, pick] : picks) {
            SCOPED_TRACE(fmt::format("{}, picked {}", name, way));
            open(before, GetParam());
            correct([&, element = element, pick = pick](RoomEditor& user) {
                ASSERT_EQ(pick(user, element), ErrorStatus::ok);
            });
            reopen(after, GetParam());

            for (int run = 0; run < 3; ++run)
                EXPECT_NEAR(area(), measured + added, 1e-9) << "run " << run;
        }
    }
}

TEST_P(PickedAndMeasured, APilasterMovedOrTakenAwayLeavesNoPickOfItCountingMoreThanWasPicked)
{
    // A pilaster 0.4 wide and 0.2 deep on the far side of the south wall. Where it has gone, the wall's far side covers
    // the place of its front, which goes; its sides, which nothing of the wall replaces, stay as they were picked.
    const auto pilasterAt = [](double y) {
        return fmt::format(R"({{"modifiers": [{{"operation": "add", "at": [2, {}, 0], "size": [0.4, 0.2, 2.7]}}]}})",
                           y);
    };
    constexpr double kFront = 0.4 * Plan::kHeight;
    constexpr double kSide = 0.2 * Plan::kHeight;
    const Plan outside = Plan().room().change("south", pilasterAt(-0.4));
    const Plan inside = Plan().room().change("south", pilasterAt(0.1));
    // Picked whole, the wall also gives the room the top and bottom of a pilaster on its side towards the room.
    constexpr double kPilasterEnds = 2 * 0.4 * 0.2;
    struct Case {
        const char* name;
        Plan after;
        bool whole;
        double added; ///< to what the room measures afresh
    };
    const Case cases[] = {
        {"its front and sides picked, the pilaster moved into the room", inside, false, 2 * kSide},
        {"its front and sides picked, the pilaster taken away", Plan().room(), false, 2 * kSide},
        {"the wall picked whole, the pilaster moved into the room", inside, true,
         kWallUnmeasured + kPilasterEnds + 2 * kSide},
        {"the wall picked whole, the pilaster taken away", Plan().room(), true, kWallUnmeasured + 2 * kSide},
    };
    for (const auto& [name, after, whole, added] : cases)
        for (const auto& [opened, reopened, order] : inBothOrders(outside, after)) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            const double afresh = wallsAfresh(reopened);
            open(opened, GetParam());
            correct([whole = whole](RoomEditor& user) {
                ASSERT_EQ(whole ? pickIntoTheRoom(user, "south")
                                : Walls::addManualSelectedFaceForRoom(user.id("south"),
                                                                      user.pickFaces("south", {kFront, kSide, kSide}),
                                                                      user.surface(eSurfaceType::side, "south")),
                          ErrorStatus::ok);
            });
            reopen(reopened, GetParam());
            recalculated(afresh + added);
        }
}

TEST_P(PickedAndMeasured, AFacePickedThatAModifierOrARevealComesToMeasureHandsItsEditsAndDeductionOver)
{
    // Picked where the wall stands far away: a side of a pilaster 0.4 wide and 0.2 deep on the west wall's side towards
    // the room, or a jamb of an opening 2.5 high through a free wall that comes to stand in a hole of the room's
    // outline, where the reveals on either side measure it. The user gives the face a finish and a deduction of 0.25.
    constexpr double kDeduction = 0.25;
    const auto pilasterAt = [](double roomSide) {
        return fmt::format(R"({{"modifiers": [{{"operation": "add", "at": [{}, 2, 0], "size": [0.2, 0.4, 2.7]}}]}})",
                           roomSide + 0.1);
    };
    const auto freeWallAt = [](double y) {
        return Plan()
            .room()
            .wall("free", "Inner", {1.5, y}, {3.5, y})
            .insert("opening", "opening", "free", 1, 0.6, 2.5);
    };
    struct Case {
        const char* name;
        Plan before, after;
        const char* element;
        double side;   ///< of the element, which is picked
        double timber; ///< of what the room measures of the face
    };
    const Case cases[] = {
        {"a pilaster's side", farWest().change("west", pilasterAt(-20)), Plan().room().change("west", pilasterAt(0)),
         "west", 0.2 * Plan::kHeight, 0.2 * Plan::kHeight},
        {"a jamb of an opening", freeWallAt(22),
         freeWallAt(2).change("room 101", R"({"holes": [[[1.5, 1.9], [1.5, 2.1], [3.5, 2.1], [3.5, 1.9]]]})"), "free",
         0.2 * 2.5, 0},
    };
    for (const auto& [name, before, after, element, side, timber] : cases)
        for (const auto& [opened, reopened, order] : inBothOrders(before, after)) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            const double afresh = wallsAfresh(reopened);
            open(opened, GetParam());
            correct([element = element, side = side](RoomEditor& user) {
                VyrRbkSurfaceData& surface = *user.room().getSurfaceDataFor(user.id(element), eSurfaceType::side,
                                                                            eCalculationType::manual, false, true);
                ASSERT_EQ(
                    Walls::addManualSelectedFaceForRoom(user.id(element), user.pickFaces(element, {side}), surface),
                    ErrorStatus::ok);
                ASSERT_THAT(surface.mFaces, SizeIs(1));
                user.chooseMaterial(surface.mFaces.front(), "Timber");
                typeDeduction(user, surface.mFaces.front(), kDeduction);
            });
            reopen(reopened, GetParam());

            const VyrRbkRoomQuantityData room = recalculated(afresh - kDeduction);
            const auto materials = byMaterial<VyrRbkSubFaceAreaData, &VyrRbkSubFaceAreaData::mArea>(
                room, eFinishSymbolType::side, GetParam());
            EXPECT_NEAR(materials.contains("Timber") ? materials.at("Timber") : 0, timber, 1e-6);
        }
}

TEST_P(PickedAndMeasured, EditsThatNoLongerApplyGoWithAWarningForEachElementOfEachRoom)
{
    // The pillar stands away from the room, which picks it onto its east wall and a side of it into a face of its own,
    // and turns the sign of the door in its south wall. Then the pillar is deleted and the room split, so that the
    // door opens into the other half.
    const Plan plan = Plan()
                          .room()
                          .add(R"({"id": "pillar", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
                                   "outline": [[9, 9], [9.4, 9], [9.4, 9.4], [9, 9.4]]})")
                          .insert("door", "door", "south", 4, 0.9, 2);
    const Plan split = Plan(plan)
                           .remove("pillar")
                           .change("room 101", R"({"outline": [[0, 0], [2.5, 0], [2.5, 4], [0, 4]]})")
                           .space("102", {{2.5, 0}, {5, 0}, {5, 4}, {2.5, 4}});
    for (const auto& [opened, reopened, order] : inBothOrders(plan, split)) {
        SCOPED_TRACE(order);
        const double walls = wallsAfresh(reopened);
        open(opened, GetParam());
        correct([](RoomEditor& user) {
            ASSERT_EQ(Walls::addManualSelectedObjectForFace(user.id("pillar"), user.face(eSurfaceType::side, "east")),
                      ErrorStatus::ok);
            VyrRbkSurfaceData& own = *user.room().getSurfaceDataFor(user.id("pillar"), eSurfaceType::side,
                                                                    eCalculationType::manual, false, true);
            ASSERT_EQ(
                Walls::addManualSelectedFaceForRoom(user.id("pillar"), user.pickFaces("pillar", {0.4 * 2.7}), own),
                ErrorStatus::ok);
            user.chooseSign(*user.part(user.face(eSurfaceType::side, "south"), "door").mTotal, "+");
        });
        reopen(reopened, GetParam());

        auto book = app::calculate();
        EXPECT_THAT(book.warnings,
                    ElementsAre(R"(room 101 "Room 101": the edits of "Door1: Door" no longer apply and are left out)",
                                R"(room 101 "Room 101": the edits of "Structural member1: Steel" no longer apply )"
                                R"(and are left out)"));
        EXPECT_NEAR(Figures(roomNumbered(book.style, "101"), GetParam()).walls, walls, 1e-9);
        EXPECT_THAT(app::calculate().warnings, IsEmpty()) << "once";
    }
}

/// Whether the room to be edited has been calculated in this command, is stored from an earlier one, or has no result.
enum class Start { calculated, stored, none };

struct Sequence {
    const char* name;
    Start start;
    bool inEditSession;
};

constexpr std::array kSequences{
    Sequence{"Calculated", Start::calculated, true}, Sequence{"CalculatedOutsideASession", Start::calculated, false},
    Sequence{"Stored", Start::stored, true},         Sequence{"StoredOutsideASession", Start::stored, false},
    Sequence{"WithoutResult", Start::none, true},    Sequence{"WithoutResultOutsideASession", Start::none, false}};

/// Each case has managers of its own, and so a blank result that no earlier case has touched.
class EditSequences : public ModuleTest, public WithParamInterface<std::tuple<Placement, Sequence>> {
protected:
    static constexpr double kWalls = 18 * Plan::kHeight;
    /// Beside a counter 3 long, as a perimeter, and the box as furniture: of the box's sides of 1: all of them, one,
    /// all of them again on the first face with a deduction of 0.25 there, and one more in the box's group of that
    /// face.
    static constexpr double kPicked = 6 + 1 + 6 - 0.25 + 1;

    void expectFigures(bool picked) const
    {
        for (int run = 0; run < 2; ++run) {
            auto book = app::calculate();
            const auto& room = roomNumbered(book.style, "101");
            const Figures figures(room, mPlacement);
            EXPECT_NEAR(figures.walls, kWalls + (picked ? kPicked : 0), 1e-9) << "run " << run;
            EXPECT_NEAR(figures.perimeter, 18 + (picked ? 3 : 0), 1e-9) << "run " << run;
            EXPECT_THAT(room.mFurnishingSurfaces, SizeIs(picked ? 1 : 0)) << "run " << run;
        }
    }

    const Placement mPlacement = std::get<0>(GetParam());
    const Sequence mSequence = std::get<1>(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, EditSequences, Combine(ValuesIn(kPlacements), ValuesIn(kSequences)), [](const auto& test) {
    return std::string(std::get<0>(test.param).name) + std::get<1>(test.param).name;
});

/// Every operation in turn, each on what the one before has made, as a user interface goes on from what it shows. Where
/// nothing was made, it makes the surface and its face itself, as it may.
CsArray<ErrorStatus> pickIntoEverything(RoomEditor& user)
{
    const VyrDbObjectId box = user.id("box");
    VyrRbkRoomQuantityData& room = user.room();
    CsArray<ErrorStatus> statuses{
        RbkAlgorithmComputeRoomCircumference::addManualSelectedObject(user.id("counter"), room),
        RbkAlgorithmComputeFurnishingObjects::addManualSelectedObject(box, room),
        Walls::addManualSelectedObjectForRoom(box, room)};
    VyrRbkSurfaceData& surface =
        *room.getSurfaceDataFor(box, eSurfaceType::side, eCalculationType::manual, false, true);
    if (surface.mFaces.empty())
        surface.mFaces.push_back({.mSurfaceType = eSurfaceType::side,
                                  .mCalculationType = eCalculationType::manual,
                                  .mTotal = newTotalFor(box, eSurfaceType::side, eLevelType::faceTotal,
                                                        eCalculationType::manual, room.mSpaceId, room)});

    statuses.push_back(Walls::addManualSelectedFaceForRoom(box, user.pickFaces("box", {1}), surface));
    VyrRbkFaceData& face = surface.mFaces.front();
    statuses.push_back(Walls::addManualSelectedObjectForFace(box, face));
    statuses.push_back(Walls::addNumericalFace(face));
    if (statuses.back() == ErrorStatus::ok)
        user.typeArea(*face.mGroups.back().mTotal, 0.25);
    VyrRbkSubFaceGroupData& group = *face.getSubFaceGroupDataFor(box, eCalculationType::manual, false);
    statuses.push_back(Walls::addManualSelectedFaceForFace(box, user.pickFaces("box", {1}), group));

    // What is to be carried over must not be what it is carried into.
    statuses.push_back(Walls::updateManualSelectedObjectForFace(group, face));
    statuses.push_back(Walls::updateManualSelectedObjectForRoom(surface, room));
    return statuses;
}

TEST_P(EditSequences, KeepEveryEditOnceOrRefuseItAndChangeNothing)
{
    constexpr auto kOk = ErrorStatus::ok;
    constexpr auto kRefused = ErrorStatus::missingInput;
    open(Plan()
             .room()
             .wall("counter", "Stud", {10, 0}, {13, 0})
             .add(R"({"id": "box", "type": "massElement", "at": [9, 9, 0], "size": [1, 1, 1]})"),
         mPlacement);
    if (mSequence.start == Start::stored)
        app::calculate();
    {
        app::Calculation calculation;
        if (mSequence.start == Start::calculated)
            calculation.run();
        RoomEditor user(manager().getWorkingRoomQuantityDataFor(id("room 101")),
                        [&](std::string_view name) { return id(name); });
        user.mPerMetre = mPlacement.perMetre;
        CsArray<ErrorStatus> statuses;
        if (mSequence.inEditSession)
            calculation.edit([&] { statuses = pickIntoEverything(user); });
        else
            statuses = pickIntoEverything(user);

        if (mSequence.start == Start::none) {
            EXPECT_THAT(statuses, Each(kRefused));
            const VyrRbkRoomQuantityData& blank = user.room();
            ASSERT_THAT(blank.mSideSurfaces, SizeIs(1)) << "only what the user interface made";
            EXPECT_THAT(blank.mSideSurfaces[0].mFaces, SizeIs(1));
            EXPECT_THAT(blank.mSideSurfaces[0].mFaces[0].mGroups, SizeIs(1));
            EXPECT_THAT(blank.mSideSurfaces[0].mFaces[0].mGroups[0].mMembers, IsEmpty());
            EXPECT_THAT(blank.mCircumferenceSurfaces, IsEmpty());
            EXPECT_THAT(blank.mFurnishingSurfaces, IsEmpty());
        } else {
            EXPECT_THAT(statuses, ElementsAre(kOk, kOk, kOk, kOk, kOk, kOk, kOk, kRefused, kRefused));
        }
        calculation.finish();
    }
    expectFigures(mSequence.start != Start::none);
}

} // namespace
