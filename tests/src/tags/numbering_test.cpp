/*
 * Checks how the measured pieces of a drawing get their ids, and how the tags that show these are
 * placed, kept and erased. A typical test calculates a plan, reopens the drawing with or without
 * changes, calculates again and compares the ids by the names of the pieces. A piece can get its
 * old id back from the stored results or from its tag, and a new piece takes the next number of a
 * counter kept in the drawing. Several tests take one or two of these away to see that the rest
 * suffice. Here run() without finish() leaves results unstored, and edit() changes results without
 * a new calculation.
 */
#include "calculation/calculation_manager.hpp"
#include "calculation/surfaces/side_surfaces.hpp"
#include "framework/drawing_utils.hpp"
#include "model/styles/calculation_style.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/variables.hpp"
#include "system/text.hpp"
#include "tests/src/tags/tag_survey.hpp"

namespace {

using testing::IsEmpty;
using testing::IsSupersetOf;

/// Where the pieces of room 101 are, and the way from each into the room.
struct Piece {
    const char* name;
    Point3 middle;
    Vector3 inward;
};

// A zero vector marks pieces that have no way into the room, such as floors and chairs.
constexpr Vector3 kFlat{};
// The middles follow from the room of 5 x 4 x 2.7: a wall's is at half the height, 1.35. The
// window has a middle of its own at 1.4.
constexpr std::array kPieces{
    Piece{"room", {2.5, 2, 0}, kFlat},      Piece{"south", {2.5, 0, 1.35}, kYAxis},
    Piece{"west", {0, 2, 1.35}, kXAxis},    Piece{"north", {2.5, 4, 1.35}, {0, -1, 0}},
    Piece{"window", {1, 0, 1.4}, kYAxis},   Piece{"floor", {2.5, 2, 0}, kFlat},
    Piece{"ceiling", {2.5, 2, 2.7}, kFlat}, Piece{"chair 1", {1, 3, 0}, kFlat},
    Piece{"chair 2", {4, 3, 0}, kFlat},
};

/// Each leader runs from its piece to the edge of the tag, which keeps its distance and stands inside the room.
void expectTagsAtPieces(const IdsByPiece& ids, const Placement& placement)
{
    const TagSurvey survey;
    const double tolerance = placement.length(1e-6);
    for (const Piece& piece : kPieces) {
        SCOPED_TRACE(piece.name);
        const QuantityId id = ids.at(CString("101 ") + piece.name).front();
        const Point3 middle = placement.point(piece.middle);
        const SeenTag& tag = survey.quantity(id);
        const auto leader = survey.leaderOf(id);
        // Stops here if the leader is missing, since front() and back() below need its points.
        ASSERT_EQ(leader.size(), 2U);
        EXPECT_LT(leader.front().distanceTo(middle), tolerance);

        // A wall's direction turns with the placement. Flat pieces have their tag along the y axis
        // of the drawing, however the building is turned.
        const Vector3 away = piece.inward == kFlat ? kYAxis : placement.direction(piece.inward);
        const Vector2 half = tag.box.size() / 2;
        // Half the extent of the box along that direction, so the gap to its near side stays 0.2
        // whatever the width of the text. For the floor this is 0.15, which puts the centre 0.15 +
        // 0.2 = 0.35 above the middle, at y = 2.35.
        const double depth = half.x * std::abs(away.x) + half.y * std::abs(away.y);
        EXPECT_NEAR(half.y, placement.length(0.15), tolerance);
        EXPECT_LT(tag.centre.distanceTo(middle + away * (depth + placement.length(0.2))), tolerance);

        const Vector3 end = leader.back() - tag.centre;
        // The larger of the two distances is negative inside the box, positive outside and zero
        // just on the edge.
        EXPECT_NEAR(std::max(std::abs(end.x) - half.x, std::abs(end.y) - half.y), 0, tolerance);
    }
}

// Counts every object of the drawing, so it also notices leftovers that are not tags and that a
// TagSurvey need not show.
std::map<CString, int> objectsByClass(const KxDbDatabase& drawing)
{
    std::map<CString, int> counts;
    for (const KxDbObjectId id : drawing.objectIds())
        ++counts[id.objectClass()->name()];
    return counts;
}

using Numbering = TagTest;
using PlacedNumbering = PlacedTagTest;
INSTANTIATE_TEST_SUITE_P(, PlacedNumbering, testing::ValuesIn(kPlacements));

TEST_P(PlacedNumbering, EveryIdHasOneTagAtItsPiece)
{
    open(twoRooms(), GetParam());
    const auto book = app::calculate();
    const IdsByPiece ids = idsOf(book.style);
    EXPECT_EQ(ids.at("101 room").front(), 1U);
    EXPECT_EQ(ids.at("102 room").front(), 2U);
    // The last number equals the count of tags, so the numbering starts at 1 and leaves no gaps.
    EXPECT_EQ(lastQuantityId(), TagSurvey().quantities.size());
    expectOneTagForEachId(book.style);

    reopen();
    expectTagsAtPieces(ids, GetParam());
    // The window holds its own tag, although its area is a deduction from the wall.
    EXPECT_EQ(TagSurvey().quantity(ids.at("101 window").front()).holder, id("window"));
}

TEST_P(PlacedNumbering, TagsMadeAtAPointOfAnObjectStandBeforeIt)
{
    constexpr QuantityId kId = 500;
    const Placement& placement = GetParam();
    open(twoRooms(), placement);
    app::Calculation calculation;
    calculation.edit([&] {
        // The wall runs from x = -0.15, along y = -0.15.
        const KxGePoint3d onWall = kOrigin + KxGeVector3d{2.15, 0.15, 1} * placement.perMetre;
        KxDbObjectIdArray created;
        tags().createQuantityIDtag(id("south"), onWall, placement.direction(kYAxis), kId);
        tags().createMaterialIDtag(id("south"), onWall, placement.direction(kYAxis), kId,
                                   finishSymbolTypeOf(eSurfaceType::side), 0, created);

        const TagSurvey survey;
        EXPECT_LT(survey.leaderOf(kId).front().distanceTo(placement.point({2, 0, 1})), placement.length(1e-6));
        // The tag object carries its number itself, so it can be read back without the results.
        EXPECT_EQ(VyrDbRbkIDtagManager::getQuantityIdXRecord(survey.quantity(kId).id), kId);
        ASSERT_EQ(survey.finishesOf(kId).size(), 1U);
        EXPECT_THAT(created, testing::ElementsAre(survey.finishesOf(kId).front().id));
    });
}

TEST_F(Numbering, TagsStandAtThePiecesOfATurnedReference)
{
    // The same turn and shift as in the reference written below; the two must be changed together.
    const Placement inserted{"inserted", 110, {40, -7, 3}};
    const auto referring = [](const Plan& host, const Plan& flat) {
        return Plan(host)
            .file("flat.json", flat)
            .add(R"({"id": "flat", "type": "reference", "path": "flat.json", "at": [40, -7, 3], "rotation": 110})");
    };
    const auto expectInPlace = [&](const Plan& plan, const Placement& placement) {
        open(plan);
        const auto book = app::calculate();
        const IdsByPiece ids = idsOf(book.style);
        expectOneTagForEachId(book.style);
        reopen();
        expectTagsAtPieces(ids, placement);
    };
    expectInPlace(referring({}, twoRooms()), inserted);

    // The room in one drawing and its elements in the other, both ways round.
    const Plan elements = twoRooms().remove("room 101").remove("room 102");
    KxArray<Point2> corners{{0, 0}, {5, 0}, {5, 4}, {0, 4}};
    // Built before the loop turns the corners, since this plan is to keep the room where it was.
    const Plan space = Plan().space("101", corners);
    for (Point2& corner : corners)
        corner = inserted.point(atHeight(corner, 0)).xy();
    // The room is drawn turned, at the level 3, while its elements come in through the turned
    // reference. The two meet only if the reference is resolved.
    expectInPlace(referring(Plan().space("101", corners, {}, 3), elements), inserted);

    // The two placements cancel out. The file turns the room by 90 and moves it by -10 in y; the
    // reference turns it back, which makes that shift -10 in x, and its own 10 undoes it. The tags
    // therefore belong at the unturned places.
    open(Plan(elements)
             .file("space.json", space, {"shifted", 90, {0, -10, 0}})
             .add(R"({"id": "s", "type": "reference", "path": "space.json", "at": [10, 0, 0], "rotation": -90})"));
    expectTagsAtPieces(idsOf(app::calculate().style), {});
}

TEST_F(Numbering, AnUnchangedDrawingKeepsEverything)
{
    // The annex is referenced twice, so the same elements occur at two places and each occurrence
    // needs ids of its own. The pier and the unbounded room add further kinds of pieces.
    open(twoRooms()
             .file("annex.json", Plan().room())
             .add(R"({"id": "annex", "type": "reference", "path": "annex.json", "at": [0, 20, 0]},
                     {"id": "twin", "type": "reference", "path": "annex.json", "at": [0, 40, 0], "rotation": 75})")
             .add(R"({"id": "pier", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
                            "outline": [[3, 3.8], [3.3, 3.8], [3.3, 4], [3, 4]]})")
             .space("103", {{20, 0}, {23, 0}, {23, 3}, {20, 3}})
             .change("room 103", R"({"bounded": false})"));
    const IdsByPiece ids = idsOf(calculateWithFinishTags().style);
    const QuantityId last = lastQuantityId();
    reopen();
    const auto objects = objectsByClass(*database());

