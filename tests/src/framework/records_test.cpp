/*
 * Checks how typed values travel through chains of group codes and back, in three settings:
 * records filed to a binary stream, xdata edited by key, and xrecords kept in a drawing. The first
 * tests need only chains in memory and compare what is read with what was written. The XRecords
 * fixture adds a drawing that is made the working database, and there data goes through a manager
 * shared by the tests into a dictionary entry named KEY. The write has to come before the read in
 * each case, since readers consume entries in the order in which the writers appended them.
 */
#include "framework/cells.hpp"
#include "framework/extended_data.hpp"
#include "framework/xdata_manager.hpp"
#include "framework/xrecord_manager.hpp"
#include "host/database/database.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/database/transaction.hpp"
#include "host/runtime/application.hpp"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Type = KxDbDwgFiler::Type;

const KxDbObjectId kSomeId(4711);

resbuf number(std::int32_t value)
{
    return {GroupCode::kInt32, value};
}

// Gives a chain of plain values, an empty chain in the middle and a chain with a point, whose
// value does not survive filing. Each call builds a separate record with equal contents.
VyrCsExtendedData sampleRecord()
{
    VyrCsExtendedData record;
    record.mTypeId = 201;
    record.mChains = {{{GroupCode::kInt16, std::int16_t{2}}, {GroupCode::kSoftPointer, kSomeId}},
                      {},
                      {{GroupCode::kText, "Oak"}, {GroupCode::kPoint, Point3{1, 2, 3}}, {GroupCode::kReal, 0.5}}};
    return record;
}

TEST(ExtendedData, IsFiledChainByChainWithTheValuesItKnows)
{
    KxDbDwgFiler filer;
    filer.startTrace();
    ASSERT_EQ(sampleRecord().dwgOutFields(filer), ErrorStatus::ok);
    // The type id and the number of chains come first. Each chain then gives its own uint16 count,
    // followed by an int16 group code and a value per entry. The empty chain is a count alone, and
    // the point leaves only its code, which is why two int16 stand together before the last real.
    EXPECT_THAT(filer.trace(),
                ElementsAre(Type::int32, Type::uint16,                                              //
                            Type::uint16, Type::int16, Type::int16, Type::int16, Type::softPointer, //
                            Type::uint16,                                                           //
                            Type::uint16, Type::int16, Type::string, Type::int16, Type::int16, Type::real));

    VyrCsExtendedData read;
    ASSERT_EQ(read.dwgInFields(filer), ErrorStatus::ok);
    EXPECT_EQ(read.mTypeId, 201);
    // The point keeps its place and code but comes back without a value, because none was filed.
    EXPECT_THAT(read.mChains,
                ElementsAre(sampleRecord().mChains[0],
                            ResbufChain{{GroupCode::kText, "Oak"}, {GroupCode::kPoint, {}}, {GroupCode::kReal, 0.5}}));
}

