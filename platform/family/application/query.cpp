#include "family/application/query.hpp"

#include "family/application/library_service.hpp"
#include "host/database/object.hpp"

KX_DEFINE_CLASS(VyrQuery);

KxRxClass* VyrQuery::targetClass() const
{
    return KxDbObject::desc();
}

void VyrQuery::initQueryItems()
{
    mItems = {{kHandleItem, "Handle"}};
}

ErrorStatus VyrQuery::evaluate(const KxDbObject* object, int itemId, resbuf::Value& result,
                               VyrValueDescription& description) const
{
    if (itemId != kHandleItem)
        return ErrorStatus::notFound;
    if (!object)
        return ErrorStatus::missing;
    result = object->handle().toText();
    description = {};
    return ErrorStatus::ok;
}

VyrQueryManager* VyrQueryManager::current()
{
    static VyrQueryManager manager;
    return VyrLibraryService::queries().isRegistered() ? &manager : nullptr;
}

ErrorStatus VyrQueryManager::addQueryClass(const KxRxClass& queryClass)
{
    if (mQueries.findIf([&](const auto& query) { return query->isA() == &queryClass; }))
        return ErrorStatus::ok;
    auto query = queryClass.create<VyrQuery>();
    if (!query)
        return ErrorStatus::wrongClass;
    query->initQueryItems();
    mQueries.push_back(std::move(query));
    return ErrorStatus::ok;
}

void VyrQueryManager::removeQueryClass(const KxRxClass& queryClass)
{
    mQueries.removeIf([&](const auto& query) { return query->isA() == &queryClass; });
}

const VyrQuery* VyrQueryManager::queryFor(const KxDbObject& object, int itemId) const
{
    const auto* found = mQueries.findIf([&](const auto& query) {
        return object.isKindOf(query->targetClass()) &&
               query->items().findIf([&](const VyrQueryItem& item) { return item.id == itemId; });
    });
    return found ? found->get() : nullptr;
}
