#pragma once

#include "family/base/object_id.hpp"
#include "framework/array.hpp"
#include "framework/singleton.hpp"
#include "host/geometry/primitives.hpp"
#include "system/status.hpp"

#include <array>
#include <map>
#include <optional>

/// Where in the working drawing objects are looked for.
struct CsDbScope {
    bool modelSpace = false;
    bool layouts = false;
    bool blocks = false; ///< named blocks, external references among them
    bool xrefs = false;
    bool erased = false;
};

inline constexpr CsDbScope kModelSpaceScope{.modelSpace = true};
/// Where the building is.
inline constexpr CsDbScope kBuildingScope{.modelSpace = true, .xrefs = true};

/// Finds the working drawing's objects by their exact class, and the transforms of those in external references.
/// While it is active, which is for the length of one command, it remembers the answers.
class CsDbCacheManager : public CsSingleton<CsDbCacheManager> {
public:
    using Classes = CsArray<const KxRxClass*>;

    void setActive(bool active, bool clear);
    [[nodiscard]] bool isActive() const { return mActive; }
    /// Also removes the temporary block from the drawing.
    void clearCache();

    /// An object of a referenced drawing comes once for each insertion, with its path.
    CsArray<VyrDbObjectId> getObjectsOfType(const Classes& classes, CsDbScope scope);
    CsArray<VyrDbObjectId> getObjectsOfType(const KxRxClass* objectClass, CsDbScope scope);
    /// The same as host ids, which know nothing of insertions, in place of what the array held.
    void getObjectsOfType(const Classes& classes, CsDbScope scope, KxDbObjectIdArray& ids);
    void getObjectsOfType(const KxRxClass* objectClass, CsDbScope scope, KxDbObjectIdArray& ids);
    /// Each class's into the caller's array at the same index; a class without one is passed over.
    void getObjectsOfType(const Classes& classes, CsDbScope scope, const CsArray<KxDbObjectIdArray*>& idsByClass);

    /// Enters a new entity into the remembered answers.
    void addObjectIdToCache(KxDbObjectId id);

    /// An anonymous block for temporary entities, made on first use.
    ErrorStatus getTmpBTRec(KxDbObjectId& blockId);
    /// The temporary copy of a wall, made on first use.
    ErrorStatus getTmpObjectFor(KxDbObjectId wallId, KxDbObjectId& copyId);

    /// From the object's drawing to the working one; the identity and `nothingToDo` for an id without a path.
    ErrorStatus getXRefMatrixForObject(const VyrDbObjectId& id, KxGeMatrix3d& matrix);
    /// The same without the references that the other object's path has too.
    ErrorStatus getXRefMatrixForObject(const VyrDbObjectId& id, KxGeMatrix3d& matrix, const VyrDbObjectId& otherId);

private:
    using Path = KxDbObjectIdArray;

    /// The objects of one class in the model space, the layouts, the blocks and the external references, as far as
    /// they have been read.
    using CsDbObjIdListData = std::array<std::optional<KxDbObjectIdArray>, 4>;

    KxDbObjectIdArray hostObjectsOfType(const Classes& classes, CsDbScope scope);
    KxDbObjectIdArray hostObjectsOfType(const KxRxClass* objectClass, CsDbScope scope);
    KxDbObjectIdArray getObjectsFromCache(const KxRxClass* objectClass, CsDbScope scope);
    KxGeMatrix3d transformOf(const Path& path);
    void deleteTmpBTRec();

    bool mActive = false;
    std::map<const KxRxClass*, CsDbObjIdListData> mObjects;
    std::map<Path, KxGeMatrix3d> mTransforms;
    KxDbObjectId mTmpBlockId;
    std::map<KxDbObjectId, KxDbObjectId> mTmpCopies;
};