    // The second pass starts from what the first has rewritten, so a change that shows one
    // calculation later is caught as well.
    for (int run = 0; run < 2; ++run) {
        const TagSurvey before;
        const auto book = app::calculate();
        EXPECT_EQ(idsOf(book.style), ids);
        expectOneTagForEachId(book.style);
        const TagSurvey after;
        // The tags have to be the same objects, not new ones with the same number.
        for (const auto& [number, tag] : before.quantities)
            EXPECT_EQ(after.quantity(number).id, tag.id);
        EXPECT_EQ(after.leaders, before.leaders);
        EXPECT_EQ(lastQuantityId(), last);
        reopen();
        // Counted after reopening, when erased objects are gone and anything left over would raise
        // a count.
        EXPECT_EQ(objectsByClass(*database()), objects);
    }
}

TEST_P(PlacedNumbering, WithoutStoredResultsEachPieceFindsItsTagAgain)
{
    open(twoRooms(), GetParam());
    // finish() is left out, so after reopening the tags are the only link between the pieces and
    // their ids.
    const auto unsaved = [&] {
        app::Calculation calculation;
        calculation.run();
        return idsOf(calculation.style());
    };
    const IdsByPiece ids = unsaved();
    reopen();
    EXPECT_EQ(unsaved(), ids);
}

