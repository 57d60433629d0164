#pragma once

#include "frame/standard_data.hpp"
#include "framework/extended_data.hpp"

/// A second standard, as a regional module would bring it. It keeps an allowance with settings, styles and sub-faces,
/// shows it in a grid row of its own, and adds a tenth of waste to the walls in the totals.
struct RegionalStandard {
    static constexpr std::int16_t kId = 301;
    static constexpr int kRow = 40;
    static constexpr double kDefaultAllowance = 2.5;

    /// Registers it for the rest of a `ModuleTest`.
    static VyrDbRbkStandardData install();
    /// Whether its switchboard is the installed one.
    static bool hasItsManagersInstalled();
    /// The allowance of one of its own records; null for any other record.
    static double* allowanceOf(VyrCsExtendedData& record);

    /// "activate" and "deactivate", as they were called since `install`.
    static inline CStringArray calls;
};
