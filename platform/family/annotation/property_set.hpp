#pragma once

#include "family/annotation/property.hpp"
#include "family/annotation/schedule_definition.hpp"
#include "family/base/dictionary.hpp"

/// Where, in an object's extension dictionary, the dictionary of its property sets is. They are thus erased with it.
inline constexpr std::string_view kVyrPropertySetsKey = "VYR_PROPERTY_SETS";

/// Names and describes the properties of a set.
class VyrPropertySetDefinition : public VyrScheduleDefinition {
    KX_DECLARE_CLASS(VyrPropertySetDefinition, VyrScheduleDefinition);

    [[nodiscard]] const KxArray<VyrPropertyDef>& propertyDefs() const { return mProperties; }
    /// `duplicate` when its id is taken.
    ErrorStatus addPropertyDef(VyrPropertyDef property);

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    KxArray<VyrPropertyDef> mProperties;
};

class VyrPropertySetDefinitionDictionary : public VyrDict {
public:
    explicit VyrPropertySetDefinitionDictionary(KxDbDatabase* drawing)
        : VyrDict("VYR_PROPERTY_SET_DEFINITIONS", VyrPropertySetDefinition::desc(), false, drawing)
    {
    }
};

/// The values that one object has for the properties of one definition. It keeps the definition from being purged.
class VyrPropertySet : public VyrDbObject {
    KX_DECLARE_CLASS(VyrPropertySet, VyrDbObject);

    VyrPropertySet() = default;
    VyrPropertySet(KxDbObjectId definition, KxDbObjectId object) : mDefinitionId(definition), mDescribedId(object) {}

    [[nodiscard]] KxDbObjectId definitionId() const { return mDefinitionId; }
    [[nodiscard]] KxDbObjectId describedId() const { return mDescribedId; }

    /// Null when the set has no property of that id.
    [[nodiscard]] const VyrProperty* findPropertyId(std::int32_t id) const;
    /// Replaces the property of the same id, or else adds it.
    void setProperty(VyrProperty property);

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    KxDbObjectId mDefinitionId;
    KxDbObjectId mDescribedId;
    KxArray<VyrProperty> mProperties;
};
