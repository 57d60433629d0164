/*
 * Accumulates areas and inner reveals for reports, either as single sums or as lines of six sums
 * indexed by kind. Adding marks a sum as used, and merging two lines depends on that mark. The
 * lookups by key create an entry on first use, so callers can add to the result at once.
 */
#include "model/results/total_data.hpp"

namespace {

using TotalType = VyrRbkRoomQuantityFinalTotalData::VyrRbkTotalType;

// Relies on the enumerators running without gaps from `wallSurfaces` (0) to `furnishingObjects`
// (5). Kinds outside that range are silently ignored by `add` and `substract`, whereas `total`
// throws `std::out_of_range`.
bool isKnown(TotalType type)
{
    return type >= TotalType::wallSurfaces && type <= TotalType::furnishingObjects;
}

} // namespace

void VyrRbkRoomQuantityTotalData::add(double area, double innerReveals)
{
    mTotalArea += area;
    mTotalReveals += innerReveals;
    mAddUsed = true;
}

void VyrRbkRoomQuantityTotalData::substract(double area, double innerReveals)
{
    mTotalArea -= area;
    mTotalReveals -= innerReveals;
}

VyrRbkRoomQuantityTotalData&
VyrRbkRoomQuantityTotalData::getTotalFromMap(const CString& key, std::map<CString, VyrRbkRoomQuantityTotalData>& totals)
{
    return totals[key];
}

void VyrRbkRoomQuantityFinalTotalData::add(VyrRbkTotalType type, double area, double innerReveals)
{
    if (isKnown(type))
        total(type).add(area, innerReveals);
}

void VyrRbkRoomQuantityFinalTotalData::add(const VyrRbkRoomQuantityFinalTotalData& other)
{
    // `add` would mark even an untouched zero as used, so unused sums are passed over. If only the
    // floors of the other line were added to, only the floors are marked here.
    for (std::size_t i = 0; i < kTypeCount; ++i)
        if (const auto& sum = other.mTotals[i]; sum.addUsed())
            mTotals[i].add(sum.area(), sum.innerReveals());
}

void VyrRbkRoomQuantityFinalTotalData::substract(VyrRbkTotalType type, double area, double innerReveals)
{
    if (isKnown(type))
        total(type).substract(area, innerReveals);
}

const VyrRbkRoomQuantityTotalData& VyrRbkRoomQuantityFinalTotalData::total(VyrRbkTotalType type) const
{
    return mTotals.at(static_cast<std::size_t>(type));
}

VyrRbkRoomQuantityTotalData& VyrRbkRoomQuantityFinalTotalData::total(VyrRbkTotalType type)
{
    return mTotals.at(static_cast<std::size_t>(type));
}

VyrRbkRoomQuantityFinalTotalData&
VyrRbkRoomQuantityFinalTotalData::getTotalFromMap(const CString& key,
                                                  std::map<CString, VyrRbkRoomQuantityFinalTotalData>& totals)
{
    return totals[key];
}
