#include "model/totals/material_keys.hpp"

#include "family/base/material.hpp"
#include "family/base/names.hpp"
#include "model/results/sub_face.hpp"

CStringArray materialKeysOf(const VyrRbkSubFaceData& piece)
{
    if (piece.mMaterialIds.empty())
        return {kVyrNoneText};

    CStringArray names;
    for (const KxDbObjectId id : piece.mMaterialIds)
        names.push_back(VyrMaterialDictionary(id.database()).getRecordName(id).value_or(""));
    return names;
}
