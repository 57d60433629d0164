/*
 * Writes the rows of the five surface sheets and adds up their figures. For each sheet, three
 * methods pass control down from sheet to zone group to room, each through a new `SurfaceSheet`
 * that gets the layout and the next step to call; at the room level that step is a lambda that
 * writes one piece. Between the levels, the current row and the totals are carried by reference. A
 * piece goes into three totals at once, those of its room, its group and the sheet, so no level is
 * summed up from the one below.
 */
#include "output/surface_sheet.hpp"

#include "framework/room_book_utils.hpp"
#include "model/results/ceiling_sub_face.hpp"
#include "model/results/floor_sub_face.hpp"
#include "model/results/furnishing_sub_face.hpp"
#include "model/results/perimeter_sub_face.hpp"
#include "model/results/side_sub_face.hpp"
#include "model/totals/material_keys.hpp"

namespace {

using enum VyrOutExcelColumn;
using Manager = VyrOutRoomOutputManager;

constexpr TextId kMainSurface{6039};
constexpr const char* kNotApplicable = "---";

// A numerical piece never counts as a main surface, and on the wall sheet its length, height and
// reveals stay blank.
bool isNumerical(const VyrRbkSubFaceData& piece)
{
    return piece.mCalculationType == eCalculationType::numerical;
}

/// Whether the piece is a face of the bounding element itself, rather than of an opening, a hole or the like.
bool isMainSurface(const VyrRbkSubFaceData& piece)
{
    return !isNumerical(piece) && piece.mSubAreaType == eSubAreaNone;
}

double withSignOf(const VyrRbkSubFaceData& piece, double value)
{
    // Deductions enter the sums as negative values, so a total is a plain addition: 20.0 for a
    // wall and -3.0 for its windows leave 17.0.
    return piece.mSign == eOperator::add ? value : -value;
}

CString signOf(const VyrRbkSubFaceData& piece)
{
    return piece.mSign == eOperator::add ? "+" : piece.mSign == eOperator::subtract ? "-" : "";
}

/// Fills the columns that walls, floors and ceilings have in common, and returns the signed area.
double writeArea(Manager& manager, const SurfaceLayout& layout, const VyrRbkSubFaceAreaData& piece, SheetRow cells)
{
    // `mArea` is that of a single item: 3 openings of 2.0 that are subtracted show a count of 3,
    // the sign "-" and an area of -6.00.
    const double area = withSignOf(piece, piece.mCount * piece.mArea);
    cells.text(layout.pieces.description,
               isMainSurface(piece) ? text(kMainSurface) : manager.getDescriptionPrefix(piece));
    cells.figure(layout.pieces.count, Measure::count, piece.mCount);
    cells.tags(layout.pieces.quantityIds, piece.mQuantityIds);
    cells.text(layout.key, VyrDbRbkUtils::materialIdsToString(piece.mMaterialIds));
    cells.text(layout.pieces.sign, signOf(piece));
    cells.figure(layout.figure, Measure::area, area);
    return area;
}

ErrorStatus addUnder(CStringArray keys, const SurfaceLayout& layout, double figure, double secondFigure,
                     std::initializer_list<Manager::Totals*> allTotals)
{
    // `keys` is a copy, so adding the entry for everything leaves the caller's list alone. With
    // materials A and B, an area of 10 adds 10 under A, 10 under B and 10 under `allKey`, so the
    // sums by material may together exceed the sum of everything. A key must appear once in the
    // list, or its figure is added twice.
    keys.emplace_back(layout.allKey);
    for (Manager::Totals* totals : allTotals)
        for (const CString& key : keys)
            VyrRbkRoomQuantityTotalData::getTotalFromMap(key, *totals).add(figure, secondFigure);
    return ErrorStatus::ok;
}

} // namespace

// Walls

ErrorStatus Manager::doWallSurfaces(const Tree& tree, int firstRow)
{
    // A call through a pointer to a virtual method still reaches the override, so a subclass may
    // replace the group level or the room level alone.
    return SurfaceSheet(*this, kWallLayout, firstRow).writeSheet(tree, &Manager::doWallSurfaces_RoomGroup);
}

ErrorStatus Manager::doWallSurfaces_RoomGroup(const Tree& group, bool twoBlocks, int& row, Totals& sheet)
{
    return SurfaceSheet(*this, kWallLayout, row).writeGroup(group, twoBlocks, sheet, &Manager::doWallSurfaces_Room);
}

