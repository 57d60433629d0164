/*
 * Writes one surface sheet from the room tree, from groups and rooms down to single pieces, and
 * closes the levels with their totals. writeSheet and writeGroup reach the next level through a
 * member pointer on the manager, while listRoom and the methods below it call one another
 * directly. Rows are claimed by moving mRow, which refers to the caller's counter, so a method
 * notes its first row and later frames from there to mRow. The piece writer fills the totals
 * during the listing, so a totals block has to follow the rows it sums up.
 */
#include "output/surface_sheet.hpp"

#include "framework/room_book_utils.hpp"
#include "model/results/containers.hpp"
#include "model/results/room_tree.hpp"

namespace {

/// A building without zones has one nameless group, whose totals would only repeat the sheet's.
bool hasZones(const VyrRbkRoomQuantityTree& tree)
{
    // An empty tree counts as having zones too, which has no effect, since writeSheet returns
    // before it writes totals for a tree without groups.
    if (tree.mChildren.size() != 1)
        return true;
    const VyrRbkRoomQuantityTree& group = tree.mChildren.front();
    return group.mNodeType != VyrRbkRoomQuantityTree::NodeType::zone || !group.mNumberText.empty() ||
           !group.mNameText.empty();
}

} // namespace

ErrorStatus VyrOutRoomOutputManager::SurfaceSheet::writeSheet(const Tree& tree, GroupOperation groupOperation)
{
    const int firstRow = mRow;
    const bool twoBlocks = hasZones(tree);
    Totals totals;
    bool anyListed = false;
    // The call stands to the right of |=, so it runs for each group. A short-circuiting || would
    // stop listing after the first group that succeeds.
    for (const Tree& group : tree.mChildren)
        anyListed |= succeeded((mManager.*groupOperation)(group, twoBlocks, mRow, totals));
    if (!anyListed)
        return ErrorStatus::nothingToList;

    // Both blocks show the same totals under different labels; the second appears only when the
    // groups have printed totals of their own.
    writeSheetTotals(mLayout.firstSheetSum, totals);
    if (twoBlocks)
        writeSheetTotals(mLayout.secondSheetSum, totals);
    drawFrame(mLayout.left, mLayout.right, firstRow, mRow);
    return ErrorStatus::ok;
}

ErrorStatus VyrOutRoomOutputManager::SurfaceSheet::writeGroup(const Tree& group, bool twoBlocks, Totals& sheet,
                                                              RoomOperation roomOperation)
{
    // The header row is claimed before the rooms but filled after them, because only then is it
    // known whether the group lists anything. The rooms add to the group's totals and the sheet's
    // in the same pass.
    const SheetRow header = SheetRow::bold(mRow++);
    Totals totals;
    bool anyListed = false;
    for (const Room* room : group.mRooms)
        anyListed |= succeeded((mManager.*roomOperation)(*room, mRow, sheet, totals));
    if (!anyListed) {
        // Gives the header row back. A room without surfaces has not moved mRow, so with header
        // row 10 the counter returns from 11 to 10 and the next group starts there.
        --mRow;
        return ErrorStatus::noResults;
    }

    header.text(mLayout.roomNumber, group.mNumberText);
    // At least one room was listed, so mRooms cannot be empty here. The suffix follows the last
    // room of the group, whether or not that room was listed.
    header.text(mLayout.roomName, group.mNameText + mManager.getGroupNameSuffix(group.mRooms.back()->mLocation));
    if (twoBlocks)
        writeGroupTotals(group.mNumberText, totals);
    return ErrorStatus::ok;
}

ErrorStatus VyrOutRoomOutputManager::SurfaceSheet::listRoom(const Room& room)
{
    const CsArray<VyrRbkSurfaceData>& surfaces = *room.getSurfaces(mLayout.kind);
    if (surfaces.empty())
        return ErrorStatus::noResults;

    const CutShortWatch watch({room.mRoomNumber, room.mRoomName});
    const int roomRow = mRow;
    // Number and name go into the row of the first piece, so mRow is not advanced here.
    SheetRow::plain(mRow).text(mLayout.roomNumber, room.mRoomNumber);
    SheetRow::plain(mRow).text(mLayout.roomName, room.mRoomName + mManager.getRoomNameSuffix(room.mLocation));
    for (const VyrRbkSurfaceData& surface : surfaces) {
        if (isIgnored(surface))
            continue;
        // Surfaces measured by area are broken down into faces, groups and members. Those with
        // another measure take one row from the surface's total. A failure ends the room at once,
        // without its totals block.
        const ErrorStatus status = mLayout.measure == Measure::area ? listFaces(surface) : listAsOneRow(surface);
        if (failed(status))
            return status;
    }

    // mRoomTotals was filled by the piece writer in the loop above. Nothing here clears it, so one
    // object can list one room; a second would start with the sums of the first.
    writeRoomTotals();
    drawFrame(mLayout.roomNumber, mLayout.roomNumber, roomRow, mRow);
    drawFrame(mLayout.roomName, mLayout.roomName, roomRow, mRow);
    return ErrorStatus::ok;
}