TEST_F(Numbering, ChangesLeaveTheOtherIdsAloneAndNoStaleTag)
{
    Plan plan = twoRooms();
    open(plan);
    IdsByPiece ids = idsOf(app::calculate().style);
    // Reads the plan as it stands at the call, so changes made to it in between arrive with the
    // reopened drawing. The counter may stay or grow but not fall.
    const auto recalculate = [&] {
        const QuantityId last = lastQuantityId();
        reopen(plan);
        const auto book = app::calculate();
        expectOneTagForEachId(book.style);
        EXPECT_GE(lastQuantityId(), last);
        return idsOf(book.style);
    };

    QuantityId last = lastQuantityId();
    plan.insert("window", "new", "north", 7, 1, 1, 1);
    // The new window takes the next number, and the comparison of the whole map shows that nothing
    // else was numbered anew.
    ids["101 new"] = {last + 1};
    EXPECT_EQ(recalculate(), ids);

    // The west end of the building moves out by 1 m, walls, room and slabs alike, so every piece
    // has to be known again despite its new shape.
    plan.change("west", R"({"from": [-1.15, 4.15], "to": [-1.15, -0.15]})")
        .change("south", R"({"from": [-1.15, -0.15]})")
        .change("north", R"({"to": [-1.15, 4.15]})")
        .change("room 101", R"({"outline": [[-1, 0], [5, 0], [5, 4], [-1, 4]]})");
    for (const char* slab : {"floor", "ceiling"})
        plan.change(slab, R"({"outline": [[-1.3, -0.3], [9.3, -0.3], [9.3, 4.3], [-1.3, 4.3]]})");
    EXPECT_EQ(recalculate(), ids);
    const TagSurvey moved;
    const QuantityId west = ids.at("101 west").front();
    // The room now runs from x = -1 to 5. The west wall's leader starts at -1 and ends 0.2 further
    // in, at -0.8, where the tag begins; the middle of the floor is at x = 2.
    EXPECT_TRUE(areEqual(moved.leaderOf(west).front(), Point3{-1, 2, 1.35}));
    EXPECT_TRUE(areEqual(moved.leaderOf(west).back(), Point3{-0.8, 2, 1.35}));
    EXPECT_NEAR(moved.quantity(west).box.min.x, -0.8, 1e-9);
    EXPECT_TRUE(areEqual(moved.leaderOf(ids.at("101 floor").front()).front(), Point3{2, 2, 0}));

    plan.remove("room 102").remove("chair 1");
    std::erase_if(ids,
                  [](const auto& entry) { return entry.first.starts_with("102") || entry.first == "101 chair 1"; });
    EXPECT_EQ(recalculate(), ids);

    // The ids of what is gone are not given again.
    last = lastQuantityId();
    plan.space("103", {{5.2, 0}, {9, 0}, {9, 4}, {5.2, 4}});
    // Room 103 takes the very place of the removed room 102, yet its pieces must get numbers above
    // the last one. The pieces of room 101 must stay at or below it.
    for (const auto& [piece, numbers] : recalculate())
        EXPECT_EQ(numbers.front() > last, piece.starts_with("103")) << piece;
}