// The sheet's totals come before the group's in this signature, but after them in
// `addFaceToTotals`. They are all of the same type, so the compiler would not notice a swap.
ErrorStatus Manager::doWallSurfaces_Room(const Room& room, int& row, Totals& sheet, Totals& group)
{
    // `row` is captured by reference, so a piece goes to the row reached by then; the lambda
    // itself does not move it on.
    const auto write = [&](const VyrRbkSubFaceSideData& piece, Totals& totals) {
        double area = 0;
        double reveals = 0;
        const ErrorStatus status = writeColumns(piece, row, area, reveals);
        // A piece whose row failed enters no totals, and the failure goes back to the walk.
        return failed(status) ? status : addFaceToTotals(piece, area, reveals, totals, group, sheet);
    };
    return SurfaceSheet(*this, kWallLayout, row).writeRoom<VyrRbkSubFaceSideData>(room, write);
}

ErrorStatus Manager::writeColumns(const VyrRbkSubFaceSideData& piece, int& row, double& area, double& reveals)
{
    const SheetRow cells = SheetRow::bordered(row);
    area = writeArea(*this, kWallLayout, piece, cells);
    // The reveals take the count but not the sign, since an opening deducted from the wall still
    // adds its reveals: 2 windows of 1.5 with reveals of 0.4 give an area of -3.00 and reveals of
    // 0.80.
    reveals = piece.mCount * piece.mRevealsArea;
    cells.text(wallRoomDirection, piece.mRoomDirection.empty() ? kNotApplicable : piece.mRoomDirection);
    if (isNumerical(piece)) {
        // Blank texts are written, rather than nothing, so that these cells get the same bordered
        // look as the rest of the row.
        for (const VyrOutExcelColumn column : {wallLength, wallHeight, wallReveals})
            cells.text(column, "");
    } else {
        cells.figure(wallLength, Measure::length, piece.mLength);
        cells.figure(wallHeight, Measure::length, piece.mHeight);
        cells.figure(wallReveals, Measure::area, reveals);
    }
    return ErrorStatus::ok;
}

ErrorStatus Manager::addFaceToTotals(const VyrRbkSubFaceSideData& piece, double area, double reveals, Totals& room,
                                     Totals& group, Totals& sheet)
{
    return addUnder(materialKeysOf(piece), kWallLayout, area, reveals, {&room, &group, &sheet});
}

// Floors

ErrorStatus Manager::doFloorSurfaces(const Tree& tree, int firstRow)
{
    return SurfaceSheet(*this, kFloorLayout, firstRow).writeSheet(tree, &Manager::doFloorSurfaces_RoomGroup);
}

ErrorStatus Manager::doFloorSurfaces_RoomGroup(const Tree& group, bool twoBlocks, int& row, Totals& sheet)
{
    return SurfaceSheet(*this, kFloorLayout, row).writeGroup(group, twoBlocks, sheet, &Manager::doFloorSurfaces_Room);
}

ErrorStatus Manager::doFloorSurfaces_Room(const Room& room, int& row, Totals& sheet, Totals& group)
{
    const auto write = [&](const VyrRbkSubFaceFloorData& piece, Totals& totals) {
        double area = 0;
        double threshold = 0;
        const ErrorStatus status = writeColumns(piece, row, area, threshold);
        return failed(status) ? status : addFaceToTotals(piece, area, threshold, totals, group, sheet);
    };
    return SurfaceSheet(*this, kFloorLayout, row).writeRoom<VyrRbkSubFaceFloorData>(room, write);
}

ErrorStatus Manager::writeColumns(const VyrRbkSubFaceFloorData& piece, int& row, double& area, double& threshold)
{
    const SheetRow cells = SheetRow::bordered(row);
    area = writeArea(*this, kFloorLayout, piece, cells);
    // Thresholds belong to the main surface alone. Any other piece hands out 0, which leaves the
    // sums as they are, and shows "---" in place of 0.00, so that a column which does not apply
    // can be told from a main surface without thresholds.
    threshold = isMainSurface(piece) ? piece.mThresholdArea : 0;
    if (isMainSurface(piece))
        cells.figure(floorThreshold, Measure::area, threshold);
    else
        cells.text(floorThreshold, kNotApplicable);
    return ErrorStatus::ok;
}

ErrorStatus Manager::addFaceToTotals(const VyrRbkSubFaceFloorData& piece, double area, double threshold, Totals& room,
                                     Totals& group, Totals& sheet)
{
    return addUnder(materialKeysOf(piece), kFloorLayout, area, threshold, {&room, &group, &sheet});
}

// Ceilings

ErrorStatus Manager::doSlabSurfaces(const Tree& tree, int firstRow)
{
    return SurfaceSheet(*this, kCeilingLayout, firstRow).writeSheet(tree, &Manager::doSlabSurfaces_RoomGroup);
}

ErrorStatus Manager::doSlabSurfaces_RoomGroup(const Tree& group, bool twoBlocks, int& row, Totals& sheet)
{
    return SurfaceSheet(*this, kCeilingLayout, row).writeGroup(group, twoBlocks, sheet, &Manager::doSlabSurfaces_Room);
}

