/*
 * Gives neutral answers for a record without rules of its own: it takes over no edits and adds
 * nothing to a total.
 */
#include "model/results/extended_data_face.hpp"

std::unique_ptr<VyrCsExtendedData> VyrRbkExtendedDataFace::clone() const
{
    return std::make_unique<VyrRbkExtendedDataFace>(*this);
}

bool VyrRbkExtendedDataFace::update(const VyrRbkExtendedDataFace&, std::uint64_t&)
{
    return false;
}

// A record always agrees with itself, even when it holds chains.
bool VyrRbkExtendedDataFace::group(const VyrRbkExtendedDataFace& other)
{
    // Values that nobody here understands must not be merged away.
    return this == &other || (mChains.empty() && other.mChains.empty());
}

void VyrRbkExtendedDataFace::calculate(const VyrRbkSubFaceData&, VyrRbkSubFaceData&) const {}
