/*
 * Holds the table of properties that tags can show and turns it into the lists from which property
 * set definitions and tag values are made. initCatalogue derives one list of ids for each kind of
 * tag from the table's bits. listProperties then walks such a list, has the caller's function
 * append a default or a value, and stamps name and position on it. Definitions and values go
 * through the same lists, and so agree on the position by which a property is later addressed.
 */
#include "tags/tag_manager.hpp"

#include "framework/texts.hpp"
#include "tags/property_values.hpp"

#include <numeric>

namespace {

using enum TagProperty;

constexpr VyrPropertyType kInteger = VyrPropertyType::integer;
constexpr VyrPropertyType kReal = VyrPropertyType::real;
constexpr VyrPropertyType kText = VyrPropertyType::text;

constexpr std::uint16_t kSide = bitOf(eFinishSymbolType::side);
constexpr std::uint16_t kFloor = bitOf(eFinishSymbolType::floor);
constexpr std::uint16_t kCeiling = bitOf(eFinishSymbolType::ceiling);
constexpr std::uint16_t kPerimeter = bitOf(eFinishSymbolType::circumference);
constexpr std::uint16_t kFurniture = bitOf(eFinishSymbolType::furnishing);
constexpr std::uint16_t kTotals = bitOf(eFinishSymbolType::totals);
// No mask holds a bit for thresholds: propertiesOf has no list for that type, and its total tags
// take the list of totals.
constexpr std::uint16_t kAreas = kSide | kFloor | kCeiling;
constexpr std::uint16_t kPieces = kAreas | kPerimeter | kFurniture;
constexpr std::uint16_t kAll = kPieces | kTotals;

struct Entry {
    TagProperty property;
    TextId name;
    VyrPropertyType type;
    std::uint16_t shownBy; ///< `eFinishSymbolType` bits
};

// Row n must hold the property whose enumerator is n, because listProperties uses an id as an
// index into both this table and the names. The order also fixes the positions under which values
// are stored. A definition that a drawing already has is reused as it is, so a row inserted in the
// middle would send later values to the wrong properties there.
constexpr std::array<Entry, VyrDbRbkIDtagManager::kPropertyCount> kCatalogue{{
    {quantityId, {2300}, kInteger, kPieces},
    {label, {2301}, kText, kAll},
    {material, {2302}, kText, kAll},
    {area, {2303}, kReal, kAreas | kTotals},
    {signedArea, {2304}, kReal, kAreas},
    {sign, {2305}, kText, kAreas | kPerimeter},
    {length, {2306}, kReal, kAreas | kPerimeter | kTotals},
    {height, {2307}, kReal, kAreas},
    {diameter, {2308}, kReal, kFloor | kCeiling},
    {revealsArea, {2309}, kReal, kSide},
    {thresholdArea, {2310}, kReal, kFloor},
    {count, {2311}, kInteger, kFurniture | kTotals},
    {surfaceName, {2312}, kText, kAll},
    {faceName, {2313}, kText, kAreas},
    {groupName, {2314}, kText, kAreas},
    {pieceName, {2315}, kText, kAreas},
    {source, {2316}, kText, kAll},
    {surfaceType, {2317}, kText, kAll},
    {elementKind, {2318}, kText, kAll},
    {calculationType, {2319}, kText, kPieces},
    {styleDescription, {2320}, kText, kFurniture | kTotals},
    {notes, {2321}, kText, kFurniture | kTotals},
    {roomNumber, {2322}, kText, kAll},
    {roomName, {2323}, kText, kAll},
    {level, {2326}, kText, kAll},
    {drawing, {2331}, kText, kAll},
    {zoneNumber, {2324}, kText, kAll},
    {zoneName, {2325}, kText, kAll},
    {zoneLevel, {2332}, kText, kAll},
    {zoneDrawing, {2333}, kText, kAll},
    {roomQuantityId, {2327}, kInteger, kAll},
    {surfaceHandle, {2328}, kText, kPieces},
    {surfaceQuantityId, {2329}, kInteger, kAreas},
    {objectHandle, {2330}, kText, kAll},
}};

// Keeps the order of the table, so one property can have different positions in different lists:
// length is at 6 for sides but at 4 for perimeters, which leave out area and signedArea.
CsArray<int> idsShownBy(std::uint16_t types)
{
    CsArray<int> ids;
    for (const Entry& entry : kCatalogue)
        if ((entry.shownBy & types) != 0)
            ids.push_back(static_cast<int>(entry.property));
    return ids;
}

/// What `listProperties` appends for a definition.
auto definitions(bool total)
{
    // Captures the flag by value, because the function outlives this call.
    return [total](VyrDbRbkIDtagManager::PropDataList& properties, const Entry& entry) {
        auto& property = VyrDbRbkIDtagManager::createNodePropertyDef(properties, entry.type);
        // A property without a default of its own, such as area, keeps the blank value of its
        // type.
        property.mDefault = defaultValueOf(entry.property, total).value_or(property.mDefault);
    };
}

} // namespace

