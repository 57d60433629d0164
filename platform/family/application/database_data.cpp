#include "family/application/database_data.hpp"

#include <map>
#include <memory>

KX_DEFINE_CLASS(VyrDatabaseData);

namespace {

struct Registration {
    const KxRxClass* dataClass;
    std::map<const KxDbDatabase*, std::unique_ptr<VyrDatabaseData>> objects;
};

std::map<CString, Registration> registrations;

Registration* registrationOf(const CString& key)
{
    const auto found = registrations.find(key);
    return found == registrations.end() ? nullptr : &found->second;
}

} // namespace

ErrorStatus VyrDatabaseData::registerClass(const CString& key, const KxRxClass& dataClass)
{
    if (!dataClass.isDerivedFrom(desc()))
        return ErrorStatus::wrongClass;
    return registrations.try_emplace(key, Registration{&dataClass}).second ? ErrorStatus::ok : ErrorStatus::duplicate;
}

void VyrDatabaseData::unregisterClass(const CString& key)
{
    registrations.erase(key);
}

VyrDatabaseData* VyrDatabaseData::find(const CString& key, const KxDbDatabase* database)
{
    const auto* registration = registrationOf(key);
    return registration && registration->objects.contains(database) ? registration->objects.at(database).get()
                                                                    : nullptr;
}

void VyrDatabaseData::attach(const CString& key, const KxDbDatabase* database)
{
    if (auto* registration = registrationOf(key); registration && database)
        registration->objects.try_emplace(database, registration->dataClass->create<VyrDatabaseData>());
}

void VyrDatabaseData::detach(const CString& key, const KxDbDatabase* database)
{
    if (auto* registration = registrationOf(key))
        registration->objects.erase(database);
}
