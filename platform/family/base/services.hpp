#pragma once

#include "host/database/object.hpp"
#include "host/database/opened.hpp"

class VyrDisplayManager;

/// What the family knows about one drawing.
class VyrDbDatabaseServices {
public:
    explicit VyrDbDatabaseServices(KxDbDatabase& drawing) : mDatabase(drawing) {}

    /// The records of this class, or of one derived from it, in all of the drawing's style dictionaries.
    [[nodiscard]] KxDbObjectIdArray getStyleIds(const KxRxClass* styleClass) const;

    /// Brackets changes that only serve to work something out. Walls copied in between join no others.
    /// Brackets nest; `VyrTemporaryChanges` closes one on every way out.
    void beginTemporaryChanges() { ++mTemporaryDepth; }
    void endTemporaryChanges() { mTemporaryDepth = std::max(mTemporaryDepth - 1, 0); }
    [[nodiscard]] bool areChangesTemporary() const { return mTemporaryDepth > 0; }

private:
    KxDbDatabase& mDatabase;
    int mTemporaryDepth = 0;
};

/// The way to the family's services. Those of a drawing are null without one.
class VyrDbServices {
public:
    [[nodiscard]] static const VyrDbServices& instance();

    [[nodiscard]] VyrDbDatabaseServices* databaseServices(KxDbDatabase* drawing) const;
    [[nodiscard]] VyrDisplayManager* displayManager(KxDbDatabase* drawing) const;

    /// The entities of a block in their order; for an external reference, those of its model space.
    [[nodiscard]] KxDbObjectIdArray objectEnumerator(KxDbObjectId blockId, Erased erased = Erased::excluded) const;
};

class VyrTemporaryChanges {
public:
    explicit VyrTemporaryChanges(KxDbDatabase* drawing);
    VyrTemporaryChanges(const VyrTemporaryChanges&) = delete;
    VyrTemporaryChanges& operator=(const VyrTemporaryChanges&) = delete;
    ~VyrTemporaryChanges();

private:
    VyrDbDatabaseServices* mServices;
};

namespace VyrSymbolTableUtils {

enum class Blocks { definitions, externalReferences };

/// The drawing's named blocks of one kind; never a layout or an anonymous block.
[[nodiscard]] KxDbObjectIdArray getBlockRecordList(KxDbDatabase* drawing, Blocks kind);

} // namespace VyrSymbolTableUtils
