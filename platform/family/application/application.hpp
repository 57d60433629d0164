#pragma once

#include "family/application/profile.hpp"
#include "host/runtime/app_info.hpp"
#include "host/runtime/dynamic_linker.hpp"
#include "host/runtime/rx_object.hpp"
#include "system/library.hpp"

#include <optional>

/// The base of a family module's one application object. It turns the host's messages into virtual calls:
///
///     initApp, registerServices,  { initDwg, saveDwg, exitDwg },  unRegisterServices, exitApp
class VyrAppDbx : public KxRxObject {
    KX_DECLARE_CLASS(VyrAppDbx, KxRxObject);

    VyrAppDbx(CString name, ModuleHandle module, CString resourceModule);

    /// For the module's `kxrxEntryPoint`. No exception reaches the host, and a start that fails is taken back.
    KxRx::ReturnCode entryPoint(KxRx::Message message, void* hostPacket);

    /// Fails when a required module is neither part of the family nor to be loaded.
    virtual KxRx::ReturnCode initApp();
    virtual KxRx::ReturnCode exitApp();
    virtual KxRx::ReturnCode initDwg();
    virtual KxRx::ReturnCode exitDwg();
    virtual KxRx::ReturnCode saveDwg();

    /// Under which name the module's settings are kept, and when the host is to load it.
    virtual void getRegistryInfo(VyrRmCString& registryName, PlandraApp::LoadReasons& reasons) const = 0;
    virtual void getRequiredModules(VyrRmCStringArray& modules) const = 0;
    [[nodiscard]] virtual VyrRmCString getComponentName() const = 0;

    [[nodiscard]] const CString& name() const { return mName; }
    [[nodiscard]] ModuleHandle moduleHandle() const { return mModule; }
    [[nodiscard]] const CString& resourceModule() const { return mResourceModule; }
    [[nodiscard]] const CString& databaseDataKey() const { return mName; }
    /// What stands for the module with the dynamic linker.
    [[nodiscard]] void* packet() const { return mPacket; }
    /// Null unless the application is running.
    [[nodiscard]] const VyrAppProfile* profile() const { return mProfile ? &*mProfile : nullptr; }

protected:
    virtual ErrorStatus registerServices();
    virtual void unRegisterServices();

private:
    KxRx::ReturnCode dispatch(KxRx::Message message);
    KxRx::ReturnCode start();
    KxRx::ReturnCode stop();

    CString mName;
    ModuleHandle mModule;
    CString mResourceModule;
    void* mPacket = nullptr;
    std::optional<VyrAppProfile> mProfile;
};
