/*
 * Turns the styles of a drawing file into records of the host database. For each named entry
 * readStyles has readStyle pick, by the member "type", whether to make an element style, a block
 * or a multi-view block. The id of the new record comes back up the same way, and a null id means
 * that no record was added, which readStyles answers by refusing the drawing. What succeeds is
 * kept in mStyles under the name that the file gives.
 */
#include "app/drawing/reader/file_reader.hpp"

#include "family/annotation/mv_block_definition.hpp"
#include "family/styles/element_styles.hpp"
#include "host/database/block_record.hpp"

namespace app {
namespace {

constexpr std::size_t kMostLayers = 100;

enum class StyleType { wall, slab, member, insert, curtainWall, block, multiViewBlock };

// The list needs 1 to 100 layers, kept in the order of the file. A layer without "core" counts as
// finish, since get falls back to false.
KxArray<VyrStyleComponent> readLayers(Members& style, const std::function<KxDbObjectId(const Value&)>& materialNamed)
{
    KxArray<VyrStyleComponent> layers;
    for (const Value& item : style["components"].items(1, kMostLayers)) {
        Members layer(item);
        layers.push_back(
            {materialNamed(layer["material"]), layer["thickness"].size(),
             layer.get("core", &Value::flag) ? VyrStyleComponent::Type::core : VyrStyleComponent::Type::finish});
        // Must follow the reads above, because only members already asked for count as known.
        layer.refuseUnknown();
    }
    return layers;
}

KxDbObjectId addBlock(KxDbDatabase& database, const CString& name, Members& style)
{
    const auto block =
        openForWrite<KxDbSymbolTable>(database.blockTableId())->add(name, std::make_unique<KxDbBlockTableRecord>());
    // Without a new record nothing more of the style is read, and the null id lets readStyles
    // refuse the name.
    if (block) {
        block->setDescription(style.get("description", &Value::text));
        block->append(
            std::make_unique<VyrDbMassElement>(VyrDbMassElement::ShapeKind::box, standingBox(style["size"].size3())));
    }
    return block.id();
}

// Makes a plain block first and then a definition that shows this same block both in plan and in
// model. Both records carry the same name and description.
KxDbObjectId addMultiViewBlock(KxDbDatabase& database, const CString& name, Members& style)
{
    const KxDbObjectId block = addBlock(database, name, style);
    auto definition = std::make_unique<VyrMvBlockDef>();
    definition->setDescription(style.get("description", &Value::text));
    definition->addDisplaySet(VyrMvBlockDisplaySet::inPlan(&database, block));
    definition->addDisplaySet(VyrMvBlockDisplaySet::inModel(&database, block));
    // When the block could not be added, the definition is dropped unfiled and the null id is
    // passed on.
    return block ? VyrMvBlockDefDictionary(&database).addNewRecord(name, std::move(definition)).id() : block;
}

} // namespace

void FileReader::readStyles(const Value& styles)
{
    for (const auto& [name, value] : styles.entries()) {
        Members style(value.about("style " + inQuotes(name)));
        const KxDbObjectId id = readStyle(name, style);
        if (!id)
            style.refuse("its name differs from another only in letter case");
        // The type is kept as the word from the file, so "door" and "window" stay distinct
        // although both become a frame style.
        mStyles[name] = {style["type"].text(), id};
        style.refuseUnknown();
    }
}

KxDbObjectId FileReader::readStyle(const CString& name, Members& style) const
{
    // The record arrives as a const reference to a temporary, so a clone is what goes into the
    // dictionary.
    const auto add = [&](const auto& record) {
        return VyrElementStyleDictionary(&mDatabase).addNewRecord(name, cloneOf(record)).id();
    };
    const auto material = [&](const Value& materialName) { return materialNamed(materialName); };

    switch (style["type"].choice<StyleType>({{"wall", StyleType::wall},
                                             {"slab", StyleType::slab},
                                             {"member", StyleType::member},
                                             {"door", StyleType::insert},
                                             {"window", StyleType::insert},
                                             {"curtainWall", StyleType::curtainWall},
                                             {"block", StyleType::block},
                                             {"multiViewBlock", StyleType::multiViewBlock}})) {
    case StyleType::wall: return add(VyrDbWallStyle(readLayers(style, material)));
    case StyleType::slab: return add(VyrDbSlabStyle(readLayers(style, material)));
    case StyleType::member: return add(VyrDbSolidStyle(material(style["material"])));
    case StyleType::insert: return add(VyrDbFrameStyle(style["frameDepth"].size()));
    // Braces evaluate their arguments from left to right, so if both members are missing, the
    // complaint is about "frameDepth".
    case StyleType::curtainWall: return add(VyrDbFrameStyle{style["frameDepth"].size(), material(style["material"])});
    case StyleType::block: return addBlock(mDatabase, name, style);
    case StyleType::multiViewBlock: return addMultiViewBlock(mDatabase, name, style);
    }
    return {};
}

} // namespace app
