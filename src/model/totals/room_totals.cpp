/// \file
/// The rules by which one room enters the totals.

#include "framework/room_book_utils.hpp"
#include "framework/texts.hpp"
#include "model/results/ceiling_sub_face.hpp"
#include "model/results/containers.hpp"
#include "model/results/floor_sub_face.hpp"
#include "model/results/furnishing_sub_face.hpp"
#include "model/results/perimeter_sub_face.hpp"
#include "model/results/side_sub_face.hpp"
#include "model/styles/calculation_style_data.hpp"
#include "model/totals/all_room_totals.hpp"
#include "model/totals/material_keys.hpp"

#include <cmath>
#include <set>

namespace {

using Kind = VyrRbkRoomQuantityFinalTotalData::VyrRbkTotalType;
using Room = VyrRbkRoomQuantityData;
using SubFacePtr = CloningPtr<VyrRbkSubFaceData>;
using Surfaces = CsArray<VyrRbkSurfaceData>;
using Totals = VyrRbkAllRoomQntData::TotalsMap;

constexpr TextId kWindows{6023};
constexpr TextId kWindowAssemblies{6026};

/// Null for a sub-face that is missing, ignored or of another kind.
template <class Piece>
const Piece* counted(const SubFacePtr& subFace)
{
    // An empty pointer fails the first test and reaches the cast, which gives null for null. The
    // cast also filters by kind, so callers need only one check.
    return subFace && subFace->mIgnore ? nullptr : dynamic_cast<const Piece*>(subFace.get());
}

/// The members of a group that count; without members, its total stands for them.
template <class Piece>
CsArray<const Piece*> countedPieces(const VyrRbkSubFaceGroupData& group)
{
    // The pointers lead into the room's own data, so they are good only while the room is neither
    // changed nor destroyed.
    CsArray<const Piece*> pieces;
    const auto consider = [&](const SubFacePtr& subFace) {
        // Pieces without area are left out here, so that they do not create a material entry that
        // holds nothing.
        if (const Piece* piece = counted<Piece>(subFace); piece && piece->mArea != 0)
            pieces.push_back(piece);
    };
    // Members and total are alternatives: with members of 10 and 4 and a total of 14, taking both
    // would count 28. A total that stands alone is checked by its own flag in `counted`, whereas
    // an ignored group drops its members whatever their flags say.
    if (group.mMembers.empty())
        consider(group.mTotal);
    else if (!isIgnored(group))
        std::ranges::for_each(group.mMembers, consider);
    return pieces;
}

CsArray<const VyrRbkFaceData*> countedFaces(const Surfaces& surfaces)
{
    CsArray<const VyrRbkFaceData*> faces;
    for (const VyrRbkSurfaceData& surface : surfaces) {
        for (const VyrRbkFaceData& face : surface.mFaces) {
            // An ignored surface takes all its faces with it, even those that are not ignored
            // themselves.
            if (!isIgnored(surface) && !isIgnored(face))
                faces.push_back(&face);
        }
    }
    return faces;
}

template <class Piece>
CsArray<const Piece*> countedPieces(const Surfaces& surfaces)
{
    CsArray<const Piece*> pieces;
    for (const VyrRbkFaceData* face : countedFaces(surfaces)) {
        for (const VyrRbkSubFaceGroupData& group : face->mGroups)
            pieces.appendAll(countedPieces<Piece>(group));
    }
    return pieces;
}

/// Adds the quantity with the piece's sign. Reveals are added whatever the sign: an opening takes away wall, and
/// brings them.
void addPerMaterial(Totals& totals, const VyrRbkSubFaceData& piece, Kind kind, double quantity, double reveals = 0)
{
    // Every key gets the full quantity, so the sums over materials can exceed the real area. For
    // example, a piece of 2 with reveals of 0.5 and a sign other than `add` enters each of its
    // materials as -2 and +0.5.
    for (const CString& key : materialKeysOf(piece))
        totals[key].add(kind, piece.mSign == eOperator::add ? quantity : -quantity, reveals);
}

void addWindow(Totals& totals, const VyrRbkSubFaceSideData& piece)
{
    // Windows are listed by their size, so the sign of count and area is dropped and the piece's
    // operator is not consulted. A piece that is neither a window nor an assembly adds nothing
    // here.
    const double area = std::abs(piece.mCount * piece.mArea);
    if (VyrDbRbkUtils::isWindow(piece.mObjectId))
        totals[text(kWindows)].add(Kind::wallSurfaces, area, 0);
    else if (VyrDbRbkUtils::isWindowAssembly(piece.mObjectId))
        totals[text(kWindowAssemblies)].add(Kind::wallSurfaces, area, 0);
}

/// A face's thresholds count once under each material of its first group, however many pieces that has.
void addThresholds(Totals& totals, const VyrRbkFaceData& face)
{
    // `front` below needs at least one group.
    if (face.mGroups.empty())
        return;
    const VyrRbkSubFaceGroupData& first = face.mGroups.front();
    // The threshold area is taken from one total only: that of the first group if it has no
    // members, otherwise that of the whole face. If the chosen total is ignored or missing, the
    // face adds no thresholds.
    const auto* total = counted<VyrRbkSubFaceFloorData>(first.mMembers.empty() ? first.mTotal : face.mTotal);
    if (!total)
        return;

    // The set removes repeated names. With a threshold area of 0.3 and three pieces, two of oak
    // and one of tile, oak gets 0.3 and tile gets 0.3; without the set oak would get 0.6.
    std::set<CString> materials;
    for (const auto* piece : countedPieces<VyrRbkSubFaceFloorData>(first)) {
        const auto keys = materialKeysOf(*piece);
        materials.insert(keys.begin(), keys.end());
    }
    for (const CString& key : materials)
        totals[key].add(Kind::doorThresholds, total->mThresholdArea, 0);
}

} // namespace

