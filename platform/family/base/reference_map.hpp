#pragma once

#include "family/base/object_id.hpp"

#include <unordered_set>

/// Collects the objects that others refer to, each once and in the order in which they were reported.
class VyrObjReferenceMap {
public:
    void add(const VyrDbObjectId& id)
    {
        if (!id.isNull() && mKnown.insert(id).second)
            mIds.push_back(id);
    }

    [[nodiscard]] const KxArray<VyrDbObjectId>& ids() const { return mIds; }

private:
    KxArray<VyrDbObjectId> mIds;
    std::unordered_set<VyrDbObjectId> mKnown;
};
