/*
 * Tests the symbols, leaders, texts and definitions that annotate a drawing, on a database held in
 * memory. Objects are added to it and refer to each other by id, so moving or erasing one shows in
 * what the others report. The first tests compare places and sizes worked out from such links. The
 * last one files the objects it adds, reads them back and then tries streams that are too short.
 */
#include "family/annotation/anchors.hpp"
#include "family/annotation/classification.hpp"
#include "family/annotation/layer_keys.hpp"
#include "family/annotation/mv_block_definition.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "family/annotation/property_set.hpp"
#include "host/annotation/leader.hpp"
#include "host/annotation/text_style.hpp"
#include "host/database/block_record.hpp"
#include "host/database/database.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/entities/block_reference.hpp"
#include "host/entities/curves.hpp"

#include <gtest/gtest.h>

namespace {

class Annotation : public testing::Test {
protected:
    /// A block with one line from the origin.
    KxDbObjectId addBlock(const CString& name, const Point3& to)
    {
        const auto block =
            openForWrite<KxDbSymbolTable>(mDrawing.blockTableId())->add(name, std::make_unique<KxDbBlockTableRecord>());
        block->append(std::make_unique<KxDbLine>(kOrigin, to));
        return block.id();
    }

    // Without an anchor the symbol stands where setPlacement puts it.
    Opened<VyrDbMvBlockRef> addSymbol(std::unique_ptr<VyrAnchor> anchor = nullptr)
    {
        auto symbol = mDrawing.addToModelSpace(std::make_unique<VyrDbMvBlockRef>());
        symbol->setAnchor(std::move(anchor));
        return symbol;
    }

