#include "family/base/drawing_settings.hpp"

#include "host/database/database.hpp"
#include "host/database/dictionary.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/geometry/primitives.hpp"
#include "modeller/basics.hpp"
#include "system/text.hpp"

#include <fmt/format.h>

KX_DEFINE_CLASS(VyrDrawingSettings);

using enum VyrUnit::BuiltinUnits;

namespace {

constexpr std::string_view kSettingsKey = "VYR_DRAWING_SETTINGS";
constexpr double kToleranceInMetres = 1e-6;

VyrDrawingSettings settingsOf(KxDbDatabase* drawing)
{
    const auto settings = VyrDrawingSettings::openCurrent(drawing);
    return settings ? *settings : VyrDrawingSettings();
}

double reportedPerDrawn(const VyrDrawingSettings& settings)
{
    return VyrUnit::conversionFactor(settings.linearUnit(), VyrUnit::linearUnitOf(settings.areaUnit()));
}

CString formatted(double value, int decimals, const CString& suffix)
{
    return fmt::format("{:.{}f} {}", roundedForPrint(value, decimals), std::max(decimals, 0), suffix);
}

} // namespace

Opened<VyrDrawingSettings> VyrDrawingSettings::openCurrent(KxDbDatabase* drawing, OpenMode mode)
{
    if (!drawing)
        return ErrorStatus::noDatabase;
    auto namedObjects = openForRead<KxDbDictionary>(drawing->namedObjectsDictionaryId());
    if (!namedObjects->has(kSettingsKey) && succeeded(namedObjects.upgrade()))
        namedObjects->add(kSettingsKey, std::make_unique<VyrDrawingSettings>());
    return namedObjects->openAt<VyrDrawingSettings>(kSettingsKey, mode);
}

bool VyrDrawingSettings::isImperial() const
{
    return mLinearUnit == foot || mLinearUnit == inch || mLinearUnit == yard;
}

VyrUnit::BuiltinUnits VyrDrawingSettings::areaUnit() const
{
    return isImperial() ? squareFoot : squareMetre;
}

CString VyrDrawingSettings::areaSuffix() const
{
    return isImperial() ? "ft²" : "m²";
}

CString VyrDrawingSettings::volumeSuffix() const
{
    return isImperial() ? "ft³" : "m³";
}

void VyrDrawingSettings::setLinearUnit(VyrUnit::BuiltinUnits unit)
{
    assertWriteEnabled();
    mLinearUnit = unit;
}

void VyrDrawingSettings::setPrecisions(const Precisions& precisions)
{
    assertWriteEnabled();
    mPrecisions = precisions;
}

ErrorStatus VyrDrawingSettings::dwgInFields(KxDbDwgFiler& filer)
{
    VyrDbVars::dwgInFields(filer);
    filer.read(mLinearUnit, mPrecisions.length, mPrecisions.area, mPrecisions.volume, mLayerKeyStyle);
    return filer.status();
}

ErrorStatus VyrDrawingSettings::dwgOutFields(KxDbDwgFiler& filer) const
{
    VyrDbVars::dwgOutFields(filer);
    filer.write(mLinearUnit, mPrecisions.length, mPrecisions.area, mPrecisions.volume, mLayerKeyStyle);
    return filer.status();
}

CString vyrFormatArea(double area, KxDbDatabase* drawing)
{
    const VyrDrawingSettings settings = settingsOf(drawing);
    return formatted(area * std::pow(reportedPerDrawn(settings), 2), settings.areaPrecision(), settings.areaSuffix());
}

CString vyrFormatVolume(double volume, KxDbDatabase* drawing)
{
    const VyrDrawingSettings settings = settingsOf(drawing);
    return formatted(volume * std::pow(reportedPerDrawn(settings), 3), settings.volumePrecision(),
                     settings.volumeSuffix());
}

void vyrSetTolerancesFor(VyrUnit::BuiltinUnits unit)
{
    KxGeContext::gTol.point = kToleranceInMetres * VyrUnit::conversionFactor(metre, unit);
    Tessor::setEpsAbs(KxGeContext::gTol.point);
}
