#pragma once

#include "output/output_manager.hpp"
#include "output/surface_layouts.hpp"

#include <functional>

/// Walks from the room tree down to the rows of one surface sheet, and closes each room, each group and the sheet
/// with their totals. It goes from level to level through the manager's virtual operations.
class VyrOutRoomOutputManager::SurfaceSheet {
public:
    using Manager = VyrOutRoomOutputManager;
    using GroupOperation = ErrorStatus (Manager::*)(const Tree&, bool, int&, Totals&);
    using RoomOperation = ErrorStatus (Manager::*)(const Room&, int&, Totals&, Totals&);
    /// Fills the current row with a piece and adds that to the room's totals and all others.
    using PieceWriter = std::function<ErrorStatus(const VyrRbkSubFaceData& piece, Totals& room)>;

    SurfaceSheet(Manager& manager, const SurfaceLayout& layout, int& row)
        : mManager(manager), mLayout(layout), mRow(row)
    {
    }

    ErrorStatus writeSheet(const Tree& tree, GroupOperation groupOperation);
    ErrorStatus writeGroup(const Tree& group, bool twoBlocks, Totals& sheet, RoomOperation roomOperation);

    /// The writer is given only pieces of the class that the sheet lists.
    template <class Piece>
    ErrorStatus writeRoom(const Room& room, const std::function<ErrorStatus(const Piece&, Totals&)>& write)
    {
        mIsOfKind = [](const VyrRbkSubFaceData* piece) { return dynamic_cast<const Piece*>(piece) != nullptr; };
        mWritePiece = [&](const VyrRbkSubFaceData& piece, Totals& totals) {
            return write(static_cast<const Piece&>(piece), totals);
        };
        return listRoom(room);
    }

private:
    ErrorStatus listRoom(const Room& room);
    ErrorStatus listAsOneRow(const VyrRbkSurfaceData& surface);
    ErrorStatus listFaces(const VyrRbkSurfaceData& surface);
    ErrorStatus listGroups(const VyrRbkFaceData& face);
    ErrorStatus listMembers(const VyrRbkSubFaceGroupData& group);
    ErrorStatus listPiece(const VyrRbkSubFaceData& piece);

    /// Names the rows written since `firstRow` after their total, and frames that column.
    void nameRows(VyrOutExcelColumn column, const VyrRbkSubFaceData* total, int firstRow) const;

    void writeFigures(const VyrRbkRoomQuantityTotalData& total) const;
    void writeEntries(const Totals& totals);
    void writeSum(TextId label, const VyrRbkRoomQuantityTotalData* sum);
    void writeFurnitureBlock(const CString& title, const Totals& totals);
    void writeRoomTotals();
    void writeGroupTotals(const CString& number, Totals& totals);
    void writeSheetTotals(TextId label, Totals& totals);

    [[nodiscard]] bool is(eSurfaceType kind) const { return mLayout.kind == kind; }

    Manager& mManager;
    const SurfaceLayout& mLayout;
    int& mRow;

    // Of the room being listed.
    bool (*mIsOfKind)(const VyrRbkSubFaceData*) = nullptr;
    PieceWriter mWritePiece;
    Totals mRoomTotals;
};