ErrorStatus Manager::doSlabSurfaces_Room(const Room& room, int& row, Totals& sheet, Totals& group)
{
    const auto write = [&](const VyrRbkSubFaceCeilingData& piece, Totals& totals) {
        double area = 0;
        const ErrorStatus status = writeColumns(piece, row, area);
        return failed(status) ? status : addFaceToTotals(piece, area, totals, group, sheet);
    };
    return SurfaceSheet(*this, kCeilingLayout, row).writeRoom<VyrRbkSubFaceCeilingData>(room, write);
}

ErrorStatus Manager::writeColumns(const VyrRbkSubFaceCeilingData& piece, int& row, double& area)
{
    area = writeArea(*this, kCeilingLayout, piece, SheetRow::bordered(row));
    return ErrorStatus::ok;
}

ErrorStatus Manager::addFaceToTotals(const VyrRbkSubFaceCeilingData& piece, double area, Totals& room, Totals& group,
                                     Totals& sheet)
{
    // The 0 fills the second figure, for which the ceiling layout has no column.
    return addUnder(materialKeysOf(piece), kCeilingLayout, area, 0, {&room, &group, &sheet});
}

// Perimeters

ErrorStatus Manager::doRoomCircumference(const Tree& tree, int firstRow)
{
    return SurfaceSheet(*this, kPerimeterLayout, firstRow).writeSheet(tree, &Manager::doRoomCircumference_RoomGroup);
}

ErrorStatus Manager::doRoomCircumference_RoomGroup(const Tree& group, bool twoBlocks, int& row, Totals& sheet)
{
    return SurfaceSheet(*this, kPerimeterLayout, row)
        .writeGroup(group, twoBlocks, sheet, &Manager::doRoomCircumference_Room);
}

ErrorStatus Manager::doRoomCircumference_Room(const Room& room, int& row, Totals& sheet, Totals& group)
{
    // Perimeter pieces are written and summed right here, without `writeColumns` or
    // `addFaceToTotals`, so a subclass that wants other columns or sums has to override this room
    // level.
    const auto write = [&](const VyrRbkSubFaceCircumferenceData& piece, Totals& totals) {
        // The signed length serves both the cell and the sums: a deducted run of 0.9 shows as
        // -0.90 and lowers each total by as much.
        const double length = withSignOf(piece, piece.mLength);
        const SheetRow cells = SheetRow::bordered(row);
        cells.figure(perimeterCount, Measure::count, 1); // the length is that of all merged runs
        cells.tags(perimeterQuantityIds, piece.mQuantityIds);
        cells.text(perimeterName, piece.mName);
        cells.text(perimeterMaterials, VyrDbRbkUtils::materialIdsToString(piece.mMaterialIds));
        cells.text(perimeterSign, signOf(piece));
        cells.figure(perimeterLength, Measure::length, length);
        return addUnder(materialKeysOf(piece), kPerimeterLayout, length, 0, {&totals, &group, &sheet});
    };
    return SurfaceSheet(*this, kPerimeterLayout, row).writeRoom<VyrRbkSubFaceCircumferenceData>(room, write);
}

// Furniture

ErrorStatus Manager::doFurnishingObjects(const Tree& tree, int firstRow)
{
    return SurfaceSheet(*this, kFurnitureLayout, firstRow).writeSheet(tree, &Manager::doFurnishingObjects_RoomGroup);
}

ErrorStatus Manager::doFurnishingObjects_RoomGroup(const Tree& group, bool twoBlocks, int& row, Totals& sheet)
{
    return SurfaceSheet(*this, kFurnitureLayout, row)
        .writeGroup(group, twoBlocks, sheet, &Manager::doFurnishingObjects_Room);
}

ErrorStatus Manager::doFurnishingObjects_Room(const Room& room, int& row, Totals& sheet, Totals& group)
{
    const auto write = [&](const VyrRbkSubFaceFurnishingData& piece, Totals& totals) {
        const SheetRow cells = SheetRow::bordered(row);
        cells.text(furnitureName, piece.mName);
        cells.text(furnitureDescription, piece.mStyleDescription);
        cells.figure(furnitureCount, Measure::count, piece.mCount);
        cells.tags(furnitureQuantityIds, piece.mQuantityIds);
        cells.text(furnitureNotes, piece.mNotes);
        // The name is the one key besides `allKey`, so two pieces called the same, with counts of
        // 2 and 3, add up to 5 in one entry even if their descriptions differ. No sign is applied,
        // as furniture is counted and not deducted.
        return addUnder({piece.mName}, kFurnitureLayout, piece.mCount, 0, {&totals, &group, &sheet});
    };
    return SurfaceSheet(*this, kFurnitureLayout, row).writeRoom<VyrRbkSubFaceFurnishingData>(room, write);
}
