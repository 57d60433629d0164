#pragma once

/// \file
/// The building blocks of the results' stored records. Those have no version and no length of their own; their
/// enumerations and the counts of their lists take 16 bits.

#include "host/database/dwg_filer.hpp"
#include "model/results/sub_face.hpp"

template <class Enum>
void writeEnum(KxDbDwgFiler& filer, Enum value)
{
    filer.writeUInt16(static_cast<std::uint16_t>(value));
}

template <class Enum>
void readEnum(KxDbDwgFiler& filer, Enum& value)
{
    value = static_cast<Enum>(filer.readUInt16());
}

/// A list of things that file themselves.
template <class Item, class... Owner>
void writeItems(KxDbDwgFiler& filer, const CsArray<Item>& items, Owner... owner)
{
    filer.writeList(items, [&](const Item& item) { item.dwgOutFields(filer, owner...); });
}

/// Each item is read into a copy of `blank`, which holds what the record does not.
template <class Item, class... Owner>
[[nodiscard]] CsArray<Item> readItems(KxDbDwgFiler& filer, const Item& blank, Owner... owner)
{
    CsArray<Item> items;
    filer.readList([&] { items.emplace_back(blank).dwgInFields(filer, owner...); });
    return items;
}

/// A missing sub-face fails the filer, since no record can say that it is missing.
void writeSubFace(KxDbDwgFiler& filer, const CloningPtr<VyrRbkSubFaceData>& subFace, const KxDbObject* owner);
/// Null, and a failed filer, for a surface kind that has no sub-faces.
[[nodiscard]] CloningPtr<VyrRbkSubFaceData> readSubFace(KxDbDwgFiler& filer, eSurfaceType type, eLevelType level,
                                                        const KxDbObject* owner);
