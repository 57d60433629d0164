/*
 * Registers modules with the host, names the current drawing and opens the drawing's variables
 * objects. Such an object lives under its key in one dictionary below the named objects, and both
 * dictionary and object can be made on demand.
 */
#include "framework/application.hpp"

#include "family/base/object.hpp"
#include "host/database/database.hpp"
#include "host/database/dictionary.hpp"
#include "host/runtime/application.hpp"

namespace {

constexpr const char* kVarsDictionary = "VYR_VARS";

Opened<KxDbDictionary> openVarsDictionary(KxDbDatabase& database, bool create)
{
    auto namedObjects = openForRead<KxDbDictionary>(database.namedObjectsDictionaryId());
    if (!create || namedObjects->has(kVarsDictionary))
        return namedObjects->openAt<KxDbDictionary>(kVarsDictionary);
    const ErrorStatus status = namedObjects.upgrade();
    // The named objects were opened for reading only, so they are upgraded before the new
    // dictionary is added.
    return failed(status) ? status : namedObjects->add(kVarsDictionary, std::make_unique<KxDbDictionary>());
}

void addStandardObject(Opened<KxDbDictionary>& dictionary, const CString& key, const KxRxClass& objectClass)
{
    auto object = objectClass.create<KxDbObject>();
    if (!object || failed(dictionary.upgrade()))
        return;
    // A family object gets its standard values before it enters the dictionary; other objects go
    // in as created.
    if (auto* familyObject = VyrDbObject::cast(object.get()))
        familyObject->setToStandard(dictionary->database());
    dictionary->add(key, std::move(object));
}

} // namespace

CsDbDwgManager* VyrCsDbApp::mpDwgManager = nullptr;

ModuleHandle VyrCsDbApp::moduleHandle()
{
    // Not an exported variable, which the linker may move into the program that uses it.
    static const char anchor = 0;
    // The address of a static inside this function lies within this library, which is what
    // identifies the module.
    return &anchor;
}

void VyrCsDbApp::registerAppLoader(ModuleHandle module, const CString& name, PlandraApp::LoadReasons reasons)
{
    const PlandraAppInfo entry{.appName = name,
                               .moduleName = moduleFileName(module),
                               .description = name,
                               .loadReasons = reasons | PlandraApp::LoadReasons::onRequest};
    entry.writeToRegistry();
}

Opened<KxDbObject> VyrCsDbApp::getVarsObject(const CString& key, KxDbDatabase* database, const KxRxClass* objectClass,
                                             OpenMode mode, bool create)
{
    if (key.empty() || !objectClass)
        return ErrorStatus::missingInput;
    if (!database || database->fileName().empty())
        database = workingDatabase();
    if (!database)
        return ErrorStatus::noDatabase;

    auto dictionary = openVarsDictionary(*database, create);
    if (!dictionary)
        return dictionary.status();
    // A failure to add is not reported here; the lookup below then finds no id and answers
    // `missing`.
    if (create && !dictionary->has(key))
        addStandardObject(dictionary, key, *objectClass);

    const KxDbObjectId id = dictionary->getAt(key);
    if (!id)
        return ErrorStatus::missing;
    // The classes are compared for identity, so an object of a derived class also gives
    // `wrongClass`.
    return id.objectClass() == objectClass ? Opened<KxDbObject>(id, mode) : ErrorStatus::wrongClass;
}

CString VyrCsDbApp::getCurDwgPathAndName()
{
    if (mpDwgManager)
        return mpDwgManager->getCurrentDwgPathName();
    // Empty when there is neither an interface nor a working database.
    return workingDatabase() ? workingDatabase()->fileName() : CString();
}
