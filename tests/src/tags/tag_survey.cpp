/*
 * Reads tags back from the model space of the working drawing and compares them with the ids in a
 * calculation result. The survey sorts entities by the records attached to them and copies what it
 * sees, so it does not follow later changes. On the other side, idsOf() walks the result from
 * rooms down to single pieces, and expectOneTagForEachId() demands that both views agree. The rest
 * builds the two-room plan, runs calculations with finish tags and finds walls and layers for the
 * tests.
 */
#include "tests/src/tags/tag_survey.hpp"

#include "family/annotation/classification.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "family/annotation/property_set.hpp"
#include "host/annotation/leader.hpp"
#include "host/database/block_record.hpp"
#include "host/runtime/application.hpp"
#include "model/styles/variables.hpp"

#include <set>

namespace {

// A set stores values under ids only, so the names come from its definition. Defined properties
// without a value are left out, and if two sets share a name the later one wins. An object without
// property sets gives an empty map.
std::map<CString, VyrPropertyValue> propertiesOf(const KxDbObject& tag)
{
    std::map<CString, VyrPropertyValue> properties;
    const auto sets =
        openForRead<KxDbDictionary>(tag.extensionDictionary())->openAt<KxDbDictionary>("VYR_PROPERTY_SETS");
    for (const KxDbObjectId id : sets ? sets->ids() : KxDbObjectIdArray{}) {
        const auto set = openForRead<VyrPropertySet>(id);
        const auto definition = openForRead<VyrPropertySetDefinition>(set->definitionId());
        for (const VyrPropertyDef& defined : definition->propertyDefs())
            if (const VyrProperty* property = set->findPropertyId(defined.id)) {
                // Being an expectation inside the helper, this checks the types of every tag that
                // a survey looks at, whatever the test is about.
                EXPECT_EQ(property->dataType(), defined.dataType()) << defined.name;
                properties[defined.name] = property->value;
            }
    }
    return properties;
}

// The tag needs at least one view with at least one attribute, as the label is the text of the
// first attribute in the first view.
SeenTag look(const VyrDbMvBlockRef& tag)
{
    SeenTag seen{tag.objectId(), tag.viewBlockRefs().front().attributes.front().lettering().text, tag.location(),
                 tag.geomExtents().xy()};
    if (tag.anchor())
        seen.holder = tag.anchor()->referencedObject();
    seen.layer = tag.layerId().key();
    // Names are joined without a separator, so a tag with one classification yields exactly that
    // name.
    for (const KxDbObjectId id : tag.classifications())
        seen.classification += openForRead<VyrClassification>(id)->name();
    seen.visible = tag.isVisible();
    seen.marker = VyrDbRbkIDtagManager::getMaterialIdXRecord(tag).value_or(FinishMarker{});
    seen.properties = propertiesOf(tag);
    return seen;
}

// The maps allow duplicates so that these can be noticed: no entry or two entries for id 7 throw
// "0 for id 7" or "2 for id 7". The reference returned points into the map and lasts only as long
// as the survey.
template <class Map>
const auto& theOnly(const Map& map, QuantityId id)
{
    if (map.count(id) != 1)
        throw std::runtime_error(std::to_string(map.count(id)) + " for id " + std::to_string(id));
    return map.find(id)->second;
}

CString nameOf(const app::Drawing& drawing, KxDbObjectId object)
{
    for (const app::DrawingFile& file : drawing.files())
        for (const auto& [name, id] : file.elementIds)
            if (id == object)
                return name;
    return "?";
}

} // namespace

TagSurvey::TagSurvey()
{
    for (const KxDbObjectId id : openForRead<KxDbBlockTableRecord>(workingDatabase()->modelSpaceId())->entityIds()) {
        // Both records are read for every entity, and the tag is followed only where one of them
        // was found. Entities with neither, such as chairs, are passed over.
        const auto quantityId = VyrDbRbkIDtagManager::getQuantityIdXRecord(id);
        const auto marker = VyrDbRbkIDtagManager::getMaterialIdXRecord(id);
        const auto tag = openForRead<VyrDbMvBlockRef>(id);
        // Leaders come first because they carry a quantity id too and would otherwise be read as
        // tags. One without an id is filed under 0, where it shows up as a stray.
        if (id.isKindOf(KxDbLeader::desc()))
            leaders.emplace(quantityId.value_or(0), id);
        else if (marker)
            (marker->materialIndex == FinishMarker::kTotal ? totals : finishes).push_back(look(*tag));
        else if (quantityId)
            quantities.emplace(*quantityId, look(*tag));
    }
}

const SeenTag& TagSurvey::quantity(QuantityId id) const
{
    return theOnly(quantities, id);
}

const SeenTag& TagSurvey::labelled(const CString& label) const
{
    const auto matches = [&](const SeenTag& tag) { return tag.label == label; };
    // Both lists are counted together, so a finish and a total with the same label also throw.
    // After this check, a label not among the finishes must be among the totals.
    if (std::ranges::count_if(finishes, matches) + std::ranges::count_if(totals, matches) != 1)
        throw std::runtime_error("not exactly one tag " + label);
    const SeenTag* finish = finishes.findIf(matches);
    return finish ? *finish : *totals.findIf(matches);
}

KxArray<SeenTag> TagSurvey::finishesOf(QuantityId id) const
{
    KxArray<SeenTag> found = finishes;
    found.removeIf([&](const SeenTag& tag) { return tag.marker.quantityId != id; });
    return found;
}

KxGePoint3dArray TagSurvey::leaderOf(QuantityId id) const
{
    return openForRead<KxDbLeader>(theOnly(leaders, id))->vertices();
}

