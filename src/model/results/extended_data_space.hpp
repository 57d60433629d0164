#pragma once

#include "framework/enums.hpp"
#include "framework/extended_data.hpp"
#include "host/database/object_id.hpp"

#include <cstdint>
#include <memory>

/// What the room book keeps with a space: where its finish materials come from.
class VyrRbkExtendedDataSpace : public VyrCsExtendedData {
public:
    static constexpr std::int32_t kTypeId = 201;

    VyrRbkExtendedDataSpace();

    bool operator==(const VyrRbkExtendedDataSpace&) const = default;

    ErrorStatus readDataFromBuffer() override;
    ErrorStatus writeDataToBuffer() override;
    [[nodiscard]] std::unique_ptr<VyrCsExtendedData> clone() const override;
    void getDefaults() override;
    void saveToDefaults() override;

    /// A space's record needs no preparation for the settings command.
    static void initSettingsCommand() {}
    static void finishSettingsCommand() {}

    eMaterialType mMaterialType = eMaterialType::fromElements;
    KxDbObjectId mSurfaceMaterialStyleId;
};
