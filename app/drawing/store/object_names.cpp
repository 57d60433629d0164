/*
 * Gives objects path-like names that do not depend on their ids, and finds ids by those names. A
 * name is built by climbing from owner to owner until a root with a fixed name is reached, so the
 * roots of a drawing must be registered before its objects are named.
 */
#include "app/drawing/store/object_names.hpp"

#include "host/database/database.hpp"
#include "system/text.hpp"

#include <fmt/core.h>

namespace app {
namespace {

/// As in a JSON pointer, so that no key can be taken for several steps, or for one that begins with "~".
CString escaped(std::string_view key)
{
    // The "~" must be replaced first, or the one in "~1" would be escaped again. "a/b~" becomes
    // "a~1b~0".
    return replaceAll(replaceAll(key, "~", "~0"), "/", "~1");
}

CString stepFromOwner(KxDbObjectId id)
{
    if (const CString key = id.key(); !key.empty())
        return escaped(key);
    if (openForRead(id.ownerId(), Erased::included)->extensionDictionary() == id)
        return "~extension";
    // The nameless parts of an object are made right after it, always in the same order.
    return fmt::format("~part{}", id.handle().value - id.ownerId().handle().value);
}

} // namespace

// There must be at least one drawing, and the first one's database is where idOf makes its
// placeholders.
ObjectNames::ObjectNames(const KxArray<ReadDrawing>& drawings) : mDatabase(drawings.front().database)
{
    for (const ReadDrawing& drawing : drawings) {
        addRoots(drawing);
        for (const KxDbObjectId id : drawing.database->objectIds())
            mIds.emplace(nameOf(id), id);
    }
}

CString ObjectNames::nameOf(KxDbObjectId id) const
{
    // Roots are looked up before liveness, because the placeholders from idOf are erased yet have
    // a name.
    if (const auto root = mRoots.find(id); root != mRoots.end())
        return root->second;
    const CString owner = id.isLive() ? nameOf(id.ownerId()) : CString();
    return owner.empty() ? owner : owner + '/' + stepFromOwner(id);
}

KxDbObjectId ObjectNames::idOf(const CString& name)
{
    // An unknown name gets an erased id that is entered in both maps. Asking again returns the
    // same id, and nameOf gives the name back.
    KxDbObjectId& id = mIds[name];
    if (!id) {
        id = mDatabase->makeErasedId();
        mRoots.emplace(id, name);
    }
    return id;
}

void ObjectNames::addRoots(const ReadDrawing& drawing)
{
    const KxDbDatabase& database = *drawing.database;
    const CString prefix = drawing.path.empty() ? "" : fmt::format("drawings/{}/", escaped(drawing.path));

    mRoots.emplace(database.namedObjectsDictionaryId(), prefix + "dictionaries");
    mRoots.emplace(database.blockTableId(), prefix + "blocks");
    mRoots.emplace(database.layerTableId(), prefix + "layers");
    mRoots.emplace(database.linetypeTableId(), prefix + "linetypes");
    mRoots.emplace(database.textStyleTableId(), prefix + "textStyles");
    for (const auto& [name, id] : drawing.elements)
        mRoots.emplace(id, prefix + "elements/" + escaped(name));
}

} // namespace app