Plan TagTest::twoRooms()
{
    // The rooms end at x = 5 and begin again at 5.2, with "middle" halfway at 5.1. It runs 0.15
    // beyond the rooms at either end, from -0.15 to 4.15.
    return Plan()
        .shell(9, 4)
        .wall("middle", "Inner", {5.1, -0.15}, {5.1, 4.15})
        .space("101", {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {"south", "middle", "north", "west"})
        .space("102", {{5.2, 0}, {9, 0}, {9, 4}, {5.2, 4}}, {"south", "east", "north", "middle"})
        .insert("window", "window", "south", 1.15, 1.2, 1.0, 0.9)
        .insert("door", "door", "middle", 1.15, 0.9, 2.0)
        .add(R"({"id": "chair 1", "type": "block", "style": "Chair", "at": [1, 3, 0], "rotation": 30},
                {"id": "chair 2", "type": "block", "style": "Chair", "at": [4, 3, 0]})");
}

void TagTest::wantFinishTags(VyrRbkCalculationStyleData& style)
{
    style.mFinishSymbols = true;
    // The totals have a bit of their own, which is added to those of the surfaces.
    style.mFinishSymbolTypes = app::kAllSurfaces | bitOf(eFinishSymbolType::totals);
}

app::RoomBook TagTest::calculateWithFinishTags()
{
    app::Calculation calculation;
    wantFinishTags(calculation.style());
    calculation.run();
    return calculation.finish();
}

IdsByPiece TagTest::idsOf(const VyrRbkCalculationStyleData& style) const
{
    IdsByPiece ids;
    for (const VyrRbkRoomQuantityData& room : style.mRoomQuantityData) {
        ids[room.mRoomNumber + " room"].push_back(room.mRoomQuantityId);
        const auto enter = [&](const VyrRbkSubFaceData& piece) {
            for (std::size_t i = 0; i < piece.mQuantityIds.size(); ++i) {
                // Ids and members run in parallel: ids 7 and 8 with members "chair 1" and "chair
                // 2" give one entry to each chair. Without members all ids go to the object of the
                // piece.
                const VyrDbObjectId object = piece.mMemberIds.empty() ? piece.mObjectId : piece.mMemberIds[i];
                // A piece may carry the id of its room, which is already entered under "room"; a
                // second entry would look like an id held twice.
                if (piece.mCalculationType != eCalculationType::hidden && piece.mQuantityIds[i] != room.mRoomQuantityId)
                    ids[room.mRoomNumber + ' ' + nameOf(drawing(), object)].push_back(piece.mQuantityIds[i]);
            }
        };
        for (const eSurfaceType type : kSurfaceTypes)
            for (const VyrRbkSurfaceData& surface : *room.getSurfaces(type)) {
                // A total is entered only where nothing finer exists below it, here for a surface
                // without faces and further down for a group without members. Otherwise its ids
                // would be counted beside those of its parts.
                if (surface.mFaces.empty())
                    enter(*surface.mTotal);
                for (const VyrRbkFaceData& face : surface.mFaces)
                    for (const VyrRbkSubFaceGroupData& group : face.mGroups) {
                        for (const auto& member : group.mMembers)
                            enter(*member);
                        if (group.mMembers.empty())
                            enter(*group.mTotal);
                    }
            }
    }
    return ids;
}

QuantityId TagTest::lastQuantityId()
{
    return VyrDbVarsRoombook::get(OpenMode::read, false)->getLastQuantityId();
}

void TagTest::expectOneTagForEachId(const VyrRbkCalculationStyleData& style) const
{
    std::multiset<QuantityId> held, tagged, led;
    for (const auto& [piece, ids] : idsOf(style))
        held.insert(ids.begin(), ids.end());
    const TagSurvey survey;
    for (const auto& [number, tag] : survey.quantities) {
        tagged.insert(number);
        EXPECT_EQ(tag.label, std::to_string(number));
        // A count of 0 means a tag whose id no piece holds, and 2 an id given out twice.
        EXPECT_EQ(held.count(number), 1U) << number;
    }
    for (const auto& [number, leader] : survey.leaders) {
        led.insert(number);
        EXPECT_EQ(openForRead<KxDbLeader>(leader)->annotationId(), survey.quantity(number).id);
    }
    // Multisets compare with their multiplicity, so a missing tag, a surplus one and a doubled one
    // all fail.
    EXPECT_EQ(tagged, held);
    EXPECT_EQ(led, held);
    // Three empty sets would agree with each other, and the next line needs a last element. That
    // element is the highest id, which the stored counter must have reached.
    ASSERT_FALSE(held.empty());
    EXPECT_GE(lastQuantityId(), *held.rbegin());
}

VyrRbkSurfaceData& TagTest::wallOf(VyrRbkRoomQuantityData& room, std::string_view wall) const
{
    // Only side surfaces are searched. The result refers into the room, so changes made through it
    // change the room itself.
    auto* surface = room.mSideSurfaces.findIf([&](const auto& side) { return side.mObjectId == id(wall); });
    return surface ? *surface : throw std::runtime_error("no such wall in the room");
}

KxDbObjectId TagTest::layer(const CString& name) const
{
    return openForRead<KxDbSymbolTable>(database()->layerTableId())->getAt(name);
}

void TagTest::lock(const CString& layerName) const
{
    openForWrite<KxDbLayerTableRecord>(layer(layerName))->setLocked(true);
}

bool TagTest::isLocked(const CString& layerName) const
{
    return openForRead<KxDbLayerTableRecord>(layer(layerName))->isLocked();
}
