#pragma once

#include "host/database/object_id.hpp"
#include "system/status.hpp"

class KxDbDwgFiler;

/// An object as the working drawing sees it: its host id and, when it lies in a referenced drawing, the block
/// references that lead there, the outermost first. In a drawing that is referenced twice it has two such ids.
///
/// Equal paths are stored once, so an id is two words, and as cheap to copy, compare and hash.
class VyrDbObjectId {
public:
    static const VyrDbObjectId kNull;

    constexpr VyrDbObjectId() = default;
    constexpr VyrDbObjectId(KxDbObjectId id) : mId(id) {}
    VyrDbObjectId(KxDbObjectId id, const KxDbObjectIdArray& path);

    void set(KxDbObjectId id, const KxDbObjectIdArray& path = {}) { *this = {id, path}; }

    [[nodiscard]] KxDbObjectId hostId() const { return mId; }
    operator KxDbObjectId() const { return mId; }

    /// Empty for an object of the working drawing itself.
    [[nodiscard]] const KxDbObjectIdArray& getPath() const;

    [[nodiscard]] bool isNull() const { return mId.isNull(); }
    /// The object is erased, or a reference on its path is.
    [[nodiscard]] bool isErased() const;
    /// `ok` for an id that can be used, else `nullId` or `erased`.
    [[nodiscard]] ErrorStatus isValid() const;
    [[nodiscard]] bool isObjectIdValid() const { return succeeded(isValid()); }

    [[nodiscard]] KxDbDatabase* database() const { return mId.database(); }
    [[nodiscard]] KxRxClass* objectClass() const { return mId.objectClass(); }
    [[nodiscard]] bool isKindOf(const KxRxClass* base) const { return mId.isKindOf(base); }

    ErrorStatus dwgIn(KxDbDwgFiler& filer);
    ErrorStatus dwgOut(KxDbDwgFiler& filer) const;

    /// The same object along the same path.
    bool operator==(const VyrDbObjectId&) const = default;
    bool operator==(KxDbObjectId id) const { return mId == id && !mPath; }
    /// By the order of creation: of the objects first, then of the references on their paths.
    std::strong_ordering operator<=>(const VyrDbObjectId& other) const
    {
        return mId != other.mId || mPath == other.mPath ? mId <=> other.mId : comparePaths(other);
    }

private:
    friend struct std::hash<VyrDbObjectId>;

    [[nodiscard]] std::strong_ordering comparePaths(const VyrDbObjectId& other) const;

    KxDbObjectId mId;
    const KxDbObjectIdArray* mPath = nullptr;
};

inline constexpr VyrDbObjectId VyrDbObjectId::kNull{};

template <>
struct std::hash<VyrDbObjectId> {
    std::size_t operator()(const VyrDbObjectId& id) const noexcept
    {
        return std::hash<KxDbObjectId>()(id.mId) ^ std::hash<const void*>()(id.mPath);
    }
};
