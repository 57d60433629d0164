/*
 * Chooses the display set for a view direction and finds the representations that such a set shows
 * of an entity class. Classes register themselves in one list for the whole process, while their
 * records live in each drawing's dictionaries. Asking for a set or a representation can therefore
 * add its record to the drawing.
 */
#include "family/display/display_manager.hpp"

#include "family/base/dictionary.hpp"
#include "host/geometry/primitives.hpp"

KX_DEFINE_CLASS(VyrDisplayRep);
KX_DEFINE_CLASS(VyrDisplaySet);
KX_DEFINE_CLASS(VyrDisplayConfiguration);

namespace {

constexpr std::string_view kModelSet = "Model";
constexpr std::string_view kPlanSet = "Plan";

// The list is created on first use, so a class can register during static initialisation, whatever
// order the source files are initialised in.
KxArray<const KxRxClass*>& repClasses()
{
    static KxArray<const KxRxClass*> classes;
    return classes;
}

} // namespace

bool VyrDisplaySet::showsModel() const
{
    // The name decides: every set not called "Plan" counts as a model set.
    return name() != kPlanSet;
}

KxDbObjectIdArray VyrDisplaySet::displayRepIds(const KxRxClass* entityClass) const
{
    if (!database())
        return {};
    KxDbObjectIdArray ids = VyrDisplayRepRegistry(*database()).displayRepIds(entityClass);
    ids.removeIf([&](KxDbObjectId id) {
        const auto rep = openForRead<VyrDisplayRep>(id);
        // Keeps the representations made for the same kind of view as this set, and drops any that
        // cannot be opened.
        return !rep || rep->isForModel() != showsModel();
    });
    return ids;
}

KxDbObjectId VyrDisplayConfiguration::displaySetForView(const Vector3& direction) const
{
    // A view along the Z axis gets the plan set; one along X, such as (1, 0, 0), gets the model
    // set.
    return VyrDict("VYR_DISPLAY_SETS", VyrDisplaySet::desc(), false, database())
        .getOrAddRecord(areParallel(direction, kZAxis) ? kPlanSet : kModelSet);
}

bool VyrDisplayRepRegistry::registerClass(const KxRxClass* repClass)
{
    repClasses().appendUnique(repClass);
    return true;
}

KxDbObjectIdArray VyrDisplayRepRegistry::displayRepIds(const KxRxClass* entityClass) const
{
    KxDbObjectIdArray ids;
    // A short-lived instance is created just to ask which entity class it draws. Derived entity
    // classes match too, so one entity class can have several representations. The record is named
    // after the representation class, which gives each class one record per drawing.
    for (const KxRxClass* repClass : repClasses())
        if (entityClass && entityClass->isDerivedFrom(repClass->create<VyrDisplayRep>()->entityClass()))
            ids.push_back(VyrDict("VYR_DISPLAY_REPS", repClass, false, &mDatabase).getOrAddRecord(repClass->name()));
    return ids;
}

KxDbObjectId VyrDisplayManager::currentConfigurationId() const
{
    return VyrDict("VYR_DISPLAY_CONFIGURATIONS", VyrDisplayConfiguration::desc(), true, &mDatabase)
        .getRecordId(kVyrStandardStyleName);
}

Opened<VyrDisplayConfiguration> VyrDisplayManager::openDisplayConfiguration() const
{
    return openForRead<VyrDisplayConfiguration>(currentConfigurationId());
}
