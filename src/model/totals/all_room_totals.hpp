#pragma once

#include "framework/singleton.hpp"
#include "model/results/room.hpp"
#include "model/results/total_data.hpp"

#include <map>
#include <memory>

class VyrRbkCalculationStyleData;
struct VyrRbkRoomQuantityTree;

/// The totals of many rooms, by material or kind of furniture. A node of this class sums the zone groups of a room
/// tree and keeps one child for each, which in turn keeps one for each of its rooms.
class VyrRbkAllRoomQntData {
public:
    using TotalsMap = std::map<CString, VyrRbkRoomQuantityFinalTotalData>;
    using Location = VyrRbkRoomQuantityData::VyrRbkRoomLocationData;

    VyrRbkAllRoomQntData() = default;
    VyrRbkAllRoomQntData(const VyrRbkAllRoomQntData&) = default;
    VyrRbkAllRoomQntData(VyrRbkAllRoomQntData&&) noexcept = default;
    VyrRbkAllRoomQntData& operator=(const VyrRbkAllRoomQntData&) = default;
    VyrRbkAllRoomQntData& operator=(VyrRbkAllRoomQntData&&) noexcept = default;
    virtual ~VyrRbkAllRoomQntData() = default;

    virtual ErrorStatus calculateTotals(const VyrRbkRoomQuantityTree& node, const VyrRbkCalculationStyleData& style);

    [[nodiscard]] const TotalsMap& totalsMap() const { return mTotals; }
    TotalsMap& totalsMap() { return mTotals; }
    [[nodiscard]] const CsArray<VyrRbkAllRoomQntData>& childList() const { return mChildren; }
    CsArray<VyrRbkAllRoomQntData>& childList() { return mChildren; }

    void setDesc(const CString& description, const CString& number);
    void setDesc(const CString& description, const CString& number, const Location& location);
    /// The name of the zone or room.
    [[nodiscard]] const CString& description() const { return mDescription; }
    [[nodiscard]] const CString& number() const { return mNumber; }
    /// Empty but for a room.
    [[nodiscard]] const Location& locData() const { return mLocation; }

protected:
    /// Takes a calculator's result as a child and adds it to the totals.
    void merge(VyrRbkAllRoomQntData&& child);

private:
    TotalsMap mTotals;
    CsArray<VyrRbkAllRoomQntData> mChildren;
    CString mDescription;
    CString mNumber;
    Location mLocation;
};

/// Sums the rooms of one zone group.
class VyrRbkAllRoomQntData_Group : public VyrRbkAllRoomQntData {
public:
    ErrorStatus calculateTotals(const VyrRbkRoomQuantityTree& node, const VyrRbkCalculationStyleData& style) override;
};

/// Sums one room. A piece with several materials counts in full under each.
class VyrRbkAllRoomQntData_Room : public VyrRbkAllRoomQntData {
public:
    using VyrRbkAllRoomQntData::calculateTotals;
    /// Sums the surface kinds that the style selects.
    virtual ErrorStatus calculateTotals(const VyrRbkRoomQuantityData& room, const VyrRbkCalculationStyleData& style);

protected:
    virtual ErrorStatus calculateWallSurfaces(const VyrRbkRoomQuantityData& room);
    virtual ErrorStatus calculateFloorSurfaces(const VyrRbkRoomQuantityData& room);
    virtual ErrorStatus calculateSlabSurfaces(const VyrRbkRoomQuantityData& room);
    virtual ErrorStatus calculateRoomCircumf(const VyrRbkRoomQuantityData& room);
    virtual ErrorStatus calculateFurnishing(const VyrRbkRoomQuantityData& room);
};

/// Hands out the calculators of groups and rooms, so that a regional standard can sum by its own rules.
class VyrRbkAllRoomQntNodeFactory : public CsReplaceable<VyrRbkAllRoomQntNodeFactory> {
public:
    virtual ~VyrRbkAllRoomQntNodeFactory() = default;

    /// Installs the built-in factory.
    static void replaceStandard();

    [[nodiscard]] virtual std::unique_ptr<VyrRbkAllRoomQntData_Group> getGroupCalculator() const;
    [[nodiscard]] virtual std::unique_ptr<VyrRbkAllRoomQntData_Room> getRoomCalculator() const;

protected:
    using CsReplaceable::setInstance;
};
