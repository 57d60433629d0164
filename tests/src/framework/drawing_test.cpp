/*
 * Tests the drawing helpers of the framework: the object cache, ids and matrices across referenced
 * drawings, layers, temporary copies, variables and texts. The plans are small and built in the
 * tests. The cache manager and the debug switches are shared by the whole program, so tests that
 * change them put them back. The cache tests run with the cache off and on, since it may change
 * the speed of an answer but not the answer.
 */
#include "family/base/material.hpp"
#include "family/elements/inserts.hpp"
#include "family/elements/wall.hpp"
#include "family/spaces/space.hpp"
#include "framework/application.hpp"
#include "framework/cache_manager.hpp"
#include "framework/drawing_utils.hpp"
#include "framework/room_book_utils.hpp"
#include "geometry/face.hpp"
#include "host/database/block_record.hpp"
#include "host/entities/curves.hpp"
#include "tests/support/plan.hpp"
#include "tests/support/renovation.hpp"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;
using Utils = VyrDbRbkUtils;

/// A wall of its own, and twice a house that refers to a flat.
Plan street()
{
    // The flat sits inside the house and the house is inserted twice, so one room of flat.json has
    // two full ids, such as "left/flat/room 101", but a single host id.
    Plan house;
    house.add(R"({"id": "flat", "type": "reference", "path": "flat.json", "at": [0, 0, 3], "rotation": 90})");
    Plan plan;
    plan.wall("fence", "Stud", {0, -9}, {9, -9})
        .file("flat.json", Plan().room().set(R"({"levels": ["L1", "L2"]})"))
        .file("house.json", house)
        .add(R"({"id": "left", "type": "reference", "path": "house.json", "at": [0, 0, 0]},
                {"id": "right", "type": "reference", "path": "house.json", "at": [50, 0, 0], "rotation": 90})");
    return plan;
}

struct ObjectCache : testing::TestWithParam<bool> {
    ObjectCache() { cache.setActive(GetParam(), true); }
    ~ObjectCache() override
    {
        // Runs while the drawing still exists, as members are destroyed after this body. The cache
        // outlives the test and must not go on referring to its objects; nothing may be left open
        // either.
        cache.setActive(false, true);
        EXPECT_THAT(drawing.database().openObjectIds(), IsEmpty());
    }

    // This overload returns host ids, so an object counts once however often its drawing is
    // inserted.
    KxDbObjectIdArray hostIdsOf(const KxRxClass* objectClass, CsDbScope scope)
    {
        KxDbObjectIdArray ids;
        cache.getObjectsOfType(objectClass, scope, ids);
        return ids;
    }

    TestDrawing drawing{street()};
    CsDbCacheManager& cache = CsDbCacheManager::instance();
};

INSTANTIATE_TEST_SUITE_P(OffAndOn, ObjectCache, testing::Bool());

TEST_P(ObjectCache, ListsAnObjectOfAReferencedDrawingOncePerInsertion)
{
    EXPECT_THAT(cache.getObjectsOfType(VyrDbWall::desc(), kModelSpaceScope), ElementsAre(drawing["fence"]));
    EXPECT_THAT(cache.getObjectsOfType(VyrDbElement::desc(), kBuildingScope), IsEmpty()) << "the class is exact";
    // The fence, four walls in each of two insertions, and one space in each.
    EXPECT_EQ(cache.getObjectsOfType({VyrDbWall::desc(), VyrDbSpace::desc()}, kBuildingScope).size(), 1U + 8 + 2);
    // Without the model space the fence is left out, and the four walls of the flat count once.
    EXPECT_EQ(hostIdsOf(VyrDbWall::desc(), {.blocks = true, .xrefs = true}).size(), 4U);

    const VyrDbObjectId left = drawing["left/flat/room 101"], right = drawing["right/flat/room 101"];
    EXPECT_THAT(cache.getObjectsOfType(VyrDbSpace::desc(), kBuildingScope), ElementsAre(left, right));

    KxGeMatrix3d matrix;
    EXPECT_EQ(cache.getXRefMatrixForObject(right, matrix), ErrorStatus::ok);
    // The flat turns (1, 0, 0) into (0, 1, 3); the right house turns that by another 90 degrees to
    // (-1, 0, 3) and moves it by 50 to (49, 0, 3).
    EXPECT_TRUE(areEqual(matrix * KxGePoint3d{1, 0, 0}, {49, 0, 3}));
    // Given a reference, the matrix covers only that reference's own placement, the first of the
    // two steps.
    cache.getXRefMatrixForObject(right, matrix, drawing["right/flat"]);
    EXPECT_TRUE(areEqual(matrix * KxGePoint3d{1, 0, 0}, {0, 1, 3}));
    EXPECT_EQ(cache.getXRefMatrixForObject(drawing["fence"], matrix), ErrorStatus::nothingToDo);

    CsDbUtils::eraseObject(drawing["left"]);
    EXPECT_THAT(cache.getObjectsOfType(VyrDbSpace::desc(), kBuildingScope), ElementsAre(right));
}

