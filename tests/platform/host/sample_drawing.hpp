/*
 * Gives tests one-line helpers to fill a drawing and look into it. The static helpers work on ids,
 * opening the object for just one call, while the others supply the drawing's own tables,
 * dictionary or model space as the owner. New objects are handed to their owner, and the caller
 * gets only the id.
 */
#pragma once

#include "host/database/block_record.hpp"
#include "host/database/database.hpp"
#include "host/database/xrecord.hpp"
#include "host/entities/curve.hpp"

/// A bare drawing with short ways of filling it.
struct SampleDrawing : KxDbDatabase {
    static ResbufChain textChain(const CString& text) { return {{GroupCode::kText, text}}; }
    // Reads the first value of the chain, so the record must not be empty.
    static CString textOf(KxDbObjectId record) { return openForRead<KxDbXrecord>(record)->chain()[0].as<CString>(); }
    static void setText(KxDbObjectId record, const CString& text)
    {
        openForWrite<KxDbXrecord>(record)->setChain(textChain(text));
    }

    static KxDbObjectId entry(KxDbObjectId owner, std::string_view key)
    {
        return openForRead<KxDbKeyedOwner>(owner)->getAt(key);
    }

    // The owner may be a dictionary or a table, as both are opened as KxDbKeyedOwner. The
    // arguments are passed on as lvalues, so T's constructor cannot move from them.
    template <class T, class... Arguments>
    static KxDbObjectId addEntry(KxDbObjectId owner, std::string_view key, Arguments... arguments)
    {
        return openForWrite<KxDbKeyedOwner>(owner)->add(key, std::make_unique<T>(arguments...)).id();
    }

    template <class T, class... Arguments>
    static KxDbObjectId append(KxDbObjectId block, Arguments... arguments)
    {
        return openForWrite<KxDbBlockTableRecord>(block)->append(std::make_unique<T>(arguments...)).id();
    }

    /// An xrecord in an object's extension dictionary.
    static KxDbObjectId mark(KxDbObjectId id, ResbufChain chain)
    {
        const auto object = openForWrite(id);
        // The dictionary has to exist before its id can be used as the owner of the entry.
        object->createExtensionDictionary();
        return addEntry<KxDbXrecord>(object->extensionDictionary(), "Mark", chain);
    }

    static KxDbObjectId markOf(KxDbObjectId id) { return entry(openForRead(id)->extensionDictionary(), "Mark"); }

    KxDbObjectId addText(std::string_view key, const CString& text) const
    {
        return addEntry<KxDbXrecord>(namedObjectsDictionaryId(), key, textChain(text));
    }
    KxDbObjectId addBlock(std::string_view name) const { return addEntry<KxDbBlockTableRecord>(blockTableId(), name); }
    KxDbObjectId addLayer(std::string_view name) const { return addEntry<KxDbLayerTableRecord>(layerTableId(), name); }
    // A null block id stands for the model space.
    KxDbObjectId addLine(KxDbObjectId block = {}) const
    {
        return append<KxDbLine>(block ? block : modelSpaceId(), kOrigin, Point3{2, 1, 0});
    }

    // Lists the model space only; entities appended to other blocks are not included.
    [[nodiscard]] KxDbObjectIdArray entities() const
    {
        return openForRead<KxDbBlockTableRecord>(modelSpaceId())->entityIds();
    }
};
