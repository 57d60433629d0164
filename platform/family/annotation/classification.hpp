#pragma once

#include "family/annotation/schedule_definition.hpp"
#include "family/base/dictionary.hpp"

/// One class of a classification definition, which owns it.
class VyrClassification : public VyrDbObject {
    KX_DECLARE_CLASS(VyrClassification, VyrDbObject);

    VyrClassification() = default;
    explicit VyrClassification(CString title) : mName(std::move(title)) {}

    [[nodiscard]] const CString& name() const { return mName; }

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    CString mName;
};

/// A way of sorting objects into named classes.
class VyrClassificationDef : public VyrScheduleDefinition {
    KX_DECLARE_CLASS(VyrClassificationDef, VyrScheduleDefinition);

    /// Null for a definition that is not in a drawing yet.
    KxDbObjectId addClassification(CString title);
    /// Null when there is none of that name.
    [[nodiscard]] KxDbObjectId findClassification(std::string_view title) const;

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    KxDbObjectIdArray mClassifications;
};

class VyrClassificationDefDictionary : public VyrDict {
public:
    explicit VyrClassificationDefDictionary(KxDbDatabase* drawing)
        : VyrDict("VYR_CLASSIFICATION_DEFINITIONS", VyrClassificationDef::desc(), false, drawing)
    {
    }
};
