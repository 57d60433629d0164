/*
 * Marks drawing entities with a short record of integers and finds them again by it. One key holds
 * a quantity id alone, the other a quantity id and a material index. Writing and reading go
 * through writeMarker and readMarker, so both kinds share one layout. The search functions combine
 * a key with an entity class, since tags and leaders carry the same quantity key.
 */
#include "tags/markers.hpp"

#include "family/annotation/anchors.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "framework/cache_manager.hpp"
#include "framework/drawing_utils.hpp"
#include "framework/xrecord_manager.hpp"
#include "host/annotation/leader.hpp"

namespace {

void writeMarker(const KxDbObject& object, const char* key, std::initializer_list<std::uint32_t> numbers)
{
    ResbufChain chain;
    // The order of the numbers is the stored format: readMarker finds them by position, so the
    // quantity id has to stay first.
    for (const std::uint32_t number : numbers)
        CsDbXRecordManager::writeInt32(chain, number);
    CsDbXRecordManager::instance().setDataAt(object, 0, chain, key);
}

/// Both kinds of marker begin with the quantity id. A number that is missing, or is none, reads as 0.
std::optional<FinishMarker> readMarker(CsDbXRecordManager::Owner owner, const char* key)
{
    ResbufChain chain;
    // No record and an empty record both count as unmarked, which callers can tell apart from a
    // marker whose id is 0.
    if (failed(CsDbXRecordManager::instance().getDataAt(owner, 0, chain, key)) || chain.empty())
        return std::nullopt;
    const auto numberAt = [&](std::size_t index) {
        // A chain that holds just 12 reads as id 12 and material 0; an entry with another group
        // code also gives 0.
        return index < chain.size() && chain[index].code == GroupCode::kInt32 ? chain[index].as<std::int32_t>() : 0;
    };
    return FinishMarker{static_cast<QuantityId>(numberAt(0)), numberAt(1)};
}

std::optional<QuantityId> readQuantityMarker(CsDbXRecordManager::Owner owner)
{
    const auto marker = readMarker(owner, kQuantityMarkerKey);
    return marker ? std::optional(marker->quantityId) : std::nullopt;
}

CsArray<MarkedEntity> findMarked(const KxRxClass* entityClass, const char* key,
                                 const std::function<bool(const FinishMarker&)>& wanted = {})
{
    CsArray<MarkedEntity> entities;
    KxDbObjectIdArray ids;
    CsDbCacheManager::instance().getObjectsOfType(entityClass, kModelSpaceScope, ids);
    for (const KxDbObjectId id : ids)
        if (const auto marker = readMarker(id, key); marker && (!wanted || wanted(*marker)))
            entities.push_back({marker->quantityId, id});
    return entities;
}

} // namespace

CsArray<MarkedEntity> findQuantityTags()
{
    return findMarked(VyrDbMvBlockRef::desc(), kQuantityMarkerKey);
}

CsArray<MarkedEntity> findLeaders()
{
    return findMarked(KxDbLeader::desc(), kQuantityMarkerKey);
}

CsArray<MarkedEntity> findFinishTags(const std::function<bool(const FinishMarker&)>& wanted)
{
    return findMarked(VyrDbMvBlockRef::desc(), kFinishMarkerKey, wanted);
}

void eraseAll(const CsArray<MarkedEntity>& entities)
{
    for (const MarkedEntity& entity : entities)
        CsDbUtils::eraseObject(entity.id);
}

void VyrDbRbkIDtagManager::setQuantityIdXRecord(KxDbObject& object, QuantityId id)
{
    writeMarker(object, kQuantityMarkerKey, {id});
}

void VyrDbRbkIDtagManager::setMaterialIdXRecord(KxDbObject& object, QuantityId id, std::int32_t materialIndex)
{
    // The braces allow no implicit change from signed to unsigned, hence the cast; readMarker
    // returns the index as a signed number again.
    writeMarker(object, kFinishMarkerKey, {id, static_cast<std::uint32_t>(materialIndex)});
}

std::optional<QuantityId> VyrDbRbkIDtagManager::getQuantityIdXRecord(const KxDbObject& object)
{
    return readQuantityMarker(object);
}

std::optional<QuantityId> VyrDbRbkIDtagManager::getQuantityIdXRecord(KxDbObjectId object)
{
    return readQuantityMarker(object);
}

std::optional<FinishMarker> VyrDbRbkIDtagManager::getMaterialIdXRecord(const KxDbObject& object)
{
    return readMarker(object, kFinishMarkerKey);
}

std::optional<FinishMarker> VyrDbRbkIDtagManager::getMaterialIdXRecord(KxDbObjectId object)
{
    return readMarker(object, kFinishMarkerKey);
}

bool VyrDbRbkIDtagManager::hasQuantityIdMark(KxDbObjectId object)
{
    // Asks for the key alone and does not look at the numbers.
    return CsDbXRecordManager::instance().isDataPresent(object, kQuantityMarkerKey);
}

bool VyrDbRbkIDtagManager::hasMaterialIdMark(KxDbObjectId object)
{
    return CsDbXRecordManager::instance().isDataPresent(object, kFinishMarkerKey);
}

VyrMvBlockSpeciality VyrDbRbkIDtagManager::parseMvBlockSpeicality(const VyrDbMvBlockRef* reference)
{
    // A null reference and an anchor of another type both end in the default result.
    const VyrTagAnchor* anchor = reference ? VyrTagAnchor::cast(reference->anchor()) : nullptr;
    if (!anchor)
        return {};
    const VyrDbObjectId& holder = anchor->referencedObject();
    // A tag whose anchor refers to a block that is itself marked with a quantity id gets no
    // special treatment.
    if (holder.isKindOf(VyrDbMvBlockRef::desc()) && hasQuantityIdMark(holder))
        return {};
    const auto marker = getMaterialIdXRecord(*reference);
    // Since missing numbers read as 0, this also turns away incomplete markers: id 12 without a
    // material fails on the index, which has to be at least 1.
    if (!marker || marker->quantityId == 0 || marker->materialIndex <= 0)
        return {};
    return {true, VyrAttributeTextAngle::Type::upright,
            VyrMvBlockSpeciality::kAnnotates | VyrMvBlockSpeciality::kFacesViewer};
}

void VyrDbRbkIDtagManager::filterMarkedObjects(CsArray<VyrDbObjectId>& ids)
{
    // Works on the caller's list in place and leaves the objects that carry neither mark and do
    // not pass testSpeciality.
    ids.removeIf([](KxDbObjectId id) {
        return hasQuantityIdMark(id) || hasMaterialIdMark(id) || VyrDbMvBlockRef::testSpeciality(id);
    });
}
