#pragma once

#include "host/database/object_id.hpp"

#include <unordered_map>

namespace app {

/// A drawing as the reader has built it from its file.
struct ReadDrawing {
    KxDbDatabase* database = nullptr;
    CString path; ///< of a referenced drawing, from the folder of the one that is stored; empty for that one itself
    KxArray<std::pair<CString, KxDbObjectId>> elements;
};

/// Names for the objects that are read from drawing files rather than stored, such as "elements/south",
/// "layers/0" or "drawings/floor.json/dictionaries/Materials/Brick". They hold however the files are rearranged.
class ObjectNames {
public:
    /// The stored drawing comes first, then all that it refers to, directly or not.
    explicit ObjectNames(const KxArray<ReadDrawing>& drawings);

    /// Empty for an object that no name leads to.
    [[nodiscard]] CString nameOf(KxDbObjectId id) const;

    /// For a name that nothing has any longer, an erased id that keeps it.
    KxDbObjectId idOf(const CString& name);

private:
    void addRoots(const ReadDrawing& drawing);

    KxDbDatabase* mDatabase;
    std::unordered_map<KxDbObjectId, CString> mRoots; ///< all other names continue one of these
    std::unordered_map<CString, KxDbObjectId> mIds;
};

} // namespace app
