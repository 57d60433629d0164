#pragma once

#include "model/results/ceiling_sub_face.hpp"
#include "model/results/floor_sub_face.hpp"
#include "model/results/furnishing_sub_face.hpp"
#include "model/results/perimeter_sub_face.hpp"
#include "model/results/room.hpp"
#include "model/results/side_sub_face.hpp"
#include "tests/support/module_test.hpp"

using SubFace = VyrRbkSubFaceData;
using Side = VyrRbkSubFaceSideData;
using Floor = VyrRbkSubFaceFloorData;
using Ceiling = VyrRbkSubFaceCeilingData;
using Perimeter = VyrRbkSubFaceCircumferenceData;
using Furniture = VyrRbkSubFaceFurnishingData;
using Group = VyrRbkSubFaceGroupData;
using Face = VyrRbkFaceData;
using Surface = VyrRbkSurfaceData;
using Room = VyrRbkRoomQuantityData;
using QuantityIds = CsArray<std::uint32_t>;

inline constexpr double kExact = 1e-9;

/// An upright rectangle from (x, z) to (x, z), in the plane at that y.
VyrGeoFace3d upright(Point2 from, Point2 to, double y = 0);
VyrGeoFace3d flat(VyrGeRing outline);
VyrGeoFace3d flat(double width, double depth);

template <class Kind = Side>
Kind piece(const VyrDbObjectId& object, CsArray<VyrGeoFace3d> faces, eOperator sign = eOperator::add)
{
    Kind made;
    made.mObjectId = object;
    made.mLevelType = eLevelType::member;
    made.mSign = sign;
    made.mTouchingFaces = std::move(faces);
    made.calculateFromMembers();
    return made;
}

template <class Kind = Side>
Kind& as(CloningPtr<SubFace>& subFace)
{
    return dynamic_cast<Kind&>(*subFace);
}

double areaOf(const CloningPtr<SubFace>& subFace);

template <class... Pieces>
Group groupOf(const SubFace& first, const Pieces&... more)
{
    return {.mSurfaceType = first.mSurfaceType, .mMembers = {first.clone(), more.clone()...}};
}

/// A group that consists of its total.
Group loneTotal(const SubFace& total);
Group deduction(const VyrDbObjectId& object, const VyrGeoFace3d& face, eSubAreaType kind = eSubAreaOpening);
Group numericalEntry(const VyrDbObjectId& object, double area);
Face faceOf(const SubFace& main, CsArray<Group> more = {});
Surface surfaceOf(CsArray<Face> faces);
/// A perimeter or a group of furniture.
Surface surfaceOf(const SubFace& total);

void ignore(SubFace& subFace);
void rename(SubFace& subFace, const VyrRmCString& name);

/// Results that are put together by hand, on the objects of a real drawing.
class Results : public ModuleTest {
protected:
    Results();

    /// A room with these walls, as a first calculation leaves it.
    Room calculated(CsArray<Surface> walls);
    /// The same, with the edits of a stored result.
    Room recalculated(CsArray<Surface> walls, Room stored);
    /// The south wall, 5 by 2.7, with more groups in its face.
    [[nodiscard]] Surface southWith(CsArray<Group> groups) const;
    /// The deduction of the window "left" or "right", 1 by 1 above a sill of 1.
    [[nodiscard]] Group window(std::string_view name) const;
    [[nodiscard]] KxDbObjectId material(std::string_view name) const;
    void erase(std::string_view name) const;

    VyrDbObjectId mSpace;
    VyrDbObjectId mSouth;
    VyrDbObjectId mColumn;

private:
    std::uint32_t mLastId = 0;
};
