#pragma once

#include "framework/enums.hpp"
#include "framework/texts.hpp"

/// One of the six sheets of a report.
struct ReportSheet {
    int number = 0;
    eSurfaceType kind{};      ///< none for the totals, which every report has
    const char* nameKey = ""; ///< a template's worksheet bears it as a placeholder
    TextId fileNamePart;      ///< of its CSV file
    TextId nameInStamp;
};

inline constexpr std::array<ReportSheet, 6> kReportSheets{{
    {1, eSurfaceType::side, "Excel_Sheet_Wall_Surfaces", {6027}, {6034}},
    {2, eSurfaceType::floor, "Excel_Sheet_Floor_Surfaces", {6028}, {6035}},
    {3, eSurfaceType::ceiling, "Excel_Sheet_Ceiling_Surfaces", {6029}, {6036}},
    {4, eSurfaceType::circumference, "Excel_Sheet_Room_Perimeters", {6030}, {6037}},
    {5, eSurfaceType::furnishing, "Excel_Sheet_Furniture_Elements", {6031}, {6038}},
    {6, eSurfaceType::none, "Excel_Sheet_Totals", {6032}, {}},
}};

inline constexpr TextId kCsvExtension{2530};
inline constexpr char kPlaceholderMark = '$';

/// The rows of a sheet's head, counted from 1.
enum HeadRow : int {
    kArchitectRow = 2,
    kProjectRow = 4,
    kDrawingRow = 7,
    kStyleRow,
    kSelectionRow,
    kSurfaceKindsRow,
    kStandardRow,
    kTitleRow,
    kColumnTitlesRow,
    kFirstDataRow, ///< unless a template marks another
};
