#pragma once

#include "host/database/resbuf.hpp"

#include <cstdint>
#include <memory>

/// Values that some module attaches to the extension data of a space. The family keeps them without knowing them.
class VyrExtensionRecord {
public:
    VyrExtensionRecord() = default;
    VyrExtensionRecord(const VyrExtensionRecord&) = default;
    VyrExtensionRecord(VyrExtensionRecord&&) = default;
    VyrExtensionRecord& operator=(const VyrExtensionRecord&) = default;
    VyrExtensionRecord& operator=(VyrExtensionRecord&&) = default;
    virtual ~VyrExtensionRecord() = default;

    [[nodiscard]] std::unique_ptr<VyrExtensionRecord> clone() const { return cloneRecord(); }

    std::int32_t mTypeId = 0; ///< whose record this is
    KxArray<ResbufChain> mChains;

private:
    [[nodiscard]] virtual std::unique_ptr<VyrExtensionRecord> cloneRecord() const
    {
        return std::make_unique<VyrExtensionRecord>(*this);
    }
};
