#pragma once

#include "frame/standard_data.hpp"
#include "framework/array.hpp"
#include "framework/enums.hpp"
#include "framework/singleton.hpp"

#include <memory>

class KxDbDatabase;
class VyrCsExtendedData;
class VyrDataSpaceEx;
class VyrDataZoneEx;
class VyrDbSpace;
class VyrDbZone;
class VyrRbkCalculationStyleData;
class VyrRbkExtendedDataFace;
class VyrRbkExtendedDataSpace;
class VyrRbkSettingsData;
class VyrRbkSubFaceData;
class VyrRbkSurfaceMaterialStyleData;

/// The commands of the user interface that the room book prepares for.
enum class eCommand : std::int32_t { surfaceMaterial = 2, calculation = 4 };

/// The switchboard between regional standards.
///
/// Its statics know the registered standards and the active one. Its instance is itself part of a standard: a subclass
/// brings the standard's own records into the room book's data by overriding the factories. Activating a standard
/// replaces the managers, this one included, and their working state is lost.
class VyrDbRbkStandardManager : public CsReplaceable<VyrDbRbkStandardManager> {
public:
    virtual ~VyrDbRbkStandardManager() = default;

    /// Registers the built-in standard.
    void initApp();
    void exitApp() {}

    static const CsArray<VyrDbRbkStandardData>& getStandards() { return mStandards; }
    static const VyrDbRbkStandardData& getStandardActive() { return mStandardActive; }
    static const VyrDbRbkStandardData& getStandardDataInternational() { return mStandardDataInternational; }
    /// The registered standard of an id, or null.
    static const VyrDbRbkStandardData* findStandard(std::int32_t id);

    static ErrorStatus registerStandard(const VyrDbRbkStandardData& standard);
    /// The built-in standard takes over from an active one.
    static ErrorStatus unregisterStandard(const VyrDbRbkStandardData& standard);
    /// Only the id counts; one that is not registered activates the built-in standard.
    static void changeActiveStandard(const VyrDbRbkStandardData& standard);
    /// Activates the standard of the working drawing.
    static void changeActiveStandard(bool skipSameDatabase);
    /// A drawing without room-book variables has the settings of the default standard, which this activates.
    static VyrRbkSettingsData getSettingsDataFromVars(bool create, KxDbDatabase* database);

    virtual ErrorStatus initCommand(eCommand command);
    virtual ErrorStatus finishCommand(eCommand command);

    virtual std::unique_ptr<VyrRbkSettingsData> createSettingsData();
    virtual std::unique_ptr<VyrRbkSurfaceMaterialStyleData> createSurfaceMaterialStyleData();
    virtual std::unique_ptr<VyrRbkCalculationStyleData> createCalculationStyleData();
    /// Null for a value that is no single surface kind.
    virtual std::unique_ptr<VyrRbkSubFaceData> createSubFaceData(eSurfaceType surfaceType, eLevelType levelType);

    // Empty records, into which the standard's stored ones are read.
    virtual std::unique_ptr<VyrCsExtendedData> createSettingsExtendedData();
    virtual std::unique_ptr<VyrCsExtendedData> createSurfaceMaterialStyleExtendedData();
    virtual std::unique_ptr<VyrCsExtendedData> createCalculationStyleExtendedData();
    virtual std::unique_ptr<VyrRbkExtendedDataFace> createSubFaceExtendedData();

    // Data without a record of the active standard gains the records that new data would have.
    virtual void updateSettingsData(VyrRbkSettingsData& data);
    virtual void updateSurfaceMaterialStyleData(VyrRbkSurfaceMaterialStyleData& data);
    virtual void updateCalculationStyleData(VyrRbkCalculationStyleData& data);
    virtual void updateSubFaceData(VyrRbkSubFaceData& data);

    /// A space's number and records. Where it has stored data, a `VyrRbkExtendedDataSpace` is among them.
    [[nodiscard]] VyrDataSpaceEx getSpaceData(const VyrDbSpace& space) const;
    void setSpaceData(VyrDbSpace& space, VyrDataSpaceEx data) const;
    [[nodiscard]] VyrDataZoneEx getZoneData(const VyrDbZone& zone) const;
    void setZoneData(VyrDbZone& zone, const VyrDataZoneEx& data) const;

    /// The room book's own record of a space; the default one where it has none.
    [[nodiscard]] VyrRbkExtendedDataSpace getSpaceDataEx(const VyrDbSpace& space) const;
    void setSpaceDataEx(VyrDbSpace& space, const VyrRbkExtendedDataSpace& record) const;

    /// Fills in what the user's profile proposes for a space of the working drawing.
    void getDefaultsSpaceEx(VyrRbkExtendedDataSpace& record) const;
    void saveToDefaultsSpaceEx(const VyrRbkExtendedDataSpace& record) const;

private:
    static void activate(VyrDbRbkStandardData standard);

    static CsArray<VyrDbRbkStandardData> mStandards;
    static VyrDbRbkStandardData mStandardActive;
    static VyrDbRbkStandardData mStandardDataInternational;
    static const KxDbDatabase* mpStandardActiveDatabase; ///< only compared; it may be gone
};

/// Installs the base classes of all that a standard may replace.
void activateStandardInternational();
