/*
 * Puts tags and leaders into model space and moves the start of leaders. The public overloads turn
 * their arguments into a TagSpot for placeQuantityTag or placeFinishTag; those take the document
 * lock, fetch the kit, unlock its layer and size the label before appendTag builds the block
 * reference. Anchor, classification and marker follow once the tag is in the drawing. Quantity
 * tags and their leaders are also entered in mQuantityIdTags and mQuantityIdLeaders, where
 * updateLeader and the end of a session look for them.
 */
#include "tags/tag_manager.hpp"

#include "family/annotation/anchors.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "framework/cache_manager.hpp"
#include "host/annotation/leader.hpp"
#include "host/database/database.hpp"
#include "host/database/document_lock.hpp"
#include "host/runtime/application.hpp"
#include "model/results/sub_face.hpp"
#include "tags/labels.hpp"
#include "tags/placement.hpp"
#include "tags/unlocked_layers.hpp"

namespace {

/// The entity gets its layer first: on a locked current layer it could never be opened for write again.
template <class Entity>
Opened<Entity> appendOnLayer(std::unique_ptr<Entity> entity, KxDbObjectId layer)
{
    KxDbDatabase* drawing = workingDatabase();
    if (!drawing)
        return ErrorStatus::noDatabase;
    entity->setLayer(layer);
    auto appended = drawing->addToModelSpace(std::move(entity));
    if (appended)
        CsDbCacheManager::instance().addObjectIdToCache(appended.id());
    return appended;
}

} // namespace

Opened<VyrDbMvBlockRef> VyrDbRbkIDtagManager::appendTag(const Kit& kit, const VyrRmCString& label,
                                                        const KxGeScale3d& scale)
{
    auto tag = std::make_unique<VyrDbMvBlockRef>();
    if (const ErrorStatus status = tag->setDefinition(kit.definition); failed(status))
        return status;
    // With a scale of 3 by 1 the letters would come out three times too wide; a width factor of 1
    // / 3 brings them back to 1.
    tag->setScale(scale);

    // The width factor takes back what the scale does to the letters.
    KxDbAttribute attribute(kit.name, {.text = label,
                                       .textStyleId = kit.textStyle,
                                       .widthFactor = scale.y / scale.x,
                                       .alignment = KxTextAlignment::middleCentre});
    attribute.setLayer(kit.layer);
    tag->addAttribute(attribute);
    return appendOnLayer(std::move(tag), kit.layer);
}

void VyrDbRbkIDtagManager::createQuantityIDtag(const VyrDbObjectId& object, const KxGePoint3d& point,
                                               const KxGeVector3d& normal, QuantityId id)
{
    // The point is brought into world coordinates, while the normal is in them already and passes
    // unchanged.
    placeQuantityTag({object, objectToWorld(object) * point, normal}, id);
}

void VyrDbRbkIDtagManager::createQuantityIDtag(const VyrRbkSubFaceData& subFace, QuantityId id)
{
    placeQuantityTag(spotOf(subFace, id), id);
}

void VyrDbRbkIDtagManager::placeQuantityTag(const TagSpot& spot, QuantityId id)
{
    const KxAxDocLock lock;
    if (!lock.allowsWriting())
        return;
    const Kit& kit = kitOf(TagKind::quantity);
    // Tag and leader both go on this layer, so one unlocking, held to the end of the function,
    // serves both.
    const UnlockedLayers unlocked{kit.layer};

    const TagSizes sizes;
    const VyrRmCString label = std::to_string(id);
    // Scale, offset and leader are all derived from this one half width, so that frame, position
    // and line fit together.
    const double halfWidth = sizes.halfWidthOf(label, kit.textStyle);
    const auto tag = appendTag(kit, label, sizes.fullScale(halfWidth));
    if (!tag)
        return;
    const KxGeVector3d offset = getQuantityIdOffsetVector(halfWidth, spot.normal);
    tag->setAnchor(std::make_unique<VyrObjectAnchor>(spot.object, spot.objectPoint(offset)));
    setQuantityIdXRecord(*tag, id);
    // The entry starts out unclaimed: unless something sets `used`, finishCalculationSession
    // erases the new tag again. An entry that the id already has is kept.
    mQuantityIdTags.try_emplace(id, KnownTag{tag.id()});

    auto line = std::make_unique<KxDbLeader>(leaderVertices(spot, spot.point + offset, halfWidth));
    line->setArrowHead(false);
    line->attachAnnotation(tag.id());
    if (const auto leader = appendOnLayer(std::move(line), kit.layer)) {
        setQuantityIdXRecord(*leader, id);
        mQuantityIdLeaders.try_emplace(id, leader.id());
    }
}

