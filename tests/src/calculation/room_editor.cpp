/*
 * Finds pieces of one room's result by element and changes them through the cells their grid
 * displays. The methods that rename, click, choose or type differ in the editor they ask for and
 * the change they hand to edit, which finds the tree row of the piece, lets editRow change and
 * save the cell, and then totalizes the room. The height reduction and the material of a face's
 * main piece are written straight into the data. Metres are converted with mPerMetre, so it has to
 * be set before any measure is passed in.
 */
#include "tests/src/calculation/room_editor.hpp"

#include "family/base/material.hpp"
#include "geometry/geometry_manager.hpp"
#include "host/runtime/application.hpp"
#include "model/grid/contexts.hpp"
#include "model/grid/sub_face_columns.hpp"
#include "model/results/measuring.hpp"
#include "model/results/sub_face_tree.hpp"

#include <stdexcept>

namespace {

// Turns a search that ended in null into an exception that names what was sought, so callers can
// chain on the reference.
template <class T>
T& found(T* pointer, std::string_view what)
{
    return pointer ? *pointer : throw std::out_of_range("not to be found: " + std::string(what));
}

// Searches depth first and compares addresses, so an equal copy of a piece is not found. The root
// itself is never compared.
VyrRbkSubFaceTree* rowOf(const VyrRbkSubFaceData& piece, VyrRbkSubFaceTree& tree)
{
    for (VyrRbkSubFaceTree& child : tree.mChildren)
        if (auto* row = child.mSubFace == &piece ? &child : rowOf(piece, child))
            return row;
    return nullptr;
}

void setMaterial(VyrRbkSubFaceData& piece, const CString& name)
{
    piece.mMaterialIds = {VyrMaterialDictionary(workingDatabase()).getRecordId(name)};
    piece.setIsModified(VyrRbkSubFaceData::eSubSurfaceMaterials);
}

} // namespace

VyrRbkSurfaceData& RoomEditor::surface(eSurfaceType kind, std::string_view element, int skip) const
{
    // The short circuit lets only surfaces of this element use up skip: with skip = 1 the first
    // match lowers it to 0 and is refused, the second is taken.
    const auto isWanted = [&](const VyrRbkSurfaceData& each) { return each.mObjectId == id(element) && skip-- == 0; };
    return found(mRoom.getSurfaces(kind)->findIf(isWanted), element);
}

VyrRbkFaceData& RoomEditor::face(eSurfaceType kind, std::string_view element, int skip) const
{
    return surface(kind, element, skip).mFaces.front();
}

VyrRbkSubFaceGroupData& RoomEditor::part(VyrRbkFaceData& face, std::string_view element) const
{
    // The face's first group is excluded by address, even if its total belongs to the same
    // element.
    const auto isWanted = [&](const VyrRbkSubFaceGroupData& group) {
        return &group != &face.mGroups.front() && group.mTotal->mObjectId == id(element);
    };
    return found(face.mGroups.findIf(isWanted), element);
}

void RoomEditor::rename(VyrRbkSubFaceData& piece, const CString& name)
{
    edit(piece, eCellEditor::text, [&](CsCellData& cell) { cell.mItem.mText = name; });
}

void RoomEditor::clickIgnore(VyrRbkSubFaceData& piece)
{
    // The cell is saved just as it was displayed; the saving alone stands for the click.
    edit(piece, eCellEditor::checkBox, [](CsCellData&) {});
}

void RoomEditor::chooseSign(VyrRbkSubFaceData& piece, const CString& sign)
{
    edit(piece, eCellEditor::dropDown, [&](CsCellData& cell) { cell.mItem.mText = sign; });
}

void RoomEditor::typeArea(VyrRbkSubFaceData& piece, double squareMetres)
{
    // An area scales with the square of the unit: at 1000 units per metre, 2 becomes 2,000,000.
    edit(piece, eCellEditor::number, [&](CsCellData& cell) { cell.mDouble = squareMetres * mPerMetre * mPerMetre; });
}

