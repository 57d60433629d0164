#pragma once

#include "family/base/object_id.hpp"
#include "family/profiles/profile.hpp"
#include "framework/array.hpp"
#include "framework/enums.hpp"
#include "modeller/body.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class ElementShape;

/// What a calculation knows of one element, or of one sub area of an element: an opening, a hole, a body modifier or
/// the piece of a neighbour that is measured with it.
///
/// Its geometry is computed when it is first asked for, and is then the owner's to cut. A body that was cut down to
/// nothing stays empty; only resetting its member has it computed anew. All of it lies in the cache's frame: the
/// coordinates of the room that holds the cache, or else the world's.
class CsDbCacheDataEntity {
public:
    CsDbCacheDataEntity() = default;
    /// Draws the next cache id.
    explicit CsDbCacheDataEntity(const VyrDbObjectId& id, const KxGeMatrix3d& worldToFrame = {});

    // A copy takes what the cache stands for, and none of its geometry or sub areas. A move takes all.
    CsDbCacheDataEntity(const CsDbCacheDataEntity& other);
    CsDbCacheDataEntity& operator=(const CsDbCacheDataEntity& other);
    CsDbCacheDataEntity(CsDbCacheDataEntity&&) noexcept = default;
    CsDbCacheDataEntity& operator=(CsDbCacheDataEntity&&) noexcept = default;

    /// Compares what a copy takes.
    bool operator==(const CsDbCacheDataEntity& other) const;

    /// Has the cache ids start from 1 again.
    static void initCache() { mCacheIdGlobal = 0; }

    /// The element as it stands in the drawing, in its own coordinates.
    ElementShape& shape();
    /// From the element's own coordinates to the world's, and back.
    const KxGeMatrix3d& ecsMat();
    KxGeMatrix3d ecsMatInv() { return ecsMat().inverse(); }
    /// From the element's own coordinates to the cache's frame.
    KxGeMatrix3d placement() { return mWorldToFrame * ecsMat(); }
    [[nodiscard]] KxGeMatrix3d frameToWorld() const { return mWorldToFrame.inverse(); }
    KxGePoint3d& locationPoint();

    /// With openings, holes and modifiers.
    Tessor::Body& bodyOriginal();
    /// Without them.
    Tessor::Body& bodyOriginalClean();
    /// What surfaces are measured on. A wall ignores its interference with the walls that are merged into it.
    Tessor::Body& bodyWorking();
    const KxArray<Tessor::Body>& bodyWorkingComponents();

    // The outlines of a body at its bottom, or at the frame's base where it reaches below that.
    VyrGeProfile& profileBaseOriginal();
    VyrGeProfile& profileBaseWorking();
    /// The original body seen from below.
    VyrGeProfile& profileProjection();

    /// The first sub area of an object, appended when there is none.
    CsDbCacheDataEntity& getEntitySubAreaCache(const VyrDbObjectId& id);
    /// Appends a sub area without an object.
    CsDbCacheDataEntity& createEntitySubAreaCache();

    VyrDbObjectId mId;
    std::uint32_t mCacheId = 0; ///< equal for the parts of one piece that several elements share
    eSubAreaType mSubAreaType = eSubAreaNone;
    bool mIsMergedPiece = false; ///< a neighbour's body that covers a part of its host; or an element that is one
    bool mCutFromRoom = false;   ///< takes room away; its own faces are measured with its host
    bool mIsInsideHost = false;  ///< takes a part of its host away
    bool mIsAddedPiece = false;  ///< stands on its host where the room's shell leaves a gap for it
    CsArray<CsDbCacheDataEntity> mSubAreas;

    std::optional<KxGePoint3d> mLocationPoint;
    std::optional<VyrGeProfile> mProfileBaseOriginal;
    std::optional<VyrGeProfile> mProfileBaseWorking;
    std::optional<VyrGeProfile> mProfileProjection;
    std::optional<Tessor::Body> mBodyOriginal;
    std::optional<Tessor::Body> mBodyOriginalClean;
    std::optional<Tessor::Body> mBodyWorking;
    std::optional<KxArray<Tessor::Body>> mBodyWorkingComponents;
    /// All that a ceiling shuts off above it, or a floor below it; empty for an element that shuts nothing off.
    Tessor::Body mBodyExtruded;

private:
    static inline std::uint32_t mCacheIdGlobal = 0;

    KxGeMatrix3d mWorldToFrame;
    std::shared_ptr<ElementShape> mShape;
};

using EntityCacheMap = std::map<VyrDbObjectId, CsDbCacheDataEntity>;
