/// \file
/// The grid operations of all sub-faces, which differ only in their tables of columns.

#include "calculation/calculation_manager.hpp"
#include "framework/room_book_utils.hpp"
#include "model/grid/column_tables.hpp"
#include "model/grid/contexts.hpp"
#include "model/grid/grid_support.hpp"
#include "model/grid/sub_face_columns.hpp"
#include "model/results/area_sub_face.hpp"
#include "model/results/containers.hpp"
#include "model/results/measuring.hpp"
#include "model/results/sub_face_tree.hpp"

#include <algorithm>

namespace {

using Context = VyrRbkDataUIContextFace;
using Node = VyrRbkSubFaceTree;
using Role = ColumnContent::Role;
using SubFace = VyrRbkSubFaceData;

/// The number of the first group's node in the tree of a face.
constexpr int kMainGroupNumber = 1;

// The result points into the table of columns, not into the local span, so it can be returned. It
// is null for an id that the tables do not have.
const ColumnContent* findColumn(const SubFace& piece, SubFaceGrid grid, int id)
{
    const auto columns = columnsOf(piece.mSurfaceType, grid);
    const auto found = std::ranges::find(columns, id, &SubFaceColumn::id);
    return found == columns.end() ? nullptr : &found->content;
}

/// In the grid that shows the piece's level.
const ColumnContent* findColumn(const SubFace& piece, int id)
{
    // The level has to settle the grid, because the same id stands for different columns: for side
    // surfaces, 3 is CR_SI_SUBAREAS in the room grid but CF_SI_MATERIALS in the face grid.
    switch (piece.mLevelType) {
    case eLevelType::surfaceTotal:
    case eLevelType::faceTotal: return findColumn(piece, SubFaceGrid::room, id);
    case eLevelType::groupTotal:
    case eLevelType::member: return findColumn(piece, SubFaceGrid::face, id);
    default: return nullptr;
    }
}

Role roleOf(const ColumnContent* column)
{
    // An unknown id counts as plain, so callers can switch on the role without a check for null.
    return column ? column->role : Role::plain;
}

Context contextForRecords(const SubFace& piece)
{
    // Serves the queries that are made without a context. mTreeNode stays null here, so a record
    // can go by the level but not by the node.
    Context context;
    context.mLevelType = piece.mLevelType;
    return context;
}

/// An ignored row is greyed out, but for the box that takes it back, unless that is up to the row above.
/// None for a cell that is never disabled.
std::optional<bool> isDisabled(Role role, const SubFaceRow& row, SubFaceGrid grid)
{
    // Without a value, makeCell does not call setDisabled at all, and the cell keeps the flags
    // that it has.
    if (role == Role::number)
        return std::nullopt;
    if (role != Role::ignore)
        return row.piece.mIgnore;

    const Node* parent = row.node && hasFaces(row.piece.mSurfaceType) ? row.node->mParent : nullptr;
    // In the face grid, a parent with the main group's number locks the box, whatever the row's
    // own mIgnore says.
    if (parent && grid == SubFaceGrid::face && parent->mNumber == kMainGroupNumber)
        return true;
    // The box is locked only while both are ignored: then the parent has to be taken back first.
    // With the parent counted and the row ignored the result is false, so the row can be taken
    // back by itself.
    if (parent && parent->mSubFace)
        return parent->mSubFace->mIgnore && row.piece.mIgnore;
    return std::nullopt;
}

CsCellData makeCell(const SubFaceColumn& column, const SubFaceRow& row, SubFaceGrid grid)
{
    CsCellData cell = tableCell(row.index, column.id, column.content.caption);
    cell.mDataWord |= CellBits::kTemplate;
    // The header has its caption from tableCell already, and no value to show.
    if (row.index == kHeaderRow)
        return cell;
    // The value goes in before the disabled state, because a show function that uses showInteger
    // overwrites mDataWord and would wipe out kDisabledApplies.
    column.content.show(cell, row);
    if (const auto disabled = isDisabled(column.content.role, row, grid))
        setDisabled(cell, *disabled);
    return cell;
}

void display(const SubFace& piece, SubFaceGrid grid, CsArray<CsCellData>& cells, Context* context)
{
    // The row index and the node both come from the context, so without one there is nothing to
    // build a cell from.
    if (!context)
        return;
    for (const SubFaceColumn& column : columnsOf(piece.mSurfaceType, grid))
        cells.push_back(makeCell(column, {piece, context->mRow, context->mTreeNode}, grid));
    for (const auto& record : piece.mExtendedData)
        record->displayData(cells, context);
}

/// The node of the face's first group, when the row is that of another, computed group; else null.
const Node* mainGroupBeside(const SubFace& piece, const Node* node)
{
    const bool isComputedGroup =
        piece.mLevelType == eLevelType::groupTotal && piece.mCalculationType == eCalculationType::computed;
    // Null also covers a group without a node or a parent. Callers take it to mean that no other
    // piece depends on the row.
    if (!isComputedGroup || !node || node->mNumber == kMainGroupNumber || !node->mParent ||
        node->mParent->mChildren.empty())
        return nullptr;
    return &node->mParent->mChildren.front();
}

/// The parts of the face that the row's object hides.
SubFaceList piecesHiddenBy(const SubFace& piece, const Node* node)
{
    SubFaceList hidden;
    if (const Node* mainGroup = mainGroupBeside(piece, node))
        for (const Node& member : mainGroup->mChildren)
            if (member.mSubFace && member.mSubFace->mCalculationType == eCalculationType::hidden &&
                member.mSubFace->mObjectId == piece.mObjectId)
                hidden.push_back(member.mSubFace);
    return hidden;
}

/// What the object hides goes with its groups: a beam whose sides are left out must not leave a gap in the ceiling.
void collectGroupsOf(const VyrDbObjectId& object, VyrRbkFaceData& face, SubFaceList& pieces)
{
    // Tests for null first, as a group may lack its total.
    const auto isOfObject = [&](const CloningPtr<SubFace>& piece, eCalculationType type) {
        return piece && piece->mCalculationType == type && piece->mObjectId == object;
    };
    for (VyrRbkSubFaceGroupData& group : face.mGroups) {
        // The first group is told by its address. It gives up only the hidden pieces of the
        // object, while a later group is taken whole if its computed total belongs to the object.
        if (&group == &face.mGroups.front()) {
            for (auto& member : group.mMembers)
                if (isOfObject(member, eCalculationType::hidden))
                    pieces.push_back(member.get());
        } else if (isOfObject(group.mTotal, eCalculationType::computed)) {
            group.collectAllSubFaces(pieces);
        }
    }
}

/// The pieces of the row's object on all other faces, such as a door's on the far side of its wall.
SubFaceList groupsElsewhere(const SubFace& piece, const Node* node)
{
    // The openings of a space without walls all go by the space's id, and have nothing to do with one another.
    const Node* mainGroup = mainGroupBeside(piece, node);
    if (!mainGroup || piece.mObjectId == piece.mRoomId)
        return {};
    // A face is recognised by the quantity ids of its first group's total. The row's own face must
    // be passed over, since piecesHiddenBy and the row itself already cover it. Where either total
    // is missing there is nothing to compare, and the face counts as another.
    const auto isOtherFace = [&](const VyrRbkFaceData& face) {
        const SubFace* total = face.mGroups.empty() ? nullptr : face.mGroups.front().mTotal.get();
        return !total || !mainGroup->mSubFace || total->mQuantityIds != mainGroup->mSubFace->mQuantityIds;
    };

    SubFaceList pieces;
    // Searches the rooms of the working calculation style, because the far side of a wall can
    // belong to another room. Perimeters and furniture are not visited.
    for (auto& room : VyrDbRbkCalculationManager::instance().getWorkingCalculationStyleData().mRoomQuantityData)
        for (auto* surfaces : {&room.mSideSurfaces, &room.mFloorSurfaces, &room.mCeilingSurfaces})
            for (VyrRbkSurfaceData& surface : *surfaces)
                for (VyrRbkFaceData& face : surface.mFaces)
                    if (isOtherFace(face))
                        collectGroupsOf(piece.mObjectId, face, pieces);
    return pieces;
}

void saveName(SubFace& piece, const VyrRmCString& name, const Context* context)
{
    // An unchanged name must not get as far as setIsModified: the flag makes isNamedByUser treat
    // the name as the user's own.
    if (!context || !context->mNameEditable || name == piece.mName)
        return;
    // The object's hidden pieces in the first group are renamed along with the row, or they would
    // keep the old name.
    SubFaceList renamed = piecesHiddenBy(piece, context->mTreeNode);
    renamed.push_back(&piece);
    for (SubFace* one : renamed) {
        one->mName = name;
        one->setIsModified(SubFace::eSubSurfaceName);
    }
}

bool saveSign(SubFace& piece, const VyrRmCString& choice)
{
    // The text is one of those that getComboBoxItems offers, so the two conversions have to stay
    // inverse to each other.
    const eOperator sign = VyrDbRbkUtils::enumStringToOperator(choice);
    if (sign == piece.mSign)
        return false;
    piece.mSign = sign;
    piece.setIsModified(SubFace::eSubSurfaceSign);
    return true;
}

bool saveArea(SubFace& piece, double area)
{
    auto* measured = dynamic_cast<VyrRbkSubFaceAreaData*>(&piece);
    // Turns down pieces without an area, infinite values and NaN, and differences up to
    // kLeastValue. Without the last test, writing back the same area would set eSubSurfaceValue,
    // and setMeasuredArea would then keep that area in later calculations.
    if (!measured || !std::isfinite(area) || std::abs(area - measured->mArea) <= kLeastValue)
        return false;
    measured->mArea = area;
    piece.setIsModified(SubFace::eSubSurfaceValue);
    return true;
}

void saveIgnore(SubFace& piece, bool ignore, const Node* node)
{
    // The lists are put together before anything is changed. A piece that turned up twice would do
    // no harm, as it would just get the same flag again.
    SubFaceList affected = piecesHiddenBy(piece, node);
    affected.appendAll(groupsElsewhere(piece, node));
    affected.push_back(&piece);
    // The children lose their own setting: a child that was ignored singly is counted again once
    // its parent is taken back.
    if (node)
        for (const Node& child : node->mChildren)
            if (child.mSubFace)
                affected.push_back(child.mSubFace);

    for (SubFace* one : affected) {
        one->mIgnore = ignore;
        one->setIsModified(SubFace::eSubSurfaceIgnore);
    }
}

/// True when the quantities have changed.
bool saveValue(SubFace& piece, Role role, const CsCellData& cell, const Node* node)
{
    // mDisabled counts only together with its bit, the pair that setDisabled writes.
    const bool disabled = (cell.mDataWord & CellBits::kDisabledApplies) != 0 && cell.mItem.mDisabled;
    if (cell.mItem.mEditor == eCellEditor::none || disabled)
        return false;
    switch (role) {
    case Role::sign: return saveSign(piece, cell.mItem.mText);
    case Role::area: return saveArea(piece, cell.mDouble);
    // A ticked box means that the row counts, so the flag is its opposite: a 1 in either
    // mAttribute or mInteger gives false, and true needs both to differ from 1. This reports a
    // change even if the flag was the same before.
    case Role::ignore: saveIgnore(piece, cell.mItem.mAttribute != 1 && cell.mInteger != 1, node); return true;
    default: return false;
    }
}

void save(SubFace& piece, SubFaceGrid grid, const CsCellData& cell, Context* context)
{
    const Role role = roleOf(findColumn(piece, grid, cell.mId.mColumn));
    // A name is guarded by mNameEditable instead of the checks in saveValue. It leaves mModified
    // alone, since no quantity depends on it.
    if (role == Role::name)
        saveName(piece, cell.mItem.mText, context);
    const bool changed = saveValue(piece, role, cell, context ? context->mTreeNode : nullptr);
    if (context) {
        // Added to the old value, so that a change already noted in this context is not lost.
        context->mModified |= changed;
        // Read after the edit, so that the bits include it.
        context->mModificationBits = piece.mModifications;
    }
    // The records get the cell even when a column of the tables has dealt with it, and they find
    // the context already filled in.
    for (auto& record : piece.mExtendedData)
        record->saveData(cell, context);
}

} // namespace

