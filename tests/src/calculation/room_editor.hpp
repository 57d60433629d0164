#pragma once

#include "model/results/room.hpp"

#include <functional>

struct VyrRbkSubFaceTree;

/// Corrects the working result of one room as the user-interface module does: it shows a piece in its grid, changes
/// the cell that has the right editor, saves that, and brings the totals up to date. What the grid does not offer
/// throws.
class RoomEditor {
public:
    /// `elements` finds an element by the name that it has in the room's own file.
    RoomEditor(VyrRbkRoomQuantityData& room, std::function<VyrDbObjectId(std::string_view)> elements)
        : mRoom(room), mElements(std::move(elements))
    {
    }

    [[nodiscard]] VyrRbkRoomQuantityData& room() const { return mRoom; }
    [[nodiscard]] VyrDbObjectId id(std::string_view element) const { return mElements(element); }

    /// `skip` passes over the element's first surfaces, where it has several.
    [[nodiscard]] VyrRbkSurfaceData& surface(eSurfaceType kind, std::string_view element, int skip = 0) const;
    [[nodiscard]] VyrRbkFaceData& face(eSurfaceType kind, std::string_view element, int skip = 0) const;
    /// What an element takes from a face or adds to it.
    [[nodiscard]] VyrRbkSubFaceGroupData& part(VyrRbkFaceData& face, std::string_view element) const;

    void rename(VyrRbkSubFaceData& piece, const CString& name);
    void clickIgnore(VyrRbkSubFaceData& piece);
    void chooseSign(VyrRbkSubFaceData& piece, const CString& sign);
    void typeArea(VyrRbkSubFaceData& piece, double squareMetres);
    void chooseMaterial(VyrRbkSubFaceData& piece, const CString& name);
    /// The choice goes to the main piece, which the face's total only mirrors.
    void chooseMaterial(VyrRbkFaceData& face, const CString& name);
    void reduceHeight(double metres, eHeightReductionType mode = eHeightReductionType::ownTop);

    /// One side of the element for each of the areas.
    [[nodiscard]] CsArray<VyrGeoFace3d> pickFaces(std::string_view element,
                                                  std::initializer_list<double> squareMetres) const;

    double mPerMetre = 1;

private:
    using Change = std::function<void(CsCellData&)>;

    void edit(VyrRbkSubFaceData& piece, eCellEditor editor, const Change& change);
    void editRow(VyrRbkSubFaceTree& row, eCellEditor editor, const Change& change);

    VyrRbkRoomQuantityData& mRoom;
    std::function<VyrDbObjectId(std::string_view)> mElements;
};
