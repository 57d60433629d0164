/*
 * Places a multi-view block in the drawing, with its own scale and attributes, and works out which
 * blocks to show for it. `setDefinition` copies the block ids of the definition's view entries,
 * and attributes are then added to these copies. `shownBlocks` does not use the copies but opens
 * the definition anew. A list of callbacks, shared by all references, tells whether a reference is
 * special.
 */
#include "family/annotation/mv_block_reference.hpp"

#include "family/annotation/mv_block_definition.hpp"
#include "family/base/texts.hpp"
#include "host/database/block_record.hpp"
#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(VyrDbMvBlockRef);

namespace {

KxArray<VyrSpecialityCallback>& specialityCallbacks()
{
    // Created at the first call, so callbacks can be added even while other static objects are
    // still being initialized.
    static KxArray<VyrSpecialityCallback> callbacks;
    return callbacks;
}

} // namespace

ErrorStatus VyrDbMvBlockRef::setDefinition(KxDbObjectId definitionId)
{
    // Opened before anything is changed, so a failure leaves the old style and views in place.
    const auto definition = openForRead<VyrMvBlockDef>(definitionId);
    if (!definition)
        return definition.status();
    setStyleId(definitionId);
    // The attributes go with the old views, so they have to be added after the definition is set.
    mViews.clear();
    for (const VyrMvBlockDisplaySet& displaySet : definition->displaySets())
        for (const VyrMvBlockViewEntry& entry : displaySet.viewEntries)
            mViews.push_back({entry.blockId});
    return ErrorStatus::ok;
}

void VyrDbMvBlockRef::addAttribute(const KxDbAttribute& attribute)
{
    assertWriteEnabled();
    // Without views, as before `setDefinition`, the attribute is dropped. Otherwise each view gets
    // its own copy.
    for (VyrMvBlockViewEntryRef& view : mViews)
        view.attributes.push_back(attribute);
}

void VyrDbMvBlockRef::setScale(const KxGeScale3d& factors)
{
    assertWriteEnabled();
    mScale = factors;
}

KxArray<VyrShownBlock> VyrDbMvBlockRef::shownBlocks() const
{
    KxArray<VyrShownBlock> blocks;
    const auto definition = openForRead<VyrMvBlockDef>(styleId());
    if (!definition)
        return blocks;

    // The block's origin is first moved to zero and the result is then scaled. With an origin of
    // (10, 0, 0) and a scale of 2 in x, the point (12, 0, 0) goes to (2, 0, 0) and then to (4, 0,
    // 0).
    const Matrix3 scaling{kOrigin, kXAxis * mScale.x, kYAxis * mScale.y, kZAxis * mScale.z};
    const bool hasModel = definition->hasModelDisplaySet();
    for (const VyrMvBlockDisplaySet& displaySet : definition->displaySets()) {
        // One model set is enough to hide the others. Without any, all sets contribute, so a block
        // that two of them name is listed twice.
        if (hasModel && !displaySet.isForModel())
            continue;
        for (const VyrMvBlockViewEntry& entry : displaySet.viewEntries)
            if (const auto block = openForRead<KxDbBlockTableRecord>(entry.blockId))
                blocks.push_back({entry.blockId, scaling * Matrix3::translation(kOrigin - block->origin())});
    }
    return blocks;
}

VyrRmCString VyrDbMvBlockRef::localizedClassName() const
{
    return vyrText(VyrBaseText::multiViewBlock);
}

void VyrDbMvBlockRef::addSpecialityCallback(VyrSpecialityCallback callback)
{
    // Adding the same callback again has no effect, so a single removal takes it out.
    specialityCallbacks().appendUnique(callback);
}

void VyrDbMvBlockRef::removeSpecialityCallback(VyrSpecialityCallback callback)
{
    std::erase(specialityCallbacks(), callback);
}

bool VyrDbMvBlockRef::hasSpeciality(int flags) const
{
    return std::ranges::any_of(specialityCallbacks(), [&](VyrSpecialityCallback callback) {
        const VyrMvBlockSpeciality answer = callback(this);
        // One callback must grant all the flags by itself; answers are not combined. For flags of
        // 3, an answer of 1 fails, as 1 & 3 is 1. Flags of 0 pass with any special answer.
        return answer.isSpecial && (answer.flags & flags) == flags;
    });
}

bool VyrDbMvBlockRef::testSpeciality(KxDbObjectId id, int flags)
{
    const auto reference = openForRead<VyrDbMvBlockRef>(id);
    return reference && reference->hasSpeciality(flags);
}

ErrorStatus VyrDbMvBlockRef::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    filer.read(mScale.x, mScale.y, mScale.z);
    mViews.clear();
    filer.readList([&] {
        VyrMvBlockViewEntryRef& view = mViews.emplace_back();
        filer.read(view.blockId);
        filer.readList([&] { view.attributes.emplace_back().dwgInFields(filer); });
    });
    return filer.status();
}

ErrorStatus VyrDbMvBlockRef::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.write(mScale.x, mScale.y, mScale.z);
    filer.writeList(mViews, [&](const VyrMvBlockViewEntryRef& view) {
        filer.write(view.blockId);
        filer.writeList(view.attributes, [&](const KxDbAttribute& attribute) { attribute.dwgOutFields(filer); });
    });
    return filer.status();
}
