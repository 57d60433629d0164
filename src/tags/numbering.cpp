/*
 * Gives pieces their quantity ids and keeps ids, tags and leaders in step. An id comes from the
 * nearest free tag of an object or else from the counter mLastQuantityId, where 0 stands for no id
 * yet. mQuantityIdTags knows the tags by id and whether they are used or reserved;
 * mObjectQuantityIdTags files them by object. appendNewId loads the counter itself, but freeIdAt
 * does not, so loadLastQuantityId has to run before the other ways of getting an id. Ids that were
 * touched are queued for a later update.
 */
#include "tags/tag_manager.hpp"

#include "calculation/current_calculation.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "model/styles/calculation_style.hpp"
#include "model/styles/variables.hpp"
#include "tags/pieces.hpp"
#include "tags/placement.hpp"
#include "tags/unlocked_layers.hpp"

#include <limits>
#include <stdexcept>

namespace {

/// The highest id that the rooms of the working style hold, as they stand and as they are stored.
QuantityId highestHeldId()
{
    QuantityId highest = 0;
    const auto enter = [&](const VyrRbkCalculationStyleData& style) {
        for (const VyrRbkRoomQuantityData& room : style.mRoomQuantityData)
            forEachHeldId(room, [&](QuantityId id) { highest = std::max(highest, id); });
    };
    // The working copy and the stored style can differ, so both are searched. Without any ids the
    // result is 0, which makes 1 the first id.
    enter(workingStyle());
    const KxDbObjectId styleId = VyrDbRbkCalculationManager::instance().getWorkingCalculationStyle();
    if (const auto stored = openForRead<VyrDbRbkCalculationStyle>(styleId))
        enter(stored->getStyleData());
    return highest;
}

} // namespace

void VyrDbRbkIDtagManager::getQuantityID(VyrRbkSubFaceData* subFace)
{
    if (!subFace)
        return;
    if (subFace->mQuantityIds.empty())
        subFace->mQuantityIds.push_back(0);
    // A reference, so that a new id lands in the piece itself. An id that is already there is kept
    // and merely confirmed.
    QuantityId& id = subFace->mQuantityIds.front();
    if (id == 0)
        id = freeIdAt(spotOf(*subFace, id));
    confirm(*subFace, taggedObjectOf(*subFace), id);
}

void VyrDbRbkIDtagManager::getQuantityID(VyrRbkSubFaceData* subFace, const KxGePoint3d& point, std::int64_t memberIndex)
{
    if (!subFace)
        return;
    // Tested before the cast, which would turn -1 into a huge index that the range check below
    // would quietly pass over.
    if (memberIndex < 0)
        throw std::invalid_argument("negative member index");
    const auto index = static_cast<std::size_t>(memberIndex);
    // Member ids and quantity ids are matched by position; an index beyond either list is ignored
    // without an error.
    if (index >= subFace->mMemberIds.size() || index >= subFace->mQuantityIds.size())
        return;

    const VyrDbObjectId& member = subFace->mMemberIds[index];
    QuantityId& id = subFace->mQuantityIds[index];
    // The point is given in the member's own coordinates, while tags are compared and placed in
    // world coordinates.
    if (id == 0)
        id = freeIdAt({member, objectToWorld(member) * point});
    confirm(*subFace, member, id);
}

QuantityId VyrDbRbkIDtagManager::getQuantityID(const VyrDbObjectId& object)
{
    // A null object gets 0. Unlike the overloads for pieces, this one neither confirms the id nor
    // queues it for an update.
    return object.isNull() ? 0 : freeIdAt({object, worldLocationOf(object)});
}

void VyrDbRbkIDtagManager::getQuantityIDNew(VyrRbkSubFaceData* subFace)
{
    if (subFace)
        appendNewId(*subFace, spotOf(*subFace, 0));
}

void VyrDbRbkIDtagManager::getQuantityIDNew(VyrRbkSubFaceData* subFace, const KxGePoint3d& point)
{
    if (!subFace)
        return;
    const VyrDbObjectId& object = taggedObjectOf(*subFace);
    appendNewId(*subFace, {object, objectToWorld(object) * point});
}

void VyrDbRbkIDtagManager::claimRoomTag(const VyrDbObjectId& space, QuantityId id)
{
    if (id == 0 || !workingStyle().mQuantityIds)
        return;
    // Marking the tag as used first makes clearWayForTag accept it wherever it is anchored. The
    // call is repeated below for a tag that had to be placed; if the first call did the work, the
    // second returns at once.
    addQuantityId(space, id);
    if (clearWayForTag(space, id))
        placeQuantityTag({space, worldLocationOf(space)}, id);
    addQuantityId(space, id);
}

