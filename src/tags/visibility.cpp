/*
 * Shows, hides and erases the tags of a drawing. Each visibility method reads its switch from the
 * drawing's variables, flips it first if asked to, and then brings the drawing in line with the
 * result. A call without toggling therefore applies the stored position again. Erasing does not
 * look at the switches.
 */
#include "tags/tag_manager.hpp"

#include "family/annotation/mv_block_definition.hpp"
#include "host/database/database.hpp"
#include "host/entities/entity.hpp"
#include "host/runtime/application.hpp"
#include "model/styles/variables.hpp"
#include "tags/markers.hpp"
#include "tags/unlocked_layers.hpp"

namespace {

using Variables = VyrDbVarsRoombook;

/// The position of a switch after it may have been toggled; nothing in a drawing without variables.
std::optional<bool> readSwitch(bool toggle, bool (Variables::*get)() const, void (Variables::*set)(bool))
{
    auto variables = Variables::get(OpenMode::read, false);
    if (!variables)
        return std::nullopt;
    // Opened for writing only to toggle. If that fails, the old position is returned and applied.
    if (toggle && succeeded(variables.upgrade()))
        std::invoke(set, *variables, !std::invoke(get, *variables));
    return std::invoke(get, *variables);
}

void setVisible(const CsArray<MarkedEntity>& entities, bool visible)
{
    // Entities that already have the right state are never opened for writing.
    for (const MarkedEntity& marked : entities)
        if (auto entity = openForRead<KxDbEntity>(marked.id);
            entity && entity->isVisible() != visible && succeeded(entity.upgrade()))
            entity->setVisible(visible);
}

} // namespace

void VyrDbRbkIDtagManager::quantityIdVisibility(bool toggle)
{
    // Tests whether there is a switch, not its position: one that is off still gets in here and
    // hides the tags.
    if (const auto visible = readSwitch(toggle, &Variables::getQuantityIdVisible, &Variables::setQuantityIdVisible)) {
        setVisible(findQuantityTags(), *visible);
        setVisible(findLeaders(), *visible);
    }
}

void VyrDbRbkIDtagManager::materialIdVisibility(bool toggle)
{
    if (const auto visible = readSwitch(toggle, &Variables::getMaterialIdVisible, &Variables::setMaterialIdVisible))
        setVisible(findFinishTags(), *visible);
}

void VyrDbRbkIDtagManager::materialIdModelVisibility(bool toggle) const
{
    const auto shown = readSwitch(toggle, &Variables::getMaterialIdModelVisible, &Variables::setMaterialIdModelVisible);
    if (!shown)
        return;
    KxDbDatabase* drawing = workingDatabase();
    const auto definition = openForWrite<VyrMvBlockDef>(VyrMvBlockDefDictionary(drawing).getRecordId(mFinishIdName));
    // Without the comparison, a repeated call would add a second display set for the model.
    if (!definition || definition->hasModelDisplaySet() == *shown)
        return;

    // If the block is not in the table nothing is added, though the switch stays on; the next call
    // tries again.
    if (!*shown)
        definition->removeModelDisplaySets();
    else if (const KxDbObjectId block = openForRead<KxDbKeyedOwner>(drawing->blockTableId())->getAt(mFinishIdName))
        definition->addDisplaySet(VyrMvBlockDisplaySet::inModel(drawing, block));
}

void VyrDbRbkIDtagManager::deleteIds() const
{
    const UnlockedLayers unlocked{layerOf(TagKind::quantity), layerOf(TagKind::finish)};
    eraseAll(findQuantityTags());
    eraseAll(findFinishTags());
    eraseAll(findLeaders());
    // Has to come last, since a definition is still in use as long as a tag carries it.
    eraseUnusedPropertySetDefinitions();
}
