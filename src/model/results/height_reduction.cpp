/// \file
/// Tells each piece of a room's walls the top from which the room's height reduction counts.

#include "framework/drawing_utils.hpp"
#include "model/results/containers.hpp"
#include "model/results/room.hpp"
#include "model/results/side_sub_face.hpp"

#include <algorithm>
#include <map>

namespace {

double topOf(const VyrGeoFace3d& face, const KxGeMatrix3d& worldToRoom)
{
    const KxGeMatrix3d toRoom = worldToRoom * face.mMatrix;
    double top = 0;
    for (const VyrGeRing& ring : face.mProfile.rings())
        for (const VyrGeSegment& segment : ring.segments())
            top = std::max(top, (toRoom * face.mPlane.pointAt(segment.start)).z);
    return top;
}

/// How high above the room's base each bounding object reaches.
class TopHeights {
public:
    explicit TopHeights(VyrRbkRoomQuantityData& room) : mIsCommon(room.mHeightMode == eHeightReductionType::commonTop)
    {
        const KxGeMatrix3d worldToRoom = CsDbUtils::getEcsMat(room.mSpaceId, true).inverse();
        for (VyrRbkSurfaceData& surface : room.mSideSurfaces)
            for (const VyrRbkSubFaceData* piece : allSubFacesOf(surface))
                if (piece->mCalculationType != eCalculationType::numerical && piece->mSubAreaType == eSubAreaNone)
                    add(*piece, worldToRoom);
    }

    /// None for an object that has no piece of its own in the room.
    [[nodiscard]] std::optional<double> of(const VyrDbObjectId& object) const
    {
        if (mIsCommon)
            return mHighest;
        const auto found = mByObject.find(object);
        return found == mByObject.end() ? std::nullopt : std::optional(found->second);
    }

private:
    void add(const VyrRbkSubFaceData& piece, const KxGeMatrix3d& worldToRoom)
    {
        double& top = mByObject[piece.mObjectId];
        for (const VyrGeoFace3d& face : piece.mTouchingFaces)
            top = std::max(top, topOf(face, worldToRoom));
        mHighest = std::max(mHighest, top);
    }

    bool mIsCommon;
    double mHighest = 0;
    std::map<VyrDbObjectId, double> mByObject;
};

void reduce(VyrRbkFaceData& face, double surfaceTop, const TopHeights& tops, double reduction)
{
    const auto reduceFrom = [&](std::optional<double> top, VyrRbkSubFaceData* piece) {
        if (auto* side = dynamic_cast<VyrRbkSubFaceSideData*>(piece); side && top)
            side->applyHeightReduction(*top, reduction);
    };
    for (VyrRbkSubFaceGroupData& group : face.mGroups) {
        // A deduction has to end where its wall does, even the opening of a space that has no walls.
        if (group.mMembers.empty())
            reduceFrom(surfaceTop, group.mTotal.get());
        for (auto& member : group.mMembers) {
            const bool isPartOfSurface = &group == &face.mGroups.front() || member->mSubAreaType != eSubAreaNone;
            reduceFrom(isPartOfSurface ? surfaceTop : tops.of(member->mObjectId), member.get());
        }
    }
}

} // namespace

void VyrRbkRoomQuantityData::applyCalculation()
{
    const TopHeights tops(*this);
    for (VyrRbkSurfaceData& surface : mSideSurfaces)
        for (VyrRbkFaceData& face : surface.mFaces)
            reduce(face, tops.of(surface.mObjectId).value_or(0), tops, mHeightReduction);
}