TEST_P(ObjectCache, FillsTheCallersArraysWithHostIds)
{
    const KxDbObjectId fence = drawing["fence"], room = drawing["left/flat/room 101"];
    KxDbObjectIdArray walls{room}, spaces, all{fence};
    // Arrays and classes are paired by position. There is no third array, so lines are left out.
    cache.getObjectsOfType({VyrDbWall::desc(), VyrDbSpace::desc(), KxDbLine::desc()}, kBuildingScope,
                           {&walls, &spaces});
    EXPECT_EQ(walls.size(), 1U + 4) << "what the array held is gone";
    EXPECT_THAT(spaces, ElementsAre(room)) << "once for both insertions";

    // A single array receives the objects of both classes, again replacing what it held.
    cache.getObjectsOfType({VyrDbWall::desc(), VyrDbSpace::desc()}, kBuildingScope, all);
    walls.appendAll(spaces);
    EXPECT_THAT(all, UnorderedElementsAreArray(walls));

    cache.getObjectsOfType(VyrDbWall::desc(), kModelSpaceScope, all);
    EXPECT_THAT(all, ElementsAre(fence));
}

TEST_P(ObjectCache, FollowsAddedAndErasedEntities)
{
    const auto addLine = [&] { return drawing.database().addToModelSpace(std::make_unique<KxDbLine>()).id(); };
    const KxDbObjectId first = addLine();
    // Listing first gives an active cache the chance to hold a result, which the second line would
    // then be missing from.
    EXPECT_THAT(hostIdsOf(KxDbLine::desc(), kModelSpaceScope), ElementsAre(first));

    const KxDbObjectId second = addLine();
    // Already listed, so adding it again must not list it twice.
    cache.addObjectIdToCache(first);
    cache.addObjectIdToCache(second);
    CsDbUtils::eraseObject(first);
    EXPECT_THAT(hostIdsOf(KxDbLine::desc(), kModelSpaceScope), ElementsAre(second));
    EXPECT_THAT(hostIdsOf(KxDbLine::desc(), {.modelSpace = true, .erased = true}), ElementsAre(first, second));
}

TEST_P(ObjectCache, CopiesAWallOnceWhileActiveAndRemovesTheCopy)
{
    KxDbObjectId copy, again;
    // Counted before the copy is made and compared after clearCache(), which has to remove it
    // again.
    const std::size_t objects = drawing.database().objectIds().size();
    ASSERT_EQ(cache.getTmpObjectFor(drawing["fence"], copy), GetParam() ? ErrorStatus::ok : ErrorStatus::notApplicable);
    if (!GetParam())
        return;

    EXPECT_TRUE(openForRead<VyrDbWall>(copy)->isTemporaryCopy());
    cache.getTmpObjectFor(drawing["fence"], again);
    EXPECT_EQ(again, copy);
    // Only a wall of the drawing itself is copied here; a reference, or a wall inside one, yields
    // no id.
    EXPECT_EQ(cache.getTmpObjectFor(drawing["left"], again), ErrorStatus::nullId);
    EXPECT_EQ(cache.getTmpObjectFor(drawing["left/flat/south"], again), ErrorStatus::nullId);

    cache.clearCache();
    EXPECT_EQ(drawing.database().objectIds().size(), objects);
}

TEST(DrawingUtils, AddressAndNameWhatLiesInAReferencedDrawing)
{
    const TestDrawing drawing(street());
    const VyrDbObjectId room = drawing["right/flat/room 101"], wall = drawing["right/flat/south"];
    // Combines the wall's host id with the path of the room, which gives the full id of the wall
    // in the same insertion.
    EXPECT_EQ(CsDbUtils::copyVyrId(wall.hostId(), room), wall);
    // The middle of the room is (2.5, 2) in the flat. Half a turn in total and the move by 50 take
    // it to (47.5, -2), at height 3.
    EXPECT_TRUE(areEqual(CsDbUtils::getEcsMat(room, true) * CsDbUtils::getLocation(room), {47.5, -2, 3}));

    CsDbUtils::TextsByDrawing levels, names;
    EXPECT_EQ(CsDbUtils::getLevelToMap(room, levels), "L1|L2");
    EXPECT_EQ(CsDbUtils::getLevelToMap(drawing["fence"], levels), "");
    EXPECT_EQ(CsDbUtils::getXRefToMap(room, names), "flat.json");
    EXPECT_EQ(CsDbUtils::getXRefToMap(drawing["fence"], names), "");
    EXPECT_EQ(Utils::objectToStyleName(wall), "Outer");
    // On request the style is preceded by the name of the referenced drawing; the fence lies in
    // none and gets no prefix.
    EXPECT_EQ(Utils::objectToStyleName(wall, true), "flat.json|Outer");
    EXPECT_EQ(Utils::objectToStyleName(drawing["fence"], true), "Stud");
}

