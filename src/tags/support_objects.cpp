/*
 * Finds by name, or else creates, the drawing records that tags are made from: text style, layer,
 * block, multi-view block definition and classification definition. Only a record created here is
 * filled and marked, so one that already exists is taken with whatever settings it has. kitOf
 * gathers the ids for one kind of tag, layer first because the block is drawn on it, and keeps
 * them in mKits while a command runs. Text style and layer fall back on one that the drawing has;
 * the other lookups can end in a null id.
 */
#include "tags/tag_manager.hpp"

#include "family/annotation/classification.hpp"
#include "family/annotation/layer_keys.hpp"
#include "family/annotation/mv_block_definition.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "framework/room_book_utils.hpp"
#include "host/annotation/text_style.hpp"
#include "host/database/block_record.hpp"
#include "host/database/database.hpp"
#include "host/entities/curves.hpp"
#include "host/runtime/application.hpp"
#include "tags/placement.hpp"
#include "tags/unlocked_layers.hpp"

namespace {

// Corners of a square from -1 to 1, counter-clockwise. Since it is two units wide, a tag's scale
// factors are directly its half width and half height.
constexpr std::array<KxGePoint3d, 4> kFrameCorners{{{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}}};

// Zero values set the object apart from a real tag. A key that is neither of the two leaves the
// object unmarked.
void markAsSupport(KxDbObject& object, std::string_view markerKey)
{
    if (markerKey == kQuantityMarkerKey)
        VyrDbRbkIDtagManager::setQuantityIdXRecord(object, 0);
    else if (markerKey == kFinishMarkerKey)
        VyrDbRbkIDtagManager::setMaterialIdXRecord(object, 0, 0);
}

/// The record of that name in a symbol table. A missing one is added and then filled; null when it is refused.
template <class Record, class Fill>
KxDbObjectId findOrAdd(KxDbObjectId tableId, const CString& name, Fill fill, Record blank = {})
{
    auto table = openForRead<KxDbSymbolTable>(tableId);
    if (const KxDbObjectId id = table->getAt(name))
        return id;
    if (failed(table.upgrade()))
        return {};
    const auto record = table->add(name, std::make_unique<Record>(std::move(blank)));
    // The record is filled after it has joined the table, because a marker can be written only to
    // an object inside a drawing.
    if (record)
        fill(*record);
    return record.id();
}

void drawTagBlock(KxDbBlockTableRecord& block, const CString& attributeTag, KxDbObjectId textStyle, KxDbObjectId layer)
{
    const UnlockedLayers unlocked{layer};
    const auto append = [&](std::unique_ptr<KxDbEntity> entity) {
        entity->setLayer(layer);
        block.append(std::move(entity));
    };
    append(std::make_unique<KxDbAttributeDefinition>(
        KxDbAttributeDefinition::Field{.tag = attributeTag, .prompt = block.name(), .isInvisible = true},
        KxDbText::Lettering{.textStyleId = textStyle, .alignment = KxTextAlignment::middleCentre}));
    // The modulo closes the frame: corner 3 is joined to corner (3 + 1) % 4 = 0.
    for (std::size_t corner = 0; corner < kFrameCorners.size(); ++corner)
        append(std::make_unique<KxDbLine>(kFrameCorners[corner], kFrameCorners[(corner + 1) % kFrameCorners.size()]));
}

KxDbObjectId addClassificationDef(const VyrDict& dictionary, const VyrRmCString& name)
{
    const auto definition = dictionary.addNewRecord(name, std::make_unique<VyrClassificationDef>());
    if (!definition)
        return {};
    definition->setAppliesTo({VyrDbMvBlockRef::className()});
    // kitOf looks these classifications up through the same naming function, so the names must
    // come from it here as well.
    for (const eFinishSymbolType type : kTaggedFinishTypes)
        definition->addClassification(VyrDbRbkUtils::enumFinishSymbolTypeToStringClassification(type));
    markAsSupport(*definition, kFinishMarkerKey);
    return definition.id();
}

} // namespace

// Block and definition share one name. A definition that exists ends the search at once; a block
// that exists without one is reused as it stands, neither redrawn nor marked.
KxDbObjectId VyrDbRbkIDtagManager::getIdMvBlockDef(std::string_view markerKey, const VyrRmCString& name,
                                                   const VyrRmCString& prefix, KxDbObjectId layer) const
{
    KxDbDatabase* drawing = workingDatabase();
    const VyrMvBlockDefDictionary dictionary(drawing);
    if (!dictionary.openDictionary())
        return {};
    if (const KxDbObjectId existing = dictionary.getRecordId(name))
        return existing;

    const KxDbObjectId blockId =
        findOrAdd<KxDbBlockTableRecord>(drawing->blockTableId(), name, [&](KxDbBlockTableRecord& block) {
            markAsSupport(block, markerKey);
            // A prefix "A" and a name "B" give the attribute tag "A:B". kitOf passes no prefix, so
            // the tag is the plain name, which is also what appendTag gives its attribute.
            drawTagBlock(block, prefix.empty() ? name : prefix + ':' + name, getIdTextStyleRec(mTextStyleName), layer);
        });
    if (!blockId)
        return {};
    const auto definition = dictionary.addNewRecord(name, std::make_unique<VyrMvBlockDef>());
    if (definition) {
        markAsSupport(*definition, markerKey);
        definition->setOption(VyrMvBlockDef::Option::annotation);
        definition->addDisplaySet(VyrMvBlockDisplaySet::inPlan(drawing, blockId));
    }
    return definition.id();
}