TEST_F(Numbering, ANewPieceDoesNotTakeTheTagOfAnIdThatIsHeld)
{
    for (const bool otherIsCalculated : {true, false}) {
        // The new room comes first in the pass, and shares walls and slabs with the old one.
        const Plan both = twoRooms();
        open(Plan(both).remove("room 101"));
        const IdsByPiece old = idsOf(app::calculate().style);
        reopen(both);

        const auto calculate = [&](const CsArray<VyrDbObjectId>& spaces) {
            app::Calculation calculation;
            // Both rooms are named as spaces in either case; the selected ids decide which of them
            // are calculated.
            calculation.style().mSelection.mSpaceIds = {id("room 101"), id("room 102")};
            calculation.style().mSelection.mSelectedIds = spaces;
            calculation.run();
            return calculation.finish();
        };
        // In the second round room 101 is first calculated alone. The tags of room 102 are then in
        // the drawing without a piece of that pass to claim them, and must not be taken for free.
        if (!otherIsCalculated)
            calculate({id("room 101")});
        const auto book = calculate({id("room 101"), id("room 102")});
        expectOneTagForEachId(book.style);
        EXPECT_THAT(idsOf(book.style), IsSupersetOf(old));
    }
}

TEST_F(Numbering, ManualEntriesContinueTheOneCount)
{
    open(twoRooms());
    const auto addEntry = [&](app::Calculation& calculation) {
        VyrRbkFaceData& face = wallOf(calculation.style().mRoomQuantityData.front(), "west").mFaces.front();
        calculation.edit([&] { RbkAlgorithmComputeSideSurfaces::addNumericalFace(face); });
        return face.mGroups.back().mTotal->mQuantityIds.front();
    };

    QuantityId first = 0;
    {
        app::Calculation calculation;
        calculation.run();
        const auto calculated = TagSurvey().quantities.size();
        first = addEntry(calculation);
        // The numbering has no gaps so far, so the count of tags is also the last number, and the
        // entry gets the one after it.
        EXPECT_EQ(first, calculated + 1);
        expectOneTagForEachId(calculation.finish().style);
    }
    reopen();
    {
        app::Calculation onStoredResults;
        EXPECT_EQ(addEntry(onStoredResults), first + 1);
        expectOneTagForEachId(onStoredResults.finish().style);
    }
    reopen();
    // A full calculation keeps the entries made by hand under their numbers, so the counter does
    // not move. Their tags are at the middle of the west wall, to which they belong.
    expectOneTagForEachId(app::calculate().style);
    EXPECT_EQ(lastQuantityId(), first + 1);
    EXPECT_TRUE(areEqual(TagSurvey().leaderOf(first).front(), Point3{0, 2, 1.35}));
}

TEST_F(Numbering, APieceClaimsItsTagOnceAndAnIdCanBeRemovedWithoutItsObject)
{
    open(Plan().room());
    app::calculate();
    reopen();
    app::Calculation calculation;
    calculation.edit([&] {
        const auto& west = *wallOf(calculation.style().mRoomQuantityData.front(), "west").getMainSubFace();
        const QuantityId held = west.mQuantityIds.front();
        // Finding a tag also claims it. The second call gets nothing, so that two pieces at one
        // place cannot end up with the same id.
        EXPECT_EQ(tags().findQuantityIDtag(west), held);
        EXPECT_EQ(tags().findQuantityIDtag(west), std::nullopt);

        // The object id is empty here; the number has to be enough to find both the tag and its
        // leader.
        tags().removeQuantityId({}, held);
        const TagSurvey survey;
        EXPECT_FALSE(survey.quantities.contains(held));
        EXPECT_FALSE(survey.leaders.contains(held));
    });
}

