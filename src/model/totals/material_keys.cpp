/*
 * Turns the materials of a piece into keys for the totals; the list has at least one entry, so no
 * piece drops out.
 */
#include "model/totals/material_keys.hpp"

#include "family/base/names.hpp"
#include "framework/room_book_utils.hpp"
#include "model/results/sub_face.hpp"

CStringArray materialKeysOf(const VyrRbkSubFaceData& piece)
{
    if (piece.mMaterialIds.empty())
        return {kVyrNoneText};

    CStringArray names;
    for (const KxDbObjectId id : piece.mMaterialIds)
        names.push_back(VyrDbRbkUtils::materialIdToString(id));
    return names;
}
