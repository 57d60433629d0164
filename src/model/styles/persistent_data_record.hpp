#pragma once

#include "framework/enums.hpp"
#include "framework/extended_data.hpp"

/// Carries the values of a calculation style that neither its own stream nor that of its rooms has a place for.
///
/// All nodes are 16-bit integers. The first chain holds the filter; the second the number of rooms and, for each, two
/// texts as a length and UTF-16 code units. Where that is more than one chain can hold, it goes on in the next.
class VyrRbkCalculationStyleData_ExtendedPersistentData : public VyrCsExtendedData {
public:
    static constexpr std::int32_t kTypeId = 2001;

    VyrRbkCalculationStyleData_ExtendedPersistentData() { mTypeId = kTypeId; }

    bool operator==(const VyrRbkCalculationStyleData_ExtendedPersistentData&) const = default;

    /// Of chains that end too early, keeps the rooms that are complete.
    ErrorStatus readDataFromBuffer() override;
    ErrorStatus writeDataToBuffer() override;
    [[nodiscard]] std::unique_ptr<VyrCsExtendedData> clone() const override;

    eRenovationFilter mRenovationFilter = eRenovationFilter::dropDemolished;
    CsArray<CString> mZoneLevels; ///< one for each stored room
    CsArray<CString> mZoneDrawings;
};