void VyrDbRbkIDtagManager::updateLeader(const VyrRbkSubFaceData& subFace, QuantityId id)
{
    const auto known = mQuantityIdLeaders.find(id);
    if (known == mQuantityIdLeaders.end())
        return;
    // Read first, so that a leader which needs no change is not opened for write. One that cannot
    // be opened yields no vertices and drops out at the size check.
    const auto leader = openForRead<KxDbLeader>(known->second);
    const KxGePoint3dArray vertices = leader ? leader->vertices() : KxGePoint3dArray{};
    // One with more vertices has been routed by the user.
    if (vertices.size() != 2)
        return;

    // Only x and y follow the piece. A start at (5, 2, 3) for a leader drawn at height 0 becomes
    // (5, 2, 0), so a change in height alone moves nothing.
    const KxGePoint3d start = atHeight(leaderStartOf(subFace, id).xy(), vertices.front().z);
    if (areEqual(start, vertices.front()))
        return;
    const UnlockedLayers unlocked{layerOf(TagKind::quantity)};
    if (const auto moved = openForWrite<KxDbLeader>(known->second))
        moved->setVertexAt(0, start);
}

void VyrDbRbkIDtagManager::createMaterialIDtag(const VyrDbObjectId& object, const KxGePoint3d& point,
                                               const KxGeVector3d& normal, QuantityId id, eFinishSymbolType type,
                                               std::int32_t materialIndex, KxDbObjectIdArray& created)
{
    placeFinishTag({object, objectToWorld(object) * point, normal}, {id, materialIndex}, type, created);
}

void VyrDbRbkIDtagManager::createMaterialIDtag(const VyrRbkSubFaceData& subFace, QuantityId id,
                                               std::int32_t materialIndex, KxDbObjectIdArray& created,
                                               const VyrDbObjectId& baseObject)
{
    placeFinishTag(spotOf(subFace, id, baseObject), {id, materialIndex}, finishSymbolTypeOf(subFace.mSurfaceType),
                   created);
}

void VyrDbRbkIDtagManager::placeFinishTag(const TagSpot& spot, const FinishMarker& marker, eFinishSymbolType type,
                                          KxDbObjectIdArray& created)
{
    const KxAxDocLock lock;
    if (!lock.allowsWriting())
        return;
    const Kit& kit = kitOf(TagKind::finish);
    const UnlockedLayers unlocked{kit.layer};

    const TagSizes sizes;
    const VyrRmCString label = finishLabel(type, marker.quantityId, marker.materialIndex);
    const double halfWidth = sizes.halfWidthOf(label, kit.textStyle);
    const auto tag = appendTag(kit, label, sizes.halfScale(halfWidth));
    if (!tag)
        return;

    // Claimed or not: an edit session on stored results claims nothing.
    const KxDbObjectId quantityTag = liveTagOf(spot.object, marker.quantityId);
    // Measured with the finish kit's text style, which kitOf looks up by the same name as that of
    // the quantity kit.
    const double quantityHalfWidth = sizes.halfWidthOf(std::to_string(marker.quantityId), kit.textStyle);
    const KxGeVector3d offset =
        getMaterialIdOffsetVector(quantityTag, quantityHalfWidth, halfWidth, spot.normal, marker.materialIndex);
    // The offset counts from the quantity tag when there is one, otherwise from the spot on the
    // object; the anchor has to use the same origin.
    tag->setAnchor(quantityTag ? std::make_unique<VyrTagAnchor>(quantityTag, kOrigin + offset)
                               : std::make_unique<VyrTagAnchor>(spot.object, spot.objectPoint(offset)));
    tag->setClassification(kit.classificationOf(type));
    setMaterialIdXRecord(*tag, marker.quantityId, marker.materialIndex);
    // Added to what the caller has collected so far; a tag that could not be made leaves no null
    // id behind.
    created.push_back(tag.id());
}

KxDbObjectId VyrDbRbkIDtagManager::createMaterialIDtagTotal(const VyrRmCString& label, QuantityId id, std::int32_t row,
                                                            const KxGeVector3d& column, double width)
{
    const KxAxDocLock lock;
    if (!lock.allowsWriting())
        return {};
    const Kit& kit = kitOf(TagKind::finish);
    const UnlockedLayers unlocked{kit.layer};

    const TagSizes sizes;
    const auto tag = appendTag(kit, label, sizes.halfScale(width));
    if (!tag)
        return {};
    // Rows run downwards, one half height apart: row 0 lies at +0.5, row 1 at -0.5 and row 2 at
    // -1.5 half heights from the column's origin.
    tag->setPlacement(KxGeMatrix3d::translation(column + kYAxis * ((0.5 - row) * sizes.halfHeight)));
    if (id != 0)
        tag->setClassification(kit.classificationOf(eFinishSymbolType::totals));
    // kTotal keeps the tag out of isOfPiece, so the ends of calculation and edit sessions leave
    // the table alone.
    setMaterialIdXRecord(*tag, id, FinishMarker::kTotal);
    return tag.id();
}
