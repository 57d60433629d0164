/*
 * Counts objects by class; a new counter starts at 0 and is raised before use, so the first number
 * is 1.
 */
#include "model/results/class_to_index_map.hpp"

#include "family/base/object_id.hpp"

int ClassToIndexMap::next(const VyrDbObjectId& object)
{
    return ++mCounts[object.objectClass()];
}
