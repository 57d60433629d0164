/*
 * Attaches extra records to quantities and follows them through updating, merging, totalling,
 * editing and filing. A standard defined here supplies a record holding one area, and a manager
 * that creates it while the standard is registered; without the manager the raw chains must
 * survive, so that a later reading can rebuild the record. The record of a space is tested by
 * itself, straight on its chains.
 */
#include "frame/owned_records.hpp"
#include "model/grid/contexts.hpp"
#include "model/results/extended_data_space.hpp"
#include "tests/src/model/results/results_fixture.hpp"

using testing::ElementsAre;

namespace {

using ExtendedRecords = Results;

constexpr std::int16_t kRegionalId = 777;

/// A regional standard's record: an allowance, which is added to the area of totals.
struct Allowance : VyrRbkExtendedDataFace {
    static constexpr int kColumn = 40;

    explicit Allowance(double area = 0) : mArea(area) { mTypeId = kRegionalId; }

    std::unique_ptr<VyrCsExtendedData> clone() const override { return std::make_unique<Allowance>(*this); }
    ErrorStatus writeDataToBuffer() override
    {
        // The whole record is one chain with one real; readDataFromBuffer() takes it from the same
        // place, so the two must change together.
        mChains = {{{GroupCode::kReal, mArea}}};
        return ErrorStatus::ok;
    }
    ErrorStatus readDataFromBuffer() override
    {
        mArea = mChains[0][0].as<double>();
        return ErrorStatus::ok;
    }
    bool update(const VyrRbkExtendedDataFace& stored, std::uint64_t&) override
    {
        mArea = dynamic_cast<const Allowance&>(stored).mArea;
        return true;
    }
    bool group(const VyrRbkExtendedDataFace& other) override
    {
        // Says only whether two pieces may merge; equal allowances are not added up.
        return mArea == dynamic_cast<const Allowance&>(other).mArea;
    }
    void calculate(const SubFace&, SubFace& total) const override { dynamic_cast<Side&>(total).mArea += mArea; }
    void displayData(CsArray<CsCellData>& cells, VyrCsDataUIContext*) const override
    {
        cells.push_back({.mId = {1, kColumn}, .mDouble = mArea});
    }
    void saveData(const CsCellData& cell, VyrCsDataUIContext*) override { mArea = cell.mDouble; }
    std::uint32_t getDataType(int column, VyrCsDataUIContext*) const override
    {
        return column == kColumn ? CellBits::kArea : 0;
    }

    double mArea;
};

struct RegionalManager : VyrDbRbkStandardManager {
    std::unique_ptr<VyrRbkExtendedDataFace> createSubFaceExtendedData() override
    {
        return std::make_unique<Allowance>();
    }
};

Side withAllowance(const VyrDbObjectId& object, double area, QuantityIds ids = {})
{
    Side side = piece(object, {upright({0, 0}, {1, 1})});
    side.mExtendedData.push_back(std::make_unique<Allowance>(area));
    side.mQuantityIds = std::move(ids);
    return side;
}

double allowanceOf(const Side& side)
{
    return dynamic_cast<const Allowance&>(*side.mExtendedData[0]).mArea;
}

TEST_F(ExtendedRecords, AStandardHasASayInUpdatingMergingTotallingAndEditing)
{
    Side stored = withAllowance(mSouth, 3, {1});
    Side fresh = withAllowance(mSouth, 0);
    ASSERT_TRUE(fresh.update(stored));
    EXPECT_EQ(allowanceOf(fresh), 3);
    // A copy of a sub-face that carries a record does not equal its original.
    EXPECT_NE(Side(fresh), fresh);

    EXPECT_FALSE(fresh.group(withAllowance(mSouth, 4, {2})));
    EXPECT_TRUE(fresh.group(withAllowance(mSouth, 3, {2})));

    // The ignored piece's own 1 by 1 area drops out of the total, but its allowance is still
    // added, hence 3 and not 4.
    ignore(fresh);
    Side total;
    total.totalize({&fresh});
    EXPECT_EQ(total.mArea, 3);

    CsArray<CsCellData> cells;
    VyrRbkDataUIContextFace context;
    fresh.displayDataFace(cells, &context);
    EXPECT_EQ(fresh.getDataType(cells.back().mId.mColumn), CellBits::kArea);
    cells.back().mDouble = 5;
    fresh.saveDataFace(cells.back(), &context);
    EXPECT_EQ(allowanceOf(fresh), 5);
}

TEST_F(ExtendedRecords, ARecordIsRebuiltByItsStandardOrElseKeptAsItIs)
{
    const auto refiled = [](const Side& side) {
        KxDbDwgFiler filer;
        side.dwgOutFields(filer, nullptr);
        Side read;
        EXPECT_EQ(read.dwgInFields(filer, nullptr), ErrorStatus::ok);
        return read;
    };
    // No standard is registered yet, so the record comes back untyped, and an untyped record
    // refuses to merge even with a copy of itself.
    Side plain = refiled(withAllowance(mSouth, 3, {1}));
    EXPECT_FALSE(dynamic_cast<Allowance*>(plain.mExtendedData[0].get()));
    EXPECT_FALSE(plain.group(Side(plain)));

    const VyrDbRbkStandardData regional{
        .mId = kRegionalId,
        .mActivate = [] { VyrDbRbkStandardManager::setInstance(std::make_unique<RegionalManager>()); },
        .mDeactivate = [] { VyrDbRbkStandardManager::setInstance(nullptr); }};
    VyrDbRbkStandardManager::registerStandard(regional);
    // The chains of the untyped record still hold the 3, so this second round trip can turn it
    // back into an Allowance. The standard is removed again before the checks, so that later tests
    // start without it.
    const Side typed = refiled(plain);
    VyrDbRbkStandardManager::unregisterStandard(regional);
    EXPECT_EQ(allowanceOf(typed), 3);
    // Allowance does not file its surface type, so it must be in place without help from the
    // chains.
    EXPECT_EQ(typed.mExtendedData[0]->mSurfaceType, eSurfaceType::side);
}

TEST_F(ExtendedRecords, ASpacesRecordLivesInItsFirstChain)
{
    const resbuf fromStyle{70, std::int16_t{1}};
    VyrRbkExtendedDataSpace record;
    EXPECT_EQ(record.readDataFromBuffer(), ErrorStatus::missingInput);

    record.writeDataToBuffer();
    record.mChains.push_back({{1, CString("foreign")}});
    record.mMaterialType = eMaterialType::fromStyle;
    record.mSurfaceMaterialStyleId = mSouth;
    // The second write renews the first chain and leaves the foreign one behind it alone.
    record.writeDataToBuffer();
    EXPECT_THAT(record.mChains, ElementsAre(ElementsAre(fromStyle, resbuf{330, mSouth.hostId()}), testing::SizeIs(1)));

    VyrRbkExtendedDataSpace read;
    read.mChains = record.mChains;
    EXPECT_EQ(read.readDataFromBuffer(), ErrorStatus::ok);
    EXPECT_EQ(read.mMaterialType, eMaterialType::fromStyle);
    EXPECT_EQ(read.mSurfaceMaterialStyleId, mSouth.hostId());

    // A chain without the 330 entry must clear the style id left by the reading before.
    read.mChains = {{fromStyle}};
    read.readDataFromBuffer();
    EXPECT_TRUE(read.mSurfaceMaterialStyleId.isNull());

    read.mTypeId = 5;
    EXPECT_EQ(read.readDataFromBuffer(), ErrorStatus::notApplicable);
    EXPECT_EQ(read.writeDataToBuffer(), ErrorStatus::notApplicable);
}

} // namespace
