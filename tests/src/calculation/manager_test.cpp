/*
 * Runs the calculation manager on small drawings and compares rooms, ids, progress, statuses and
 * stored styles with figures worked out by hand. Each test opens a plan, then calculates either
 * through `app::calculate` in one go or through an `app::Calculation`, whose style can be set
 * before `run` and edited before `finish`. What `finish` stores is the starting point of the next
 * calculation in the same drawing, and several tests depend on that. The manager is a single
 * shared instance, so tests that need another configuration or other algorithms replace it first.
 */
#include "tests/src/calculation/calculation_test.hpp"

#include "calculation/surfaces/floor_surfaces.hpp"
#include "model/styles/calculation_style.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/variables.hpp"
#include "tests/support/renovation.hpp"

#include <fmt/core.h>

using namespace testing;

namespace {

// Leaves out a position that repeats the one just before it, so the expected list needs no
// duplicates where one window of the progress ends and the next begins.
class Positions : public CsProgressSink {
public:
    void setPosition(int position) override
    {
        // The check for empty comes first because `back()` on an empty vector is undefined. Only
        // neighbours are compared, so 5, 5, 6, 5 is kept as 5, 6, 5 and a step backwards would
        // still show.
        if (mSeen.empty() || mSeen.back() != position)
            mSeen.push_back(position);
    }

    std::vector<int> mSeen;
};

// The ids come in the order in which the pieces are collected, so comparing two of these lists
// checks the order as well as the values.
CsArray<std::uint32_t> idsIn(VyrRbkCalculationStyleData& style)
{
    SubFaceList pieces;
    style.collectAllSubFaces(pieces);
    CsArray<std::uint32_t> ids;
    for (const auto* piece : pieces)
        ids.appendAll(piece->mQuantityIds);
    return ids;
}

class CalculationManager : public ModuleTest {
protected:
    // Drops the current manager once the file is written, so that the settings are read anew. Use
    // the returned reference before the next call, which replaces the manager behind it.
    const VyrDbRbkCalculationManager& configuredWith(int property, std::string_view attribute)
    {
        writeUserFile("VyrRoomBookConfig.xml", fmt::format(R"(<Configuration><Item UID="11"><Property UID="{}" {}/>
                                     <Property UID="114" Value="30"/></Item></Configuration>)",
                                                           property, attribute));
        VyrDbRbkCalculationManager::setInstance(nullptr);
        return manager();
    }

    VyrRbkCalculationStyleData stored(std::string_view name) const
    {
        return openForRead<VyrDbRbkCalculationStyle>(VyrDictRbkCalculationStyle(database()).getRecordId(name))
            ->getStyleData();
    }
};

