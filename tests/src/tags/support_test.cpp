/*
 * Checks how tags get on with what surrounds them: configuration and layer keys, visibility
 * switches, saving and reopening, the search for furniture, deletion and property sets. Most tests
 * open a plan, calculate with finish tags and then build a TagSurvey to compare the drawing with
 * what the manager was told. A survey is a snapshot, so a new one is needed after a change that is
 * to be observed. Drawing, settings folder and managers come fresh from the fixture for each test.
 */
#include "family/annotation/layer_keys.hpp"
#include "family/annotation/mv_block_definition.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "family/annotation/property_set.hpp"
#include "host/annotation/leader.hpp"
#include "host/annotation/text_style.hpp"
#include "tests/src/tags/tag_survey.hpp"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

using TagSupport = TagTest;

TEST_F(TagSupport, TheLayerKeyStyleAndTheConfigurationHaveTheirSay)
{
    writeUserFile("VyrRoomBookConfig.xml",
                  R"(<Configuration><Item UID="12"><Property UID="121" Value="narrow.ttf"/></Item></Configuration>)");
    open(Plan().room());
    // The manager reads the configuration when it is made, so dropping it here lets the next one
    // see the file written above.
    VyrDbRbkIDtagManager::setInstance(nullptr);
    VyrLayerKeyTable::openCurrent(database(), OpenMode::write)
        ->setLayerKey("RBFINISHID", {.layerName = "A-Finish", .color = {3}, .linetypeName = "Continuous"});
    reopen();
    calculateWithFinishTags();
    reopen();

    const TagSurvey survey;
    EXPECT_EQ(survey.quantity(1).layer, kQuantityLayer);
    EXPECT_THAT(survey.finishes, Each(Field(&SeenTag::layer, "A-Finish")));
    const auto keyed = openForRead<KxDbLayerTableRecord>(layer("A-Finish"));
    EXPECT_EQ(keyed->properties().color.index, 3);
    EXPECT_EQ(keyed->properties().linetypeId.key(), "Continuous");

    const auto style = openForRead<KxDbTextStyleTableRecord>(tags().getIdTextStyleRec("RoomBook Tags"));
    // The value of property 121 in the configuration arrives as the font file of the style.
    EXPECT_EQ(style->font().file, "narrow.ttf");
    EXPECT_EQ(style->font().textSize, 0.15);
}

TEST_F(TagSupport, SwitchesOutlastSavingAndGovernNewTags)
{
    open(twoRooms());
    calculateWithFinishTags();
    const auto expectShown = [&](bool quantities, bool finishes, std::size_t displaySets) {
        const TagSurvey survey;
        for (const auto& [number, tag] : survey.quantities) {
            EXPECT_EQ(tag.visible, quantities);
            // A leader must follow the visibility of its tag; the lookup presumes that each number
            // has one.
            EXPECT_EQ(openForRead<KxDbLeader>(survey.leaders.find(number)->second)->isVisible(), quantities);
        }
        EXPECT_THAT(survey.finishes, Each(Field(&SeenTag::visible, finishes)));
        EXPECT_THAT(survey.totals, Each(Field(&SeenTag::visible, finishes)));
        const KxDbObjectId definition = VyrMvBlockDefDictionary(database()).getRecordId("RoomBook Finish Tag");
        EXPECT_EQ(openForRead<VyrMvBlockDef>(definition)->displaySets().size(), displaySets);
    };

    // True flips the switch and does not mean visible: this call hides the quantity tags, and the
    // same call after the recalculation shows them again.
    tags().quantityIdVisibility(true);
    expectShown(false, true, 1);
    tags().materialIdVisibility(true);
    // This switch acts on the definition: its display sets go from one to two here, and back to
    // one with the second call, while the finish tags stay hidden.
    tags().materialIdModelVisibility(true);
    lock(kFinishLayer);
    // The saved objects are carried into a plan with one more window, so the run meets old tags, a
    // locked finish layer and a changed room together, and must keep the switches as they were.
    reopen(twoRooms().insert("window", "new", "north", 7, 1, 1, 1));
    app::calculate();
    expectShown(false, false, 2);

    tags().quantityIdVisibility(true);
    tags().materialIdModelVisibility(true);
    expectShown(true, false, 1);
}

