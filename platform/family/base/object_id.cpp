/*
 * Pairs a host id with a shared, immutable path of block references, and files both as soft
 * pointers. Every path passes through one pool, which lets the header compare and hash paths by
 * address.
 */
#include "family/base/object_id.hpp"

#include "host/database/dwg_filer.hpp"

#include <set>

namespace {

const KxDbObjectIdArray* sharedPath(const KxDbObjectIdArray& path)
{
    // Set nodes never move and nothing is removed from the pool, so a pointer handed out stays
    // valid while others are added. An empty path becomes null, as in a default id.
    static std::set<KxDbObjectIdArray> paths;
    return path.empty() ? nullptr : &*paths.insert(path).first;
}

} // namespace

// A null id drops its path, so it equals `kNull` whatever path was passed.
VyrDbObjectId::VyrDbObjectId(KxDbObjectId id, const KxDbObjectIdArray& path)
    : mId(id), mPath(id ? sharedPath(path) : nullptr)
{
}

const KxDbObjectIdArray& VyrDbObjectId::getPath() const
{
    static const KxDbObjectIdArray none;
    return mPath ? *mPath : none;
}

bool VyrDbObjectId::isErased() const
{
    return mId.isErased() || !std::ranges::all_of(getPath(), &KxDbObjectId::isLive);
}

ErrorStatus VyrDbObjectId::isValid() const
{
    if (isNull())
        return ErrorStatus::nullId;
    return isErased() ? ErrorStatus::erased : ErrorStatus::ok;
}

ErrorStatus VyrDbObjectId::dwgIn(KxDbDwgFiler& filer)
{
    const KxDbObjectId id = filer.readSoftPointerId();
    KxDbObjectIdArray path;
    filer.readList([&] { path.push_back(filer.readSoftPointerId()); });
    set(id, path);
    return filer.status();
}

ErrorStatus VyrDbObjectId::dwgOut(KxDbDwgFiler& filer) const
{
    filer.writeSoftPointerId(mId);
    filer.writeList(getPath(), [&](KxDbObjectId reference) { filer.writeSoftPointerId(reference); });
    return filer.status();
}

std::strong_ordering VyrDbObjectId::comparePaths(const VyrDbObjectId& other) const
{
    // Reached for equal host ids with different path pointers; a null pointer counts as the empty
    // path, which sorts first.
    return getPath() <=> other.getPath();
}
