#pragma once

#include "family/display/display_manager.hpp"

/// How a drawing's doors look in the model.
class VyrDbDoorModelDisplayProps : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrDbDoorModelDisplayProps, VyrDbDictRecord);

    /// Null for as long as nobody has asked for the drawing's properties.
    [[nodiscard]] static KxDbObjectId findIn(KxDbDatabase* drawing);

    /// Whether doors stand open at a right angle. At first they do not.
    [[nodiscard]] bool componentSetting() const { return mStandsOpen; }
    void setComponentSetting(bool standsOpen);

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    bool mStandsOpen = false;
};

class VyrDbDoorModelDisplayRep : public VyrDisplayRep {
    KX_DECLARE_CLASS(VyrDbDoorModelDisplayRep, VyrDisplayRep);

    [[nodiscard]] const KxRxClass* entityClass() const override;
    [[nodiscard]] bool isForModel() const override { return true; }

    /// The `VyrDbDoorModelDisplayProps` that apply to all doors of the drawing.
    [[nodiscard]] KxDbObjectId displayPropsId() const;
};