void VyrDbRbkIDtagManager::reserveQuantityId(QuantityId id)
{
    // The counter only rises: at 7, reserving 12 makes 13 the next id, while reserving 5 changes
    // nothing. The flag keeps findQuantityIDtag from giving the tag to another piece.
    mLastQuantityId = std::max(mLastQuantityId, id);
    if (const auto known = mQuantityIdTags.find(id); known != mQuantityIdTags.end())
        known->second.reserved = true;
}

/// The id of the nearest free tag of the spot's object, or else a new one with a new tag.
QuantityId VyrDbRbkIDtagManager::freeIdAt(const TagSpot& spot)
{
    if (!workingStyle().mQuantityIds)
        return nextQuantityId();
    // The search marks the tag it returns as used, so a second piece of the same object gets
    // another id.
    if (const auto found = findQuantityIDtag(spot.object, spot.point))
        return *found;
    const QuantityId id = nextQuantityId();
    placeQuantityTag(spot, id);
    return id;
}

void VyrDbRbkIDtagManager::appendNewId(VyrRbkSubFaceData& subFace, const TagSpot& spot)
{
    // The counter is loaded before and stored right after the step, so the new id lies above all
    // known ones and is recorded even if no further step follows.
    loadLastQuantityId();
    const QuantityId id = nextQuantityId();
    storeLastQuantityId();
    subFace.mQuantityIds.push_back(id);
    if (workingStyle().mQuantityIds) {
        placeQuantityTag(spot, id);
        addQuantityId(spot.object, id);
    }
    addQuantityIDToUpdate(id);
}

/// Sees to it that an id which a piece holds has its tag, and that the leader points at the piece.
void VyrDbRbkIDtagManager::confirm(const VyrRbkSubFaceData& subFace, const VyrDbObjectId& object, QuantityId id)
{
    if (workingStyle().mQuantityIds) {
        // The order matters: addQuantityId sets the used flag, which clearWayForTag takes as proof
        // that the tag serves. Called earlier, it would keep a tag that is anchored to another
        // object.
        if (clearWayForTag(object, id))
            createQuantityIDtag(subFace, id);
        updateLeader(subFace, id);
        addQuantityId(object, id);
    }
    // Queued even when the style shows no quantity tags.
    addQuantityIDToUpdate(id);
}

/// False when the id has a tag that serves. Otherwise what is left of an earlier one goes, so that none is doubled.
bool VyrDbRbkIDtagManager::clearWayForTag(const VyrDbObjectId& object, QuantityId id)
{
    // A tag serves if it can still be opened and is either in use or anchored to this object.
    if (const auto known = mQuantityIdTags.find(id); known != mQuantityIdTags.end())
        if (const auto tag = openForRead<VyrDbEntity>(known->second.id))
            if (known->second.used || (tag->anchor() && tag->anchor()->referencedObject() == object))
                return false;

    // Keeps the tag layer unlocked until the end of the function, because entities on a locked
    // layer would not be erased.
    const UnlockedLayers unlocked{layerOf(TagKind::quantity)};
    eraseLeader(id);
    eraseTag(id);
    return true;
}

QuantityId VyrDbRbkIDtagManager::nextQuantityId()
{
    // Tested before counting up, so the counter keeps its last valid value when this throws.
    if (mLastQuantityId == std::numeric_limits<QuantityId>::max())
        throw std::overflow_error("the drawing has no quantity ids left");
    return ++mLastQuantityId;
}

/// A session that was never finished has left tags and leaders whose ids the drawing's variables do not know of, and
/// variables that were lost or are older than the results know nothing of the ids that the results hold. Without
/// quantity tags the results are all that tells of those ids.
void VyrDbRbkIDtagManager::loadLastQuantityId()
{
    // Each source can only raise the counter. With 40 in the variables, 42 among the tags, 41
    // among the leaders and 45 in the results, it ends at 45 and the next id is 46.
    if (const auto variables = VyrDbVarsRoombook::get(OpenMode::read, false))
        mLastQuantityId = std::max(mLastQuantityId, variables->getLastQuantityId());
    // Relies on the map being sorted by id, so that its last entry is the highest.
    if (!mQuantityIdTags.empty())
        mLastQuantityId = std::max(mLastQuantityId, mQuantityIdTags.rbegin()->first);
    if (!mQuantityIdLeaders.empty())
        mLastQuantityId = std::max(mLastQuantityId, mQuantityIdLeaders.rbegin()->first);
    mLastQuantityId = std::max(mLastQuantityId, highestHeldId());
}

