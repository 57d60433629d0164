/*
 * Computes the bodies and outlines of an element or sub area on demand, in the cache's frame. A
 * request for an outline leads to a body, from there to the ElementShape, and placement() brings
 * the shape's result into the frame. The results stay in optional members that callers may cut, so
 * an outline shows its body as it was when the outline was first asked for; later cuts do not
 * reach it. Copying and comparing go through identityOf.
 */
#include "calculation/caches/entity_cache.hpp"

#include "calculation/caches/element_shape.hpp"
#include "calculation/caches/lazy.hpp"
#include "calculation/calculation_manager.hpp"
#include "family/elements/wall.hpp"
#include "family/profiles/body_section.hpp"
#include "framework/drawing_utils.hpp"
#include "host/database/transaction.hpp"

#include <tuple>

namespace {

// The tie holds references, so this one list serves both for assigning and for comparing. A field
// added here takes part in both.
template <class Cache>
auto identityOf(Cache& cache)
{
    return std::tie(cache.mId, cache.mCacheId, cache.mSubAreaType, cache.mIsMergedPiece, cache.mCutFromRoom,
                    cache.mIsInsideHost);
}

VyrGeProfile baseOutlineOf(const Tessor::Body& body)
{
    if (body.isEmpty())
        return {};
    // A body from -0.5 to 3 is cut at 0, one from 1.2 to 3 at 1.2. An empty body has no bottom to
    // take, hence the early return above.
    const double height = std::max(0.0, body.interval().min.z);
    return VyrGeBodySection({{0, 0, height}, kZAxis}).profileOf(body);
}

/// The body of a wall as it is without its interferences with the walls merged into it; nothing when it has none.
std::optional<Tessor::Body> bodyIgnoringMergedWalls(const CsDbCacheDataEntity& element)
{
    const auto isMergedWall = [&](const CsDbCacheDataEntity& piece) {
        return piece.mIsMergedPiece && piece.mId != element.mId && piece.mId.isKindOf(VyrDbWall::desc());
    };
    if (!element.mSubAreas.findIf(isMergedWall))
        return std::nullopt;

    // This function never commits it: the removals serve only the body that is asked for at the
    // end. It is declared out here so that it still stands while that body is computed.
    const KxDbTransaction leftUncommitted;
    bool removedAny = false;
    if (const auto wall = openForWrite<VyrDbWall>(element.mId))
        for (const auto& piece : element.mSubAreas)
            while (isMergedWall(piece) && wall->removeInterference(piece.mId))
                removedAny = true;
    // With nothing removed the body would be the usual one, so the caller falls back on the
    // shape's working body.
    if (!removedAny)
        return std::nullopt;
    return CsDbGeoFace3dManager::instance().getEntityBodyRealClean(element.mId);
}

} // namespace

CsDbCacheDataEntity::CsDbCacheDataEntity(const VyrDbObjectId& id, const KxGeMatrix3d& worldToFrame)
    : mId(id), mCacheId(++mCacheIdGlobal), mWorldToFrame(worldToFrame)
{
}

// The frame is handed over here because the assignment passes on only what identityOf ties.
// Bodies, outlines, sub areas and the shape start out empty.
CsDbCacheDataEntity::CsDbCacheDataEntity(const CsDbCacheDataEntity& other) : mWorldToFrame(other.mWorldToFrame)
{
    *this = other;
}

CsDbCacheDataEntity& CsDbCacheDataEntity::operator=(const CsDbCacheDataEntity& other)
{
    identityOf(*this) = identityOf(other);
    return *this;
}

bool CsDbCacheDataEntity::operator==(const CsDbCacheDataEntity& other) const
{
    return identityOf(*this) == identityOf(other);
}

ElementShape& CsDbCacheDataEntity::shape()
{
    if (!mShape)
        mShape = VyrDbRbkCalculationManager::instance().getElementShape(mId);
    return *mShape;
}

const KxGeMatrix3d& CsDbCacheDataEntity::ecsMat()
{
    return shape().ecsMat();
}

KxGePoint3d& CsDbCacheDataEntity::locationPoint()
{
    return lazy(mLocationPoint, [&] { return placement() * CsDbUtils::getLocation(mId); });
}

Tessor::Body& CsDbCacheDataEntity::bodyOriginal()
{
    return lazy(mBodyOriginal, [&] { return shape().realBody().transformed(placement()); });
}

Tessor::Body& CsDbCacheDataEntity::bodyOriginalClean()
{
    return lazy(mBodyOriginalClean, [&] { return shape().cleanBody().transformed(placement()); });
}

Tessor::Body& CsDbCacheDataEntity::bodyWorking()
{
    // Merged walls are looked up in mSubAreas at the first call, so they must be entered before
    // it; pieces added later do not change the stored body.
    return lazy(mBodyWorking, [&] {
        return bodyIgnoringMergedWalls(*this).value_or(shape().workingBody()).transformed(placement());
    });
}

const KxArray<Tessor::Body>& CsDbCacheDataEntity::bodyWorkingComponents()
{
    return lazy(mBodyWorkingComponents, [&] {
        // A copy, because transform works in place and the shape's own components must stay in the
        // element's coordinates.
        CsBodies components = shape().components();
        for (auto& component : components)
            component.transform(placement());
        return components;
    });
}

VyrGeProfile& CsDbCacheDataEntity::profileBaseOriginal()
{
    return lazy(mProfileBaseOriginal, [&] { return baseOutlineOf(bodyOriginal()); });
}

VyrGeProfile& CsDbCacheDataEntity::profileBaseWorking()
{
    return lazy(mProfileBaseWorking, [&] { return baseOutlineOf(bodyWorking()); });
}

VyrGeProfile& CsDbCacheDataEntity::profileProjection()
{
    return lazy(mProfileProjection, [&] {
        return CsDbGeoFace3dManager::instance().getBodyProjection(bodyOriginal(), KxGePlane::kXYPlane, false);
    });
}

CsDbCacheDataEntity& CsDbCacheDataEntity::getEntitySubAreaCache(const VyrDbObjectId& id)
{
    // Appending may move the sub areas, so do not hold a reference to one across a call that can
    // append.
    if (auto* found = mSubAreas.findIf([&](const auto& subArea) { return subArea.mId == id; }))
        return *found;
    return mSubAreas.emplace_back(id, mWorldToFrame);
}

CsDbCacheDataEntity& CsDbCacheDataEntity::createEntitySubAreaCache()
{
    // Each call appends another one. They all have the null id, so looking that id up would find
    // only the first.
    return mSubAreas.emplace_back(VyrDbObjectId::kNull, mWorldToFrame);
}
