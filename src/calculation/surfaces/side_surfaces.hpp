#pragma once

#include "calculation/manual/manual_edits.hpp"
#include "calculation/surfaces/surface_algorithm.hpp"

#include <map>

class CsDbCacheDataEntity;
class CsDbCacheDataRoom;
struct BoundedSurface;
struct VyrSpaceWallOpening;

/// Measures the walls of each room, less their openings, and the reveals of those.
class RbkAlgorithmComputeSideSurfaces : public RbkSurfaceAlgorithm, public RbkManualEdits<eSurfaceType::side> {
public:
    RbkAlgorithmComputeSideSurfaces() : RbkSurfaceAlgorithm({500, 600}) {}

    ErrorStatus init() override;

    void calculateData(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) override;
    void getDataExtrusion(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) override;
    void getDataFreeform(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) override;

protected:
    /// The faces of an opening between the room and the middle of the wall that its door or window leaves free. The
    /// deduction is where the room sees it; an opening that looks another way than that has none.
    ErrorStatus getReveals(CsDbCacheDataRoom& room, CsDbCacheDataEntity& wall, CsDbCacheDataEntity& opening,
                           const VyrGeoFaces& deduction, VyrGeoFaces& reveals);
    /// The quantity id of the room on the opening's inner side. Where no calculated room lies there, a window has the
    /// given one and a door none; a plain opening never has one.
    VyrRmCString getRoomDirection(std::uint32_t roomQuantityId, const VyrDbObjectId& wallId,
                                  CsDbCacheDataEntity& opening);
    [[nodiscard]] static bool isSubAreaRevealsGenerator(const VyrDbObjectId& id);
    /// Reduces the outline of a corner window to its part on the given wall, which it lays into the face's plane.
    /// False, with nothing changed, for any other opening.
    static bool splitCornerWindowProfile(CsDbCacheDataRoom& room, const VyrDbObjectId& wallId,
                                         const KxGePlane& facePlane, const VyrDbObjectId& windowId,
                                         KxGePoint3dArray& points);

private:
    /// Gives the deduction of an opening its reveals and its direction.
    void describeOpening(VyrRbkSubFaceData& deduction, const VyrRbkRoomQuantityData& room, CsDbCacheDataEntity& wall,
                         CsDbCacheDataEntity& opening);
    /// For an opening in the wall that bounds one side of a free-form space.
    VyrRbkSubFaceGroupData deductionOf(const VyrSpaceWallOpening& opening, const VyrRbkRoomQuantityData& room,
                                       const BoundedSurface& side);

    struct AdjoiningRoom {
        VyrDbObjectId spaceId;
        std::uint32_t quantityId;
    };
    /// In the order of the calculated rooms.
    std::multimap<VyrDbObjectId, AdjoiningRoom> mRoomsByWall;
};