ErrorStatus VyrOutRoomOutputManager::SurfaceSheet::listAsOneRow(const VyrRbkSurfaceData& surface)
{
    // A null total fails the kind test as well, because dynamic_cast turns null into null, so it
    // is not dereferenced.
    return mIsOfKind(surface.mTotal.get()) ? listPiece(*surface.mTotal) : ErrorStatus::missing;
}

ErrorStatus VyrOutRoomOutputManager::SurfaceSheet::listFaces(const VyrRbkSurfaceData& surface)
{
    const int surfaceRow = mRow;
    for (const VyrRbkFaceData& face : surface.mFaces)
        if (const ErrorStatus status = isIgnored(face) ? ErrorStatus::ok : listGroups(face); failed(status))
            return status;
    // A surface without faces still takes one blank row, which gives nameRows a place for its
    // name; on a side sheet it takes none. Faces that are all ignored do not count as missing, so
    // they add no row.
    if (surface.mFaces.empty() && !is(eSurfaceType::side))
        ++mRow;

    nameRows(mLayout.label, surface.mTotal.get(), surfaceRow);
    if (is(eSurfaceType::floor))
        drawFrame(mLayout.label, mLayout.right, surfaceRow, mRow);
    return ErrorStatus::ok;
}

ErrorStatus VyrOutRoomOutputManager::SurfaceSheet::listGroups(const VyrRbkFaceData& face)
{
    const int faceRow = mRow;
    for (const VyrRbkSubFaceGroupData& group : face.mGroups)
        if (const ErrorStatus status = isIgnored(group) ? ErrorStatus::ok : listMembers(group); failed(status))
            return status;

    // A face without groups keeps one bordered row. On a side sheet that row also carries the
    // quantity ids of the face's total, if there is one.
    if (face.mGroups.empty()) {
        const SheetRow cells = SheetRow::bordered(mRow++);
        if (!is(eSurfaceType::side)) {
            drawFrame(mLayout.pieces.description, mLayout.pieces.description, faceRow, mRow);
        } else if (face.mTotal) {
            cells.text(mLayout.pieces.count, " ");
            cells.tags(mLayout.pieces.quantityIds, face.mTotal->mQuantityIds);
        }
    }
    nameRows(mLayout.pieces.face, face.mTotal.get(), faceRow);
    return ErrorStatus::ok;
}

/// Hidden members are listed like any other: they are deductions, and the totals sheet makes them too.
ErrorStatus VyrOutRoomOutputManager::SurfaceSheet::listMembers(const VyrRbkSubFaceGroupData& group)
{
    ConstSubFaceList pieces;
    for (const auto& member : group.mMembers)
        if (mIsOfKind(member.get()) && !member->mIgnore)
            pieces.push_back(member.get());
    // The group's total takes the place of its members when there are none, and on a floor sheet
    // also when the filter above left none. With two ignored members, a floor sheet thus gets one
    // row and another sheet gets no row.
    const bool totalStandsIn = group.mMembers.empty() || (pieces.empty() && is(eSurfaceType::floor));
    if (totalStandsIn && mIsOfKind(group.mTotal.get()))
        pieces.push_back(group.mTotal.get());

    const int groupRow = mRow;
    for (const VyrRbkSubFaceData* piece : pieces)
        if (const ErrorStatus status = listPiece(*piece); failed(status))
            return status;
    nameRows(mLayout.pieces.group, group.mTotal.get(), groupRow);
    drawFrame(mLayout.pieces.group, mLayout.right, groupRow, mRow);
    return ErrorStatus::ok;
}

ErrorStatus VyrOutRoomOutputManager::SurfaceSheet::listPiece(const VyrRbkSubFaceData& piece)
{
    const ErrorStatus status = mWritePiece(piece, mRoomTotals);
    // The row moves on only after a success, so a failed piece leaves mRow at the row it was
    // writing.
    if (succeeded(status))
        ++mRow;
    return status;
}

