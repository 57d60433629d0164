#pragma once

#include "framework/singleton.hpp"
#include "model/results/room.hpp"
#include "model/results/total_data.hpp"

namespace automation {
class Variant;
}

class VyrRbkAllRoomQntData;
class VyrRbkCalculationStyleData;
class VyrRbkSubFaceCeilingData;
class VyrRbkSubFaceFloorData;
class VyrRbkSubFaceSideData;
struct ReportSheet;
struct VyrRbkRoomQuantityTree;

/// Writes the report of a stored calculation, sheet by sheet, into a workbook made from a template or into CSV files.
/// It only reads the drawing and the results.
///
/// Nearly every step is virtual, so that a regional standard can lay its reports out in its own way. A step that
/// takes `row` by reference starts there and leaves it on the next free row.
class VyrOutRoomOutputManager : public CsReplaceable<VyrOutRoomOutputManager> {
public:
    using Tree = VyrRbkRoomQuantityTree;
    using Room = VyrRbkRoomQuantityData;
    using Location = Room::VyrRbkRoomLocationData;
    /// Sums by the name of their material, and one more that sums everything.
    using Totals = std::map<CString, VyrRbkRoomQuantityTotalData>;
    using FinalTotals = std::map<CString, VyrRbkRoomQuantityFinalTotalData>;

    virtual ~VyrOutRoomOutputManager() = default;

    /// Resets the two number formats, and hands them to those variants that are set.
    virtual void initData();
    /// The folder of the templates, ending in a separator.
    [[nodiscard]] virtual CString getOutputFullPath();

    /// Reports on a node whose children are zone groups. A CSV report asks for its file name until the files are
    /// written or the user gives up, which is no error; a workbook is left open and unsaved.
    virtual ErrorStatus startOutput(const CString& templatePath, const Tree& tree,
                                    const VyrRbkCalculationStyleData& style);
    /// Writes the sheets to where `startOutput` has pointed the writers. It stops, and tells the user, at a worksheet
    /// that has rows to show but cannot be named, or that cannot be removed.
    virtual ErrorStatus doRoomQntOutput(const CString& templatePath, const Tree& tree,
                                        const VyrRbkCalculationStyleData& style);

    virtual void replaceTextsInCurrentWorksheet();
    /// Finds the cell where the data start and removes its marker. Without one it gives the usual start, and false.
    virtual bool getStartingPlaceholder(int& row, int& column);
    [[nodiscard]] virtual CString getDescriptionPrefix(const VyrRbkSubFaceData& subFace);

    /// Tells the user when it fails.
    virtual bool openTemplate(const CString& path, bool addBlankWorkbook);
    virtual bool openTemplate(const CString& path);

    /// Says what was calculated, and from what; returns the first data row.
    virtual int writeCalculationStamp(const VyrRbkCalculationStyleData& style);

    static inline CString sFormatLength = "0.00";
    static inline CString sFormatArea = "0.00";

protected:
    // Each surface sheet is written at three levels. With `twoBlocks` the groups have totals of their own.
    virtual ErrorStatus doWallSurfaces(const Tree& tree, int firstRow);
    virtual ErrorStatus doWallSurfaces_RoomGroup(const Tree& group, bool twoBlocks, int& row, Totals& sheet);
    virtual ErrorStatus doWallSurfaces_Room(const Room& room, int& row, Totals& sheet, Totals& group);

    virtual ErrorStatus doFloorSurfaces(const Tree& tree, int firstRow);
    virtual ErrorStatus doFloorSurfaces_RoomGroup(const Tree& group, bool twoBlocks, int& row, Totals& sheet);
    virtual ErrorStatus doFloorSurfaces_Room(const Room& room, int& row, Totals& sheet, Totals& group);

    virtual ErrorStatus doSlabSurfaces(const Tree& tree, int firstRow);
    virtual ErrorStatus doSlabSurfaces_RoomGroup(const Tree& group, bool twoBlocks, int& row, Totals& sheet);
    virtual ErrorStatus doSlabSurfaces_Room(const Room& room, int& row, Totals& sheet, Totals& group);

    virtual ErrorStatus doRoomCircumference(const Tree& tree, int firstRow);
    virtual ErrorStatus doRoomCircumference_RoomGroup(const Tree& group, bool twoBlocks, int& row, Totals& sheet);
    virtual ErrorStatus doRoomCircumference_Room(const Room& room, int& row, Totals& sheet, Totals& group);

    virtual ErrorStatus doFurnishingObjects(const Tree& tree, int firstRow);
    virtual ErrorStatus doFurnishingObjects_RoomGroup(const Tree& group, bool twoBlocks, int& row, Totals& sheet);
    virtual ErrorStatus doFurnishingObjects_Room(const Room& room, int& row, Totals& sheet, Totals& group);

    // Each fills the piece's row, stays on it, and gives the figures that count.
    virtual ErrorStatus writeColumns(const VyrRbkSubFaceSideData& piece, int& row, double& area, double& reveals);
    virtual ErrorStatus writeColumns(const VyrRbkSubFaceFloorData& piece, int& row, double& area, double& threshold);
    virtual ErrorStatus writeColumns(const VyrRbkSubFaceCeilingData& piece, int& row, double& area);

    // A piece counts in full under each of its materials, and once in the sum of everything.
    virtual ErrorStatus addFaceToTotals(const VyrRbkSubFaceSideData& piece, double area, double reveals, Totals& room,
                                        Totals& group, Totals& sheet);
    virtual ErrorStatus addFaceToTotals(const VyrRbkSubFaceFloorData& piece, double area, double threshold,
                                        Totals& room, Totals& group, Totals& sheet);
    virtual ErrorStatus addFaceToTotals(const VyrRbkSubFaceCeilingData& piece, double area, Totals& room, Totals& group,
                                        Totals& sheet);

    virtual ErrorStatus doAllRoomQnt(const Tree& tree, const VyrRbkCalculationStyleData& style, int firstRow);
    /// When it lists nothing, its header row is for the caller to take back.
    virtual ErrorStatus doAllRoomQnt_RoomGroup(const VyrRbkAllRoomQntData& group, bool twoBlocks, int& row);
    virtual ErrorStatus doAllRoomQnt_Room(const VyrRbkAllRoomQntData& room, int& row);
    /// The six kinds side by side: in bold type, or else as a grid.
    virtual ErrorStatus _showAllRMQTotals(const FinalTotals& totals, int& row, bool bold);

    /// Asks before the CSV writer overwrites a file.
    virtual ErrorStatus checkFilename();
    /// Gives a CSV file the headings that a workbook has from its template. The sheets count from 1.
    virtual void exportColumnsToCSV(int sheetNumber);

    /// The level and, for one from another drawing, that drawing: what tells namesakes apart.
    [[nodiscard]] virtual CString getRoomNameSuffix(const Location& location);
    [[nodiscard]] virtual CString getGroupNameSuffix(const Location& location);

    static inline automation::Variant* formatNumberLength = nullptr;
    static inline automation::Variant* formatNumberArea = nullptr;

private:
    /// The walk that the five surface sheets share.
    class SurfaceSheet;

    ErrorStatus writeSheet(const ReportSheet& sheet, const Tree& tree, const VyrRbkCalculationStyleData& style);
    ErrorStatus writeRows(const ReportSheet& sheet, const Tree& tree, const VyrRbkCalculationStyleData& style);
    /// Whether the sheet has rows to write, found without a worksheet.
    bool listsAnything(const ReportSheet& sheet, const Tree& tree, const VyrRbkCalculationStyleData& style);
};