TEST_F(Numbering, ACounterThatHasFallenBehindGivesNoIdTwice)
{
    open(twoRooms());
    app::calculate();
    // The tags are still in the drawing, so the numbers in use can be learnt from them when room
    // 103 asks for new ones.
    VyrDbVarsRoombook::get(OpenMode::write, false)->resetLastQuantityId();
    reopen(twoRooms().space("103", {{20, 0}, {23, 0}, {23, 3}, {20, 3}}));
    expectOneTagForEachId(app::calculate().style);
}

TEST_P(PlacedNumbering, WithoutTagsACounterThatHasFallenBehindGivesNoIdTwice)
{
    // Room 101 and its chairs were numbered before room 102 was drawn. Without tags, nothing but the results knows
    // of their ids once the drawing has lost its count, wholly or in part.
    const Plan both = twoRooms();
    // Reads the style from the drawing, not from a calculation in memory, so what is checked is
    // what has been stored.
    const auto stored = [&] {
        return openForRead<VyrDbRbkCalculationStyle>(
                   VyrDictRbkCalculationStyle(database()).getRecordId(kVyrStandardStyleName))
            ->getStyleData();
    };
    const auto expectEachIdHeldOnce = [&] {
        std::map<QuantityId, CStringArray> holders;
        for (const auto& [piece, ids] : idsOf(stored()))
            for (const QuantityId id : ids)
                holders[id].push_back(piece);
        for (const auto& [id, pieces] : holders)
            EXPECT_EQ(pieces.size(), 1U) << id << " is held by " << join(pieces, ", ");
        // The map is ordered by id, so its last key is the highest number in use. A counter below
        // that would give it out again later.
        EXPECT_GE(lastQuantityId(), holders.rbegin()->first);
    };
    for (const char* fallenBelow : {"101 room", "101 west", "101 chair 2"})
        for (const bool oldIsCalculated : {true, false}) {
            SCOPED_TRACE(testing::Message() << "below " << fallenBelow << (oldIsCalculated ? ", both" : ", new"));
            open(Plan(both).remove("room 102"), GetParam());
            // One less than the id of the piece: if that is 5, the counter is set to 4, and the
            // ids from 5 on look unused. The calculation is finished and gone before the counter
            // is changed.
            const QuantityId kept = [&] {
                app::Calculation first;
                first.style().mQuantityIds = false;
                first.run();
                return idsOf(first.finish().style).at(fallenBelow).front() - 1;
            }();
            const auto fallBehind = [&] { VyrDbVarsRoombook::get(OpenMode::write, false)->setLastQuantityId(kept); };

            fallBehind();
            reopen(both, GetParam());
            {
                app::Calculation calculation;
                calculation.style().mQuantityIds = false;
                calculation.style().mSelection.mSpaceIds = {id("room 101"), id("room 102")};
                // With room 102 selected alone, the ids of room 101 are in the stored results but
                // take no part in the calculation, and still may not be given to the new room.
                calculation.style().mSelection.mSelectedIds = {id("room 102")};
                if (oldIsCalculated)
                    calculation.style().mSelection.mSelectedIds.push_back(id("room 101"));
                calculation.run();
                calculation.finish();
            }
            expectEachIdHeldOnce();

            // Set back once more, as the calculation has raised the counter. This time the new
            // number is asked for by an entry added to stored results.
            fallBehind();
            reopen();
            {
                app::Calculation onStoredResults;
                auto& rooms = onStoredResults.style().mRoomQuantityData;
                // Looked up by its number, so the order of the two rooms in the results does not
                // matter.
                auto& old = *rooms.findIf([](const auto& room) { return room.mRoomNumber == "101"; });
                VyrRbkFaceData& face = wallOf(old, "west").mFaces.front();
                onStoredResults.edit([&] { RbkAlgorithmComputeSideSurfaces::addNumericalFace(face); });
                onStoredResults.finish();
            }
            expectEachIdHeldOnce();
        }
}

