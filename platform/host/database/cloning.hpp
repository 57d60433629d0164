#pragma once

#include "host/database/object_id.hpp"
#include "system/status.hpp"

#include <map>
#include <optional>
#include <string_view>

/// Why objects are being cloned.
enum class CloneContext { copy = 0, objectsToDrawing = 11 };

/// What happens to a clone whose name is taken in the destination.
enum class DuplicateRecords {
    keepExisting = 1,
    replace = 2,    ///< the existing record takes the clone's content
    mangleName = 4, ///< the clone is named "$0$name", "$1$name" and so on
};

/// An object of the source and what stands for it in the destination.
struct KxDbIdPair {
    KxDbObjectId key;
    KxDbObjectId value;
    bool isCloned = false; ///< false when the value was there before
};

/// The record of one cloning into another drawing.
class KxDbIdMapping {
public:
    explicit KxDbIdMapping(KxDbDatabase& database, DuplicateRecords duplicates = DuplicateRecords::keepExisting,
                           CloneContext cloneContext = CloneContext::objectsToDrawing)
        : mDestination(&database), mDuplicates(duplicates), mContext(cloneContext)
    {
    }

    [[nodiscard]] KxDbDatabase& destination() const { return *mDestination; }
    [[nodiscard]] DuplicateRecords duplicateRecords() const { return mDuplicates; }
    [[nodiscard]] CloneContext context() const { return mContext; }

    /// Null for an object that has no pair.
    [[nodiscard]] KxDbObjectId valueOf(KxDbObjectId key) const;
    [[nodiscard]] KxArray<KxDbIdPair> pairs() const;

    /// Adds a pair, or replaces the one with its key.
    void assign(const KxDbIdPair& pair) { mPairs[pair.key] = pair; }

private:
    KxDbDatabase* mDestination;
    DuplicateRecords mDuplicates;
    CloneContext mContext;
    std::map<KxDbObjectId, KxDbIdPair> mPairs;
};

/// Clones objects to an owner in the mapping's destination, all or none. In the clones, the ids of cloned objects are
/// translated and all other ids become null.
ErrorStatus wblockCloneObjects(const KxDbObjectIdArray& ids, KxDbObjectId ownerId, KxDbIdMapping& mapping);

/// The name before it was mangled; nothing for a name that was not.
[[nodiscard]] std::optional<CString> unmangledName(std::string_view name);
