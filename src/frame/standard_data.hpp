#pragma once

#include "system/status.hpp"
#include "system/string.hpp"

#include <cstdint>

/// One regional standard: a set of rules for measuring, tagging and reporting.
struct VyrDbRbkStandardData {
    static constexpr std::int16_t kInternationalId = 201;

    /// Becomes the default standard that the configuration file names; of one that is not registered, takes the id
    /// alone.
    ErrorStatus xmlInFields();
    /// Makes this the default standard in the user's copy of the configuration file.
    ErrorStatus xmlOutFields() const;

    std::int16_t mId = 0; ///< also the type id of the standard's extended records
    CString mName;
    CString mDescription;
    void (*mActivate)() = nullptr; ///< installs the standard's managers, maps and factories
    void (*mDeactivate)() = nullptr;
};
