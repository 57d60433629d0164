/*
 * Describes which blocks stand for a multi-view block in which display representation, and
 * registers the plan and model representations. A display set joins the id of a representation,
 * looked up through the drawing's display manager, to blocks with their directions of view. The
 * class of that representation later decides whether the set counts as one for the model.
 */
#include "family/annotation/mv_block_definition.hpp"

#include "family/annotation/mv_block_reference.hpp"
#include "family/base/services.hpp"
#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(VyrMvBlockRefPlanRep);
KX_DEFINE_CLASS(VyrMvBlockRefModelRep);
KX_DEFINE_CLASS(VyrMvBlockDef);

namespace {

// Nothing reads the constant: it exists so that its initializer registers both classes when the
// library's static objects are set up. The second is registered only if the first succeeds.
[[maybe_unused]] const bool kRepsRegistered = VyrDisplayRepRegistry::registerClass(VyrMvBlockRefPlanRep::desc()) &&
                                              VyrDisplayRepRegistry::registerClass(VyrMvBlockRefModelRep::desc());

KxDbObjectId representationOf(KxDbDatabase* drawing, const KxRxClass* repClass)
{
    // Without a display manager, or without a representation of the class, the result is a null
    // id, which the display set then carries.
    if (const VyrDisplayManager* display = VyrDbServices::instance().displayManager(drawing))
        for (const KxDbObjectId id : display->displayRepIds(VyrDbMvBlockRef::desc()))
            if (id.objectClass() == repClass)
                return id;
    return {};
}

} // namespace

const KxRxClass* VyrMvBlockRefPlanRep::entityClass() const
{
    return VyrDbMvBlockRef::desc();
}

const KxRxClass* VyrMvBlockRefModelRep::entityClass() const
{
    return VyrDbMvBlockRef::desc();
}

VyrMvBlockDisplaySet VyrMvBlockDisplaySet::inPlan(KxDbDatabase* drawing, KxDbObjectId blockId)
{
    return {representationOf(drawing, VyrMvBlockRefPlanRep::desc()), {{blockId, VyrMvBlockViewEntry::Direction::top}}};
}

VyrMvBlockDisplaySet VyrMvBlockDisplaySet::inModel(KxDbDatabase* drawing, KxDbObjectId blockId)
{
    return {representationOf(drawing, VyrMvBlockRefModelRep::desc()),
            {{blockId, VyrMvBlockViewEntry::Direction::oblique}}};
}

void VyrMvBlockDef::setOption(Option newOption)
{
    assertWriteEnabled();
    mOption = newOption;
}

void VyrMvBlockDef::addDisplaySet(VyrMvBlockDisplaySet displaySet)
{
    assertWriteEnabled();
    mDisplaySets.push_back(std::move(displaySet));
}

bool VyrMvBlockDef::hasModelDisplaySet() const
{
    // False for a definition without display sets.
    return std::ranges::any_of(mDisplaySets, &VyrMvBlockDisplaySet::isForModel);
}

void VyrMvBlockDef::removeModelDisplaySets()
{
    assertWriteEnabled();
    mDisplaySets.removeIf([](const VyrMvBlockDisplaySet& displaySet) { return displaySet.isForModel(); });
}

ErrorStatus VyrMvBlockDef::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    filer.read(mOption);
    // Reading replaces the sets that the object held before; without this they would be doubled.
    mDisplaySets.clear();
    filer.readList([&] {
        // The reference stays valid while the inner list is read, because that list adds to the
        // set's own entries and not to `mDisplaySets`.
        VyrMvBlockDisplaySet& displaySet = mDisplaySets.emplace_back();
        displaySet.displayRepId = filer.readHardPointerId();
        filer.readList([&] {
            VyrMvBlockViewEntry& entry = displaySet.viewEntries.emplace_back();
            entry.blockId = filer.readHardPointerId();
            filer.read(entry.viewDirection);
        });
    });
    return filer.status();
}

ErrorStatus VyrMvBlockDef::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.write(mOption);
    // The nesting must mirror `dwgInFields`. A set with two entries gives the representation id,
    // then block, direction, block, direction.
    filer.writeList(mDisplaySets, [&](const VyrMvBlockDisplaySet& displaySet) {
        filer.writeHardPointerId(displaySet.displayRepId);
        filer.writeList(displaySet.viewEntries, [&](const VyrMvBlockViewEntry& entry) {
            filer.writeHardPointerId(entry.blockId);
            filer.write(entry.viewDirection);
        });
    });
    return filer.status();
}