TEST(DrawingUtils, LocateARoomOutsideTheColumnInItsMiddle)
{
    // The hole spans 2 to 3 by 1 to 3 and so covers the middle at (2.5, 2). The location has to
    // move to a point that is really inside the room.
    const TestDrawing drawing(Plan().room().change("room 101", R"({"holes": [[[2, 1], [3, 1], [3, 3], [2, 3]]]})"));
    EXPECT_EQ(drawing.open<VyrDbSpace>("room 101")
                  ->profile()
                  .pointContainment(CsDbUtils::getLocation(drawing["room 101"]).xy()),
              VyrGeProfile::Containment::inside);
}

TEST(DrawingUtils, LockAgainExactlyTheLayersTheyUnlocked)
{
    const TestDrawing drawing{Plan()};
    const auto addLayer = [&](const char* name, bool locked) {
        auto layer = openForWrite<KxDbSymbolTable>(drawing.database().layerTableId())
                         ->add(name, std::make_unique<KxDbLayerTableRecord>());
        layer->setLocked(locked);
        return layer.id();
    };
    const auto isLocked = [](KxDbObjectId id) { return openForRead<KxDbLayerTableRecord>(id)->isLocked(); };
    const KxDbObjectId walls = addLayer("Walls", true), doors = addLayer("Doors", true), grid = addLayer("Grid", false);

    // Two unlocking calls add up: the one for "Walls" and the one for the remaining layers are
    // undone together. "Grid" was never locked and must not become so. Afterwards nothing is
    // remembered, hence nothingToDo.
    CsDbUtils::unlockLayers(true, walls);
    EXPECT_TRUE(!isLocked(walls) && isLocked(doors));
    CsDbUtils::unlockLayers(true);
    EXPECT_FALSE(isLocked(doors));
    EXPECT_EQ(CsDbUtils::unlockLayers(false), ErrorStatus::ok);
    EXPECT_TRUE(isLocked(walls) && isLocked(doors) && !isLocked(grid));
    EXPECT_EQ(CsDbUtils::unlockLayers(false), ErrorStatus::nothingToDo);
}

TEST(DrawingUtils, FilterByRenovationOnlyWhileTheRegionalModuleIsThere)
{
    using Category = NeRefMarker::Type;
    const KxDbObjectId old(1), gone(2), added(3);
    // Runs both overloads on the same ids, checks that they agree and returns what is left.
    const auto without = [&](Category category) {
        KxDbObjectIdArray hostIds{old, gone, added};
        CsArray<VyrDbObjectId> ids(hostIds.begin(), hostIds.end());
        CsDbUtils::filterObjectsByRenovationAssignment(hostIds, category);
        CsDbUtils::filterObjectsByRenovationAssignment(ids, category);
        EXPECT_TRUE(std::ranges::equal(ids, hostIds, {}, &VyrDbObjectId::hostId));
        return hostIds;
    };
    {
        // The assignments hold only as long as this object lives. Filtering by none removes
        // nothing, not even the entity assigned to it, and after the block the filter leaves the
        // ids as they are.
        const Renovation renovation({{gone, Category::demolished}, {added, Category::none}});
        EXPECT_THAT(without(Category::demolished), ElementsAre(old, added));
        EXPECT_THAT(without(Category::none), ElementsAre(old, gone, added));
    }
    EXPECT_THAT(without(Category::demolished), ElementsAre(old, gone, added));
}

TEST(DrawingUtils, CopyADoorFreeOfItsWall)
{
    const TestDrawing drawing(Plan().room().insert("door", "door", "south", 1, 1, 2));
    KxDbObjectId block, copy;
    // The block that receives the copy must exist first.
    ASSERT_EQ(CsDbUtils::createTmpBTRec(&drawing.database(), block), ErrorStatus::ok);
    ASSERT_EQ(CsDbUtils::createTmpEntityFor(drawing["door"], block, copy), ErrorStatus::ok);
    // The copy has no anchor, and the wall still lists the original door as its only opening.
    EXPECT_EQ(openForRead<VyrDbDoor>(copy)->anchor(), nullptr);
    EXPECT_THAT(drawing.open<VyrDbWall>("south")->getOpenings(), ElementsAre(drawing["door"].hostId()));
    EXPECT_EQ(CsDbUtils::createTmpEntityFor({}, block, copy), ErrorStatus::nullId);
}