TEST_F(CalculationManager, ClampsTheConfiguredLimitsAndGivesThemInTheDrawingsUnit)
{
    open(Plan(), kPlacements[2]);
    using Case = std::pair<const char*, int>;
    // Both 250 and -5 are expected to give 100, while text that is no number gives 0 and a missing
    // value gives 50.
    for (const auto& [attribute, factor] :
         {Case{"Value='250'", 100}, {"Value='-5'", 100}, {"Value='half'", 0}, {"Value='35'", 35}, {"", 50}})
        EXPECT_EQ(configuredWith(113, attribute).getTopCeilingFactor(), factor) << attribute;
    // The file holds metres and this placement draws in millimetres: 0.25 becomes 250, and 5000 is
    // cut to 1000 m, which is 1'000'000. Below zero the limit is 0.
    for (const auto& [attribute, millimetres] :
         {Case{"Value='-1'", 0}, {"Value='5000'", 1'000'000}, {"Value='0.25'", 250}, {"", 500}})
        EXPECT_DOUBLE_EQ(configuredWith(111, attribute).getFloorCeilingDetectionHeightLimit(), millimetres)
            << attribute;

    EXPECT_DOUBLE_EQ(manager().getDoorThresholdDetectionHeightLimit(), 200);
    EXPECT_DOUBLE_EQ(manager().getCeilingDetectionTopHeightLimit(), 30'000);
}

TEST_F(CalculationManager, RunsOnlyTheSelectedStepsEachInItsWindowOfTheProgress)
{
    // The unbounded sketch must not count as a room: the first 500 positions below are divided by
    // two rooms, not three.
    open(twoRooms().add(R"({"id": "sketch", "type": "space", "number": "9", "name": "Sketch", "base": 0, "height": 2,
                            "outline": [[20, 0], [22, 0], [22, 2]], "bounded": false})"));
    Positions progress;
    app::Calculation calculation(&progress);
    calculation.style().mSurfaceTypes = bitOf(eSurfaceType::floor) | bitOf(eSurfaceType::circumference);
    calculation.run();

    EXPECT_NE(manager().floorAlgorithm(), nullptr);
    EXPECT_NE(manager().circumferenceAlgorithm(), nullptr);
    EXPECT_FALSE(manager().sideAlgorithm() || manager().ceilingAlgorithm() || manager().furnishingAlgorithm());
    EXPECT_THAT(roomNumbered(calculation.style(), "101").mSideSurfaces, IsEmpty());
    calculation.finish();
    // Fractions are cut off: 500 over eight steps is 62.5 each, hence 62, 125, 187. Between 500
    // and 600, 700 and 800, and 850 and 900 nothing is reported.
    EXPECT_THAT(progress.mSeen,
                ElementsAre(0, 62, 125, 187, 250, 312, 375, 437, 500, // four passes over two rooms
                            600, 633, 666, 700, 800, 816, 833, 850, 900, 916, 933, 950, 956, 963, 970, 980, 990, 1000));
}

TEST_F(CalculationManager, ASecondRunInOneSessionGivesTheSameRoomsAndIds)
{
    open(twoRooms().insert("door", "door", "partition", 1, 0.8, 2));
    app::Calculation calculation;
    calculation.run();
    // A copy taken before the second run, which works on the same style.
    const auto ids = idsIn(calculation.style());

    ASSERT_EQ(manager().startCalculation(), ErrorStatus::ok);

    ASSERT_EQ(calculation.style().mRoomQuantityData.size(), 2u);
    // The door takes 0.8 * 2 = 1.6 out of 13.8 * 2.7 = 37.26, once and not once per run.
    EXPECT_NEAR(Figures(roomNumbered(calculation.style(), "102")).walls, 13.8 * 2.7 - 1.6, 1e-9);
    EXPECT_EQ(idsIn(calculation.style()), ids);
}

TEST_F(CalculationManager, ARunOutsideASessionChangesNothing)
{
    open(Plan().room());
    app::calculate();
    // Constructed but never run, so the manager has no session to calculate in, and the style
    // still shows the stored floor of 5 * 4.
    app::Calculation calculation;

    EXPECT_EQ(manager().startCalculation(), ErrorStatus::missing);
    EXPECT_NEAR(Figures(roomNumbered(calculation.style(), "101")).floor, 20, 1e-9);
}

TEST_F(CalculationManager, ARoomThatIsLeftOutKeepsItsResultItsEditsAndItsId)
{
    open(twoRooms());
    // Each call is a calculation of its own, from selection to storing. The edit has to come
    // between `run` and `finish` to act on fresh results and still be stored.
    const auto calculate = [&](bool withSecondRoom, const std::function<void(VyrRbkCalculationStyleData&)>& edit) {
        app::Calculation calculation;
        calculation.style().mQuantityIds = false; // so that no tag remembers the id
        select(calculation.style(), id("room 102"), withSecondRoom);
        calculation.run();
        edit(calculation.style());
        return calculation.finish().style;
    };
    auto first = calculate(true, [](auto& style) { roomNumbered(style, "102").mHeightReduction = 0.7; });

    // The run itself holds only the selected room, while the stored style keeps the other one
    // beside it.
    EXPECT_EQ(calculate(false, [](auto&) {}).mRoomQuantityData.size(), 1u);
    EXPECT_EQ(stored("Standard").mRoomQuantityData.size(), 2u);

    auto last = calculate(true, [](auto&) {});
    // The reduction of 0.7 from the first calculation still applies after the run without the
    // room: 2.7 - 0.7 leaves a height of 2.
    EXPECT_NEAR(Figures(roomNumbered(last, "102")).walls, 13.8 * 2, 1e-9);
    EXPECT_EQ(roomNumbered(last, "102").mRoomQuantityId, roomNumbered(first, "102").mRoomQuantityId);
}

TEST_F(CalculationManager, MeasuresTheBuildingBeforeOrAfterItsRenovation)
{
    using Category = NeRefMarker::Type;
    open(Plan()
             .room()
             .insert("door", "door", "south", 1, 1, 2)
             .insert("window", "window", "north", 2, 1.5, 1, 1)
             .add(R"({"id": "chair", "type": "block", "style": "Chair", "at": [2, 2, 0]},
                     {"id": "beam", "type": "beam", "style": "Steel", "from": [3.5, 0, 2.7], "to": [3.5, 4, 2.7],
                      "width": 0.2, "depth": 0.3})"));
    // One opening and one object are demolished and one of each is new, so each filter gives a
    // different set of figures.
    const Renovation renovation({{id("door"), Category::demolished},
                                 {id("chair"), Category::demolished},
                                 {id("window"), Category::added},
                                 {id("beam"), Category::added}});
    struct Case {
        eRenovationFilter filter;
        double walls, thresholds;
        std::size_t furniture;
    };
    // The walls are 18 * 2.7 = 48.6 in full. The door takes 1 * 2, the window 1.5 * 1, and the
    // beam's two ends 2 * 0.2 * 0.3 = 0.12. Without the demolished door and chair, 48.6 - 1.5 -
    // 0.12 = 46.98 is left, with no threshold and no furniture.
    for (const auto& [filter, walls, thresholds, furniture] :
         {Case{eRenovationFilter::dropDemolished, 48.6 - 1.5 - 0.12, 0, 0},
          {eRenovationFilter::dropNew, 48.6 - 2, 0.11, 1},
          {eRenovationFilter::dropNothing, 48.6 - 3.5 - 0.12, 0.11, 1}}) {
        app::Calculation calculation;
        calculation.style().mRenovationFilter = filter;
        calculation.run();
        auto book = calculation.finish();
        const auto& room = roomNumbered(book.style, "101");
        EXPECT_NEAR(Figures(room).walls, walls, 1e-9);
        EXPECT_NEAR(Figures(room).thresholds, thresholds, 1e-9);
        EXPECT_EQ(room.mFurnishingSurfaces.size(), furniture);
    }
}

TEST_F(CalculationManager, APilasterAddsItsSidesWhetherOrNotItIsASubArea)
{
    for (const bool asSubAreas : {true, false}) {
        // The front of the pilaster makes up for the wall it covers, so only its two sides of 0.2
        // are added: 18 + 0.4 = 18.4. It stands on 0.4 * 0.2 = 0.08 of the floor.
        open(Plan().room().change("south", R"({"modifiers": [{"operation": "add", "base": 0, "height": 2.7,
                                                "outline": [[2, 0], [2.4, 0], [2.4, 0.2], [2, 0.2]]}]})"));
        VyrRbkSettingsData settings;
        settings.mInterferenceSubAreas = settings.mBodyModifierSubAreas = asSubAreas;
        VyrDbVarsRoombook::get(OpenMode::write, true)->setSettingsData(settings);

        auto book = app::calculate();
        EXPECT_NEAR(Figures(roomNumbered(book.style, "101")).walls, 18.4 * 2.7, 1e-9) << asSubAreas;
        EXPECT_NEAR(Figures(roomNumbered(book.style, "101")).floor, 20 - 0.08, 1e-9) << asSubAreas;
    }
}

