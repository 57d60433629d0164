/*
 * Keeps the names of the classes to which a schedule definition applies. Derived definitions call
 * these filing methods before handling their own fields, so the names come before those fields in
 * the stream, and a change here shifts them all.
 */
#include "family/annotation/schedule_definition.hpp"

#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(VyrScheduleDefinition);

void VyrScheduleDefinition::setAppliesTo(CStringArray classNames)
{
    assertWriteEnabled();
    mAppliesTo = std::move(classNames);
}

ErrorStatus VyrScheduleDefinition::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    mAppliesTo.clear();
    filer.readList([&] { mAppliesTo.push_back(filer.readString()); });
    return filer.status();
}

ErrorStatus VyrScheduleDefinition::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.writeList(mAppliesTo, [&](const CString& appliedClass) { filer.writeString(appliedClass); });
    return filer.status();
}
