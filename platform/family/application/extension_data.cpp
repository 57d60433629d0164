#include "family/application/extension_data.hpp"

#include "family/spaces/space.hpp"
#include "family/spaces/zone.hpp"
#include "host/database/dictionary.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/database/xrecord.hpp"

KX_DEFINE_CLASS(VyrDbDataSpaceExtension);
KX_DEFINE_CLASS(VyrDbDataZoneExtension);

namespace {

constexpr std::string_view kExtensionKey = "VYR_EXTENSION_DATA";

template <class Extension>
Opened<Extension> addExtension(KxDbObjectId ownerId)
{
    const auto owner = openForWrite(ownerId);
    if (!owner)
        return owner.status();
    if (const auto status = owner->createExtensionDictionary(); failed(status))
        return status;
    return openForWrite<KxDbDictionary>(owner->extensionDictionary())
        ->add(kExtensionKey, std::make_unique<Extension>());
}

template <class Extension>
Opened<Extension> openExtension(const KxDbObject& owner, OpenMode mode)
{
    if (const auto dictionary = openForRead<KxDbDictionary>(owner.extensionDictionary());
        dictionary && dictionary->has(kExtensionKey))
        return dictionary->openAt<Extension>(kExtensionKey, mode);
    if (mode == OpenMode::read)
        return ErrorStatus::notFound;
    return addExtension<Extension>(owner.objectId());
}

} // namespace

ErrorStatus VyrExtensionData::dwgInFields(KxDbDwgFiler& filer)
{
    mRecords.clear();
    filer.readList([&] {
        auto record = std::make_unique<VyrExtensionRecord>();
        filer.read(record->mTypeId);
        filer.readList([&] {
            KxDbXrecord values;
            values.dwgInFields(filer);
            record->mChains.push_back(values.chain());
        });
        mRecords.push_back(std::move(record));
    });
    return filer.status();
}

ErrorStatus VyrExtensionData::dwgOutFields(KxDbDwgFiler& filer) const
{
    filer.writeList(mRecords, [&](const auto& record) {
        filer.write(record->mTypeId);
        filer.writeList(record->mChains, [&](const ResbufChain& chain) { KxDbXrecord(chain).dwgOutFields(filer); });
    });
    return filer.status();
}

const VyrDbExtensionDataManager& VyrDbExtensionDataManager::instance()
{
    static const VyrDbExtensionDataManager manager;
    return manager;
}

Opened<VyrDbDataSpaceExtension> VyrDbExtensionDataManager::getDataSpace(const VyrDbSpace& space, OpenMode mode) const
{
    return openExtension<VyrDbDataSpaceExtension>(space, mode);
}

Opened<VyrDbDataZoneExtension> VyrDbExtensionDataManager::getDataZone(const VyrDbZone& zone, OpenMode mode) const
{
    return openExtension<VyrDbDataZoneExtension>(zone, mode);
}

void VyrDbExtensionDataManager::getDataSpaceProperty(const VyrDbSpace& space, VyrDataSpaceEx& data) const
{
    data.mNumber = space.getNumber();
}

void VyrDbExtensionDataManager::getDataZoneProperty(const VyrDbZone& zone, VyrDataZoneEx& data) const
{
    data.mNumber = zone.getNumber();
}
