/*
 * Defines which columns the room grid and the face grid have for each type of surface, and how a
 * cell of each is filled. A column pairs an id with a ColumnContent, which holds a caption, a data
 * type, a function that fills the cell from a SubFaceRow and, for some, a role. The functions
 * share small tests on the row that decide what is shown and what can be edited. Everything is put
 * together at compile time in constant tables, from which columnsOf picks one by surface type and
 * grid.
 */
#include "model/grid/column_tables.hpp"

#include "framework/room_book_utils.hpp"
#include "model/grid/grid_support.hpp"
#include "model/grid/sub_face_columns.hpp"
#include "model/results/floor_sub_face.hpp"
#include "model/results/furnishing_sub_face.hpp"
#include "model/results/perimeter_sub_face.hpp"
#include "model/results/side_sub_face.hpp"
#include "model/results/sub_face_tree.hpp"

namespace {

using Role = ColumnContent::Role;
using Side = VyrRbkSubFaceSideData;
using Plan = VyrRbkSubFacePlanData;
using Furniture = VyrRbkSubFaceFurnishingData;
using Show = void (*)(CsCellData&, const SubFaceRow&);

// The format words of a cell.
constexpr std::int32_t kNameFormat = 0x40;
constexpr std::int32_t kRenamable = 0x100;
constexpr std::int32_t kEllipsisButton = 0x2;

// The face grid begins with the total of the face's first group and, below it, the main piece.
constexpr int kMainGroupRow = 1;
// Valid for the face grid only, so functions that test the row index through isMain or isMainPiece
// belong in its tables. In the room grid the same indexes are ordinary rows.
constexpr int kMainPieceRow = 2;

bool isMember(const SubFaceRow& row)
{
    return row.piece.mLevelType == eLevelType::member;
}

bool isNumerical(const SubFaceRow& row)
{
    return row.piece.mCalculationType == eCalculationType::numerical;
}

bool isHidden(const SubFaceRow& row)
{
    return row.piece.mCalculationType == eCalculationType::hidden;
}

bool isMainPiece(const SubFaceRow& row)
{
    // The index alone is not enough, as the row in this place may be something other than a
    // member.
    return row.index == kMainPieceRow && isMember(row);
}

bool isMain(const SubFaceRow& row)
{
    return row.index == kMainGroupRow || isMainPiece(row);
}

/// The main piece is edited through its face, a hidden one through the group that hides it.
bool isEditable(const SubFaceRow& row)
{
    return !isMain(row) && !isHidden(row);
}

/// A piece itself, as opposed to the sum of the rows below it.
bool isSinglePiece(const SubFaceRow& row)
{
    // Members and numerical pieces qualify whatever is below them. Another row needs a node
    // without children; a row without a node does not qualify.
    return isMember(row) || isNumerical(row) || (row.node && row.node->mChildren.empty());
}

// Reads a field that only some kinds of piece have; for other kinds the result is a zero or an
// empty text. For an inherited field, Kind is deduced as the base class that declares it, so the
// cast then accepts every kind derived from that base.
template <class Value, class Kind>
Value valueOf(const SubFaceRow& row, Value Kind::*field)
{
    const auto* piece = dynamic_cast<const Kind*>(&row.piece);
    return piece ? piece->*field : Value{};
}

// Takes the function as a template argument, so that the wrapped version is still a plain function
// pointer that fits Show. Rows other than face totals leave the cell as it was.
template <Show show>
void ofFacesOnly(CsCellData& cell, const SubFaceRow& row)
{
    if (row.piece.mLevelType == eLevelType::faceTotal)
        show(cell, row);
}

template <Show show>
void unlessNumerical(CsCellData& cell, const SubFaceRow& row)
{
    if (!isNumerical(row))
        show(cell, row);
}

template <std::uint32_t dataType, auto field>
void showMeasure(CsCellData& cell, const SubFaceRow& row)
{
    // Replaces the whole data word, so bits that are to be added must be set after this.
    cell.mDataWord = dataType;
    cell.mDouble = valueOf(row, field);
}

template <auto field>
void showText(CsCellData& cell, const SubFaceRow& row)
{
    cell.mItem.mText = valueOf(row, field);
}

void showNumber(CsCellData& cell, const SubFaceRow& row)
{
    // Rows without a node show 0.
    showInteger(cell, row.node ? row.node->mNumber : 0);
}

void showCount(CsCellData& cell, const SubFaceRow& row)
{
    showInteger(cell, static_cast<int>(row.piece.mCount));
}

void showName(CsCellData& cell, const SubFaceRow& row)
{
    cell.mItem.mEditor = eCellEditor::text;
    cell.mItem.mFormat = kNameFormat | kRenamable;
    cell.mItem.mText = row.piece.mName;
}

void showPieceName(CsCellData& cell, const SubFaceRow& row)
{
    showName(cell, row);
    // Takes away only the renaming; the name stays in the cell, with the same editor.
    if (!isEditable(row))
        cell.mItem.mFormat = kNameFormat;
}

void showMaterials(CsCellData& cell, const SubFaceRow& row)
{
    showButton(cell, VyrDbRbkUtils::materialIdsToString(row.piece.mMaterialIds));
    // Added after showButton, so that the bit joins whatever the data word holds by then. The
    // modified mark reflects the materials alone, not other changes to the piece.
    cell.mDataWord |= CellBits::kModifiedApplies;
    cell.mItem.mModified = row.piece.isModified(VyrRbkSubFaceData::eSubSurfaceMaterials);
}

// Shows materials for single pieces and for the main group, and leaves the cells of other sums
// alone. The main group in row 1 keeps its button even with children; the main piece in row 2
// shows its materials without an editor. Neither is marked as modified, since isEditable is false
// for both.
void showPieceMaterials(CsCellData& cell, const SubFaceRow& row)
{
    if (row.index != kMainGroupRow && !isSinglePiece(row))
        return;
    showMaterials(cell, row);
    // A member or numerical row can pass the first test and still have children. It shows its
    // materials, but they cannot be edited there.
    const bool sumsOthers = row.index != kMainGroupRow && row.node && !row.node->mChildren.empty();
    // This and the next step take back what showMaterials has set, so they must follow it.
    if (isHidden(row) || isMainPiece(row) || sumsOthers)
        cell.mItem.mEditor = eCellEditor::none;
    if (!isEditable(row))
        cell.mItem.mModified = false;
}

void showSubAreasButton(CsCellData& cell, const SubFaceRow&)
{
    showButton(cell, "...");
    cell.mItem.mSecondFormat |= kEllipsisButton;
}

// Shows the sign in every case; the flag only decides between a drop-down list and no editor.
void showSign(CsCellData& cell, const SubFaceRow& row, bool editable)
{
    cell.mItem.mText = VyrDbRbkUtils::enumOperatorToString(row.piece.mSign);
    cell.mItem.mEditor = editable ? eCellEditor::dropDown : eCellEditor::none;
}

// The sign of a sum, of a hidden piece or of the main rows can be read but not changed.
void showPieceSign(CsCellData& cell, const SubFaceRow& row)
{
    showSign(cell, row, isEditable(row) && isSinglePiece(row));
}

// Perimeter rows are judged by their calculation type alone, because the face grid's special rows
// do not exist in the room grid.
void showPerimeterSign(CsCellData& cell, const SubFaceRow& row)
{
    showSign(cell, row, row.piece.mCalculationType != eCalculationType::computed);
}

void showPieceArea(CsCellData& cell, const SubFaceRow& row)
{
    // Adds the area bit and keeps the others, unlike showMeasure, which overwrites the word.
    cell.mDataWord |= CellBits::kArea;
    cell.mDouble = valueOf(row, &VyrRbkSubFaceAreaData::mArea);
    // Only a numerical piece has its area typed in; for other pieces the editor is left as it was.
    if (isNumerical(row))
        cell.mItem.mEditor = eCellEditor::number;
}

void showFacingRoom(CsCellData& cell, const SubFaceRow& row)
{
    const VyrRmCString room = valueOf(row, &Side::mRoomDirection);
    // The dashes stand both for a side without a facing room and for a piece that is not a side.
    cell.mItem.mText = room.empty() ? "---" : room;
}

void showQuantityIds(CsCellData& cell, const SubFaceRow& row)
{
    cell.mItem.mText = VyrDbRbkUtils::quantityIdsToString(row.piece.mQuantityIds);
}

void showIgnore(CsCellData& cell, const SubFaceRow& row)
{
    showCheckBox(cell, row.piece.mIgnore);
    // Copies the attribute into the cell's integer value, so it has to come after showCheckBox.
    cell.mInteger = cell.mItem.mAttribute;
}

void showPieceIgnore(CsCellData& cell, const SubFaceRow& row)
{
    // The main group and main piece get no check box at all.
    if (!isMain(row))
        showIgnore(cell, row);
}

void showCalculationType(CsCellData& cell, const SubFaceRow& row)
{
    cell.mItem.mText = VyrDbRbkUtils::enumCalculationTypeToString(row.piece.mCalculationType);
}

// Names a showMeasure for one field, so that the tables can use it directly or hand it to
// ofFacesOnly and unlessNumerical.
template <auto field>
constexpr Show showArea = showMeasure<CellBits::kArea, field>;
template <auto field>
constexpr Show showLength = showMeasure<CellBits::kLength, field>;

constexpr TextId kNameCaption{2150};
constexpr TextId kMaterialsCaption{2151};
constexpr TextId kQuantityIdCaption{2152};
constexpr TextId kIgnoreCaption{2153};
constexpr TextId kTypeCaption{2154};
constexpr TextId kSubAreasCaption{2155};
constexpr TextId kSignCaption{2156};
constexpr TextId kAreaCaption{2157};
constexpr TextId kPerimeterCaption{2158};
constexpr TextId kWidthCaption{2159};
constexpr TextId kDepthCaption{2160};
constexpr TextId kHeightCaption{2161};
constexpr TextId kLengthCaption{2162};
constexpr TextId kDiameterCaption{2163};
constexpr TextId kRevealsCaption{2164};
constexpr TextId kThresholdCaption{2165};
constexpr TextId kDescriptionCaption{2166};
constexpr TextId kNotesCaption{2167};
constexpr TextId kFacingRoomCaption{2168};
constexpr TextId kCountCaption{2169};

// In both grids
constexpr ColumnContent kNumber{{}, CellBits::kInteger, showNumber, Role::number};
constexpr ColumnContent kCount{kCountCaption, CellBits::kInteger, showCount};
constexpr ColumnContent kQuantityIds{kQuantityIdCaption, CellBits::kText, showQuantityIds};
constexpr ColumnContent kType{kTypeCaption, CellBits::kText, showCalculationType};

// In the room grid
constexpr ColumnContent kName{kNameCaption, CellBits::kText, showName, Role::name};
// In the room grid only the totals of faces offer materials and the button for sub-areas; the
// cells of other rows stay as they were.
constexpr ColumnContent kMaterials{kMaterialsCaption, CellBits::kText, ofFacesOnly<showMaterials>, Role::materials};
constexpr ColumnContent kSubAreas{kSubAreasCaption, CellBits::kText, ofFacesOnly<showSubAreasButton>, Role::subAreas};
constexpr ColumnContent kArea{kAreaCaption, CellBits::kArea, showArea<&Side::mArea>};
constexpr ColumnContent kIgnore{kIgnoreCaption, CellBits::kBoolean, showIgnore, Role::ignore};

// In the face grid
constexpr ColumnContent kPieceName{kNameCaption, CellBits::kText, showPieceName, Role::name};
constexpr ColumnContent kPieceMaterials{kMaterialsCaption, CellBits::kText, showPieceMaterials, Role::materials};
constexpr ColumnContent kPieceSign{kSignCaption, CellBits::kText, showPieceSign, Role::sign};
constexpr ColumnContent kPieceArea{kAreaCaption, CellBits::kArea, showPieceArea, Role::area};
constexpr ColumnContent kPieceIgnore{kIgnoreCaption, CellBits::kBoolean, showPieceIgnore, Role::ignore};

// Makes a column for a length such as a width or height. It stays unfilled for numerical pieces,
// whose area is entered as a number and not derived from extents.
template <auto field>
constexpr ColumnContent extent(TextId caption)
{
    return {caption, CellBits::kLength, unlessNumerical<showLength<field>>};
}

constexpr SubFaceColumn kSideRoomGrid[]{
    {CR_SI_NR, kNumber},
    {CR_SI_NAME, kName},
    {CR_SI_MATERIALS, kMaterials},
    {CR_SI_SUBAREAS, kSubAreas},
    {CR_SI_AREA, kArea},
    {CR_SI_HEIGHT, {kHeightCaption, CellBits::kLength, ofFacesOnly<showLength<&Side::mHeight>>}},
    {CR_SI_ID, kQuantityIds},
    {CR_SI_IGNORE, kIgnore},
    {CR_SI_TYPE, kType},
};

// The contents with Piece in their names apply the rules for the main rows, which the room grid's
// contents do not know.
constexpr SubFaceColumn kSideFaceGrid[]{
    {CF_SI_NR, kNumber},
    {CF_SI_COUNT, kCount},
    {CF_SI_NAME, kPieceName},
    {CF_SI_MATERIALS, kPieceMaterials},
    {CF_SI_SIGN, kPieceSign},
    {CF_SI_LENGTH, extent<&Side::mLength>(kLengthCaption)},
    {CF_SI_HEIGHT, extent<&Side::mHeight>(kHeightCaption)},
    {CF_SI_AREA, kPieceArea},
    {CF_SI_REVEALS, {kRevealsCaption, CellBits::kArea, unlessNumerical<showArea<&Side::mRevealsArea>>}},
    {CF_SI_ROOMID, {kFacingRoomCaption, CellBits::kText, showFacingRoom}},
    {CF_SI_ID, kQuantityIds},
    {CF_SI_IGNORE, kPieceIgnore},
    {CF_SI_TYPE, kType},
};

constexpr SubFaceColumn kFloorRoomGrid[]{
    {CR_FL_NR, kNumber},
    {CR_FL_NAME, kName},
    {CR_FL_MATERIALS, kMaterials},
    {CR_FL_SUBAREAS, kSubAreas},
    {CR_FL_AREA, kArea},
    {CR_FL_THRESHOLD, {kThresholdCaption, CellBits::kArea, showArea<&VyrRbkSubFaceFloorData::mThresholdArea>}},
    {CR_FL_ID, kQuantityIds},
    {CR_FL_IGNORE, kIgnore},
    {CR_FL_TYPE, kType},
};

// Has the floor's columns except for the threshold area.
constexpr SubFaceColumn kCeilingRoomGrid[]{
    {CR_CE_NR, kNumber}, {CR_CE_NAME, kName},      {CR_CE_MATERIALS, kMaterials}, {CR_CE_SUBAREAS, kSubAreas},
    {CR_CE_AREA, kArea}, {CR_CE_ID, kQuantityIds}, {CR_CE_IGNORE, kIgnore},       {CR_CE_TYPE, kType},
};

/// Serves ceilings too: their columns have the same ids.
constexpr SubFaceColumn kFloorFaceGrid[]{
    {CF_FL_NR, kNumber},
    {CF_FL_COUNT, kCount},
    {CF_FL_NAME, kPieceName},
    {CF_FL_MATERIALS, kPieceMaterials},
    {CF_FL_SIGN, kPieceSign},
    {CF_FL_WIDTH, extent<&Plan::mWidth>(kWidthCaption)},
    {CF_FL_DEPTH, extent<&Plan::mDepth>(kDepthCaption)},
    {CF_FL_DIAMETER, extent<&Plan::mDiameter>(kDiameterCaption)},
    {CF_FL_AREA, kPieceArea},
    {CF_FL_ID, kQuantityIds},
    {CF_FL_IGNORE, kPieceIgnore},
    {CF_FL_TYPE, kType},
};

// Materials appear here on every row, without the restriction to face totals, and the sign follows
// the perimeter's own rule. There is no column for sub-areas, as there is no face grid for
// perimeters.
constexpr SubFaceColumn kPerimeterRoomGrid[]{
    {CR_CI_NR, kNumber},
    {CR_CI_NAME, kName},
    {CR_CI_MATERIALS, {kMaterialsCaption, CellBits::kText, showMaterials, Role::materials}},
    {CR_CI_SIGN, {kSignCaption, CellBits::kText, showPerimeterSign, Role::sign}},
    {CR_CI_LENGTH, {kPerimeterCaption, CellBits::kLength, showLength<&VyrRbkSubFaceCircumferenceData::mLength>}},
    {CR_CI_ID, kQuantityIds},
    {CR_CI_IGNORE, kIgnore},
    {CR_CI_TYPE, kType},
};

// Counts and describes pieces instead of measuring them, so it has no areas, lengths, signs or
// materials.
constexpr SubFaceColumn kFurnitureRoomGrid[]{
    {CR_FU_NR, kNumber},
    {CR_FU_NAME, kName},
    {CR_FU_COUNT, kCount},
    {CR_FU_DESCRIPTION, {kDescriptionCaption, CellBits::kText, showText<&Furniture::mStyleDescription>}},
    {CR_FU_NOTES, {kNotesCaption, CellBits::kText, showText<&Furniture::mNotes>}},
    {CR_FU_ID, kQuantityIds},
    {CR_FU_IGNORE, kIgnore},
    {CR_FU_TYPE, kType},
};

} // namespace

// The spans point into the constant tables above, so they stay valid for the whole run of the
// program. An empty span means that there is no such grid: perimeters and furnishings have none
// for a face, and other surface types have none at all.
std::span<const SubFaceColumn> columnsOf(eSurfaceType type, SubFaceGrid grid)
{
    using Columns = std::span<const SubFaceColumn>;
    const auto pick = [&](Columns room, Columns face) { return grid == SubFaceGrid::room ? room : face; };
    switch (type) {
    case eSurfaceType::side: return pick(kSideRoomGrid, kSideFaceGrid);
    case eSurfaceType::floor: return pick(kFloorRoomGrid, kFloorFaceGrid);
    case eSurfaceType::ceiling: return pick(kCeilingRoomGrid, kFloorFaceGrid);
    case eSurfaceType::circumference: return pick(kPerimeterRoomGrid, {});
    case eSurfaceType::furnishing: return pick(kFurnitureRoomGrid, {});
    default: return {};
    }
}
