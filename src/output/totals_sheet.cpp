/*
 * Writes the sheet that sums up all rooms, with six kinds of total side by side in pairs of
 * columns. The totals are calculated for the whole tree first; then groups and rooms are listed
 * from the result, and the sums over everything follow. All levels share one row counter by
 * reference and print their totals through _showAllRMQTotals. A group or room that lists nothing
 * reports a failure, so that the level above can leave it out.
 */
#include "output/output_manager.hpp"

#include "framework/texts.hpp"
#include "model/totals/all_room_totals.hpp"
#include "output/excel_manager.hpp"
#include "output/sheet_row.hpp"

#include <algorithm>

namespace {

using enum VyrOutExcelColumn;
using Kind = VyrRbkRoomQuantityFinalTotalData::VyrRbkTotalType;

constexpr TextId kFirstTotals{6025};
constexpr TextId kSecondTotals{6024};

/// The two columns of one kind of total.
struct ColumnPair {
    Kind kind;
    VyrOutExcelColumn name;
    VyrOutExcelColumn figure;
    Measure measure;
};

// A new kind needs its own entry here. A missing one would still compile, since std::array fills
// the remaining places with zero values.
constexpr std::array<ColumnPair, VyrRbkRoomQuantityFinalTotalData::kTypeCount> kPairs{{
    {Kind::wallSurfaces, totalsWallMaterial, totalsWallArea, Measure::area},
    {Kind::floorSurfaces, totalsFloorMaterial, totalsFloorArea, Measure::area},
    {Kind::doorThresholds, totalsThresholdMaterial, totalsThresholdArea, Measure::area},
    {Kind::slabSurfaces, totalsCeilingMaterial, totalsCeilingArea, Measure::area},
    {Kind::roomCircumferences, totalsPerimeterMaterial, totalsPerimeterLength, Measure::length},
    {Kind::furnishingObjects, totalsFurnitureName, totalsFurnitureCount, Measure::count},
}};

/// Returns the row below the pair's last.
int listPair(const ColumnPair& pair, const VyrOutRoomOutputManager::FinalTotals& totals, int row, bool bold)
{
    // The row is a copy, so each pair can start at the same height. Whether a line is listed
    // depends on addUsed() and not on the figure, so the two must not be swapped for a test
    // against zero.
    for (const auto& [key, line] : totals) {
        if (const auto& total = line.total(pair.kind); total.addUsed()) {
            const SheetRow cells = bold ? SheetRow::bold(row++) : SheetRow::bordered(row++);
            cells.text(pair.name, key);
            cells.figure(pair.figure, pair.measure, total.area());
        }
    }
    return row;
}

bool isNameless(const VyrRbkAllRoomQntData& group)
{
    return group.number().empty() && group.description().empty();
}

} // namespace

ErrorStatus VyrOutRoomOutputManager::doAllRoomQnt(const Tree& tree, const VyrRbkCalculationStyleData& style,
                                                  int firstRow)
{
    VyrRbkAllRoomQntData all;
    all.calculateTotals(tree, style);
    const bool twoBlocks = all.childList().size() != 1 || !isNameless(all.childList().front());

    int row = firstRow;
    for (const VyrRbkAllRoomQntData& group : all.childList())
        if (failed(doAllRoomQnt_RoomGroup(group, twoBlocks, row)))
            --row;

    const auto writeBlock = [&](TextId title) {
        // The title shares its row with the first line of totals. The frame starts at firstRow for
        // both blocks, so the second one encloses the first block as well.
        SheetRow::bold(row).text(totalsRoomNumber, text(title));
        _showAllRMQTotals(all.totalsMap(), row, true);
        drawFrame(totalsLeft, totalsRight, firstRow, row);
    };
    writeBlock(kFirstTotals);
    if (twoBlocks)
        writeBlock(kSecondTotals);
    return ErrorStatus::ok;
}

ErrorStatus VyrOutRoomOutputManager::doAllRoomQnt_RoomGroup(const VyrRbkAllRoomQntData& group, bool twoBlocks, int& row)
{
    const SheetRow header = SheetRow::bold(row++);
    // Points into the group's child list, which outlives this call. The name suffix follows the
    // last room that was listed, not simply the last room.
    const VyrRbkAllRoomQntData* lastListed = nullptr;
    for (const VyrRbkAllRoomQntData& room : group.childList())
        if (succeeded(doAllRoomQnt_Room(room, row)))
            lastListed = &room;
    if (!lastListed)
        return ErrorStatus::nothingToList;

    // For a single nameless group the header row stays claimed but blank. A nameless group among
    // several gets its totals without a title.
    if (twoBlocks) {
        header.text(totalsRoomNumber, group.number());
        header.text(totalsRoomName, group.description() + getGroupNameSuffix(lastListed->locData()));
        if (!isNameless(group))
            SheetRow::bold(row).text(totalsRoomNumber, groupTotalsTitle(group.number()));
        _showAllRMQTotals(group.totalsMap(), row, true);
    }
    return ErrorStatus::ok;
}

ErrorStatus VyrOutRoomOutputManager::doAllRoomQnt_Room(const VyrRbkAllRoomQntData& room, int& row)
{
    const CutShortWatch watch({room.number(), room.description()});
    const int roomRow = row;
    const bool isListed = !room.totalsMap().empty();
    // An unlisted room writes empty texts and leaves the row where it is, so the next room or the
    // totals use the same row.
    SheetRow::plain(row).text(totalsRoomNumber, isListed ? room.number() : "");
    SheetRow::plain(row).text(totalsRoomName, isListed ? room.description() + getRoomNameSuffix(room.locData()) : "");
    if (!isListed)
        return ErrorStatus::nothingToList;

    _showAllRMQTotals(room.totalsMap(), row, false);
    drawFrame(totalsRoomName, totalsRoomName, roomRow, row);
    drawFrame(totalsRoomNumber, totalsRoomNumber, roomRow, row);
    return ErrorStatus::ok;
}

ErrorStatus VyrOutRoomOutputManager::_showAllRMQTotals(const FinalTotals& totals, int& row, bool bold)
{
    const int firstRow = row;
    // The pairs differ in length but start together. With ends at 14, 12 and 10, the shared row
    // moves to 14, below the longest; if nothing was listed it does not move.
    std::array<int, kPairs.size()> endRows{};
    for (std::size_t i = 0; i < kPairs.size(); ++i)
        endRows[i] = listPair(kPairs[i], totals, firstRow, bold);
    row = std::ranges::max(endRows);

    // In a room's plain block the shorter pairs get borders down to the end of the longest, so
    // that the grid has no gaps. Bold blocks go without.
    for (std::size_t i = 0; !bold && i < kPairs.size(); ++i)
        for (const VyrOutExcelColumn column : {kPairs[i].name, kPairs[i].figure})
            CsExcelManager::FillBorderRange(VyrOutExcelColumnsMap::getExcelColumn(column), endRows[i], row);
    drawFrame(totalsLeft, totalsRight, firstRow, row);
    return ErrorStatus::ok;
}
