#pragma once

#include "system/string.hpp"

#include <array>
#include <map>

/// One running sum of a report: an area (or length, or count) and the inner reveals that go with it.
class VyrRbkRoomQuantityTotalData {
public:
    VyrRbkRoomQuantityTotalData() = default;
    VyrRbkRoomQuantityTotalData(double area, double innerReveals) : mTotalArea(area), mTotalReveals(innerReveals) {}

    bool operator==(const VyrRbkRoomQuantityTotalData&) const = default;

    void reset() { *this = {}; }
    void add(double area, double innerReveals);
    /// Unlike `add`, this does not mark the sum as used.
    void substract(double area, double innerReveals);

    [[nodiscard]] double area() const { return mTotalArea; }
    [[nodiscard]] double innerReveals() const { return mTotalReveals; }
    [[nodiscard]] bool addUsed() const { return mAddUsed; }

    /// The sum of that key, which starts at zero.
    static VyrRbkRoomQuantityTotalData& getTotalFromMap(const CString& key,
                                                        std::map<CString, VyrRbkRoomQuantityTotalData>& totals);

    double mTotalArea = 0;
    double mTotalReveals = 0;
    bool mAddUsed = false; ///< tells a sum of zero from one that nothing was added to
};

/// The six sums of one line of the totals sheet.
class VyrRbkRoomQuantityFinalTotalData {
public:
    enum class VyrRbkTotalType {
        wallSurfaces,
        floorSurfaces,
        doorThresholds,
        slabSurfaces,
        roomCircumferences,
        furnishingObjects
    };
    static constexpr std::size_t kTypeCount = 6;

    bool operator==(const VyrRbkRoomQuantityFinalTotalData&) const = default;

    void reset() { mTotals = {}; }
    void add(VyrRbkTotalType type, double area, double innerReveals);
    /// Adds those sums of the other line that are used.
    void add(const VyrRbkRoomQuantityFinalTotalData& other);
    void substract(VyrRbkTotalType type, double area, double innerReveals);

    [[nodiscard]] const VyrRbkRoomQuantityTotalData& total(VyrRbkTotalType type) const;
    VyrRbkRoomQuantityTotalData& total(VyrRbkTotalType type);

    VyrRbkRoomQuantityTotalData& wallSurfaces() { return total(VyrRbkTotalType::wallSurfaces); }
    VyrRbkRoomQuantityTotalData& floorSurfaces() { return total(VyrRbkTotalType::floorSurfaces); }
    VyrRbkRoomQuantityTotalData& doorThresholds() { return total(VyrRbkTotalType::doorThresholds); }
    VyrRbkRoomQuantityTotalData& slabSurfaces() { return total(VyrRbkTotalType::slabSurfaces); }
    VyrRbkRoomQuantityTotalData& roomCircumferences() { return total(VyrRbkTotalType::roomCircumferences); }
    VyrRbkRoomQuantityTotalData& furnishingObjects() { return total(VyrRbkTotalType::furnishingObjects); }

    /// The line of that key, which starts at zero.
    static VyrRbkRoomQuantityFinalTotalData&
    getTotalFromMap(const CString& key, std::map<CString, VyrRbkRoomQuantityFinalTotalData>& totals);

private:
    std::array<VyrRbkRoomQuantityTotalData, kTypeCount> mTotals;
};