TEST_F(TagSupport, NothingOfATagIsTakenForFurniture)
{
    open(twoRooms());
    const IdsByPiece ids = idsOf(calculateWithFinishTags().style);
    // The second run finds the tags of the first in the drawing. Counting one of them as an
    // object, or renumbering a piece, would change the map.
    EXPECT_EQ(idsOf(app::calculate().style), ids);

    const TagSurvey survey;
    CsArray<VyrDbObjectId> objects{survey.quantity(1).id,    id("chair 1"),         survey.finishes.front().id,
                                   survey.totals.front().id, layer(kQuantityLayer), id("south")};
    // Each definition goes in together with the block table record of the same key, and the filter
    // has to drop both.
    for (const KxDbObjectId definition : VyrMvBlockDefDictionary(database()).getRecordList()) {
        objects.emplace_back(definition);
        objects.emplace_back(openForRead<KxDbSymbolTable>(database()->blockTableId())->getAt(definition.key()));
    }
    VyrDbRbkIDtagManager::filterMarkedObjects(objects);
    EXPECT_THAT(objects, ElementsAre(id("chair 1"), id("south")));

    for (const KxDbObjectId tag : {survey.quantity(1).id, survey.finishes.front().id, survey.totals.front().id})
        EXPECT_FALSE(VyrDbMvBlockRef::testSpeciality(tag));
}

TEST_F(TagSupport, DeletingLeavesOnlyTheDefinitionsThatAreStillUsed)
{
    open(twoRooms());
    calculateWithFinishTags();
    const VyrPropertySetDefinitionDictionary definitions(database());
    const KxDbObjectId foreign = definitions.getOrAddRecord("Acoustics");
    KxDbObjectId used;
    // With these flags nothing is created, so the call succeeds only because the calculation has
    // already made the floor definition.
    ASSERT_EQ(tags().getPropertySetDefinition(eFinishSymbolType::floor, {}, used, false, false), ErrorStatus::ok);
    // This gives the definition a user that is not a tag, which must keep it alive when the tags
    // are deleted.
    ASSERT_EQ(tags().setDataToPropertySet(id("floor"), {}, used), ErrorStatus::ok);
    lock(kQuantityLayer);

    tags().deleteIds();
    const TagSurvey survey;
    EXPECT_THAT(survey.quantities, IsEmpty());
    EXPECT_THAT(survey.leaders, IsEmpty());
    EXPECT_THAT(survey.finishes, IsEmpty());
    EXPECT_THAT(survey.totals, IsEmpty());
    EXPECT_THAT(definitions.getRecordList(), ElementsAre(used, foreign));
    EXPECT_TRUE(isLocked(kQuantityLayer));
    expectOneTagForEachId(app::calculate().style);
}

TEST_F(TagSupport, APropertySetIsUpdatedInPlace)
{
    open(Plan().room());
    KxDbObjectId definition;
    EXPECT_EQ(tags().getPropertySetDefinition(eFinishSymbolType::side, {}, definition, false, false),
              ErrorStatus::notFound);
    // The failed lookup has left the id null, hence nullId; once the definition exists, a null
    // object gives missing instead.
    EXPECT_EQ(tags().setDataToPropertySet(id("south"), {}, definition), ErrorStatus::nullId);
    tags().getPropertySetDefinition(eFinishSymbolType::side, {}, definition, true, false);
    EXPECT_EQ(tags().setDataToPropertySet({}, {}, definition), ErrorStatus::missing);

    tags().setDataToPropertySet(id("south"), {{"a", 0, 1}, {"b", 1, 2.5}}, definition);
    // The second write merges by id into the same set: 0 keeps its 1, 1 goes from 2.5 to 3.5, and
    // 2 is added as "new".
    tags().setDataToPropertySet(id("south"), {{"b", 1, 3.5}, {"c", 2, "new"}}, definition);
    const KxDbObjectIdArray sets = tags().getVyrPropertySetsDictId(id("south"))->ids();
    ASSERT_EQ(sets.size(), 1U);
    const auto set = openForRead<VyrPropertySet>(sets.front());
    std::int32_t position = 0;
    for (const VyrPropertyValue& value : {VyrPropertyValue(1), {3.5}, {"new"}})
        EXPECT_EQ(set->findPropertyId(position++)->value, value);
}

} // namespace