TEST_F(CalculationManager, SavingUnderAnotherNameRenamesTheStyleOrWritesTheOneThatHasIt)
{
    open(Plan().room());
    const VyrDictRbkCalculationStyle styles(database());
    const KxDbObjectId tender = styles.getOrAddRecord("Tender");
    const KxDbObjectId draft = styles.getOrAddRecord("Draft");
    const app::Command command(eCommand::calculation);
    // Taken once and used to the end, so it has to stay valid and follow each change of the
    // working style.
    auto& working = manager().getWorkingCalculationStyleData();

    EXPECT_EQ(manager().saveWorkingCalculationStyle(), ErrorStatus::nullId);
    manager().setWorkingCalculationStyle(VyrRmCString("No such style"));
    EXPECT_EQ(manager().getWorkingCalculationStyle(), styles.getRecordId("Standard"));

    manager().setWorkingCalculationStyle(VyrRmCString("Draft"));
    // No style has this name yet, so saving renames the record itself, and the id held in `draft`
    // gets the new key.
    working.mName = "Invoice";
    ASSERT_EQ(manager().saveWorkingCalculationStyle(), ErrorStatus::ok);
    EXPECT_EQ(draft.key(), "Invoice");

    // This name is taken, so saving writes into the record that has it and makes that the working
    // style. "Invoice" keeps its factor of 50.
    working.mName = "Tender";
    working.mTopCeilingFactor = 80;
    ASSERT_EQ(manager().saveWorkingCalculationStyle(), ErrorStatus::ok);
    EXPECT_EQ(manager().getWorkingCalculationStyle(), tender);
    EXPECT_EQ(stored("Tender").mTopCeilingFactor, 80);
    EXPECT_EQ(stored("Invoice").mTopCeilingFactor, 50);
}

TEST_F(CalculationManager, ARoomThatFailsIsReportedAndCostsTheOthersNothing)
{
    // Throws on the first threshold asked for and answers with no faces from then on, so that just
    // one room fails.
    class Failing : public RbkAlgorithmComputeFloorSurfaces {
        VyrGeoFaces getThreshold(CsDbCacheDataRoom&, CsDbCacheDataEntity&) override
        {
            if (std::exchange(mIsFirst, false))
                throw std::runtime_error("out of luck");
            return {};
        }
        bool mIsFirst = true;
    };
    class Regional : public VyrDbRbkCalculationManager {
        ErrorStatus initCalculationSession() override
        {
            const ErrorStatus status = VyrDbRbkCalculationManager::initCalculationSession();
            // Done after the base class has set up the session, so that its own setup cannot
            // replace the failing algorithm again. Each session gets a new one, which fails once
            // more.
            mAlgorithms[1] = std::make_unique<Failing>();
            return status;
        }
    };
    open(twoRooms());
    VyrDbRbkCalculationManager::setInstance(std::make_unique<Regional>());

    auto book = app::calculate();

    // A single warning has to name both the room and the reason.
    EXPECT_THAT(book.warnings, Contains(AllOf(HasSubstr("101"), HasSubstr("out of luck"))));
    // The failure in the floor step does not stop the later measuring of the same room's ceiling.
    EXPECT_NEAR(Figures(roomNumbered(book.style, "101")).ceiling, 19.6, 1e-9);
    EXPECT_NEAR(Figures(roomNumbered(book.style, "102")).floor, 11.6, 1e-9);
}

} // namespace
