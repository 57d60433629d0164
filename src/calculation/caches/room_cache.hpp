#pragma once

#include "calculation/caches/entity_cache.hpp"

#include <map>

/// The geometry of one room, in the room's own coordinates: its outline, the elements that detection found around it,
/// two closed shells of the air between them, and where that air reaches past the outline.
///
/// The working shell is what the bounding elements enclose; they are measured where they touch it. The original shell
/// also leaves out the pieces that stand into the room, such as beams and pilasters, and those are measured against it.
/// Detection fills it all in, and measuring reads it.
class CsDbCacheDataRoom {
public:
    /// Where the room's air reaches past its working outline, or shows it what stands there, and the towers in which
    /// measuring looks for what stands in that air.
    struct Air {
        /// Where the room goes on over the columns that its outline runs round without naming one alone all round.
        VyrGeProfile overColumns;
        /// Where beams that rest on walls lower than the room, beside its outline, show it their faces: for each, what
        /// of it lies behind those faces.
        std::map<VyrDbObjectId, VyrGeProfile> besideOutline;
        /// The air beyond the edges of the outline that no element bounds; empty for a room without pieces.
        Tessor::Body beyondOpenEdges;
        /// All that stands within the outer edge of the working profile or over the columns that it runs round in a
        /// notch, at any height, its holes included.
        Tessor::Body towerOverOutline;
        /// Where a free beam is the room's: in that tower, but not over a hole of the outline that the room does not
        /// run round.
        Tessor::Body towerOfFreeBeams;
        /// The same for each free beam that bounds the room's air beside the outline, on a wall there, with what of
        /// that beam lies behind its faces there.
        std::map<VyrDbObjectId, Tessor::Body> towersOfFreeBeamsBeside;
    };

    CsDbCacheDataRoom() = default;
    explicit CsDbCacheDataRoom(const VyrDbObjectId& spaceId) : mId(spaceId) {}
    /// A fresh cache of the same space.
    CsDbCacheDataRoom(const CsDbCacheDataRoom& other) : mId(other.mId) {}
    CsDbCacheDataRoom& operator=(const CsDbCacheDataRoom&) = delete;

    /// From room coordinates to the world's, and back.
    const KxGeMatrix3d& ecsMat();
    const KxGeMatrix3d& ecsMatInv();

    /// The space's outline, largest ring first.
    const VyrGeProfile& profileOriginal();
    /// The outline as the detected walls bound it.
    [[nodiscard]] const VyrGeProfile& profileWorking() const { return mProfileWorking; }

    // Until detection cuts them, each is the prism of its profile, reaching far above any ceiling.
    Tessor::Body& bodyClosedShellOriginal();
    Tessor::Body& bodyClosedShellWorking();
    /// Where the pieces that stand into the room are seen from: the original shell, and the air beyond its open edges.
    Tessor::Body& bodyAroundPieces();
    /// Where a piece is seen from. A beam beside the outline stands in no room, and shows this one only what it touches
    /// of its own air.
    Tessor::Body& bodyAround(const Tessor::Body& piece);

    // Each is made when it is first asked for.
    CsDbCacheDataEntity& getEntityWallCache(const VyrDbObjectId& id) { return cacheIn(mWallCaches, id); }
    CsDbCacheDataEntity& getEntityFloorCache(const VyrDbObjectId& id) { return cacheIn(mFloorCaches, id); }
    CsDbCacheDataEntity& getEntityCeilingCache(const VyrDbObjectId& id) { return cacheIn(mCeilingCaches, id); }

    /// The element that bounds the room along an edge of its outline; null when the edge names none.
    [[nodiscard]] VyrDbObjectId elementAlong(const VyrGeSegment& edge) const;

    /// A body that bounding elements put into the room.
    struct Modifier {
        eSubAreaType type;
        Tessor::Body body;
        /// Whether it stands at the room's side, as a wall's does or a column's measured with the walls: the outline
        /// may run round it, and the room still holds the floor under it. A slab's lies in the room as far as the
        /// outline goes.
        bool isAtTheSide;
    };

    VyrDbObjectId mId;
    std::optional<VyrGeProfile> mProfileOriginal;
    VyrGeProfile mProfileWorking;
    std::optional<Tessor::Body> mBodyClosedShellOriginal;
    std::optional<Tessor::Body> mBodyClosedShellWorking;
    std::optional<Tessor::Body> mBodyAroundPieces;

    EntityCacheMap mWallCaches;
    EntityCacheMap mFloorCaches;
    EntityCacheMap mCeilingCaches;
    VyrDbObjectId mTopCeilingId;              ///< the element that closes the room; null for an open one
    CsArray<VyrDbObjectId> mTopRoofIds;       ///< when that is a roof, all the roofs that close the room with it
    CsArray<VyrDbObjectId> mMergedElementIds; ///< stub walls and columns that are measured with the walls they stand on
    CsArray<Modifier> mModifiers;
    /// Set once, with the shells.
    Air mAir;

private:
    CsDbCacheDataEntity& cacheIn(EntityCacheMap& caches, const VyrDbObjectId& id);

    std::optional<KxGeMatrix3d> mEcsMat;
    std::optional<KxGeMatrix3d> mEcsMatInv;
};

/// The upright prism on the plan, from the room's base far above any ceiling.
Tessor::Body towerOn(const VyrGeProfile& plan);
