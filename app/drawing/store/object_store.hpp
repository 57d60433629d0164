#pragma once

#include "app/drawing/store/filed_object.hpp"
#include "app/drawing/store/object_names.hpp"

class ReplacementBatch;

namespace app {

/// Keeps what modules put into a drawing in its file's member "objects".
///
/// The reader builds the design anew each time, so the store files just what came after it, each object by its own
/// DWG filing, and refers to the design by name. Hence the user may edit the design between runs: what a name no
/// longer leads to counts as erased, and takes with it what it owned.
class ObjectStore {
public:
    /// To be made when the reader has finished: all that the first of the drawings holds by then is its design.
    explicit ObjectStore(const KxArray<ReadDrawing>& drawings);

    /// Adds the objects in the value of "objects" to the drawing; throws `StoreError` at one that cannot be read.
    void restore(std::string_view objects);

    /// Replaces a file, whole or not at all and with the rest of the batch, by the text of the design with the objects
    /// as they are now. Throws `StoreError`.
    void save(std::string_view design, const CString& path, ReplacementBatch& outputs) const;

private:
    KxDbDatabase* mDatabase;
    KxDbObjectId mLastOfDesign;
    ObjectNames mNames;
};

} // namespace app
