#pragma once

#include "system/automation.hpp"

/// What the spreadsheet application publishes for its callers. Constants only: including this links nothing.
namespace spreadsheet {

inline constexpr const char* kProgramId = "Excel.Application";

enum Member : automation::DispatchId {
    // The application
    kVisible = 0x22E,
    kUserControl = 0x4BA,
    kWorkbooks = 0x23C,
    kDisplayAlerts = 0x157,
    kVersion = 0x188,

    // The list of workbooks, a workbook, and its list of sheets
    kOpen = 0x2AA,
    kAdd = 0xB5,
    kSheets = 0x1E5,
    kItem = 0xAA,
    kCount = 0x76,

    // A worksheet
    kActivate = 0x130,
    kName = 0x6E,
    kDelete = 0x75,
    kCopy = 0x227,
    kMove = 0x27D,
    kRange = 0xC5,

    // A range
    kSelect = 0xEB,
    kValue = 0x06,
    kValue2 = 0x56C,
    kNumberFormat = 0xC1,
    kBorderAround = 0x42B,
    kFont = 0x92,
    kMerge = 0x234,
    kVerticalAlignment = 0x89,
    kHorizontalAlignment = 0x88,
    kHeight = 0x7B,
    kWidth = 0x7A,
    kRowHeight = 0x110,

    // A font
    kBold = 0x60,
    kItalic = 0x65,
};

/// The values of both alignment members.
enum Alignment : std::int32_t {
    kAlignGeneral = 1,
    kAlignLeft = -4131,
    kAlignCentre = -4108,
    kAlignRight = -4152,
    kAlignTop = -4160,
    kAlignBottom = -4107,
};

inline constexpr std::int16_t kWorksheetType = -4167;
inline constexpr std::int16_t kContinuousLine = 1;
inline constexpr std::int32_t kThinWeight = 2;
inline constexpr std::int32_t kAutomaticColour = -4105;

/// The most characters that a cell holds, counted in 16-bit units: most take one, some two.
inline constexpr std::size_t kCellTextLimit = 32'767;

/// The number format of a cell that keeps a text as a text, whatever it looks like.
inline constexpr const char* kTextFormat = "@";

} // namespace spreadsheet
