#include "model/styles/variables.hpp"

#include "frame/standard_manager.hpp"
#include "framework/application.hpp"
#include "framework/xrecord_manager.hpp"

KX_DEFINE_CLASS(VyrDbVarsRoombook, persistentClassInfo());

namespace {

constexpr const char* kVariablesKey = "VYR_VARS_ROOMBOOK";
constexpr const char* kExtendedDataKey = "VYR_ROOMBOOK_EXTENDED_DATA1";

} // namespace

Opened<VyrDbVarsRoombook> VyrDbVarsRoombook::get(OpenMode mode, bool create, KxDbDatabase* drawing)
{
    return Opened<VyrDbVarsRoombook>(VyrCsDbApp::getVarsObject(kVariablesKey, drawing, desc(), mode, create));
}

VyrDbVarsRoombook::VyrDbVarsRoombook()
{
    mSettingsData.xmlInFields();
}

void VyrDbVarsRoombook::setToStandard(KxDbDatabase* drawing)
{
    assertWriteEnabled();
    VyrDbVars::setToStandard(drawing);

    // A drawing's variables are first needed in the middle of a calculation. Switching standards then would delete
    // the very managers that are asking for them.
    const auto& active = VyrDbRbkStandardManager::getStandardActive();
    if (!database() && VyrDbRbkStandardManager::findStandard(active.mId))
        mSettingsData.mStandardData = active;

    VyrDbRbkStandardManager::changeActiveStandard(mSettingsData.mStandardData);
    VyrDbRbkStandardManager::instance().updateSettingsData(mSettingsData);
    setToDefaults();
}

void VyrDbVarsRoombook::setToDefaults()
{
    setCalculationStyleName(kVyrStandardStyleName);
    mSettingsData.xmlInFields();
}

ErrorStatus VyrDbVarsRoombook::scaleBy(double factor)
{
    writable().mSettingsData.scaleBy(factor);
    return ErrorStatus::ok;
}

void VyrDbVarsRoombook::setBuild()
{
    if (mBuilds.empty() || mBuilds.back() != kBuild)
        writable().mBuilds.emplace_back(kBuild);
}

ErrorStatus VyrDbVarsRoombook::writeExtendedData()
{
    if (!isWriteEnabled())
        return ErrorStatus::notApplicable;
    createExtensionDictionary();
    if (!extensionDictionary())
        return ErrorStatus::nullId;
    return VyrDbXRecordFiller(kExtendedDataKey, kCurrentVersion).writeXRecord(extensionDictionary());
}

ErrorStatus VyrDbVarsRoombook::readExtendedData() const
{
    if (!isReadEnabled() || !extensionDictionary())
        return ErrorStatus::notApplicable;
    VyrDbXRecordFiller filler(kExtendedDataKey);
    if (const auto status = filler.readXRecord(extensionDictionary()); failed(status))
        return status;
    return succeeded(filler.readVersion()) ? ErrorStatus::ok : ErrorStatus::wrongGroupCode;
}

const VyrDbVarsRoombook& VyrDbVarsRoombook::readable() const
{
    assertReadEnabled();
    return *this;
}

VyrDbVarsRoombook& VyrDbVarsRoombook::writable()
{
    assertWriteEnabled();
    return *this;
}

void VyrDbVarsRoombook::readContent(KxDbDwgFiler& filer)
{
    mVersion = readVersion();
    mBuilds.clear();
    filer.readList<std::int32_t>([&] { mBuilds.push_back(filer.readString()); });
    filer.read(mReserved);
    mSettingsData.dwgInFields(filer, this);
    filer.read(mCalculationStyleName, mQuantityIdVisible, mMaterialIdVisible, mMaterialIdModelVisible, mLastQuantityId);
}

void VyrDbVarsRoombook::writeContent(KxDbDwgFiler& filer) const
{
    filer.writeList<std::int32_t>(mBuilds, [&](const CString& build) { filer.writeString(build); });
    filer.write(mReserved);
    mSettingsData.dwgOutFields(filer, this);
    filer.write(mCalculationStyleName, mQuantityIdVisible, mMaterialIdVisible, mMaterialIdModelVisible,
                mLastQuantityId);
}