void RoomEditor::chooseMaterial(VyrRbkSubFaceData& piece, const CString& name)
{
    // The button's cell stays as it is. The piece gets its material only if its column answers
    // with the materials dialog; any other answer changes nothing and does not throw.
    edit(piece, eCellEditor::button, [&](const CsCellData& cell) {
        if (piece.callButtonDialog(cell.mId.mColumn) == kMaterialsDialog)
            setMaterial(piece, name);
    });
}

void RoomEditor::chooseMaterial(VyrRbkFaceData& face, const CString& name)
{
    // The main piece goes first, because the second call ends by totalizing the room and the new
    // material has to be in place by then.
    setMaterial(*face.getMainSubFace(), name);
    chooseMaterial(*face.mTotal, name);
}

void RoomEditor::reduceHeight(double metres, eHeightReductionType mode)
{
    mRoom.mHeightReduction = metres * mPerMetre;
    mRoom.mHeightMode = mode;
    mRoom.applyCalculation();
}

CsArray<VyrGeoFace3d> RoomEditor::pickFaces(std::string_view element, std::initializer_list<double> squareMetres) const
{
    auto sides = VyrDbRbkGeometryManager::instance().getEntityTouchingProfiles(id(element), true, false);
    CsArray<VyrGeoFace3d> picked;
    for (const double area : squareMetres) {
        const auto hasArea = [&](const auto& side) {
            return areEqualMeasures(areaOf(side) / (mPerMetre * mPerMetre), area);
        };
        // Two areas alike are two sides alike.
        auto& side = found(sides.findIf(hasArea), "a side of that area");
        picked.appendAll(side);
        // Emptying a side that was taken makes a repeated area find another one: {6, 6} needs two
        // sides of 6 square metres, or the second search throws.
        side.clear();
    }
    return picked;
}

void RoomEditor::edit(VyrRbkSubFaceData& piece, eCellEditor editor, const Change& change)
{
    VyrRbkSubFaceTree tree;
    VyrRbkSubFaceTree::getTreeForRoomData(tree, mRoom, piece.mSurfaceType);
    // A piece that has no row in the room's tree is looked for by opening the faces in turn. Once
    // its row is there, no further face is opened.
    for (VyrRbkSurfaceData& each : *mRoom.getSurfaces(piece.mSurfaceType))
        for (VyrRbkFaceData& opened : each.mFaces)
            if (!rowOf(piece, tree))
                VyrRbkSubFaceTree::getTreeForFaceData(tree, opened);
    editRow(found(rowOf(piece, tree), piece.mName), editor, change);
    mRoom.totalize(true);
}

void RoomEditor::editRow(VyrRbkSubFaceTree& row, eCellEditor editor, const Change& change)
{
    VyrRbkSubFaceData& piece = *row.mSubFace;
    // Totals of surfaces and faces are displayed and saved by the room functions, all other levels
    // by the face functions. Both calls must use the same pair and the same context.
    const bool inRoomGrid = piece.mLevelType == eLevelType::surfaceTotal || piece.mLevelType == eLevelType::faceTotal;
    VyrRbkDataUIContextFace context;
    context.mRow = row.mNumber;
    context.mTreeNode = &row;
    context.mNameEditable = true;

    CsArray<CsCellData> cells;
    inRoomGrid ? piece.displayDataRoom(cells, &context) : piece.displayDataFace(cells, &context);
    // The first enabled cell with this editor wins; a disabled one counts as absent.
    const auto isOffered = [&](const CsCellData& each) {
        return each.mItem.mEditor == editor && !each.mItem.mDisabled;
    };
    CsCellData& cell = found(cells.findIf(isOffered), "such a cell of " + piece.mName);
    change(cell);
    inRoomGrid ? piece.saveDataRoom(cell, &context) : piece.saveDataFace(cell, &context);
}
