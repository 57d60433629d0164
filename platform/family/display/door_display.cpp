/*
 * Keeps one flag per drawing, whether doors stand open in the model, and registers the
 * representation that leads to it. `findIn` and `displayPropsId` ask for the same named record in
 * the same dictionary, so both lead to the same flag.
 */
#include "family/display/door_display.hpp"

#include "family/base/dictionary.hpp"
#include "family/elements/inserts.hpp"
#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(VyrDbDoorModelDisplayProps);
KX_DEFINE_CLASS(VyrDbDoorModelDisplayRep);

namespace {

[[maybe_unused]] const bool kIsRegistered = VyrDisplayRepRegistry::registerClass(VyrDbDoorModelDisplayRep::desc());

VyrDict propertiesOf(KxDbDatabase* drawing)
{
    return {"VYR_DOOR_DISPLAY_PROPERTIES", VyrDbDoorModelDisplayProps::desc(), true, drawing};
}

} // namespace

KxDbObjectId VyrDbDoorModelDisplayProps::findIn(KxDbDatabase* drawing)
{
    const VyrDict properties = propertiesOf(drawing);
    return properties.isAvailable() ? properties.getRecordId(kVyrStandardStyleName) : KxDbObjectId{};
}

void VyrDbDoorModelDisplayProps::setComponentSetting(bool standsOpen)
{
    assertWriteEnabled();
    mStandsOpen = standsOpen;
}

ErrorStatus VyrDbDoorModelDisplayProps::dwgInFields(KxDbDwgFiler& filer)
{
    VyrDbDictRecord::dwgInFields(filer);
    // Read after the base class's fields, just as `dwgOutFields` writes it; a different order
    // would give the flag another field's data.
    filer.read(mStandsOpen);
    return filer.status();
}

ErrorStatus VyrDbDoorModelDisplayProps::dwgOutFields(KxDbDwgFiler& filer) const
{
    VyrDbDictRecord::dwgOutFields(filer);
    filer.write(mStandsOpen);
    return filer.status();
}

const KxRxClass* VyrDbDoorModelDisplayRep::entityClass() const
{
    return VyrDbDoor::desc();
}

KxDbObjectId VyrDbDoorModelDisplayRep::displayPropsId() const
{
    return propertiesOf(database()).getRecordId(kVyrStandardStyleName);
}