void VyrDbRbkIDtagManager::storeLastQuantityId() const
{
    if (const auto variables = VyrDbVarsRoombook::get(OpenMode::write, true))
        variables->setLastQuantityId(std::max(mLastQuantityId, variables->getLastQuantityId()));
}

bool VyrDbRbkIDtagManager::hasQuantityIDtag(const VyrDbObjectId& object, QuantityId id) const
{
    // Looks at the records alone; whether the tag still exists in the drawing is checked by
    // liveTagOf.
    const auto tags = mObjectQuantityIdTags.find(object);
    return tags != mObjectQuantityIdTags.end() && tags->second.contains(id);
}

std::optional<QuantityId> VyrDbRbkIDtagManager::findQuantityIDtag(const VyrRbkSubFaceData& subFace)
{
    return findQuantityIDtag(taggedObjectOf(subFace), spotOf(subFace, 0).point);
}

std::optional<QuantityId> VyrDbRbkIDtagManager::findQuantityIDtag(const VyrDbObjectId& object, const KxGePoint3d& point)
{
    const auto tags = mObjectQuantityIdTags.find(object);
    if (tags == mObjectQuantityIdTags.end())
        return std::nullopt;

    std::optional<QuantityId> nearest;
    double shortest = kInfinity;
    // A later tag wins only if it is nearer by more than the tolerance, so of tags in the same
    // place the first one met is kept. Tags that are unknown, used, reserved or cannot be opened
    // are passed over.
    for (const auto& [id, tagId] : tags->second) {
        const auto known = mQuantityIdTags.find(id);
        if (known == mQuantityIdTags.end() || known->second.used || known->second.reserved)
            continue;
        // Tags can lie on top of each other; rounding must not decide between them.
        if (const auto tag = openForRead<VyrDbMvBlockRef>(tagId))
            if (const double distance = tag->location().distanceTo(point);
                distance < shortest - KxGeContext::gTol.point) {
                nearest = id;
                shortest = distance;
            }
    }
    // Finding a tag also claims it, so this is no mere query: asking twice gives two different
    // ids, or none the second time.
    if (nearest)
        mQuantityIdTags.at(*nearest).used = true;
    return nearest;
}

void VyrDbRbkIDtagManager::addQuantityId(const VyrDbObjectId& object, QuantityId id)
{
    const auto known = mQuantityIdTags.find(id);
    // A used tag has been claimed already and is not filed under a second object here.
    if (known == mQuantityIdTags.end() || known->second.used)
        return;
    known->second.used = true;
    mObjectQuantityIdTags[object][id] = known->second.id;
}

KxDbObjectId VyrDbRbkIDtagManager::liveTagOf(const VyrDbObjectId& object, QuantityId id) const
{
    const auto known = mQuantityIdTags.find(id);
    const bool isLive = known != mQuantityIdTags.end() && known->second.id.isLive();
    // The tag must be known, still live and filed under this very object; otherwise the result is
    // a null id.
    return isLive && hasQuantityIDtag(object, id) ? known->second.id : KxDbObjectId{};
}

KxDbObjectId VyrDbRbkIDtagManager::getQuantityId(const VyrDbObjectId& object, QuantityId id) const
{
    const KxDbObjectId tag = liveTagOf(object, id);
    // The lookup with at() cannot fail, since liveTagOf returns a tag only for a known id.
    return tag && mQuantityIdTags.at(id).used ? tag : KxDbObjectId{};
}

void VyrDbRbkIDtagManager::removeQuantityId(const VyrDbObjectId& object, QuantityId id)
{
    const UnlockedLayers unlocked{layerOf(TagKind::quantity)};
    // A null object erases the tag whoever owns it. Otherwise a tag filed under another object
    // stays, though the leader is erased in both cases.
    if (object.isNull() || hasQuantityIDtag(object, id))
        eraseTag(id);
    eraseLeader(id);
    addQuantityIDToUpdate(id);
}

void VyrDbRbkIDtagManager::addQuantityIDToUpdate(QuantityId id)
{
    // The set lets an id into the list once, and the list keeps the order of arrival: 5, 3, 5
    // gives 5, 3.
    if (mIdsToUpdateIndex.insert(id).second)
        mIdsToUpdate.push_back(id);
}

void VyrDbRbkIDtagManager::addQuantityIDsToUpdate(const CsArray<QuantityId>& ids)
{
    for (const QuantityId id : ids)
        addQuantityIDToUpdate(id);
}

void VyrDbRbkIDtagManager::clearIdsToUpdate()
{
    // Both have to be emptied together; an id left in the index could never be queued again.
    mIdsToUpdate.clear();
    mIdsToUpdateIndex.clear();
}
