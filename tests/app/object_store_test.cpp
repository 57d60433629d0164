/*
 * Objects that were added to a drawing are saved as a JSON list inside the design's own file, and
 * restored into a drawing that is built afresh from the design. Design plays the rebuilt drawing:
 * it makes named lines, gives their ids to an ObjectStore, and offers open() and saved() for the
 * two directions. Most tests start from the text of savedSample(), open it in a Design with the
 * same or other elements, and follow the ids remembered in it. The last tests take the text
 * helpers under the store by themselves.
 */
#include "app/drawing/store/object_store.hpp"

#include "app/drawing/store/base64.hpp"
#include "app/drawing/store/json_text.hpp"
#include "host/entities/block_reference.hpp"
#include "system/text.hpp"
#include "tests/platform/commit_all.hpp"
#include "tests/platform/host/sample_drawing.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <gmock/gmock.h>

namespace app {
namespace {

// The uneven spaces and the 1.50 would not survive being parsed and written again. The inner
// "objects" belongs to an element and must stay where it is.
constexpr std::string_view kDesign = "{\n  \"units\":  \"m\", \"elements\": [{\"objects\": 1.50}]\n}\n";

/// A drawing whose elements are lines, with a referenced drawing that has the same ones.
struct Design : SampleDrawing {
    SampleDrawing referenced;
    // Both drawings use the same names, so a mix-up between them shows as a wrong id.
    std::map<CString, KxDbObjectId> own, theirs;
    // Filled at the end of the constructor, because the store takes the ids of lines that have to
    // exist first.
    std::optional<ObjectStore> store;

    explicit Design(const CStringArray& elements, const CStringArray& layers = {})
    {
        for (const CString& name : layers)
            addLayer(name);
        for (const CString& name : elements) {
            own[name] = addLine();
            theirs[name] = referenced.addLine();
        }
        store.emplace(KxArray<ReadDrawing>{{this, "", {own.begin(), own.end()}},
                                           {&referenced, "floors/first.json", {theirs.begin(), theirs.end()}}});
    }

    void open(const CString& file) { store->restore(splitDrawingFile(file).objects); }

    // The batch writes the file on commit, so it can be read only after that, and before the
    // folder goes out of scope.
    CString saved(std::string_view design = kDesign) const
    {
        const ScratchFolder folder;
        ReplacementBatch outputs;
        store->save(design, folder / "house.json", outputs);
        EXPECT_EQ(commitAll(outputs), ErrorStatus::ok);
        return readFile(folder / "house.json").value();
    }

    // Keeps the ids as soft pointers in a record, so they go through saving and restoring like any
    // reference between objects. A second call replaces the first list.
    void remember(const KxDbObjectIdArray& ids) const
    {
        ResbufChain chain;
        for (const KxDbObjectId id : ids)
            chain.push_back({GroupCode::kSoftPointer, id});
        openForWrite<KxDbDictionary>(namedObjectsDictionaryId())->setAt("Ids", std::make_unique<KxDbXrecord>(chain));
    }