TEST(DrawingUtils, TakeOnlyAClosedOutlineOfAFamilyEntityForAFace)
{
    const TestDrawing drawing(Plan().room());
    const KxDbObjectId line = drawing.database().addToModelSpace(std::make_unique<KxDbLine>()).id();
    const VyrGeoFace3d closed{.mProfile = VyrGeProfile(VyrGeRing::rectangle({{0, 0}, {1, 1}}))};
    VyrGeoFace3d open;
    open.mProfile.appendRing({});
    // A single segment that does not return to its start leaves the ring open.
    open.mProfile.rings()[0].appendSegment(KxGeCurve2d{{0, 0}, {1, 0}});

    EXPECT_TRUE(Utils::isFaceGeneratingEntity(drawing["south"], {closed, open}));
    // The first face decides, so the same two faces in the other order give the opposite answer.
    EXPECT_FALSE(Utils::isFaceGeneratingEntity(drawing["south"], {open, closed}));
    EXPECT_FALSE(Utils::isFaceGeneratingEntity(line, {closed}));
}

TEST(DrawingUtils, DrawOutlinesForDebugging)
{
    const TestDrawing drawing{Plan()};
    VyrGeProfile frame(VyrGeRing::rectangle({{0, 0}, {3, 3}}));
    // Cutting out the circle leaves two rings, hence two polylines, the second in colour 2. The
    // box adds one 3D polyline for each of its six faces.
    frame = frame.subtract(VyrGeProfile(VyrGeRing::circle({1, 1}, 0.5))).value();
    CsDbUtils::dbgDisplayProfile(frame, 1, 2);
    CsDbUtils::dbgDisplayBody(Tessor::Body::box({kOrigin, {1, 1, 1}}), 3);

    auto& cache = CsDbCacheManager::instance();
    KxDbObjectIdArray rings, faces;
    cache.getObjectsOfType({KxDbPolyline::desc(), KxDb3dPolyline::desc()}, kModelSpaceScope, {&rings, &faces});
    ASSERT_EQ(rings.size(), 2U);
    EXPECT_EQ(openForRead<KxDbEntity>(rings[1])->color().index, 2);
    EXPECT_EQ(faces.size(), 6U);
}

TEST(DebugSwitches, StartOffAndAreKeptApart)
{
    EXPECT_FALSE(CsDbDebug::data().getProfiler());
    CsDbDebug::data().setProfiler(true);
    CsDbDebug::data().setPrintf(false);
    EXPECT_TRUE(CsDbDebug::data().getProfiler() && !CsDbDebug::data().getPrintf());
    // The switches are global, so they are reset for the tests that follow.
    CsDbDebug::data() = {};
}

TEST(VarsObject, IsCreatedOnlyOnRequestAndMustBeOfItsClass)
{
    const TestDrawing drawing{Plan()};
    const auto get = [&](const KxRxClass* objectClass, bool create) {
        return VyrCsDbApp::getVarsObject("MINE", nullptr, objectClass, OpenMode::read, create);
    };
    EXPECT_FALSE(get(VyrDbVars::desc(), false));
    // Creation is what makes the next call succeed without asking for it.
    EXPECT_FALSE(get(VyrDbVars::desc(), true)->isWriteEnabled());
    EXPECT_TRUE(get(VyrDbVars::desc(), false));
    // An object of another class under that name is reported and not replaced, even though
    // creating is allowed.
    EXPECT_EQ(get(VyrDbObject::desc(), true).status(), ErrorStatus::wrongClass);
    EXPECT_EQ(get(nullptr, true).status(), ErrorStatus::missingInput);
    EXPECT_EQ(VyrCsDbApp::getVarsObject("OTHER", nullptr, VyrDbVars::desc(), OpenMode::read, false).status(),
              ErrorStatus::missing);
    EXPECT_THAT(drawing.database().openObjectIds(), IsEmpty());
}

