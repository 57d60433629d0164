/*
 * Checks ids, dictionaries, area text and anchors against a small drawing held in memory. The
 * fixture owns the database, so a test starts from a fresh drawing and fills model space itself.
 * Two tests also send an object through a filer and compare what comes back with the original.
 */
#include "family/base/drawing_settings.hpp"
#include "family/base/material.hpp"
#include "family/base/services.hpp"
#include "family/elements/inserts.hpp"
#include "family/elements/wall.hpp"
#include "host/database/database.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/entities/block_reference.hpp"

#include <gtest/gtest.h>

namespace {

using enum VyrUnit::BuiltinUnits;

class FamilyBase : public testing::Test {
protected:
    KxDbObjectId addEntity() { return mDrawing.addToModelSpace(std::make_unique<KxDbBlockReference>()).id(); }

    KxDbDatabase mDrawing;
};

TEST_F(FamilyBase, AnIdIsAnObjectAlongAPath)
{
    const KxDbObjectId first = addEntity(), second = addEntity(), object = addEntity();
    const VyrDbObjectId throughSecond(object, {second}), throughFirst(object, {first});
    EXPECT_EQ(throughFirst, VyrDbObjectId(object, {first}));
    EXPECT_NE(throughFirst, object);
    // Ids compare by object first and by path second, and the bare object precedes the same object
    // seen through a block. The list counts on ids rising in the order of creation.
    EXPECT_TRUE(std::ranges::is_sorted(std::array<VyrDbObjectId, 4>{second, object, throughFirst, throughSecond}));

    KxDbDwgFiler filer;
    throughSecond.dwgOut(filer);
    VyrDbObjectId read;
    EXPECT_EQ(read.dwgIn(filer), ErrorStatus::ok);
    EXPECT_EQ(read, throughSecond);

    // Erasing a block on the path invalidates the id, although the object at its end still exists.
    openForWrite(second)->erase();
    EXPECT_EQ(throughSecond.isValid(), ErrorStatus::erased);
    EXPECT_EQ(throughFirst.isValid(), ErrorStatus::ok);
    EXPECT_EQ(VyrDbObjectId::kNull.isValid(), ErrorStatus::nullId);
}

TEST_F(FamilyBase, ADictionaryComesIntoBeingWithItsStandardRecord)
{
    const VyrMaterialDictionary materials(&mDrawing);
    EXPECT_FALSE(materials.isAvailable());
    // Opening creates the dictionary on demand; until then it counts as unavailable. Without a
    // database there is nowhere to create it.
    EXPECT_TRUE(materials.openDictionary());
    EXPECT_TRUE(materials.isAvailable());
    EXPECT_FALSE(VyrMaterialDictionary(nullptr).openDictionary());

    const KxDbObjectId standard = materials.getRecordId(kVyrStandardStyleName), oak = materials.getOrAddRecord("Oak");
    EXPECT_EQ(materials.getOrAddRecord("oak"), oak);
    EXPECT_EQ(VyrDbServices::instance().databaseServices(&mDrawing)->getStyleIds(VyrMaterial::desc()),
              (KxDbObjectIdArray{standard, oak}));
    EXPECT_EQ(materials.addNewRecord("Vars", std::make_unique<VyrDbVars>()).status(), ErrorStatus::wrongClass);
    EXPECT_EQ(materials.renameRecord(oak, kVyrStandardStyleName), ErrorStatus::duplicate);
    EXPECT_EQ(materials.renameRecord(oak, "Ash"), ErrorStatus::ok);
    EXPECT_EQ(materials.getRecordName(oak), "Ash");
    EXPECT_EQ(materials.getRecordName(addEntity()), std::nullopt);
}

TEST_F(FamilyBase, AreasAreReportedInSquareMetresOrFeet)
{
    struct Case {
        VyrUnit::BuiltinUnits unit;
        double area;
        const char* text;
    };
    // A square metre is 1e6 square millimetres, and 288 square inches / 144 give 2 square feet.
    // The last case rounds to zero and must not keep its minus sign.
    for (const auto& [unit, area, text] : {Case{metre, 7.5, "7.50 m²"},
                                           {millimetre, 7.5e6, "7.50 m²"},
                                           {inch, 288, "2.00 ft²"},
                                           {metre, -1e-9, "0.00 m²"}}) {
        VyrDrawingSettings::openCurrent(&mDrawing, OpenMode::write)->setLinearUnit(unit);
        EXPECT_EQ(vyrFormatArea(area, &mDrawing), text);
    }
    EXPECT_EQ(VyrUnit::conversionFactor(foot, inch), 12);
}

TEST_F(FamilyBase, AnAnchoredEntityFollowsItsObjectUntilItIsReleased)
{
    const auto wall =
        mDrawing.addToModelSpace(std::make_unique<VyrDbWall>(KxDbObjectId{}, KxGeCurve2d{{0, 0}, {0, 4}}, 0, 3));
    VyrDbOpening original;
    original.setAnchor(std::make_unique<VyrDbWallOpeningAnchor>(wall.id(), VyrDbCurveAnchor::Seat{1, 2}));

    KxDbDwgFiler filer;
    // The fields must be written while the opening still has its anchor, or the copy would have
    // nothing to follow.
    original.dwgOutFields(filer);
    VyrDbOpening read;
    ASSERT_EQ(read.dwgInFields(filer), ErrorStatus::ok);
    original.setAnchor(nullptr);

    wall->transformBy(Matrix3::translation({5, 0, 0}));
    // A seat 1 along the wall and 2 up gives (0, 1, 2). Moving the wall by 5 carries the copy
    // along and leaves the released original behind.
    EXPECT_TRUE(areEqual(read.location(), {5, 1, 2}));
    EXPECT_TRUE(areEqual(original.location(), {0, 1, 2}));
}

} // namespace