    // The index is the place in the list given to remember(). For savedSample() that is 0 for the
    // tag, 1 and 2 for its own "south" and "a/b", 3 and 4 for those of the referenced drawing, and
    // 5 for the erased text.
    KxDbObjectId remembered(std::size_t index) const
    {
        return openForRead<KxDbXrecord>(entry(namedObjectsDictionaryId(), "Ids"))->chain()[index].as<KxDbObjectId>();
    }
};

/// A tag on a locked layer, marks on both elements, and ids of all kinds.
CString savedSample()
{
    Design design({"south", "a/b"});
    const KxDbObjectId layer = design.addLayer("Tags");
    const KxDbObjectId block = design.addBlock("Tag \"1\"");
    // Must come before the tag is made, which takes the current layer.
    design.setCurrentLayerId(layer);
    design.addLine(block);
    const KxDbObjectId tag = design.append<KxDbBlockReference>(design.modelSpaceId(), block, Point3{1, 2, 3});
    for (const KxDbObjectId id : {tag, design.own["south"], design.own["a/b"]})
        design.mark(id, design.textChain("marked"));
    // Locked last, since an entity on a locked layer cannot be opened for writing and the tag
    // could no longer be marked.
    openForWrite<KxDbLayerTableRecord>(layer)->setLocked(true);

    // Its id is remembered though the object is gone, and has to come back as an erased one.
    const KxDbObjectId erased = design.addText("Erased", "");
    openForWrite(erased)->erase();
    design.remember(
        {tag, design.own["south"], design.own["a/b"], design.theirs["south"], design.theirs["a/b"], erased});
    return design.saved();
}

TEST(ObjectStore, FindsEverythingAgainInARearrangedDesign)
{
    // Another order and one more element, so the saved ids can be matched by name but not by
    // position.
    Design design({"new", "a/b", "south"});
    design.open(savedSample());

    const auto tag = openForRead<KxDbBlockReference>(design.remembered(0));
    EXPECT_EQ(tag.id(), design.entities().back());
    EXPECT_EQ(tag->blockId().key(), "Tag \"1\"");
    // The tag stands at (1, 2, 3) and the line in its block reaches (2, 1, 0) further, so this
    // also proves that the block came back with its content.
    EXPECT_EQ(tag->geomExtents().max, (Point3{3, 3, 3}));
    // The lock is back in force, although the tag had to be put on that very layer.
    EXPECT_EQ(openForWrite(tag.id()).status(), ErrorStatus::layerLocked);
    EXPECT_EQ(design.textOf(design.markOf(tag.id())), "marked");
    EXPECT_EQ(design.textOf(design.markOf(design.own["a/b"])), "marked");
    EXPECT_FALSE(openForRead(design.own["new"])->extensionDictionary());

    EXPECT_EQ(design.remembered(1), design.own["south"]);
    EXPECT_EQ(design.remembered(4), design.theirs["a/b"]);
    EXPECT_TRUE(design.remembered(5).isErased());
    // The tag is still held by the pointer above. Anything else in this list would be an object
    // that restoring left open.
    EXPECT_THAT(design.openObjectIds(), testing::ElementsAre(tag.id()));
}

TEST(ObjectStore, CountsAnElementThatIsGoneAsErased)
{
    Design without({"a/b"});
    without.open(savedSample());
    EXPECT_TRUE(without.remembered(1).isErased());
    EXPECT_TRUE(without.remembered(3).isErased());
    // The two lost elements had the same name in different drawings and must not collapse into one
    // id.
    EXPECT_NE(without.remembered(1), without.remembered(3));

    // The id of "south" outlives a save by a drawing without that element and finds it again
    // later. The mark on it does not.
    Design withAgain({"south", "a/b"});
    withAgain.open(without.saved());
    EXPECT_EQ(withAgain.remembered(1), withAgain.own["south"]);
    EXPECT_FALSE(openForRead(withAgain.own["south"])->extensionDictionary());
}

TEST(ObjectStore, GivesWayToWhatTheDesignHasComeToHold)
{
    Design design({"south"}, {"Tags"});
    const KxDbObjectId layer = design.entry(design.layerTableId(), "Tags");
    design.open(savedSample());
    // The design's own layer wins over the saved one of the same name. The tag opens for writing
    // here, so the saved lock was not carried over to it.
    EXPECT_EQ(openForWrite<KxDbEntity>(design.remembered(0))->layerId(), layer);
}

TEST(ObjectStore, SavesAnUnchangedDrawingByteForByte)
{
    const CString file = savedSample();
    Design design({"south", "a/b"});
    design.open(file);
    EXPECT_EQ(splitDrawingFile(file).design, kDesign);
    // Holds only if numbers, order and spacing come out the same in every save.
    EXPECT_EQ(design.saved(splitDrawingFile(file).design), file);
}

TEST(ObjectStore, RefusesDamageInOneLine)
{
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    };
    // In the sample, object 1 is the layer, 2 the block, and 3 the line in that block, owned by 2
    // and referring to layer 1. Each case replaces one piece of this text. An owner of 3 makes the
    // line its own owner and is refused as a number not yet known. In the last case "~1" stands
    // for the slash within a name.
    const CString file = savedSample();
    for (const auto& [from, to, error] :
         {Case{"KxDbLine", R"(No\nLine)", R"(object 3: unknown class "No\nLine")"},
          {"KxDbLine", "KxRxService", R"(object 3: unknown class "KxRxService")"},
          {"KxDbLine", "KxDbHatch", "object 3: this KxDbHatch cannot be read"},
          {"KxDbLine", "KxDbEntity", "object 3: this KxDbEntity cannot be read"},
          {R"("data": ")", R"("data": "?)", R"(object 1: "data" is damaged)"},
          {R"("number": 2,)", R"("number": 1,)", "object 2: number 1 is given twice"},
          {R"("number": 2,)", R"("number": -2,)", R"(object 2: "number" is damaged)"},
          {R"("number": 2,)", "", R"(object 2: no "number")"},
          {R"("owner": 2,)", R"("owner": 3,)", "object 3: no object has the number 3"},
          {R"("ids": [1])", R"("ids": [99])", "object 3: no object has the number 99"},
          {R"("ids": [1])", R"("ids": [])", "object 3: this KxDbLine cannot be read"},
          {R"("key")", R"("name")", R"(object 1: unknown member "name")"},
          {R"("layers")", R"("drawings/floors~1first.json/layers")", "object 1: its owner is in another drawing"}}) {
        const auto open = [damaged = replaceAll(file, from, to)] { Design({"south"}).open(damaged); };
        // The whole message has to match. A line break in the damaged name must appear escaped,
        // which keeps the message on one line.
        EXPECT_THAT(open, testing::ThrowsMessage<StoreError>(testing::StrEq(error)));
    }
    EXPECT_THROW(Design({"south"}).open(R"({"objects": {}})"), StoreError);
}

TEST(ObjectStore, LeavesTheFileAloneWhenAnObjectCannotBeFiled)
{
    // Stands for an object that fails while it is being written, after the saving has begun.
    struct Overfull : KxDbXrecord {
        ErrorStatus dwgOutFields(KxDbDwgFiler&) const override { return ErrorStatus::countOverflow; }
    };
    const ScratchFolder folder;
    const CString file = folder.write("house.json", kDesign);
    Design design({"south"});
    design.addEntry<Overfull>(design.namedObjectsDictionaryId(), "Overfull");

    ReplacementBatch outputs;
    EXPECT_THROW(design.store->save(kDesign, file, outputs), StoreError);
    EXPECT_EQ(readFile(file), kDesign);
}

TEST(JsonText, TakesTheObjectsOutWhereverTheyStand)
{
    struct Case {
        const char* file;
        const char* design;
        const char* objects;
    };
    // The comma next to the list goes with it, whether it stands before or after. Brackets and
    // escaped quotes within strings do not count, a byte order mark stays, and an unfinished list
    // leaves the text as it was.
    for (const auto& [file, design, objects] :
         {Case{R"({"objects": [1, "]"], "a": 1})", R"({"a": 1})", R"([1, "]"])"},
          {R"({"a": "\\", "objects" : [], "b": "\",{"})", R"({"a": "\\", "b": "\",{"})", "[]"},
          {"\xEF\xBB\xBF{\"objects\": []}", "\xEF\xBB\xBF{}", "[]"},
          {R"({"a": {"objects": []}})", R"({"a": {"objects": []}})", ""},
          {R"({"a": 1, "objects": [")", R"({"a": 1, "objects": [")", ""},
          {R"({"a": 1, "objects": })", R"({"a": 1, "objects": })", ""}}) {
        EXPECT_EQ(splitDrawingFile(file).design, design);
        EXPECT_EQ(splitDrawingFile(file).objects, objects);
    }
}

TEST(Base64, IsTheStandardEncoding)
{
    // One byte needs two padding signs and two bytes need one. The bits of FB FF BF fall into the
    // sixes 62, 63, 62, 63, the two characters in which the URL variant of the encoding differs.
    for (const auto& [bytes, text] :
         {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foob", "Zm9vYg=="}, {"\xFB\xFF\xBF", "+/+/"}}) {
        // Starts with a character already in place, to show that the encoding is appended and does
        // not overwrite.
        std::string encoded = "=";
        appendBase64(encoded, bytes);
        EXPECT_EQ(encoded.substr(1), text);
        EXPECT_EQ(fromBase64(text), bytes);
    }
    // Too little padding, too much, padding in the middle, a space, and nothing but padding.
    for (const char* text : {"Zg=", "Z===", "Z=g=", "Zg 8", "===="})
        EXPECT_EQ(fromBase64(text), std::nullopt) << text;
}

} // namespace
} // namespace app
