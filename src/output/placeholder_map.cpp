/*
 * Turns the keys that a template's cells hold into text ids, and the ids into localised texts when
 * a cell is looked up. The constructor copies the table below into the instance's map; after that
 * a lookup reads the map alone. A subclass therefore starts from the complete standard vocabulary
 * and can change or add entries through `addValue`.
 */
#include "output/placeholder_map.hpp"

#include "output/headings.hpp"

namespace {

// The keys stand here without the leading "$", which the caller strips: a cell with "$Excel_Area"
// is looked up as "Excel_Area". The `Excel_Sheet_` keys also serve as `nameKey` in
// `kReportSheets`, so a renamed key has to change in both places. The order of the entries has no
// meaning.
constexpr std::pair<const char*, Heading> kPlaceholders[] = {
    {"Excel_Header_Architect", Heading::architect},
    {"Excel_Header_Category", Heading::category},
    {"Excel_Header_Note", Heading::note},
    {"Excel_Header_Project", Heading::project},
    {"Excel_Header_QuantityCalculation", Heading::calculationStyle},
    {"Excel_Header_Tectora_Project", Heading::drawing},
    {"Excel_Header_SelectionSet", Heading::selection},
    {"Excel_Header_Standard", Heading::standard},
    {"Excel_Header_TypeOfFinish", Heading::typeOfFinish},
    {"Excel_Header_CalculationSet", Heading::surfaceKinds},

    {"Excel_Sheet_Wall_Surfaces", Heading::wallSheet},
    {"Excel_Sheet_Ceiling_Surfaces", Heading::ceilingSheet},
    {"Excel_Sheet_Floor_Surfaces", Heading::floorSheet},
    {"Excel_Sheet_Furniture_Elements", Heading::furnitureSheet},
    {"Excel_Sheet_Room_Perimeters", Heading::perimeterSheet},
    {"Excel_Sheet_Totals", Heading::totalsSheet},

    {"Excel_Title_WallSurfaces", Heading::wallTitle},
    {"Excel_Title_CeilingSurfaces", Heading::ceilingTitle},
    {"Excel_Title_FloorSurfaces", Heading::floorTitle},
    {"Excel_Title_FurnitureElements", Heading::furnitureTitle},
    {"Excel_Title_RoomPerimeters", Heading::perimeterTitle},
    {"Excel_Title_Totals", Heading::totalsTitle},

    {"Excel_RoomGroup_Number", Heading::roomNumber},
    {"Excel_RoomGroup_Name", Heading::roomName},
    {"Excel_Element_Name", Heading::element},
    {"Excel_Surface_Name", Heading::surface},
    {"Excel_SubAreas", Heading::subArea},
    {"Excel_SubAreas_Surface", Heading::subAreaSurface},
    {"Excel_Number", Heading::count},
    {"Excel_ID", Heading::quantityId},
    {"Excel_RoomID", Heading::roomId},
    {"Excel_SurfaceMaterial", Heading::wallFinish},
    {"Excel_Sign", Heading::sign},
    {"Excel_Length_Width", Heading::lengthOrWidth},
    {"Excel_Height", Heading::height},
    {"Excel_Area", Heading::area},
    {"Excel_InnerReveals", Heading::reveals},
    {"Excel_FloorFinish", Heading::floorFinish},
    {"Excel_DoorThreshold", Heading::threshold},
    {"Excel_CeilingFinish", Heading::ceilingFinish},
    {"Excel_Material", Heading::material},
    {"Excel_Length", Heading::length},
    {"Excel_Description", Heading::description},
    {"Excel_Comments", Heading::comments},

    {"Excel_Totals_WallSurfaces", Heading::wallTotals},
    {"Excel_Totals_FloorSurfaces", Heading::floorTotals},
    {"Excel_Totals_DoorThreshold", Heading::thresholdTotals},
    {"Excel_Totals_CeilingSurfaces", Heading::ceilingTotals},
    {"Excel_Totals_RoomPerimeters", Heading::perimeterTotals},
    {"Excel_Totals_FurnishingElements", Heading::furnitureTotals},
};

} // namespace

VyrOutTemplatePlaceholderMap::VyrOutTemplatePlaceholderMap()
{
    // Writes to the map directly, since a virtual call from a constructor would not reach a
    // subclass's `addValue`. A key listed twice would keep its last heading.
    for (const auto& [key, heading] : kPlaceholders)
        mTextIds[key] = static_cast<std::uint32_t>(heading);
}

CString VyrOutTemplatePlaceholderMap::getString(const CString& key) const
{
    // Searching with `find` keeps an unknown key from being added. It yields an empty string
    // instead, which `replacePlaceholder` takes as the sign to leave the cell alone.
    const auto found = mTextIds.find(key);
    return found == mTextIds.end() ? CString() : text(TextId{static_cast<int>(found->second)});
}
