#pragma once

#include "model/styles/persistent_object.hpp"
#include "model/styles/surface_material_style_data.hpp"

/// A surface-material style as its drawing keeps it. Between drawings its materials are matched by name.
class VyrDbRbkSurfaceMaterialStyle
    : public RbkStyleObject<VyrDbRbkSurfaceMaterialStyle, VyrRbkSurfaceMaterialStyleData> {
    KX_DECLARE_CLASS(VyrDbRbkSurfaceMaterialStyle, VyrDbDictRecord);

    [[nodiscard]] VyrRmCString displayName() const override { return "RoomBook SurfaceMaterial Style"; }
    /// Gives every surface kind the standard material.
    void setToStandard(KxDbDatabase* drawing) override;
    void getReferencedObjects(VyrObjReferenceMap& references) const override;

    /// A material that this drawing does not have becomes a null id.
    ErrorStatus copyFrom(const KxDbObject& source) override;
    /// Where duplicate names are mangled, the style's materials are not: the destination's own take their place.
    ErrorStatus subWblockClone(KxDbObjectId newOwnerId, KxDbObjectId& cloneId, KxDbIdMapping& mapping,
                               bool isPrimary) const override;
};

inline constexpr int m_VyrBirthVersionVyrDbRbkSurfaceMaterialStyle = VyrDbRbkSurfaceMaterialStyle::kBirthVersion;
inline constexpr int m_VyrCurrentVersionVyrDbRbkSurfaceMaterialStyle = VyrDbRbkSurfaceMaterialStyle::kCurrentVersion;
