/*
 * Provides a second standard whose effect can be seen in data, grid and totals. `install` only
 * registers it; its managers go in when the `activate` callback runs. From then on the switchboard
 * adds an allowance record to the data it creates, and the totals factory hands out room
 * calculators that enlarge the wall areas. Both callbacks write to the shared list `calls`, which
 * shows their order.
 */
#include "tests/support/regional_standard.hpp"

#include "frame/standard_manager.hpp"
#include "model/styles/calculation_style_data.hpp"
#include "model/styles/settings_data.hpp"
#include "model/totals/all_room_totals.hpp"

namespace {

/// A sub-face's record serves the other owners just as well.
class Allowance : public VyrRbkExtendedDataFace {
public:
    Allowance() { mTypeId = RegionalStandard::kId; }

    std::unique_ptr<VyrCsExtendedData> clone() const override { return std::make_unique<Allowance>(*this); }
    void scaleBy(double factor) override { mValue *= factor; }

    ErrorStatus readDataFromBuffer() override
    {
        // Relies on the layout that `writeDataToBuffer` leaves: one chain with a single real
        // number.
        mValue = mChains[0][0].as<double>();
        return ErrorStatus::ok;
    }

    ErrorStatus writeDataToBuffer() override
    {
        mChains = {{{GroupCode::kReal, mValue}}};
        return ErrorStatus::ok;
    }

    // Row 39, the one before the row that `saveData` accepts.
    void getFixedRows(CsArray<int>& rows) const override { rows.push_back(RegionalStandard::kRow - 1); }
    std::uint32_t getDataType(int, VyrCsDataUIContext*) const override { return CellBits::kLength; }
    void getComboBoxItems(int, VyrCsDataUIContext*, CStringArray& items) const override { items.push_back("regional"); }
    int callButtonDialog(int, VyrCsDataUIContext*) override { return RegionalStandard::kRow; }

    void displayData(CsArray<CsCellData>& cells, VyrCsDataUIContext* context) const override
    {
        cells.push_back({.mId = {context->mRow, context->mColumn}, .mDouble = mValue});
    }

    // A cell of any other row is ignored, so edits elsewhere in the grid leave the allowance
    // alone.
    void saveData(const CsCellData& cell, VyrCsDataUIContext*) override
    {
        if (cell.mId.mRow == RegionalStandard::kRow)
            mValue = cell.mDouble;
    }

    double mValue = RegionalStandard::kDefaultAllowance;
};

// Takes the data over and gives the same object back, with the new record behind those that the
// base class put in.
template <class Data>
std::unique_ptr<Data> withAllowance(std::unique_ptr<Data> data)
{
    data->mExtendedData.push_back(std::make_unique<Allowance>());
    return data;
}

class Switchboard : public VyrDbRbkStandardManager {
    using Base = VyrDbRbkStandardManager;
    using Record = std::unique_ptr<VyrCsExtendedData>;

    std::unique_ptr<VyrRbkSettingsData> createSettingsData() override
    {
        return withAllowance(Base::createSettingsData());
    }

    std::unique_ptr<VyrRbkSurfaceMaterialStyleData> createSurfaceMaterialStyleData() override
    {
        return withAllowance(Base::createSurfaceMaterialStyleData());
    }

    std::unique_ptr<VyrRbkCalculationStyleData> createCalculationStyleData() override
    {
        return withAllowance(Base::createCalculationStyleData());
    }

    std::unique_ptr<VyrRbkSubFaceData> createSubFaceData(eSurfaceType surfaceType, eLevelType levelType) override
    {
        return withAllowance(Base::createSubFaceData(surfaceType, levelType));
    }

    // The pointer to a face record converts to one to its base class, so one factory serves all
    // four kinds of owner.
    Record createSettingsExtendedData() override { return createSubFaceExtendedData(); }
    Record createSurfaceMaterialStyleExtendedData() override { return createSubFaceExtendedData(); }
    Record createCalculationStyleExtendedData() override { return createSubFaceExtendedData(); }
    std::unique_ptr<VyrRbkExtendedDataFace> createSubFaceExtendedData() override
    {
        return std::make_unique<Allowance>();
    }
};

class RoomWithWaste : public VyrRbkAllRoomQntData_Room {
    ErrorStatus calculateWallSurfaces(const VyrRbkRoomQuantityData& room) override
    {
        // The base class has to run first, as it fills the totals that are scaled here: a wall
        // area of 10 becomes 11. Its status is passed on unchanged.
        const auto status = VyrRbkAllRoomQntData_Room::calculateWallSurfaces(room);
        for (auto& [material, total] : totalsMap())
            total.wallSurfaces().mTotalArea *= 1.1;
        return status;
    }
};

class TotalsFactory : public VyrRbkAllRoomQntNodeFactory {
public:
    static void install() { setInstance(std::make_unique<TotalsFactory>()); }

    std::unique_ptr<VyrRbkAllRoomQntData_Room> getRoomCalculator() const override
    {
        return std::make_unique<RoomWithWaste>();
    }
};

void activate()
{
    RegionalStandard::calls.push_back("activate");
    VyrDbRbkStandardManager::setInstance(std::make_unique<Switchboard>());
    TotalsFactory::install();
}

} // namespace

VyrDbRbkStandardData RegionalStandard::install()
{
    // Starts the list afresh, as it is static and would still hold the calls of an earlier test.
    calls.clear();
    const VyrDbRbkStandardData standard{kId, "Regional", "With waste", activate, [] { calls.push_back("deactivate"); }};
    VyrDbRbkStandardManager::registerStandard(standard);
    return standard;
}

bool RegionalStandard::hasItsManagersInstalled()
{
    return dynamic_cast<Switchboard*>(&VyrDbRbkStandardManager::instance()) != nullptr;
}

// The pointer leads into the record itself: writing through it changes the allowance, and it is
// valid only as long as the record lives.
double* RegionalStandard::allowanceOf(VyrCsExtendedData& record)
{
    auto* allowance = dynamic_cast<Allowance*>(&record);
    return allowance ? &allowance->mValue : nullptr;
}
