/*
 * Checks how the room book's two kinds of style and its variables are kept in a drawing: filing to
 * DWG and DXF streams, opening, copying between drawings, cloning, and the values a new object
 * starts with. The helpers at the top look up or create named records and patch streams, and the
 * fixture supplies two drawings, one opened from a plan and one empty. Typed tests run the shared
 * rules on all three classes, and the rest build a state, push it through a stream, a reopened
 * drawing or another database, and compare what comes back. Several expectations depend on the
 * order of the steps, because looking up a record by name also creates it when it is missing.
 */
#include "family/base/material.hpp"
#include "family/base/reference_map.hpp"
#include "frame/standard_manager.hpp"
#include "framework/room_book_utils.hpp"
#include "host/database/cloning.hpp"
#include "host/database/xrecord.hpp"
#include "model/styles/calculation_style.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/surface_material_style.hpp"
#include "model/styles/variables.hpp"
#include "tests/support/module_test.hpp"

using testing::ElementsAre;

namespace {

using CalculationStyle = VyrDbRbkCalculationStyle;
using MaterialStyle = VyrDbRbkSurfaceMaterialStyle;
using Variables = VyrDbVarsRoombook;

constexpr auto kStandardsFile = "VyrRoomBookStandards.xml";

// Serves as lookup and as creation: repeated calls with one name give one id per drawing. In an
// expectation, a material that should exist but does not is therefore added under a new id, and
// the comparison fails.
KxDbObjectId material(KxDbDatabase& drawing, std::string_view name)
{
    return VyrMaterialDictionary(&drawing).getOrAddRecord(name);
}

// Goes by the record name, so later calls with the same name reach the same style and tests need
// not keep its id.
Opened<MaterialStyle> materialStyle(KxDbDatabase& drawing, std::string_view name = "Tiled")
{
    return MaterialStyle::open(VyrDictRbkSurfaceMaterialStyle(&drawing).getOrAddRecord(name), OpenMode::write);
}

Opened<CalculationStyle> calculationStyle(KxDbDatabase& drawing, std::string_view name = "Own")
{
    return CalculationStyle::open(VyrDictRbkCalculationStyle(&drawing).getOrAddRecord(name), OpenMode::write);
}

// Starts from default data and replaces the style's data as a whole, so whatever was set before
// for the other surface types is lost.
void setWallMaterials(MaterialStyle& style, KxDbObjectIdArray ids)
{
    VyrRbkSurfaceMaterialStyleData data;
    *data.materialsOf(eSurfaceType::side) = {eMaterialType::fromStyle, std::move(ids)};
    style.setStyleData(data);
}

KxDbObjectIdArray wallMaterials(const MaterialStyle& style)
{
    return style.getStyleData().materialsOf(eSurfaceType::side)->materialIds;
}

/// The stream of an object without a description, as another version would have begun it.
KxDbDwgFiler filedAsVersion(const KxDbObject& object, std::int16_t version, bool withFlag)
{
    KxDbDwgFiler head;
    // A blank base object writes the part that precedes the version. It matches the real object's
    // part only while that has no description, since a longer text would shift every following
    // byte.
    VyrDbObject().dwgOutFields(head);
    head.writeInt16(version);
    // Measured before the flag is written, because the object's own stream has no flag: this is
    // the length of base part plus version, and the version takes the same two bytes whatever its
    // number.
    const std::size_t contentStart = head.stream().bytes.size();
    if (withFlag)
        head.writeBool(true);

    KxDbDwgFiler whole;
    object.dwgOutFields(whole);
    auto stream = std::move(whole).takeStream();
    // Swaps the beginning up to and including the version. With the flag the replacement is longer
    // than what it replaces, so the flag ends up between version and content, and the content
    // itself stays as the object wrote it.
    stream.bytes.replace(0, contentStart, head.stream().bytes);
    return KxDbDwgFiler(stream);
}

class PersistentObjects : public ModuleTest {
protected:
    PersistentObjects() { open(Plan().room()); }
    // Asks for the database on each call instead of keeping a reference, because reopen() puts
    // another one in its place.
    KxDbDatabase& here() const { return *database(); }