    KxDbDatabase mDrawing;
};

// The tag hangs on the symbol and the symbol on the desk, so one turn of the desk has to pass
// through both links.
TEST_F(Annotation, AnchoredSymbolsAndTheirLeadersFollowWithoutTurning)
{
    const KxDbObjectId block = addBlock("Desk", {1, 0, 0});
    const auto desk = mDrawing.addToModelSpace(std::make_unique<KxDbBlockReference>(block, Point3{10, 0, 0}));
    const auto symbol = addSymbol(std::make_unique<VyrObjectAnchor>(desk.id(), Point3{11, 0, 0}));
    // The scale must not reach the tag's offset: the tag is 2 above the symbol, not 10.
    symbol->setScale({5, 5, 5});
    const auto tag = addSymbol(std::make_unique<VyrTagAnchor>(symbol.id(), Point3{0, 2, 0}));
    const auto leader = mDrawing.addToModelSpace(std::make_unique<KxDbLeader>(KxGePoint3dArray{{}, {10.5, 0, 0}}));
    leader->attachAnnotation(symbol.id());
    EXPECT_TRUE(areEqual(tag->location(), Point3{11, 2, 0}));

    // A quarter turn about the origin takes the symbol from (11, 0, 0) to (0, 11, 0). Its ecs is a
    // pure shift, so the turn is not taken over, and the tag's offset stays upright: 11 + 2 = 13.
    desk->transformBy(Matrix3::rotation(kPi / 2));
    EXPECT_TRUE(areEqual(symbol->ecs(), Matrix3::translation({0, 11, 0})));
    EXPECT_TRUE(areEqual(tag->location(), Point3{0, 13, 0}));
    EXPECT_EQ(leader->vertices().front(), kOrigin);
    // The leader's end moves as the symbol did, by (-11, 11, 0), so (10.5, 0, 0) becomes (-0.5,
    // 11, 0). Its start stays.
    EXPECT_TRUE(areEqual(leader->vertices().back(), Point3{-0.5, 11, 0}));

    // With the desk gone, the point given to the anchor holds again.
    desk->erase();
    EXPECT_TRUE(areEqual(symbol->location(), Point3{11, 0, 0}));

    // The tag already hangs on the symbol, so this closes a circle. Asking for a place must still
    // come to an end.
    symbol->setAnchor(std::make_unique<VyrObjectAnchor>(tag.id(), kOrigin));
    EXPECT_TRUE(symbol->location().isFinite()) << "a circle of anchors ends";
}

TEST_F(Annotation, AMultiViewBlockIsAsLargeAsItsModelIfItHasOne)
{
    const auto definition = VyrMvBlockDefDictionary(&mDrawing).addNewRecord("Sink", std::make_unique<VyrMvBlockDef>());
    definition->addDisplaySet(VyrMvBlockDisplaySet::inPlan(&mDrawing, addBlock("Plan", {3, 3, 0})));
    const auto sink = addSymbol();
    ASSERT_EQ(sink->setDefinition(definition.id()), ErrorStatus::ok);
    sink->setScale({2, 1, 1});
    sink->setPlacement(Matrix3::translation({10, 0, 0}));
    // The plan's corner (3, 3, 0) is doubled along x and moved by 10: 3 * 2 + 10 = 16.
    EXPECT_TRUE(areEqual(sink->geomExtents().max, Point3{16, 3, 0}));

    // The model decides although it is smaller than the plan: 1 * 2 + 10 = 12. The sink placed
    // earlier follows, so a later change of the definition counts.
    definition->addDisplaySet(VyrMvBlockDisplaySet::inModel(&mDrawing, addBlock("Model", {1, 1, 1})));
    EXPECT_TRUE(areEqual(sink->geomExtents().max, Point3{12, 1, 1}));
}

TEST_F(Annotation, TextIsMeasuredByItsWidestLineAndItsStyle)
{
    const KxDbObjectId wide =
        openForWrite<KxDbSymbolTable>(mDrawing.textStyleTableId())
            ->add("Wide", std::make_unique<KxDbTextStyleTableRecord>(KxDbTextStyleTableRecord::Font{.xScale = 2}))
            .id();
    const auto widthOf = [](KxDbText::Lettering lettering) { return KxDbMText(lettering).geomExtents().size().x; };
    const double digit = widthOf({"7"});
    // The longest line has five digits; the lines are not added up.
    EXPECT_DOUBLE_EQ(widthOf({"1\n12345\n12"}), 5 * digit);
    // Two bytes in UTF-8 but one character, so counting bytes would give twice the width.
    EXPECT_DOUBLE_EQ(widthOf({"ü"}), digit);
    // The style's factor 2 times the height 3 makes 6 digits of the default lettering.
    EXPECT_DOUBLE_EQ(widthOf({.text = "7", .textStyleId = wide, .height = 3}), 6 * digit);
    EXPECT_TRUE(KxDbMText().boundingPoints().empty());
}

TEST_F(Annotation, EveryObjectReadsBackWholeAndRefusesAShortStream)
{
    const KxDbObjectId block = addBlock("Frame", {1, 1, 0});
    // Deduces the class of the object, moves it into the database under the model space and
    // returns it opened, so that links and contents can still be added.
    const auto add = [&]<class T>(T object) {
        return mDrawing.addObject(std::make_unique<T>(std::move(object)), mDrawing.modelSpaceId());
    };
    // What the database held before, including the block, is left out. This relies on new ids
    // coming after the old ones.
    const std::size_t first = mDrawing.objectIds().size();

    // The values differ from one another where they can, so that two fields read in the wrong
    // order would change the stream.
    const auto definition = add(VyrMvBlockDef());
    definition->addDisplaySet({block, {{block, VyrMvBlockViewEntry::Direction::oblique}}});
    const auto symbol = addSymbol(std::make_unique<VyrTagAnchor>(block, Point3{1, 2, 3}));
    symbol->setDefinition(definition.id());
    symbol->addAttribute(KxDbAttribute("Number", {.text = "12", .widthFactor = 0.5}));
    add(KxDbLeader({{1, 2, 3}, {4, 5, 6}}))->attachAnnotation(symbol.id());
    add(KxDbAttributeDefinition({"Number", "Which?", true}, {.text = "0"}));
    add(KxDbTextStyleTableRecord({"narrow.ttf", 2, 0.7}));
    add(VyrLayerKeyTable())->setLayerKey("KEY", {"Layer", "Described", {4}, "Dashed", 35, "Black", false});
    add(VyrClassificationDef())->addClassification("Wet");
    add(VyrPropertySetDefinition())->addPropertyDef({"Area", 3, "Net", 1.5, true, 4});
    const auto set = add(VyrPropertySet(block, symbol.id()));
    // A whole number, a fraction and a text, as each kind of value is filed in its own way.
    for (const VyrProperty& property : {VyrProperty{0, 7}, {1, 2.5}, {2, "oak"}})
        set->setProperty(property);

    const auto filed = [](const KxDbObject& object) {
        KxDbDwgFiler filer;
        EXPECT_EQ(object.dwgOutFields(filer), ErrorStatus::ok);
        return std::move(filer).takeStream();
    };
    const KxDbObjectIdArray ids = mDrawing.objectIds();
    for (std::size_t i = first; i < ids.size(); ++i) {
        // Names the class in a failure, which the shared loop would otherwise hide.
        SCOPED_TRACE(ids[i].objectClass()->name());
        KxDbStream stream = filed(*openForRead(ids[i]));
        const auto copy = ids[i].objectClass()->create<KxDbObject>();
        KxDbDwgFiler whole(stream);
        EXPECT_EQ(copy->dwgInFields(whole), ErrorStatus::ok);
        // Filing the copy again and comparing streams works for any class, with no need for a
        // comparison of its own.
        EXPECT_EQ(filed(*copy), stream);

        // Takes one byte off the end each time: a stream of 40 bytes is tried with 39, 38 and so
        // on down to none. Each length must be refused, wherever in a field the cut falls. The
        // same copy is read into again, so it also has to bear a read that broke off.
        while (!stream.bytes.empty()) {
            stream.bytes.pop_back();
            KxDbDwgFiler cut(stream);
            EXPECT_NE(copy->dwgInFields(cut), ErrorStatus::ok);
        }
    }
}

} // namespace
