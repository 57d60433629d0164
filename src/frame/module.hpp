#pragma once

#include "family/application/application.hpp"

/// The room book as a module of the host. Its one object lives for as long as the library is loaded.
class VyrDbAppRoomBook : public VyrAppDbx {
    KX_DECLARE_CLASS(VyrDbAppRoomBook, VyrAppDbx);

    using VyrAppDbx::VyrAppDbx;

    [[nodiscard]] static VyrDbAppRoomBook* getApp();

    KxRx::ReturnCode initApp() override;
    KxRx::ReturnCode exitApp() override;
    /// Activates the drawing's regional standard.
    KxRx::ReturnCode initDwg() override;
    /// Notes this build in the drawing's variables, if it has any.
    KxRx::ReturnCode saveDwg() override;

    void getRegistryInfo(VyrRmCString& registryName, PlandraApp::LoadReasons& reasons) const override;
    void getRequiredModules(VyrRmCStringArray& modules) const override;
    [[nodiscard]] VyrRmCString getComponentName() const override;

protected:
    ErrorStatus registerServices() override;
    void unRegisterServices() override;
};

extern "C" KxRx::ReturnCode kxrxEntryPoint(KxRx::Message message, void* packet);
extern "C" int kxrxGetApiVersion();
