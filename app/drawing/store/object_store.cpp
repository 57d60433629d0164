/*
 * Turns the objects that came after the design into JSON and back. Saving takes the ids beyond the
 * last one of the design, files their objects through a DWG filer and writes an id as a number in
 * the list or as a name. Restoring goes over the list twice, first to make the objects and then to
 * fill them, so that their numbers are known before any data refers to them. A failure at an entry
 * leaves as a `StoreError` with the entry's position, counted from 1 like the numbers that are
 * saved.
 */
#include "app/drawing/store/object_store.hpp"

#include "app/drawing/store/json_text.hpp"
#include "host/database/database.hpp"
#include "host/database/dictionary.hpp"
#include "host/database/dwg_filer.hpp"
#include "system/files.hpp"

#include <fmt/format.h>

#include <fstream>

namespace app {
namespace {

using Number = FiledObject::Number;
using Reference = FiledObject::Reference;

/// Says which entry of the list a failure is about.
template <class Work>
void atEntry(std::size_t index, Work work)
{
    try {
        work();
    } catch (const std::exception& error) {
        throw StoreError(fmt::format("object {}: {}", index + 1, error.what()));
    }
}

/// Makes all objects first and lets them read afterwards, since their ids point forwards as well as back.
class Restorer {
public:
    Restorer(KxDbDatabase& database, ObjectNames& names) : mDatabase(database), mNames(names) {}

    // The owner must have a name or come from an earlier entry, because its number is looked up
    // here, while later entries are still unknown.
    void make(const FiledObject& filed)
    {
        if (!mPlaces.emplace(filed.number, place(filed)).second)
            throw StoreError(fmt::format("number {} is given twice", filed.number));
    }

    void read(FiledObject filed)
    {
        const auto [id, isNew] = mPlaces.at(filed.number);
        // An object of the design keeps its own contents, and an erased place has nothing to fill.
        if (!isNew)
            return;

        KxDbStream stream{std::move(filed.data)};
        for (const Reference& reference : filed.ids)
            stream.ids.push_back(idOf(reference));
        KxDbDwgFiler filer(std::move(stream));

        const ErrorStatus status = filer.fail(openForWrite(id)->dwgInFields(filer));
        if (status == ErrorStatus::versionTooNew)
            throw StoreError(fmt::format("this {} was saved by a newer version", filed.className));
        // Bytes left over count as a failure too: the class has then read less than was filed.
        if (failed(status) || filer.remaining() > 0)
            throw StoreError(fmt::format("this {} cannot be read", filed.className));
    }

private:
    struct Place {
        KxDbObjectId id;
        bool isNew = false;
    };

    /// Nothing is made when the owner is gone, or when the design has come to hold an object in this place.
    Place place(const FiledObject& filed)
    {
        // The class is checked before the owner, so an unknown class is refused even where the
        // owner is gone.
        const KxRxClass* rxClass = KxRxClass::find(filed.className);
        auto object = rxClass ? rxClass->create<KxDbObject>() : nullptr;
        if (!object)
            throw StoreError(fmt::format("unknown class {:?}", filed.className));

        // The erased id that is returned here is entered under the object's number, so entries
        // that it owns find no owner either and drop out in turn.
        const auto owner = openForWrite(idOf(filed.owner));
        if (!owner)
            return {mDatabase.makeErasedId()};
        // Names also lead into referenced drawings, but the insertion below adds to this database
        // alone.
        if (owner->database() != &mDatabase)
            throw StoreError("its owner is in another drawing");
        // The owner makes its extension dictionary itself, so the object created above is dropped.
        // The dictionary's contents follow as entries of their own.
        if (filed.isExtension) {
            owner->createExtensionDictionary();
            return {owner->extensionDictionary()};
        }
        // The object that already has the key takes over the number, so references from other
        // entries lead to it while the filed data is skipped.
        if (const auto* keyed = KxDbKeyedOwner::cast(owner.get()); keyed && keyed->has(filed.key))
            return {keyed->getAt(filed.key)};

        return {mDatabase.insert(std::move(object), owner.id(), filed.key).id(), true};
    }

    KxDbObjectId idOf(const Reference& reference)
    {
        if (const auto* name = std::get_if<CString>(&reference))
            return mNames.idOf(*name);
        const auto found = mPlaces.find(std::get<Number>(reference));
        if (found == mPlaces.end())
            throw StoreError(fmt::format("no object has the number {}", std::get<Number>(reference)));
        return found->second.id;
    }

    KxDbDatabase& mDatabase;
    ObjectNames& mNames;
    std::unordered_map<Number, Place> mPlaces;
};

/// Numbers the objects from 1, in the order of their creation, which puts owners first.
class Writer {
public:
    // The ids must ascend, since `referenceTo` looks them up by binary search.
    Writer(KxDbObjectIdArray ids, const ObjectNames& names) : mIds(std::move(ids)), mNames(names) {}