KxDbObjectId VyrDbRbkIDtagManager::getIdTextStyleRec(const VyrRmCString& name) const
{
    const KxDbDatabase* drawing = workingDatabase();
    if (!drawing)
        return {};
    // Both kinds of tag use this style, so it carries both markers.
    const auto mark = [](KxDbObject& style) {
        markAsSupport(style, kQuantityMarkerKey);
        markAsSupport(style, kFinishMarkerKey);
    };
    const KxDbObjectId id = findOrAdd(drawing->textStyleTableId(), name, mark,
                                      KxDbTextStyleTableRecord({.file = mFontFile, .textSize = TagSizes().halfHeight}));
    return id ? id : drawing->currentTextStyleId();
}

KxDbObjectId VyrDbRbkIDtagManager::getIdLayerRec(std::string_view layerKey, const VyrRmCString& defaultName)
{
    KxDbDatabase* drawing = workingDatabase();
    if (!drawing)
        return {};
    const auto keyStyle = VyrLayerKeyTable::openCurrent(drawing);
    const std::optional<VyrLayerKey> entry = keyStyle ? keyStyle->layerKey(layerKey) : std::nullopt;

    const KxDbObjectId id = findOrAdd<KxDbLayerTableRecord>(
        drawing->layerTableId(), entry ? entry->layerName : defaultName, [&](KxDbLayerTableRecord& layer) {
            // Properties of the key style go to a new layer only; an existing layer keeps its own.
            if (entry)
                layer.setProperties(entry->propertiesIn(*drawing));
            markAsSupport(layer, layerKey == kQuantityLayerKey ? kQuantityMarkerKey : kFinishMarkerKey);
        });
    return id ? id : drawing->layerZeroId();
}

// A missing definition is created with all tagged finish types, but an existing one is not
// extended, so a name it lacks yields null.
KxDbObjectId VyrDbRbkIDtagManager::getIdClassificationDef(const VyrRmCString& definitionName, const VyrRmCString& name)
{
    const VyrClassificationDefDictionary dictionary(workingDatabase());
    const KxDbObjectId existing = dictionary.getRecordId(definitionName);
    const auto definition =
        openForRead<VyrClassificationDef>(existing ? existing : addClassificationDef(dictionary, definitionName));
    return definition ? definition->findClassification(name) : KxDbObjectId{};
}

KxDbObjectId VyrDbRbkIDtagManager::layerOf(TagKind kind) const
{
    return kind == TagKind::quantity ? getIdLayerRec(kQuantityLayerKey, mQuantityIdLayerName)
                                     : getIdLayerRec(kFinishLayerKey, mFinishIdLayerName);
}

/// Looked up once in a command, unless a rollback takes some of it away; outside a command, for every tag.
const VyrDbRbkIDtagManager::Kit& VyrDbRbkIDtagManager::kitOf(TagKind kind)
{
    // References into a std::map stay valid when the other kind is added, but not past forgetTags,
    // which clears mKits.
    Kit& kit = mKits[kind];
    if (mInCommand && kit.layer.isLive() && kit.definition.isLive() && kit.textStyle.isLive())
        return kit;

    const bool forFinishes = kind == TagKind::finish;
    // The assignment also empties definition, text style and classifications, so nothing of a
    // stale kit survives. The layer has to be known before getIdMvBlockDef can draw the block on
    // it.
    kit = {forFinishes ? mFinishIdName : mQuantityIdName, layerOf(kind)};
    kit.definition = getIdMvBlockDef(forFinishes ? kFinishMarkerKey : kQuantityMarkerKey, kit.name, {}, kit.layer);
    kit.textStyle = getIdTextStyleRec(mTextStyleName);
    if (forFinishes)
        for (const eFinishSymbolType type : kTaggedFinishTypes)
            kit.classifications[type] = getIdClassificationDef(
                mClassificationDefName, VyrDbRbkUtils::enumFinishSymbolTypeToStringClassification(type));
    return kit;
}

KxDbObjectId VyrDbRbkIDtagManager::Kit::classificationOf(eFinishSymbolType type) const
{
    // Thresholds are not among kTaggedFinishTypes and share the classification of floors.
    const auto found = classifications.find(type == eFinishSymbolType::threshold ? eFinishSymbolType::floor : type);
    return found == classifications.end() ? KxDbObjectId{} : found->second;
}