    // A second drawing with its own ids. It serves as the foreign side of copies and clones, and
    // materials must be added to it explicitly.
    KxDbDatabase mOther;
};

template <class Object>
class EachPersistentObject : public PersistentObjects {
};
using Objects = testing::Types<CalculationStyle, MaterialStyle, Variables>;
TYPED_TEST_SUITE(EachPersistentObject, Objects);

TYPED_TEST(EachPersistentObject, ReadsOlderVersionsAndRefusesNewerOnes)
{
    // The pairs sit on both sides of each change of format: 19 has no flag, 20 to 29 have one, and
    // from 30 on it is gone again. 80 is the version written today.
    for (const auto& [version, withFlag] : {std::pair{19, false}, {20, true}, {29, true}, {30, false}, {80, false}}) {
        auto filer = filedAsVersion(TypeParam(), version, withFlag);
        TypeParam read;
        EXPECT_EQ(read.dwgInFields(filer), ErrorStatus::ok) << version;
        // Nothing may be left over. A reader that overlooked the flag would take it for content
        // and end at the wrong place.
        EXPECT_EQ(filer.remaining(), 0) << version;
        // The object remembers the version it was read from, not the current one.
        EXPECT_EQ(read.readVersion(), version);
    }
    EXPECT_EQ(TypeParam().VyrBirthVersion(), 1);
    // One above the current version is enough to be refused, even though the content behind it is
    // readable.
    auto filer = filedAsVersion(TypeParam(), TypeParam().VyrCurrentVersion() + 1, false);
    EXPECT_EQ(TypeParam().dwgInFields(filer), ErrorStatus::versionTooNew);
}

TYPED_TEST(EachPersistentObject, TakesOnlyItsDescriptionThroughDxf)
{
    TypeParam written, read;
    written.setDescription("Ours");
    KxDbDxfFiler filer;
    EXPECT_EQ(written.dxfOutFields(filer), ErrorStatus::ok);
    EXPECT_EQ(read.dxfInFields(filer), ErrorStatus::ok);
    EXPECT_EQ(read.description(), "Ours");

    // A filer limited to geometry is turned down in both directions, but with different results:
    // writing declines, while reading refuses and leaves an error text in the filer.
    KxDbDxfFiler foreign(KxDbDxfFiler::Format::geometryOnly);
    EXPECT_EQ(written.dxfOutFields(foreign), ErrorStatus::declined);
    EXPECT_EQ(read.dxfInFields(foreign), ErrorStatus::dxfRefused);
    EXPECT_NE(foreign.errorText(), "");
}

TYPED_TEST(EachPersistentObject, OpensOnlyItsOwnKind)
{
    const auto own = this->here().addObject(std::make_unique<TypeParam>(), this->id("south")).id();
    EXPECT_EQ(TypeParam::open({}, OpenMode::read).status(), ErrorStatus::nullId);
    EXPECT_EQ(TypeParam::open(this->id("south"), OpenMode::read).status(), ErrorStatus::wrongClass);
    // Has to come before the transaction below is constructed, since the same call succeeds as
    // soon as one exists.
    EXPECT_EQ(TypeParam::openTrans(own, OpenMode::write).status(), ErrorStatus::noTransaction);
    const KxDbTransaction transaction;
    EXPECT_TRUE(TypeParam::openTrans(own, OpenMode::write));
}

TEST_F(PersistentObjects, GiveTheHostTheirDisplayNames)
{
    EXPECT_EQ(VyrDbRbkUtils::objectClassToString(CalculationStyle::desc()), "RoomBook Calculation Style");
    EXPECT_EQ(VyrDbRbkUtils::objectClassToString(MaterialStyle::desc()), "RoomBook SurfaceMaterial Style");
    // The variables have no display name of their own, so the class name comes back.
    EXPECT_EQ(VyrDbRbkUtils::objectClassToString(Variables::desc()), "VyrDbVarsRoombook");
}

TEST_F(PersistentObjects, NewStylesHaveTheStandardContent)
{
    // Written before the standard is activated and before any style is created, since both the new
    // style and the manager's data are to show the 35 given here.
    writeUserFile("VyrRoomBookConfig.xml",
                  R"(<Configuration><Item UID="11"><Property UID="113" Value="35"/></Item></Configuration>)");
    activateStandardInternational();
    // Created while the drawing has no material style yet, which is why its reference is null
    // below. Creating the "Standard" style first would break that expectation.
    const auto first = calculationStyle(here(), "First")->getStyleData();
    EXPECT_EQ(first.mName, "First");
    EXPECT_EQ(first.mSurfaceTypes, 0x1F);
    EXPECT_EQ(first.mFinishSymbolTypes, 7);
    EXPECT_EQ(first.mTopCeilingFactor, 35);
    EXPECT_FALSE(first.mSurfaceMaterialStyleId);
    EXPECT_EQ(VyrDbRbkStandardManager::instance().createCalculationStyleData()->mTopCeilingFactor, 35);

    const auto materials = materialStyle(here(), "Standard");
    EXPECT_THAT(
        materials->getStyleData().mSurfaceMaterials,
        testing::Each(testing::FieldsAre(eMaterialType::fromElements, ElementsAre(material(here(), "Standard")))));
    // The same kind of new style, now created after "Standard" exists, refers to it by itself.
    EXPECT_EQ(calculationStyle(here(), "Second")->getStyleData().mSurfaceMaterialStyleId, materials.id());
}

TEST_F(PersistentObjects, StylesComeBackUnderTheirRecordsNamesAndWithoutWhatWasRemoved)
{
    VyrRbkCalculationStyleData data;
    // Neither text may come back: the name is that of the dictionary record, "Own", and the
    // description is the one set on the object two statements later.
    data.mName = data.mDescription = "Not filed";
    data.mSurfaceMaterialStyleId = materialStyle(here()).id();
    data.mSelection.mSpaceIds = {id("south"), id("room 101")};
    calculationStyle(here())->setStyleData(data);
    calculationStyle(here())->setDescription("For tender");
    setWallMaterials(*materialStyle(here()), {material(here(), "Plaster"), material(here(), "Tiles")});

    // The shell has no room, so the selected "room 101" is gone while "south" is still there.
    reopen(Plan().shell());
    data = calculationStyle(here())->getStyleData();
    EXPECT_EQ(data.mName, "Own");
    EXPECT_EQ(data.mDescription, "For tender");
    // Drops the id of the missing room from this local copy of the data; the style in the drawing
    // is not touched.
    data.validateStyle();
    EXPECT_EQ(data.mSurfaceMaterialStyleId, materialStyle(here()).id());
    EXPECT_THAT(data.mSelection.mSpaceIds, ElementsAre(id("south")));

    VyrObjReferenceMap references;
    materialStyle(here())->getReferencedObjects(references);
    EXPECT_THAT(references.ids(), ElementsAre(material(here(), "Plaster"), material(here(), "Tiles")));

    VyrObjReferenceMap ofCalculation;
    calculationStyle(here())->getReferencedObjects(ofCalculation);
    // Only a superset is asked for, so the style may report further references without failing
    // here.
    EXPECT_THAT(ofCalculation.ids(), testing::IsSupersetOf({VyrDbObjectId(materialStyle(here()).id()), id("south")}));
}

TEST_F(PersistentObjects, ADrawingWithAnObjectOfANewerVersionIsRefused)
{
    // Writes the base part and then version 81, one above the current 80, with no content behind
    // it. The reader must therefore decide by the version alone.
    struct Newer : Variables {
        ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override
        {
            VyrDbVars::dwgOutFields(filer);
            filer.writeInt16(81);
            return filer.status();
        }
    };
    openForWrite<KxDbDictionary>(here().namedObjectsDictionaryId())->add("NEWER", std::make_unique<Newer>());
    // Reopening files the object and reads it again. The refusal surfaces as an exception that
    // names both the plan and the class, here the one that Newer derives from.
    EXPECT_THAT([&] { reopen(); }, testing::ThrowsMessage<app::DrawingError>(testing::AllOf(
                                       testing::StartsWith("plan.json: "), testing::HasSubstr("VyrDbVarsRoombook"))));
}

TEST_F(PersistentObjects, ACalculationStyleOfAnotherDrawingGivesItsDataAlone)
{
    const auto source = calculationStyle(here());
    source->setDescription("For tender");
    // Set after the description and without one, yet the copies below still receive "For tender":
    // style data does not overwrite the object's description.
    source->setStyleData({.mSurfaceTypes = 2});

    const auto near = calculationStyle(here(), "Near");
    const auto far = calculationStyle(mOther);
    EXPECT_EQ(far->copyFrom(*materialStyle(here())), ErrorStatus::unsuitable);
    // The source is among its own targets, so copying a style onto itself must succeed and leave
    // its data intact.
    for (auto* target : {source.get(), near.get(), far.get()}) {
        EXPECT_EQ(target->copyFrom(*source), ErrorStatus::ok);
        EXPECT_EQ(target->getStyleData().mSurfaceTypes, 2);
        // Within the drawing the description travels along; the style in the other drawing keeps
        // its empty one.
        EXPECT_EQ(target->description(), target == far.get() ? "" : "For tender");
    }
}

TEST_F(PersistentObjects, AMaterialStyleOfAnotherDrawingFindsItsMaterialsByName)
{
    const auto source = materialStyle(here());
    source->setDescription("Wet rooms");
    setWallMaterials(*source, {{}, material(here(), "Render"), material(here(), "Tiles")});
    // Must exist before the copy, which looks materials up by name in the target drawing. "Render"
    // is left out there on purpose.
    const auto theirTiles = material(mOther, "Tiles");

    const auto target = materialStyle(mOther);
    ASSERT_EQ(target->copyFrom(*source), ErrorStatus::ok);
    EXPECT_EQ(target->description(), "Wet rooms");
    // Unmatched entries become null but keep their place: null, Render, Tiles turns into null,
    // null, Tiles.
    EXPECT_THAT(wallMaterials(*target), ElementsAre(KxDbObjectId(), KxDbObjectId(), theirTiles));

    auto data = target->getStyleData();
    // Validation is what removes the nulls, so three entries shrink to one.
    data.validate();
    EXPECT_THAT(data.mSurfaceMaterials[0].materialIds, ElementsAre(theirTiles));
}

TEST_F(PersistentObjects, AMaterialStyleFilesNoMaterialOfAnotherDrawing)
{
    const auto style = materialStyle(here());
    setWallMaterials(*style, {material(mOther, "Tiles"), material(here(), "Tiles")});

    KxDbDwgFiler expected;
    expected.writeUInt16(1), expected.writeUInt16(2);
    // The foreign material is filed as a null pointer rather than skipped, so two ids are still
    // written and the second keeps its position.
    expected.writeHardPointerId({}), expected.writeHardPointerId(material(here(), "Tiles"));
    for (const std::uint16_t word : {2, 0, 2, 0, 2, 0, 0})
        expected.writeUInt16(word);

    KxDbDwgFiler written;
    style->getStyleData().dwgOutFields(written, style.get());
    EXPECT_EQ(written.stream(), expected.stream());
}

TEST_F(PersistentObjects, AClonedMaterialStyleUsesNoMangledMaterials)
{
    setWallMaterials(*materialStyle(here()), {material(here(), "Tiles"), material(here(), "$0$Grout")});
    // Gives the clone a name clash. With mangled names the incoming "Tiles" would otherwise be a
    // separate record, but the cloned style has to use the one already there.
    const auto theirTiles = material(mOther, "Tiles");

    KxDbIdMapping mapping(mOther, DuplicateRecords::mangleName);
    const KxDbObjectId styleId = materialStyle(here()).id();
    ASSERT_EQ(wblockCloneObjects({styleId}, VyrDictRbkSurfaceMaterialStyle(&mOther).dictionaryId(), mapping),
              ErrorStatus::ok);
    // "Grout" was never added to the other drawing under this name, so the clone must have led
    // "$0$Grout" back to its plain name.
    EXPECT_THAT(wallMaterials(*materialStyle(mOther)), ElementsAre(theirTiles, material(mOther, "Grout")));
}

TEST_F(PersistentObjects, VariablesHaveAFixedStoredFormat)
{
    // Spells the format out by hand instead of using the class, so a change in order, width or
    // version shows up as a difference. Only the build list and the last id vary.
    const auto filed = [](const CStringArray& builds, std::uint32_t lastId) {
        KxDbDwgFiler filer;
        VyrDbVars().dwgOutFields(filer);
        filer.writeInt16(80);
        filer.writeList<std::int32_t>(builds, [&](const CString& build) { filer.writeString(build); });
        filer.write(CString("reserved"), std::uint16_t{301}, CString("Name"), CString("Text"), false, true);
        filer.write(std::uint16_t{0}, CString("Own"), false, false, true, lastId);
        return filer;
    };
    Variables variables;
    auto stored = filed({"158", "157"}, 41);
    ASSERT_EQ(variables.dwgInFields(stored), ErrorStatus::ok);
    EXPECT_EQ(variables.getCalculationStyleName(), "Own");
    EXPECT_FALSE(variables.getSettingsData().mInterferenceSubAreas);
    EXPECT_TRUE(variables.getMaterialIdModelVisible());

    variables.setBuild();
    // Counts up and stores the result, so the call itself turns 41 into the 42 expected in the
    // stream.
    EXPECT_EQ(variables.getLastQuantityIdIncremented(), 42);
    KxDbDwgFiler written;
    variables.dwgOutFields(written);
    // setBuild() appended "158" at the end although the list already begins with it.
    EXPECT_EQ(written.stream(), filed({"158", "157", "158"}, 42).stream());

    // Empties the history before filing, so the older stream carries an empty list and reading it
    // must not add a build.
    variables.cleanBuildHistory();
    auto older = filedAsVersion(variables, 25, true);
    ASSERT_EQ(variables.dwgInFields(older), ErrorStatus::ok);
    EXPECT_EQ(variables.getVersion(), 25);
    EXPECT_THAT(variables.getBuildHistory(), testing::IsEmpty());
}

TEST_F(PersistentObjects, VariablesStampTheirVersionIntoAnXrecord)
{
    auto variables = Variables::get(OpenMode::read, true);
    EXPECT_EQ(variables->readExtendedData(), ErrorStatus::notApplicable);
    EXPECT_EQ(variables->writeExtendedData(), ErrorStatus::notApplicable);
    // Writing the stamp needs write access; the same call was not applicable while the object was
    // open for reading.
    variables.upgrade();
    EXPECT_EQ(variables->writeExtendedData(), ErrorStatus::ok);
    EXPECT_EQ(variables->readExtendedData(), ErrorStatus::ok);

    const auto stamp = openForRead<KxDbDictionary>(variables->extensionDictionary())
                           ->openAt<KxDbXrecord>("VYR_ROOMBOOK_EXTENDED_DATA1", OpenMode::write);
    EXPECT_THAT(stamp->chain(), ElementsAre(resbuf{170, std::int16_t{80}}));
    // A record without values is reported as a wrong group code, unlike the missing record at the
    // start, which was merely not applicable.
    stamp->setChain({});
    EXPECT_EQ(variables->readExtendedData(), ErrorStatus::wrongGroupCode);
}

TEST_F(PersistentObjects, NewVariablesTakeTheirSettingsFromTheStandardsFile)
{
    // Constructs new variables on each call, so each result reflects the standards file as it is
    // at that moment.
    const auto switches = [] {
        const Variables variables;
        return std::pair(variables.getSettingsData().mInterferenceSubAreas,
                         variables.getSettingsData().mBodyModifierSubAreas);
    };
    // As a calculation assumes for a drawing without variables, or the second would differ from the first.
    EXPECT_EQ(switches(), std::pair(true, true));
    EXPECT_EQ(Variables::get(OpenMode::read, true)->getSettingsData(), VyrRbkSettingsData());

    // A file without entries turns both switches off; it does not fall back to the defaults, which
    // are on.
    writeUserFile(kStandardsFile, "<Configuration/>");
    EXPECT_EQ(switches(), std::pair(false, false));

    VyrRbkSettingsData settings;
    settings.mInterferenceSubAreas = false;
    ASSERT_EQ(settings.xmlOutFields(), ErrorStatus::ok);
    // The saved file now holds both switches: the one changed above is off, the other keeps its
    // default.
    EXPECT_EQ(switches(), std::pair(false, true));

    struct Broken : VyrCsExtendedData {
        ErrorStatus xmlInFields(VyrDbXmlFiller&) override { throw std::runtime_error("broken"); }
        ErrorStatus xmlOutFields(VyrDbXmlFiller&) override { throw std::runtime_error("broken"); }
    };
    // Changed so that a partial save would be noticed: had anything reached the file before the
    // exception, the first switch would read true again.
    settings.mInterferenceSubAreas = true;
    settings.mExtendedData.push_back(std::make_unique<Broken>());
    // The exception does not leave the call; it becomes a status, one for writing and another for
    // reading.
    EXPECT_EQ(settings.xmlOutFields(), ErrorStatus::fileError);
    EXPECT_EQ(settings.xmlInFields(), ErrorStatus::unreadableValue);
    EXPECT_EQ(switches(), std::pair(false, true)) << "nothing is saved in part";
}

} // namespace