void VyrRbkSubFaceData::displayDataRoom(CsArray<CsCellData>& cells, Context* context)
{
    display(*this, SubFaceGrid::room, cells, context);
}

void VyrRbkSubFaceData::displayDataFace(CsArray<CsCellData>& cells, Context* context)
{
    display(*this, SubFaceGrid::face, cells, context);
}

void VyrRbkSubFaceData::saveDataRoom(const CsCellData& cell, Context* context)
{
    save(*this, SubFaceGrid::room, cell, context);
}

void VyrRbkSubFaceData::saveDataFace(const CsCellData& cell, Context* context)
{
    save(*this, SubFaceGrid::face, cell, context);
}

std::uint32_t VyrRbkSubFaceData::getDataType(int column)
{
    // A column from the tables settles the type, even if that is 0. Records are asked only about
    // other ids, and the first answer that is not 0 wins.
    if (const ColumnContent* content = findColumn(*this, column))
        return content->dataType;
    Context context = contextForRecords(*this);
    for (auto& record : mExtendedData)
        if (const std::uint32_t type = record->getDataType(column, &context))
            return type;
    return 0;
}

void VyrRbkSubFaceData::getComboBoxItems(int column, CStringArray& items)
{
    if (roleOf(findColumn(*this, column)) == Role::sign)
        for (const eOperator sign : {eOperator::add, eOperator::subtract})
            items.push_back(VyrDbRbkUtils::enumOperatorToString(sign));
    Context context = contextForRecords(*this);
    // Here the lists of all records are joined, unlike in getDataType, where the first answer ends
    // the search.
    for (auto& record : mExtendedData)
        record->getComboBoxItems(column, &context, items);
}

int VyrRbkSubFaceData::callButtonDialog(int column)
{
    switch (roleOf(findColumn(*this, column))) {
    // The number column ends the search at once, whereas other columns without a dialog of their
    // own go on to the records.
    case Role::number: return kNoButtonDialog;
    case Role::subAreas: return kSubAreasDialog;
    case Role::materials: return kMaterialsDialog;
    default: break;
    }
    Context context = contextForRecords(*this);
    for (auto& record : mExtendedData)
        if (const int dialog = record->callButtonDialog(column, &context))
            return dialog;
    return kNoButtonDialog;
}
