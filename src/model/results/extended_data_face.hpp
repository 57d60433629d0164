#pragma once

#include "framework/enums.hpp"
#include "framework/extended_data.hpp"

#include <cstdint>
#include <memory>

class VyrRbkSubFaceData;

/// The hook through which a regional standard adds its own values and rules to a sub-face.
/// This class has no rules: it is what the built-in standard uses, and what keeps the records of an unknown one.
class VyrRbkExtendedDataFace : public VyrCsExtendedData {
public:
    bool operator==(const VyrRbkExtendedDataFace&) const = default;

    [[nodiscard]] std::unique_ptr<VyrCsExtendedData> clone() const override;

    /// Takes the user's edits from the record of the previous calculation; true when it did.
    virtual bool update(const VyrRbkExtendedDataFace& stored, std::uint64_t& modifications);
    /// Whether the sub-face of the other record may be merged into this record's.
    virtual bool group(const VyrRbkExtendedDataFace& other);
    /// Adds this record's share of its sub-face to a total.
    virtual void calculate(const VyrRbkSubFaceData& source, VyrRbkSubFaceData& total) const;

    eSurfaceType mSurfaceType{}; ///< the kind of the owning sub-face; not filed
};