TEST_F(Numbering, DeletedTagsComeBackUnderTheirIds)
{
    open(twoRooms());
    const auto withoutPerimeter = [] {
        app::Calculation calculation;
        // Without the perimeter among the surfaces the room still has an id and a tag, which is
        // why "room" can stay in the list of pieces below.
        calculation.style().mSurfaceTypes = app::kAllSurfaces & ~bitOf(eSurfaceType::circumference);
        calculation.run();
        return calculation.finish();
    };
    const IdsByPiece ids = idsOf(withoutPerimeter().style);
    // Here the tags are gone and the results remain, the reverse of a calculation that was not
    // stored. The ids must come from the results and the tags must be drawn anew.
    for (const Piece& piece : kPieces)
        CsDbUtils::eraseObject(TagSurvey().quantity(ids.at(CString("101 ") + piece.name).front()).id);

    reopen();
    const auto book = withoutPerimeter();
    EXPECT_EQ(idsOf(book.style), ids);
    expectOneTagForEachId(book.style);
    expectTagsAtPieces(ids, {});
}

TEST_F(Numbering, SwitchedOffTheIdsStayAndTheTagsGo)
{
    open(twoRooms());
    const auto calculate = [](bool tagged) {
        app::Calculation calculation;
        calculation.style().mQuantityIds = tagged;
        calculation.run();
        return calculation.finish();
    };
    const IdsByPiece ids = idsOf(calculate(false).style);
    EXPECT_THAT(TagSurvey().quantities, IsEmpty());

    // Switching the tags on gives a tag to the ids that exist already; switching them off again
    // erases tags and leaders but leaves the numbers as they were.
    expectOneTagForEachId(calculate(true).style);
    EXPECT_EQ(idsOf(calculate(false).style), ids);
    EXPECT_THAT(TagSurvey().quantities, IsEmpty());
    EXPECT_THAT(TagSurvey().leaders, IsEmpty());
}

TEST_F(Numbering, LockedLayersHinderNothingAndAreLockedAgain)
{
    open(twoRooms());
    lock("0");
    expectOneTagForEachId(calculateWithFinishTags().style);
    const TagSurvey first;
    EXPECT_EQ(first.quantity(1).layer, kQuantityLayer);
    EXPECT_EQ(first.finishes.front().layer, kFinishLayer);

    lock(kQuantityLayer);
    lock(kFinishLayer);
    // With both tag layers locked, one tag has to be erased, one added and one moved: those of the
    // chair, the new window and the door.
    reopen(twoRooms().remove("chair 1").insert("window", "new", "north", 7, 1, 1, 1).change("door", R"({"at": 3.15})"));
    const auto book = app::calculate();
    expectOneTagForEachId(book.style);
    const TagSurvey second;
    // The finish of the new window makes up for that of the chair, so the number stays the same.
    EXPECT_EQ(second.finishes.size(), first.finishes.size());
    EXPECT_EQ(second.totals.size(), first.totals.size());
    // The door's position counts from the wall's start at y = -0.15, so 3.15 puts it at y = 3.
    EXPECT_NEAR(second.leaderOf(idsOf(book.style).at("101 door").front()).front().y, 3, 1e-9);
    EXPECT_TRUE(isLocked(kQuantityLayer));
    EXPECT_TRUE(isLocked(kFinishLayer));
}

TEST_F(Numbering, AReadOnlyDrawingIsNumberedWithoutTags)
{
    open(twoRooms());
    database()->setReadOnly(true);
    app::Calculation calculation;
    calculation.run();
    // The numbers are given in memory, in the same order as for a drawing that can be written.
    EXPECT_EQ(idsOf(calculation.style()).at("102 room").front(), 2U);
    EXPECT_THAT(TagSurvey().quantities, IsEmpty());
}

TEST_F(Numbering, AHiddenPieceGoesByTheIdsOfWhatHidesIt)
{
    // The beam crosses the whole room at the level of the ceiling, so it covers a strip of it.
    open(Plan().room().add(R"({"id": "beam", "type": "beam", "style": "Steel", "from": [2, -0.1, 2.7],
                               "to": [2, 4.1, 2.7], "width": 0.2, "depth": 0.3})"));
    const auto book = app::calculate();
    expectOneTagForEachId(book.style);

    // The hidden strip is the last member of the first group, and the last group belongs to what
    // covers it. The assertion makes sure that the right piece was picked before its ids are
    // compared.
    const auto& groups = book.style.mRoomQuantityData.front().mCeilingSurfaces.front().mFaces.front().mGroups;
    const VyrRbkSubFaceData& hidden = *groups.front().mMembers.back();
    ASSERT_EQ(hidden.mCalculationType, eCalculationType::hidden);
    EXPECT_THAT(hidden.mQuantityIds, testing::UnorderedElementsAreArray(groups.back().mTotal->mQuantityIds));
}

} // namespace