void VyrOutRoomOutputManager::SurfaceSheet::nameRows(VyrOutExcelColumn column, const VyrRbkSubFaceData* total,
                                                     int firstRow) const
{
    // With no rows written, firstRow equals mRow and belongs to whatever comes next, so the name
    // is left out. With firstRow 12 and mRow 15, the name goes into row 12.
    if (total && firstRow < mRow)
        SheetRow::plain(firstRow).text(column, total->mName);
    drawFrame(column, column, firstRow, mRow);
}

void VyrOutRoomOutputManager::SurfaceSheet::writeFigures(const VyrRbkRoomQuantityTotalData& total) const
{
    // Writes into the current row without moving it, so that callers can put a label beside the
    // figures. They advance mRow themselves.
    SheetRow::bold(mRow).figure(mLayout.figure, mLayout.measure, total.mTotalArea);
    if (mLayout.secondFigure)
        SheetRow::bold(mRow).figure(*mLayout.secondFigure, Measure::area, total.mTotalReveals);
}

void VyrOutRoomOutputManager::SurfaceSheet::writeEntries(const Totals& totals)
{
    for (const auto& [key, total] : totals) {
        // The entry under allKey is the sum of the block and is written separately, so it must not
        // appear among the keys.
        if (key != mLayout.allKey) {
            SheetRow::bold(mRow).text(mLayout.key, key);
            writeFigures(total);
            ++mRow;
        }
    }
}

void VyrOutRoomOutputManager::SurfaceSheet::writeSum(TextId label, const VyrRbkRoomQuantityTotalData* sum)
{
    SheetRow::bold(mRow).text(mLayout.label, text(label));
    // A null sum keeps the labelled row but leaves its figures blank.
    if (sum)
        writeFigures(*sum);
    ++mRow;
}

/// Furniture is summed above its entries, beside the title.
void VyrOutRoomOutputManager::SurfaceSheet::writeFurnitureBlock(const CString& title, const Totals& totals)
{
    if (const auto all = totals.find(mLayout.allKey); all != totals.end()) {
        SheetRow::bold(mRow).text(mLayout.left, title);
        writeFigures(all->second);
        ++mRow;
    }
    writeEntries(totals);
}

void VyrOutRoomOutputManager::SurfaceSheet::writeRoomTotals()
{
    const int blockRow = mRow;
    if (!is(eSurfaceType::furnishing))
        writeEntries(mRoomTotals);
    // The index operator creates a zero entry when nothing was summed, so the sum row is still
    // written.
    writeSum(mLayout.roomSum, &mRoomTotals[mLayout.allKey]);
    drawFrame(mLayout.label, mLayout.right, blockRow, mRow);
}

void VyrOutRoomOutputManager::SurfaceSheet::writeGroupTotals(const CString& number, Totals& totals)
{
    const int blockRow = mRow;
    if (is(eSurfaceType::furnishing)) {
        writeFurnitureBlock(groupTotalsTitle(number), totals);
    } else {
        // The title shares its row with the first entry, or with the sum if there are no entries,
        // because mRow stays put.
        SheetRow::bold(mRow).text(mLayout.roomNumber, groupTotalsTitle(number));
        writeEntries(totals);
        // Where nothing was summed, walls and floors leave the figures blank and the others show a zero.
        const bool isBlank = mLayout.secondFigure && !totals.contains(mLayout.allKey);
        writeSum(mLayout.groupSum, isBlank ? nullptr : &totals[mLayout.allKey]);
    }
    drawFrame(mLayout.left, mLayout.right, blockRow, mRow);
}

void VyrOutRoomOutputManager::SurfaceSheet::writeSheetTotals(TextId label, Totals& totals)
{
    const int blockRow = mRow;
    if (is(eSurfaceType::furnishing)) {
        writeFurnitureBlock(text(label), totals);
    } else {
        SheetRow::bold(mRow).text(mLayout.roomNumber, sheetTotalsTitle());
        writeEntries(totals);
        // Needs a changeable map because a missing sum is added to it as zero. writeEntries skips
        // that key, so a second block with the same totals comes out alike.
        writeSum(label, &totals[mLayout.allKey]);
    }
    drawFrame(mLayout.left, mLayout.right, blockRow, mRow);
}