ErrorStatus VyrRbkAllRoomQntData_Room::calculateTotals(const Room& room, const VyrRbkCalculationStyleData& style)
{
    // The kinds below all add to the same map, so it is emptied once here and not in the single
    // steps, which would wipe out each other's results.
    totalsMap().clear();
    if (hasBit(style.mSurfaceTypes, eSurfaceType::side))
        calculateWallSurfaces(room);
    if (hasBit(style.mSurfaceTypes, eSurfaceType::floor))
        calculateFloorSurfaces(room);
    if (hasBit(style.mSurfaceTypes, eSurfaceType::ceiling))
        calculateSlabSurfaces(room);
    if (hasBit(style.mSurfaceTypes, eSurfaceType::circumference))
        calculateRoomCircumf(room);
    if (hasBit(style.mSurfaceTypes, eSurfaceType::furnishing))
        calculateFurnishing(room);
    return ErrorStatus::ok;
}

ErrorStatus VyrRbkAllRoomQntData_Room::calculateWallSurfaces(const Room& room)
{
    for (const auto* piece : countedPieces<VyrRbkSubFaceSideData>(room.mSideSurfaces)) {
        // A window enters the map twice: by its size under a text of its own, and by its sign
        // under its materials. Two windows of 1.5 that are subtracted give +3 under the window
        // text and -3 under each material.
        addWindow(totalsMap(), *piece);
        addPerMaterial(totalsMap(), *piece, Kind::wallSurfaces, piece->mCount * piece->mArea,
                       piece->mCount * piece->mRevealsArea);
    }
    return ErrorStatus::ok;
}

ErrorStatus VyrRbkAllRoomQntData_Room::calculateFloorSurfaces(const Room& room)
{
    for (const auto* piece : countedPieces<VyrRbkSubFaceFloorData>(room.mFloorSurfaces))
        addPerMaterial(totalsMap(), *piece, Kind::floorSurfaces, piece->mCount * piece->mArea);
    // Thresholds need a pass of their own, because they belong to a face and not to its pieces; in
    // the loop above they would be added once per piece.
    for (const VyrRbkFaceData* face : countedFaces(room.mFloorSurfaces))
        addThresholds(totalsMap(), *face);
    return ErrorStatus::ok;
}

ErrorStatus VyrRbkAllRoomQntData_Room::calculateSlabSurfaces(const Room& room)
{
    for (const auto* piece : countedPieces<VyrRbkSubFaceCeilingData>(room.mCeilingSurfaces))
        addPerMaterial(totalsMap(), *piece, Kind::slabSurfaces, piece->mCount * piece->mArea);
    return ErrorStatus::ok;
}

ErrorStatus VyrRbkAllRoomQntData_Room::calculateRoomCircumf(const Room& room)
{
    for (const VyrRbkSurfaceData& surface : room.mCircumferenceSurfaces) {
        // Only the total of each surface is read, not its faces or groups. The length enters
        // without a count, but with the sign of the total.
        if (const auto* total = counted<VyrRbkSubFaceCircumferenceData>(surface.mTotal); total && total->mLength != 0)
            addPerMaterial(totalsMap(), *total, Kind::roomCircumferences, total->mLength);
    }
    return ErrorStatus::ok;
}

ErrorStatus VyrRbkAllRoomQntData_Room::calculateFurnishing(const Room& room)
{
    for (const VyrRbkSurfaceData& surface : room.mFurnishingSurfaces) {
        // Furniture is keyed by its name instead of a material, and the quantity is the count:
        // surfaces of 2 and 3 with the same name give 5. The sign plays no part.
        if (const auto* total = counted<VyrRbkSubFaceFurnishingData>(surface.mTotal); total && total->mCount != 0)
            totalsMap()[total->mName].add(Kind::furnishingObjects, total->mCount, 0);
    }
    return ErrorStatus::ok;
}
