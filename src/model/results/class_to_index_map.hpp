#pragma once

#include <map>

class KxRxClass;
class VyrDbObjectId;

/// Hands out the running numbers of generated names, one series for each class of object: "Wall 1", "Wall 2".
/// The counters are working state, not part of their owner's value: copies and comparisons pass them over.
class ClassToIndexMap {
public:
    ClassToIndexMap() = default;
    ClassToIndexMap(const ClassToIndexMap&) {}
    ClassToIndexMap(ClassToIndexMap&&) noexcept = default;
    ClassToIndexMap& operator=(const ClassToIndexMap&) { return *this; }
    ClassToIndexMap& operator=(ClassToIndexMap&&) noexcept = default;

    bool operator==(const ClassToIndexMap&) const { return true; }

    /// Counts the object and returns its number within its class, from 1. The null id has a series of its own.
    int next(const VyrDbObjectId& object);
    void clear() { mCounts.clear(); }

private:
    std::map<const KxRxClass*, int> mCounts;
};
