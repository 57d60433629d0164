#pragma once

#include "family/base/object.hpp"

/// A definition of data that schedules list about objects, for the objects of some classes.
class VyrScheduleDefinition : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrScheduleDefinition, VyrDbDictRecord);

    [[nodiscard]] const CStringArray& appliesTo() const { return mAppliesTo; }
    void setAppliesTo(CStringArray classNames);

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    CStringArray mAppliesTo;
};
