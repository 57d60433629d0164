/*
 * Files sample objects and single values and reads them back, to pin down what the binary and the
 * group-code filer accept and how they fail. The streams made by streamOf() also stand in for
 * comparing objects: two objects count as equal when they file the same. One test restores each
 * sample and another feeds it cut or altered streams. The rest drive a filer directly, to check
 * types, counts and that a first failure sticks.
 */
#include "host/database/dwg_filer.hpp"

#include "host/database/dxf_filer.hpp"
#include "host/entities/block_reference.hpp"
#include "host/entities/hatch.hpp"
#include "tests/platform/host/sample_drawing.hpp"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

KxDbStream streamOf(const KxDbObject& object)
{
    KxDbDwgFiler filer;
    EXPECT_EQ(object.dwgOutFields(filer), ErrorStatus::ok);
    return filer.stream();
}

/// One object of each filed kind, none of them in its default state.
KxArray<std::unique_ptr<KxDbObject>> samples()
{
    const KxDbObjectId someId(7);
    auto layer = std::make_unique<KxDbLayerTableRecord>();
    layer->setProperties({"Tags", {3}, someId, 25, "Thin", false});
    layer->setLocked(true);
    auto block = std::make_unique<KxDbBlockTableRecord>();
    block->setOrigin({1, 2, 3});
    block->setDescription("Chair");
    auto array = std::make_unique<KxDbMInsertBlock>(someId, Point3{1, 2, 3}, 0.5);
    array->setGrid({2, 3, 1.5, 2.5});
    auto hatch = std::make_unique<KxDbHatch>(KxGePlane({0, 0, 1}, kXAxis), "SOLID");
    hatch->appendLoop({{{0, 0}, 1}, {{2, 0}, 0}});
    hatch->setAlpha(75);
    hatch->setVisible(false);

    // The objects are pushed one by one because an initializer list would have to copy the unique
    // pointers.
    KxArray<std::unique_ptr<KxDbObject>> objects;
    objects.push_back(std::move(layer));
    objects.push_back(std::move(block));
    objects.push_back(std::move(array));
    objects.push_back(std::move(hatch));
    objects.push_back(std::make_unique<KxDbPolyline>(KxArray<KxDbVertex>{{{0, 0}}, {{2, 0}}, {{2, 2}}}, true));
    // The values differ in type: text beyond ASCII, a point, a real without an exact binary form,
    // a negative 16-bit number, 2^40, which needs more than 32 bits, an id and an empty value.
    objects.push_back(std::make_unique<KxDbXrecord>(ResbufChain{{1, "Küche"},
                                                                {10, Point3{1, 2, 3}},
                                                                {40, 0.1},
                                                                {70, std::int16_t{-2}},
                                                                {90, 7},
                                                                {160, std::int64_t{1} << 40},
                                                                {330, someId},
                                                                {5, {}}}));
    return objects;
}

TEST(DwgFiler, GivesEachObjectBackAsItWas)
{
    for (const auto& object : samples()) {
        KxDbDwgFiler filer(streamOf(*object));
        const auto copy = object->isA()->create<KxDbObject>();
        // The fresh object must file differently, or the comparison after reading would pass even
        // if dwgInFields did nothing.
        EXPECT_NE(streamOf(*copy), filer.stream());
        EXPECT_EQ(copy->dwgInFields(filer), ErrorStatus::ok);
        EXPECT_EQ(filer.remaining(), 0U);
        EXPECT_EQ(streamOf(*copy), filer.stream()) << object->isA()->name();
    }
}

TEST(DwgFiler, NoticesEveryTruncationAndSurvivesEveryDamage)
{
    for (const auto& object : samples()) {
        const KxDbStream whole = streamOf(*object);
        for (std::size_t at = 0; at < whole.bytes.size(); ++at) {
            // The ids stay whole, so only the missing bytes can cause the failure. Lengths run
            // from zero to one byte short.
            KxDbDwgFiler truncated({whole.bytes.substr(0, at), whole.ids});
            EXPECT_EQ(object->clone()->dwgInFields(truncated), ErrorStatus::endOfStream);

            KxDbStream stream = whole;
            // A changed byte may still make a readable value, so ok is accepted too. What must not
            // happen is a crash or another status.
            stream.bytes[at] = '\xFF';
            KxDbDwgFiler damaged(stream);
            EXPECT_THAT(object->clone()->dwgInFields(damaged),
                        testing::AnyOf(ErrorStatus::ok, ErrorStatus::endOfStream, ErrorStatus::damagedStream));
        }
    }
}

TEST(DwgFiler, FilesValuesByTheirTypes)
{
    enum class Kind : std::int16_t { first = 1 };
    const KxDbObjectId soft(7), hard(8);
    KxDbDwgFiler filer;
    filer.startTrace();
    filer.write(true, Kind::first, "text", 1.5, soft, hard, KxDbObjectId{});
    filer.writeHardPointerId(hard);

    using enum KxDbDwgFiler::Type;
    EXPECT_THAT(filer.trace(),
                ElementsAre(boolean, int16, string, real, softPointer, softPointer, softPointer, hardPointer));
    // The hard id was written twice but is listed once, and the null id, though traced as a
    // pointer, is not listed.
    EXPECT_THAT(filer.stream().ids, ElementsAre(soft, hard));
    EXPECT_THAT(filer.stream().hardIds, ElementsAre(hard));
}

TEST(DwgFiler, ChecksCountsAndKeepsItsFirstFailure)
{
    KxDbDwgFiler out;
    // 65'535 is the largest count that fits the two bytes of a count. The next one fails, after
    // which writeInt32 adds nothing and fail() returns the earlier status, so the stream stays two
    // bytes long.
    out.writeCount(65'535);
    EXPECT_TRUE(out.ok());
    out.writeCount(65'536);
    out.writeInt32(1);
    EXPECT_EQ(out.fail(ErrorStatus::damagedStream), ErrorStatus::countOverflow);
    EXPECT_EQ(out.stream().bytes.size(), sizeof(std::uint16_t));

    // Only the four bytes of 42 follow the count, too few for five elements, while -1 can be no
    // count at all. Both read as zero, and so does the 42 behind them.
    for (const auto& [count, status] : {std::pair{5, ErrorStatus::endOfStream}, {-1, ErrorStatus::damagedStream}}) {
        KxDbDwgFiler filer;
        filer.write(count, 42);
        EXPECT_EQ(filer.readCount<std::int32_t>(), 0U);
        EXPECT_EQ(filer.readInt32(), 0);
        EXPECT_EQ(filer.status(), status);
    }
}

TEST(DxfFiler, ReadsOnlyTheExpectedGroupCode)
{
    KxDbDxfFiler filer;
    filer.write(GroupCode::kText, "a");
    filer.write(GroupCode::kReal, 1.5);

    EXPECT_EQ(filer.read(GroupCode::kText).as<CString>(), "a");
    EXPECT_EQ(filer.read(GroupCode::kText), resbuf{});
    // This code does match the next group, but the mismatch before it has already stopped the
    // filer.
    EXPECT_EQ(filer.read(GroupCode::kReal), resbuf{});
    EXPECT_EQ(filer.status(), ErrorStatus::wrongGroupCode);
}

} // namespace
