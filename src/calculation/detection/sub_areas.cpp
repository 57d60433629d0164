/*
 * Gives the elements of a room their sub areas and trims the working bodies so that shared volume
 * counts once. Pieces are put in first, by addHoles, addOpening, mergeInto and
 * collectEntityModifiers; applySubAreas comes last, since a piece added after it stays untrimmed.
 * The steps communicate through flags on the sub areas: mIsMergedPiece sends a piece outside its
 * host, mIsInsideHost keeps it within, and mCutFromRoom has it split into lumps.
 */
#include "calculation/body_operations.hpp"
#include "calculation/caches/element_shape.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/detection/phases.hpp"
#include "family/elements/inserts.hpp"

namespace detection {
namespace {

void addRoomModifiers(CsDbCacheDataRoom& room, CsDbCacheDataEntity& element, const CsDbModifiers& modifiers,
                      bool isAtTheSide)
{
    // Nothing is tested against the room here, so even a modifier out of its reach is listed;
    // deriveWorkingProfile later takes footprints from this list.
    for (const auto& [body, ownerId] : modifiers.mAdditive)
        if (!body.isEmpty())
            room.mModifiers.push_back({ownerId.isNull() ? eSubAreaModifierSelf : eSubAreaModifierOther,
                                       body.transformed(element.placement()), isAtTheSide});
}

/// Null for a modifier that does not reach the room, or whose owner is a sub area already.
CsDbCacheDataEntity* addModifierSubArea(CsDbCacheDataRoom& room, CsDbCacheDataEntity& element,
                                        const CsDbModifiers::Modifier& modifier)
{
    Tessor::Body body = modifier.mBody.transformed(element.placement());
    if (!bodies::meet(room.bodyClosedShellOriginal(), body))
        return nullptr;
    auto& subArea = modifier.mOwnerId.isNull()
                        ? element.createEntitySubAreaCache()
                        : element.getEntitySubAreaCache(CsDbUtils::copyVyrId(modifier.mOwnerId, element.mId));
    if (subArea.mIsMergedPiece || subArea.mIsInsideHost)
        return nullptr;
    // Has to come before the type is chosen: the comparison of ids is what tells the element's own
    // modifier from one of another owner.
    if (subArea.mId.isNull())
        subArea.mId = element.mId;
    subArea.mSubAreaType = subArea.mId == element.mId ? eSubAreaModifierSelf : eSubAreaModifierOther;
    subArea.mBodyWorking = std::move(body);
    return &subArea;
}

/// What two elements share belongs to the earlier one, unless that is merged into another.
void separateElements(EntityCacheMap& elements)
{
    // With overlapping A, B and C in map order, B loses what it shares with A, and C loses A and
    // then what is left of B. A merged element still gives way to earlier ones but takes nothing
    // from later ones.
    for (auto earlier = elements.begin(); earlier != elements.end(); ++earlier)
        if (!earlier->second.mIsMergedPiece)
            for (auto later = std::next(earlier); later != elements.end(); ++later)
                bodies::subtract(later->second.bodyWorking(), earlier->second.bodyWorking());
}

/// Merged pieces end up outside their host and the others inside it, each clear of the earlier ones of its kind.
void fitSubAreas(CsDbCacheDataEntity& host)
{
    for (auto subArea = host.mSubAreas.begin(); subArea != host.mSubAreas.end(); ++subArea) {
        if (subArea->mIsMergedPiece)
            bodies::subtract(subArea->bodyWorking(), host.bodyWorking());
        if (subArea->mIsInsideHost)
            bodies::intersect(subArea->bodyWorking(), host.bodyWorking());
        // The piece is already fitted to the host, so it takes from later ones only what it keeps.
        // A merged piece and an inside one need no comparison: the host's body parts them.
        for (auto later = std::next(subArea); later != host.mSubAreas.end(); ++later)
            if ((subArea->mIsMergedPiece && later->mIsMergedPiece) || (subArea->mIsInsideHost && later->mIsInsideHost))
                bodies::subtract(later->bodyWorking(), subArea->bodyWorking());
    }
}

std::vector<Tessor::Body> lumpsOf(const Tessor::Body& body)
{
    // A box with 6 faces stays one piece, while two separate boxes have 12 and are decomposed. An
    // empty body gives no lumps, which drops its piece from the host's list.
    constexpr std::size_t kMostFacesLeftWhole = 10;
    if (body.isEmpty())
        return {};
    return body.faces().size() > kMostFacesLeftWhole ? body.decomposeIntoLumps() : std::vector{body};
}

/// A piece that stands into the room is listed once for each lump that is left of it.
void splitIntoLumps(CsDbCacheDataEntity& host)
{
    CsArray<CsDbCacheDataEntity> subAreas;
    for (auto& subArea : host.mSubAreas) {
        if (!subArea.mCutFromRoom) {
            subAreas.push_back(std::move(subArea));
            continue;
        }
        // Each lump gets a copy of the piece with its id, type and flags, so one id may now occur
        // several times in a host.
        for (auto& lump : lumpsOf(subArea.bodyWorking()))
            subAreas.emplace_back(subArea).mBodyWorking = std::move(lump);
    }
    host.mSubAreas = std::move(subAreas);
}

void cutOutOfItsHosts(CsDbCacheDataEntity& stub, EntityCacheMap& elements)
{
    const auto isStub = [&](const CsDbCacheDataEntity& piece) { return piece.mIsMergedPiece && piece.mId == stub.mId; };
    // separateElements lets a merged element keep what it shares with later ones; here it gives
    // that up to the hosts that list it as a merged piece.
    for (auto& [id, host] : elements)
        if (id != stub.mId && host.mSubAreas.findIf(isStub))
            bodies::subtract(stub.bodyWorking(), host.bodyWorking());
}

} // namespace

void addHoles(CsDbCacheDataRoom& room, EntityCacheMap& elements)
{
    // A room reaches beyond its outline only into the niches of its walls, and into the recesses that its walls close
    // around a column or a pilaster that it measures; never into the next room.
    constexpr double kDeeperThanAnyNiche = 2.0;
    const Box2 outline = room.profileOriginal().getExtents();
    const double margin = inDrawingUnits(kDeeperThanAnyNiche);

    for (auto& [id, element] : elements) {
        const KxGeMatrix3d placement = element.placement();
        for (const auto& body : element.shape().holes()) {
            // Compared in plan only, whatever the height: a hole 1.5 metres from the outline's
            // extents is kept, one at 2.5 is skipped.
            if (!body.interval().transformed(placement).xy().overlaps(outline, margin))
                continue;
            auto& hole = element.createEntitySubAreaCache();
            hole.mId = id;
            hole.mSubAreaType = eSubAreaHole;
            hole.mIsInsideHost = true;
            hole.mBodyWorking = body.transformed(placement);
        }
    }
}

// The caller sets mIsInsideHost; without it applySubAreas does not trim the opening to the wall.
CsDbCacheDataEntity& addOpening(CsDbCacheDataEntity& wall, const VyrDbObjectId& insertId, const Tessor::Body& body)
{
    auto& opening = wall.getEntitySubAreaCache(insertId);
    opening.mSubAreaType = insertId.objectClass() == VyrDbOpening::desc() ? eSubAreaPlainOpening : eSubAreaOpening;
    opening.mBodyWorking = body.transformed(wall.placement());
    return opening;
}

// No body is set here. The flag makes addModifierSubArea pass over this neighbour as an owner, so
// merging belongs before collectEntityModifiers.
CsDbCacheDataEntity& mergeInto(CsDbCacheDataEntity& host, const VyrDbObjectId& neighbourId)
{
    auto& piece = host.getEntitySubAreaCache(neighbourId);
    piece.mIsMergedPiece = true;
    piece.mSubAreaType = eSubAreaMerged;
    return piece;
}

void collectEntityModifiers(CsDbCacheDataRoom& room, EntityCacheMap& elements)
{
    // Compares addresses, so the caller has to pass the room's own map and not a copy.
    const bool isAtTheSide = &elements == &room.mWallCaches;
    for (auto& [id, element] : elements) {
        const CsDbModifiers& separate = element.shape().separateModifiers();
        addRoomModifiers(room, element, separate, isAtTheSide);
        addRoomModifiers(room, element, element.shape().appliedModifiers(), isAtTheSide);

        for (const auto& modifier : separate.mAdditive)
            if (auto* subArea = addModifierSubArea(room, element, modifier))
                subArea->mIsMergedPiece = subArea->mCutFromRoom = true;
        for (const auto& modifier : separate.mSubtractive)
            if (auto* subArea = addModifierSubArea(room, element, modifier))
                subArea->mIsInsideHost = true;
    }
}

void applySubAreas(EntityCacheMap& elements)
{
    // Must come first: sub areas are fitted to the hosts' bodies as the separation leaves them.
    separateElements(elements);
    for (auto& [id, element] : elements) {
        fitSubAreas(element);
        // Fitting can break a piece apart, so the split follows it.
        splitIntoLumps(element);
        if (element.mIsMergedPiece)
            cutOutOfItsHosts(element, elements);
    }
}

} // namespace detection
