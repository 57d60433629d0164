#pragma once

#include "model/styles/persistent_object.hpp"
#include "model/styles/settings_data.hpp"

/// What the room book keeps for a drawing as a whole.
class VyrDbVarsRoombook : public RbkPersistentObject<VyrDbVarsRoombook, VyrDbVars> {
    KX_DECLARE_CLASS(VyrDbVarsRoombook, VyrDbVars);
    static constexpr const char* kBuild = "158";

    /// The variables of a drawing, by default of the working one.
    [[nodiscard]] static Opened<VyrDbVarsRoombook> get(OpenMode mode, bool create, KxDbDatabase* drawing = nullptr);

    /// Starts with the settings that the standards file has for the built-in standard.
    VyrDbVarsRoombook();

    [[nodiscard]] VyrRmCString displayName() const override { return className(); }
    /// Activates the settings' standard and takes its defaults. New variables belong to the active standard.
    void setToStandard(KxDbDatabase* drawing) override;
    void setToDefaults();

    using RbkPersistentObject::scaleBy;
    ErrorStatus scaleBy(double factor) override;

    [[nodiscard]] const VyrRbkSettingsData& getSettingsData() const { return readable().mSettingsData; }
    void setSettingsData(VyrRbkSettingsData settings) { writable().mSettingsData = std::move(settings); }
    [[nodiscard]] const VyrRmCString& getCalculationStyleName() const { return readable().mCalculationStyleName; }
    void setCalculationStyleName(VyrRmCString name) { writable().mCalculationStyleName = std::move(name); }

    [[nodiscard]] bool getQuantityIdVisible() const { return readable().mQuantityIdVisible; }
    void setQuantityIdVisible(bool visible) { writable().mQuantityIdVisible = visible; }
    [[nodiscard]] bool getMaterialIdVisible() const { return readable().mMaterialIdVisible; }
    void setMaterialIdVisible(bool visible) { writable().mMaterialIdVisible = visible; }
    [[nodiscard]] bool getMaterialIdModelVisible() const { return readable().mMaterialIdModelVisible; }
    void setMaterialIdModelVisible(bool visible) { writable().mMaterialIdModelVisible = visible; }

    [[nodiscard]] std::uint32_t getLastQuantityId() const { return readable().mLastQuantityId; }
    void setLastQuantityId(std::uint32_t id) { writable().mLastQuantityId = id; }
    std::uint32_t getLastQuantityIdIncremented() { return ++writable().mLastQuantityId; }
    void resetLastQuantityId() { setLastQuantityId(0); }

    /// The builds of the module that have saved the drawing, oldest first.
    [[nodiscard]] const CsArray<CString>& getBuildHistory() const { return readable().mBuilds; }
    void cleanBuildHistory() { writable().mBuilds.clear(); }
    /// Appends this build, unless it was the last to save.
    void setBuild();
    /// The version that the object was read with.
    [[nodiscard]] int getVersion() const { return mVersion; }

    /// Stamps the version into an xrecord of the extension dictionary, and checks that stamp.
    ErrorStatus writeExtendedData();
    [[nodiscard]] ErrorStatus readExtendedData() const;

private:
    [[nodiscard]] const VyrDbVarsRoombook& readable() const;
    VyrDbVarsRoombook& writable();
    void readContent(KxDbDwgFiler& filer) override;
    void writeContent(KxDbDwgFiler& filer) const override;

    CsArray<CString> mBuilds;
    int mVersion = kCurrentVersion;
    CString mReserved; ///< written back as it was read
    VyrRbkSettingsData mSettingsData;
    VyrRmCString mCalculationStyleName = kVyrStandardStyleName;
    bool mQuantityIdVisible = true;
    bool mMaterialIdVisible = true;
    bool mMaterialIdModelVisible = false;
    std::uint32_t mLastQuantityId = 0;
};

inline constexpr int m_VyrBirthVersionVyrDbVarsRoombook = VyrDbVarsRoombook::kBirthVersion;
inline constexpr int m_VyrCurrentVersionVyrDbVarsRoombook = VyrDbVarsRoombook::kCurrentVersion;