void VyrDbRbkIDtagManager::initCatalogue()
{
    // Makes each id equal to its index, on which the lookups in listProperties depend.
    std::iota(mPropertyIds.begin(), mPropertyIds.end(), 0);
    // Names are appended and later read by id, so the list must be empty when this runs.
    for (const Entry& entry : kCatalogue)
        mPropertyNames.push_back(text(entry.name));
    mActiveProperties = idsShownBy(kAll);
    mSideProperties = idsShownBy(kSide);
    mFloorProperties = idsShownBy(kFloor);
    mCeilingProperties = idsShownBy(kCeiling);
    mPerimeterProperties = idsShownBy(kPerimeter);
    mFurnishingProperties = idsShownBy(kFurniture);
    mTotalProperties = idsShownBy(kTotals);
}

const CsArray<int>& VyrDbRbkIDtagManager::propertiesOf(eFinishSymbolType type) const
{
    // Gives types without a list something to refer to after the return.
    static const CsArray<int> none;
    switch (type) {
    case eFinishSymbolType::side: return mSideProperties;
    case eFinishSymbolType::floor: return mFloorProperties;
    case eFinishSymbolType::ceiling: return mCeilingProperties;
    case eFinishSymbolType::circumference: return mPerimeterProperties;
    case eFinishSymbolType::furnishing: return mFurnishingProperties;
    default: return none;
    }
}

/// Has each active property of a list appended, and names it. One that is not active keeps its position free.
template <class Append>
VyrDbRbkIDtagManager::PropDataList VyrDbRbkIDtagManager::listProperties(const CsArray<int>& ids, Append append) const
{
    PropDataList properties;
    properties.reserve(ids.size());
    for (std::size_t position = 0; position < ids.size(); ++position) {
        const int id = ids[position];
        const auto known = std::ranges::find(mPropertyIds, id);
        if (known == mPropertyIds.end() || !mActiveProperties.contains(id))
            continue;
        // Must append exactly one element, since the next two lines complete whatever is last in
        // the list.
        append(properties, kCatalogue.at(static_cast<std::size_t>(known - mPropertyIds.begin())));
        properties.back().mName = mPropertyNames[static_cast<std::size_t>(id)];
        // The place in the list of ids, not in the result: if the second of three ids is inactive,
        // the others get 0 and 2. Switching a property off therefore does not move its neighbours.
        properties.back().mPosition = static_cast<std::int32_t>(position);
    }
    return properties;
}

VyrDbRbkIDtagManager::PropDataList VyrDbRbkIDtagManager::getPropertyDefData(eFinishSymbolType type) const
{
    return listProperties(propertiesOf(type), definitions(false));
}

VyrDbRbkIDtagManager::PropDataList VyrDbRbkIDtagManager::getPropertyDefDataTotal(eFinishSymbolType /*type*/) const
{
    // The type makes no difference, as total tags of every type share one definition.
    return listProperties(mTotalProperties, definitions(true));
}

VyrDbRbkIDtagManager::PropDataList VyrDbRbkIDtagManager::getPropertyData(eFinishSymbolType type, QuantityId id,
                                                                         std::int32_t materialIndex, bool total) const
{
    // Reads the context from the member, so the caller must have set it first, as writeProperties
    // does for the length of its call.
    const TagValues values{mContext, type, id, materialIndex, total, mAreaFactor};
    // Picks the list by the same rule as the definitions do, so that each value meets the
    // definition with its position.
    return listProperties(total ? mTotalProperties : propertiesOf(type), [&](PropDataList& list, const Entry& entry) {
        PropData& property = createNodeProperty(list, entry.type);
        // Without a value, the blank of the right type stays, and the property is still written.
        if (auto value = values.valueOf(entry.property))
            property.mValue = std::move(*value);
    });
}

VyrDbRbkIDtagManager::PropData& VyrDbRbkIDtagManager::createNodePropertyDef(PropDataList& properties,
                                                                            VyrPropertyType type)
{
    // The result refers into the list; finish with it before the next element is appended.
    return properties.emplace_back(PropData{.mDefault = blankValueOf(type), .mDataType = type});
}

VyrDbRbkIDtagManager::PropData& VyrDbRbkIDtagManager::createNodeProperty(PropDataList& properties, VyrPropertyType type)
{
    return properties.emplace_back(PropData{.mValue = blankValueOf(type), .mDataType = type});
}
