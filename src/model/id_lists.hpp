/*
 * Writes lists of object ids to a drawing, reads them back in the same form, and drops the ids
 * that fail their validity check.
 */
#pragma once

#include "family/base/object_id.hpp"
#include "framework/array.hpp"
#include "host/database/dwg_filer.hpp"

inline void writeIds(KxDbDwgFiler& filer, const CsArray<VyrDbObjectId>& ids)
{
    filer.writeList(ids, [&](const VyrDbObjectId& id) { id.dwgOut(filer); });
}

[[nodiscard]] inline CsArray<VyrDbObjectId> readIds(KxDbDwgFiler& filer)
{
    CsArray<VyrDbObjectId> ids;
    filer.readList([&] { ids.emplace_back().dwgIn(filer); });
    return ids;
}

inline void removeUnusableIds(CsArray<VyrDbObjectId>& ids)
{
    // isValid returns a status rather than a bool, hence the test with failed.
    ids.removeIf([](const VyrDbObjectId& id) { return failed(id.isValid()); });
}