    void writeAll(std::ostream& out)
    {
        out << '[';
        for (std::size_t i = 0; i < mIds.size(); ++i)
            atEntry(i, [&] { out << (i == 0 ? "\n    " : ",\n    ") << filed(i).toJson(); });
        out << "\n  ]";
    }

private:
    FiledObject filed(std::size_t index)
    {
        const auto object = openForRead(mIds[index]);
        KxDbDwgFiler filer;
        if (failed(filer.fail(object->dwgOutFields(filer))))
            throw StoreError(fmt::format("this {} cannot be saved", object->isA()->name()));

        KxDbStream stream = std::move(filer).takeStream();
        FiledObject entry{.className = object->isA()->name(),
                          .number = index + 1,
                          .owner = referenceTo(object->ownerId()),
                          .key = object->key(),
                          .isExtension = openForRead(object->ownerId())->extensionDictionary() == object.id(),
                          .data = std::move(stream.bytes)};
        for (const KxDbObjectId id : stream.ids)
            entry.ids.push_back(referenceTo(id));
        return entry;
    }

    Reference referenceTo(KxDbObjectId id)
    {
        // The place in the list gives the number: an id found at index 2 is written as 3, which is
        // what `filed` gives that object as its own number.
        if (const auto found = std::ranges::lower_bound(mIds, id); found != mIds.end() && *found == id)
            return static_cast<Number>(found - mIds.begin()) + 1;
        // An id restored from an earlier "erased/1" may still carry that name. It is numbered
        // anew, or it could fall together with another erased id that gets 1 in this run.
        if (CString name = mNames.nameOf(id); !name.empty() && !name.starts_with(kErasedPrefix))
            return name;
        // An id met again keeps its first number, because `try_emplace` leaves an existing entry
        // alone.
        return fmt::format("{}{}", kErasedPrefix, mErased.try_emplace(id, mErased.size() + 1).first->second);
    }

    /// Erased objects have no names, but are still told apart.
    static constexpr std::string_view kErasedPrefix = "erased/";

    KxDbObjectIdArray mIds;
    const ObjectNames& mNames;
    std::unordered_map<KxDbObjectId, std::size_t> mErased;
};

} // namespace

// Needs at least one drawing, with at least one object in it. The last id is taken before
// `restore` adds anything, and `save` relies on that to tell the two kinds apart.
ObjectStore::ObjectStore(const KxArray<ReadDrawing>& drawings)
    : mDatabase(drawings.front().database), mLastOfDesign(mDatabase->objectIds().back()), mNames(drawings)
{
}

void ObjectStore::restore(std::string_view objects)
{
    // A file without stored objects passes an empty text, which counts as an empty list.
    const auto entries = itemsOf(objects.empty() ? "[]" : objects);
    if (!entries)
        throw StoreError(R"("objects" is not a list)");

    // Each entry is parsed twice, so that only one is in memory at a time.
    Restorer restorer(*mDatabase, mNames);
    for (std::size_t i = 0; i < entries->size(); ++i)
        atEntry(i, [&] { restorer.make(FiledObject::fromJson((*entries)[i])); });
    for (std::size_t i = 0; i < entries->size(); ++i)
        atEntry(i, [&] { restorer.read(FiledObject::fromJson((*entries)[i])); });
}

void ObjectStore::save(std::string_view design, const CString& path, ReplacementBatch& outputs) const
{
    KxDbObjectIdArray ids = mDatabase->objectIds();
    ids.removeIf([&](KxDbObjectId id) { return id <= mLastOfDesign; });

    // The new member goes behind the last one, before the white space that leads to the closing
    // brace. From `{"a": 1`, a line break and `}`, the members are `{"a": 1` and a comma is due;
    // from `{}` they are just `{`, and none is.
    const std::size_t lastMemberEnd = design.find_last_not_of(" \t\r\n", design.rfind('}') - 1) + 1;
    const std::string_view members = design.substr(0, lastMemberEnd);
    const ErrorStatus status = outputs.replaceFileWith(path, [&](const CString& temporaryPath) {
        std::ofstream out(temporaryPath, std::ios::binary);
        out << members << (members.ends_with('{') ? "" : ",") << "\n  \"objects\": ";
        Writer(ids, mNames).writeAll(out);
        out << design.substr(lastMemberEnd);
        // Closing flushes the buffer, so a full disk may show only now. Earlier write errors have
        // stayed set in the stream and are caught by the same test.
        out.close();
        return !out.fail();
    });
    if (failed(status))
        throw StoreError("cannot be written: " + lastFileFailure());
}

} // namespace app