template <class Enum>
void expectRoundTrips(VyrRmCString (*toText)(Enum), Enum (*fromText)(const VyrRmCString&),
                      std::initializer_list<int> values)
{
    // Going to text and back also proves the texts distinct: if two values shared one, it could
    // lead back to only one of them.
    for (const int value : values)
        EXPECT_EQ(static_cast<int>(fromText(toText(static_cast<Enum>(value)))), value);
    // 99 is a value outside the choices and has no text; no text reads as zero. That is why zero
    // is missing from the lists below.
    EXPECT_EQ(toText(static_cast<Enum>(99)), "");
    EXPECT_EQ(fromText(""), Enum{});
}

TEST(Texts, OfEveryChoiceAreThereAndDistinct)
{
    expectRoundTrips(Utils::enumSurfaceTypeToString, Utils::enumStringToSurfaceType, {1, 2, 4, 8, 16});
    expectRoundTrips(Utils::enumFinishSymbolTypeToString, Utils::enumStringToFinishSymbolType,
                     {1, 2, 4, 8, 16, 0x8000});
    expectRoundTrips(Utils::enumSubAreaTypeToString, Utils::enumStringToSubAreaType, {4, 7});
    expectRoundTrips(Utils::enumOperatorToString, Utils::enumStringToOperator, {1, 2});
    expectRoundTrips(Utils::enumMaterialTypeToString, Utils::enumStringToMaterialType, {1, 2});
    expectRoundTrips(Utils::enumCollectMaterialToString, Utils::enumStringToCollectMaterial, {1, 2});
    expectRoundTrips(Utils::enumRenovationFilterToString, Utils::enumStringToRenovationFilter, {1, 2, 3});
    expectRoundTrips(Utils::enumHeightReductionTypeToString, Utils::enumStringToHeightReductionType, {1, 2});
    expectRoundTrips(Utils::enumExportTypeToString, Utils::enumStringToExportType, {1, 2});
    EXPECT_TRUE(Utils::yesNoStringToBoolean(Utils::yesNoBooleanToString(true)));
    EXPECT_FALSE(Utils::yesNoStringToBoolean(Utils::yesNoBooleanToString(false)));
}

TEST(Texts, OfThresholdsAreThoseOfFloorsInTheTotals)
{
    // These two texts count a threshold as floor, whereas the general one below has no text for
    // it.
    for (const auto toText :
         {Utils::enumFinishSymbolTypeToStringPropertyTotal, Utils::enumFinishSymbolTypeToStringClassification}) {
        EXPECT_EQ(toText(eFinishSymbolType::threshold), toText(eFinishSymbolType::floor));
        EXPECT_NE(toText(eFinishSymbolType::threshold), toText(eFinishSymbolType::side));
    }
    EXPECT_EQ(Utils::enumFinishSymbolTypeToString(eFinishSymbolType::threshold), "");
}

TEST(Texts, DescribeObjectsAndLists)
{
    const TestDrawing drawing(Plan().room());
    // A class without a display text of its own is described by its class name.
    EXPECT_EQ(Utils::objectClassToString(KxDbLine::desc()), "Line");
    EXPECT_EQ(Utils::objectClassToString(KxDbBlockTableRecord::desc()), "KxDbBlockTableRecord");

    VyrRmCString description;
    Utils::formatDesc(3, drawing["south"], "", description, "%s ");
    // Continues the description begun above. The given text replaces the object's own, so neither
    // the floor nor the 4 appears.
    Utils::formatDesc(4, drawing["floor"], "picked", description);
    EXPECT_EQ(description, "Wall 3: picked");

    const VyrMaterialDictionary materials(&drawing.database());
    EXPECT_EQ(Utils::materialIdsToString({materials.getRecordId("Plaster"), materials.getRecordId("Brick")}),
              "Plaster; Brick");
    // An empty list of materials shows a dash sign, while an empty list of quantities stays empty.
    EXPECT_EQ(Utils::materialIdsToString({}), "--");
    EXPECT_EQ(Utils::quantityIdsToString({12, 7, 30}), "12, 7, 30");
    // Three or more consecutive ids become a range, as 3, 4, 5, 6 do; the pair 9, 10 stays as it
    // is. The order given is kept, so 7-9 follows 12.
    EXPECT_EQ(Utils::quantityIdRangesToString({3, 4, 5, 6, 9, 10, 12, 7, 8, 9, 30}), "3-6, 9, 10, 12, 7-9, 30");
    EXPECT_EQ(Utils::quantityIdRangesToString({}), "");
    // The umlaut and the emoji lie outside ASCII, and the emoji also outside the basic Unicode
    // plane, so a conversion that cuts characters short would show here.
    EXPECT_EQ(CsDbUtils::intsToString(CsDbUtils::stringToInts("Küche 🏠")), "Küche 🏠");
}

} // namespace