TEST(ExtendedData, FailsOnATruncatedStreamAndOnAChainTooLongToCount)
{
    KxDbDwgFiler whole;
    sampleRecord().dwgOutFields(whole);
    // One byte is dropped per round, so the cuts fall inside values as well as between them. The
    // last round reads an empty stream.
    for (KxDbStream stream = whole.stream(); !stream.bytes.empty();) {
        stream.bytes.pop_back();
        KxDbDwgFiler filer(stream);
        EXPECT_NE(VyrCsExtendedData().dwgInFields(filer), ErrorStatus::ok) << stream.bytes.size();
    }

    VyrCsExtendedData record;
    // Chain lengths are filed as uint16, which ends at 65,535. One entry more has to be refused,
    // as the count would otherwise wrap to 0.
    record.mChains = {ResbufChain(65'536, number(1))};
    EXPECT_EQ(record.dwgOutFields(whole), ErrorStatus::countOverflow);
}

TEST(ExtendedData, CopiesDeeplyAndComparesByIdentity)
{
    VyrCsExtendedData record = sampleRecord();
    // This text has a code that filing skips, so a clone made by filing out and in again would
    // lose it.
    record.mChains[1] = {{GroupCode::kXDataApplication, "a text under a code that is not filed"}};
    const VyrCsExtendedData& same = record;
    // A self-assignment. If it cleared the target before copying, the second chain would be gone
    // when its text is checked below.
    record = same;
    const auto copy = record.clone();
    EXPECT_EQ(copy->mChains, record.mChains);
    // Equal chains do not make two records equal, yet a cleared record equals its clone.
    EXPECT_NE(*copy, record);

    record.clear();
    EXPECT_EQ(copy->mChains[1][0].as<CString>(), "a text under a code that is not filed");
    EXPECT_EQ(*record.clone(), record);

    // The last argument decides whether the comparison goes beyond the first entry: with false,
    // the differing second number goes unnoticed. Reals may differ by 5e-7 but not by 2e-6.
    const auto equal = [](double real, std::int32_t second, bool whole) {
        return VyrCsExtendedData::areEqualResbufs({{GroupCode::kReal, 1.0}, number(1)},
                                                  {{GroupCode::kReal, real}, number(second)}, whole);
    };
    EXPECT_TRUE(equal(1.0000005, 1, true));
    EXPECT_FALSE(equal(1.000002, 1, true));
    EXPECT_FALSE(equal(1, 2, true));
    EXPECT_TRUE(equal(1, 2, false));
}

TEST(Cell, ABlankCopyKeepsTheValuesButNoTextOrMark)
{
    const CsCellData cell{{3, 4}, {.mText = "abc", .mDisabled = true, .mEditor = eCellEditor::text}, CellBits::kArea};
    const CsCellData copy = cell.blankCopy();
    EXPECT_EQ(std::tie(copy.mId, copy.mDataWord, copy.mItem.mEditor),
              std::tie(cell.mId, cell.mDataWord, cell.mItem.mEditor));
    EXPECT_EQ(copy.mItem.mText, "");
    EXPECT_FALSE(copy.mItem.mDisabled);
}

TEST(XData, KeepsValuesByKeyAndNeverTakesATextForAKey)
{
    using XData = CsDbXDataManager;
    ResbufChain chain = XData::createAppChain("Rooms");
    // Keys and text values share code 1000, so only the position tells them apart: after the
    // application name, keys and values alternate. Here "B" is a value, and a search for a key of
    // that name must skip it.
    XData::writeString(chain, "A", "B");
    XData::writeInt16(chain, "C", 1);
    EXPECT_EQ(XData::findValue(chain, "B"), nullptr);
    XData::writeInt32(chain, "B", 7);
    // Overwrites the text under "A" in place. The entry changes its code from 1000 to 1040 and the
    // pair stays first.
    XData::writeDouble(chain, "A", 2.5);
    EXPECT_FALSE(XData::writeDouble(chain, "", 1));

    EXPECT_EQ(
        chain,
        (ResbufChain{
            {1001, "Rooms"}, {1000, "A"}, {1040, 2.5}, {1000, "C"}, {1070, std::int16_t{1}}, {1000, "B"}, {1071, 7}}));
    double real = 0;
    std::int16_t small = 0;
    std::int32_t large = -1;
    CString text = "untouched";
    EXPECT_TRUE(XData::readDouble(chain, "A", real) && XData::readInt16(chain, "C", small));
    // A value of another type counts as unreadable and leaves the output variable as it was, hence
    // the -1 and "untouched" below.
    EXPECT_FALSE(XData::readInt32(chain, "C", large) || XData::readString(chain, "A", text));
    EXPECT_EQ(std::tuple(real, small, large, text), std::tuple(2.5, 1, -1, "untouched"));

    XData::removeValue(chain, "C");
    // Key and value go together: 7 entries less 2.
    EXPECT_EQ(chain.size(), 5U);
    EXPECT_TRUE(XData::readInt32(chain, "B", large) && large == 7);
}

TEST(XRecordValues, ReadBackAsTheyWereWrittenUnderTheirGroupCodes)
{
    using X = CsDbXRecordManager;
    const KxDbObjectId replacement(1);
    const auto matrix = KxGeMatrix3d::rotation(1, kZAxis, {1, 2, 3});
    const KxGeCurve3d arc({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});

    ResbufChain chain;
    X::writeBool(chain, true);
    // Beyond the signed 32-bit maximum of 2,147,483,647, so the value must come back through an
    // unsigned variable.
    X::writeInt32(chain, 4'000'000'000);
    X::writeInt16(chain, -2);
    X::writeInt8(chain, 3);
    X::writeString(chain, "A");
    // The null id is read back as null because the writer and the reader are given the same
    // replacement. No count precedes the ids; the different code of the next entry marks their
    // end.
    X::writeSoftPointerIdArray(chain, {kSomeId, {}}, replacement);
    X::writeCurve3d(chain, arc);
    X::writeMatrix3d(chain, matrix);
    X::writePoint2d(chain, {4, 5});
    X::writeScale3d(chain, {6, 7, 8});

    std::vector<int> codes{290, 90, 70, 280, 1, 330, 330, 280};
    // Three points of the arc, twelve matrix numbers, a 2d point and a scale make 26 reals, all
    // under code 40.
    codes.resize(codes.size() + 9 + 12 + 2 + 3, 40);
    EXPECT_TRUE(std::ranges::equal(chain, codes, {}, &resbuf::code));
    EXPECT_EQ(chain[7].as<std::int16_t>(), 11);
    // Entries 8 to 10 are the start point, so entry 11 is the x of the next point filed: -1 for
    // the end, where the middle would give 0.
    EXPECT_EQ(chain[11].as<double>(), -1) << "an arc's end comes before its middle";

    ResbufCursor cursor = chain;
    bool flag = false;
    std::uint32_t large = 0;
    int small = 0;
    std::int16_t tiny = 0;
    CString text;
    KxDbObjectIdArray ids;
    std::optional<KxGeCurve3d> curve;
    KxGeMatrix3d readMatrix;
    KxGePoint2d point;
    KxGePoint3d scale;
    // A read that meets the wrong code must not advance the cursor, since the flag is read from
    // this same entry next.
    EXPECT_EQ(X::readInt32(cursor, large), ErrorStatus::wrongGroupCode);
    // The calls share one cursor and rely on a braced list being evaluated from left to right.
    // Their order has to match the writes above.
    for (const ErrorStatus status :
         {X::readBool(cursor, flag), X::readInt32(cursor, large), X::readInt16(cursor, small),
          X::readInt8(cursor, tiny), X::readString(cursor, text), X::readSoftPointerIdArray(cursor, ids, replacement),
          X::readCurve3d(cursor, curve), X::readMatrix3d(cursor, readMatrix), X::readPoint2d(cursor, point),
          X::readPoint3d(cursor, scale)})
        EXPECT_EQ(status, ErrorStatus::ok);
    EXPECT_EQ(X::readBool(cursor, flag), ErrorStatus::missing);

    EXPECT_EQ(std::tuple(flag, large, small, tiny, text), std::tuple(true, 4'000'000'000U, -2, 3, "A"));
    EXPECT_THAT(ids, ElementsAre(kSomeId, KxDbObjectId()));
    // The arc is half a circle of radius 1.
    EXPECT_NEAR(curve.value().length(), kPi, 1e-12);
    EXPECT_EQ(std::tuple(readMatrix, point, scale), std::tuple(matrix, KxGePoint2d{4, 5}, KxGePoint3d{6, 7, 8}));
}

struct XRecords : testing::Test {
    XRecords() { hostApplication().setWorkingDatabase(&drawing); }
    ~XRecords() override { EXPECT_THAT(drawing.openObjectIds(), testing::IsEmpty()); }

    ResbufChain stored(long position = 0) const
    {
        ResbufChain chain;
        manager.getDataAt(owner, position, chain, "KEY");
        return chain;
    }

    // Must be declared before the owner, whose initialiser asks this drawing for an id.
    KxDbDatabase drawing;
    const KxDbObjectId owner = drawing.layerZeroId();
    const CsDbXRecordManager& manager = CsDbXRecordManager::instance();
};

TEST_F(XRecords, AreCreatedOverwrittenByPositionAndRemoved)
{
    KxDbObjectId xrecordId;
    EXPECT_EQ(manager.getXRecordAt(owner, xrecordId, "KEY"), ErrorStatus::notAttached);
    EXPECT_EQ(manager.removeDataAt(owner, "KEY"), ErrorStatus::ok);

    // The temporary keeps the layer open for read until the statement ends, so storing has to work
    // while it is open.
    EXPECT_EQ(manager.setDataAt(*openForRead(owner), 0, {number(1)}, "KEY"), ErrorStatus::ok);
    EXPECT_THAT(stored(), ElementsAre(number(1)));
    manager.setDataAt(owner, 0, {number(2), number(3), number(4)}, "KEY");
    // A position past the end means the last entry, without padding: 2, 3, 4 becomes 2, 3, 9.
    // Reading follows the same rule, so position 7 yields the 9, while -1 reads from the start.
    manager.setDataAt(owner, 5, {number(9)}, "KEY");
    EXPECT_THAT(stored(1), ElementsAre(number(3), number(9)));
    EXPECT_THAT(stored(7), ElementsAre(number(9)));

    {
        // Never committed, so leaving the block brings the removed record back.
        const KxDbTransaction undone;
        EXPECT_EQ(manager.removeDataAt(owner, "KEY"), ErrorStatus::ok);
        EXPECT_EQ(manager.getXRecordAt(owner, xrecordId, "KEY"), ErrorStatus::notFound);
    }
    EXPECT_EQ(stored(-1).size(), 3U);

    drawing.setReadOnly(true);
    EXPECT_NE(manager.removeDataAt(owner, "KEY"), ErrorStatus::ok);
    EXPECT_TRUE(manager.isDataPresent(owner, "KEY"));
    EXPECT_EQ(manager.setDataAt(KxDbObjectId(), 0, {number(1)}, "KEY"), ErrorStatus::notAttached);
}

TEST_F(XRecords, AFillerCarriesItsVersionFirst)
{
    const KxDbObjectId dictionaryId = drawing.namedObjectsDictionaryId();
    VyrDbXRecordFiller writer("KEY", 80), reader("KEY");
    EXPECT_EQ(reader.readXRecord(dictionaryId), ErrorStatus::notFound);

    writer.chain().push_back(number(5));
    ASSERT_EQ(writer.writeXRecord(dictionaryId), ErrorStatus::ok);
    ASSERT_EQ(reader.readXRecord(dictionaryId), ErrorStatus::ok);
    EXPECT_EQ(reader.readVersion(), ErrorStatus::ok);
    EXPECT_EQ(reader.version(), 80);
    EXPECT_EQ(reader.cursor().front(), number(5));

    // Takes the version off the chain, so the number 5 comes first. Its code is not the one a
    // version has, and readVersion reports that.
    writer.chain().removeAt(0);
    writer.writeXRecord(dictionaryId);
    reader.readXRecord(dictionaryId);
    EXPECT_EQ(reader.readVersion(), ErrorStatus::wrongGroupCode);
}

} // namespace
