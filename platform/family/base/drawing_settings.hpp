#pragma once

#include "family/base/object.hpp"
#include "host/database/opened.hpp"

/// The units that a drawing is drawn and reported in.
class VyrDrawingSettings : public VyrDbVars {
    KX_DECLARE_CLASS(VyrDrawingSettings, VyrDbVars);

    /// Numbers of decimals.
    struct Precisions {
        std::int16_t length = 2, area = 2, volume = 2;
    };

    /// Every drawing has settings, at first those for metres; `noDatabase` without a drawing.
    [[nodiscard]] static Opened<VyrDrawingSettings> openCurrent(KxDbDatabase* drawing, OpenMode mode = OpenMode::read);

    [[nodiscard]] VyrUnit::BuiltinUnits linearUnit() const { return mLinearUnit; }
    /// Areas and volumes are reported in feet where lengths are imperial, else in metres.
    [[nodiscard]] VyrUnit::BuiltinUnits areaUnit() const;
    [[nodiscard]] CString areaSuffix() const;
    [[nodiscard]] CString volumeSuffix() const;
    void setLinearUnit(VyrUnit::BuiltinUnits unit);

    [[nodiscard]] int linearPrecision() const { return mPrecisions.length; }
    [[nodiscard]] int areaPrecision() const { return mPrecisions.area; }
    [[nodiscard]] int volumePrecision() const { return mPrecisions.volume; }
    void setPrecisions(const Precisions& precisions);

    [[nodiscard]] const CString& layerKeyStyleName() const { return mLayerKeyStyle; }

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    [[nodiscard]] bool isImperial() const;

    VyrUnit::BuiltinUnits mLinearUnit = VyrUnit::BuiltinUnits::metre;
    Precisions mPrecisions;
    CString mLayerKeyStyle = kVyrStandardStyleName;
};

/// An area as measured in the drawing, converted to its area unit and followed by a blank and the suffix: "7.50 m²".
[[nodiscard]] CString vyrFormatArea(double area, KxDbDatabase* drawing);
[[nodiscard]] CString vyrFormatVolume(double volume, KxDbDatabase* drawing);

/// Sets the host's and the modeller's tolerances to a micrometre in this unit.
void vyrSetTolerancesFor(VyrUnit::BuiltinUnits unit);
