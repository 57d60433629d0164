#pragma once

#include "model/styles/calculation_style_data.hpp"
#include "model/styles/persistent_object.hpp"

/// A calculation style as its drawing keeps it, with the results of its last calculation.
class VyrDbRbkCalculationStyle : public RbkStyleObject<VyrDbRbkCalculationStyle, VyrRbkCalculationStyleData> {
    KX_DECLARE_CLASS(VyrDbRbkCalculationStyle, VyrDbDictRecord);

    VyrDbRbkCalculationStyle();

    [[nodiscard]] VyrRmCString displayName() const override { return "RoomBook Calculation Style"; }
    /// Selects all surface kinds, finish symbols for walls, floors and ceilings, and the standard materials.
    void setToStandard(KxDbDatabase* drawing) override;
    void getReferencedObjects(VyrObjReferenceMap& references) const override;

    using RbkStyleObject::scaleBy;
    ErrorStatus scaleBy(double factor) override;
};

inline constexpr int m_VyrBirthVersionVyrDbRbkCalculationStyle = VyrDbRbkCalculationStyle::kBirthVersion;
inline constexpr int m_VyrCurrentVersionVyrDbRbkCalculationStyle = VyrDbRbkCalculationStyle::kCurrentVersion;
