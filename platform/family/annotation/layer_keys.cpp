/*
 * Maps key names to layer properties, stores the map with the drawing and finds the table that the
 * drawing's settings name. A caller opens the current table, takes an entry by its key and turns
 * it into the properties of a layer. The entry holds its linetype by name, and the name becomes an
 * id when a drawing is given.
 */
#include "family/annotation/layer_keys.hpp"

#include "family/base/drawing_settings.hpp"
#include "host/database/database.hpp"
#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(VyrLayerKeyTable);

KxDbLayerTableRecord::Properties VyrLayerKey::propertiesIn(const KxDbDatabase& drawing) const
{
    const KxDbObjectId linetypeId = openForRead<KxDbSymbolTable>(drawing.linetypeTableId())->getAt(linetypeName);
    return {description, color, linetypeId, lineweight, plotStyleName, isPlottable};
}

Opened<VyrLayerKeyTable> VyrLayerKeyTable::openCurrent(KxDbDatabase* drawing, OpenMode mode)
{
    const auto settings = VyrDrawingSettings::openCurrent(drawing);
    if (!settings)
        return settings.status();
    // A failure to open the settings has been returned above; a style name without a record shows
    // in the result of this opening.
    return {VyrLayerKeyTableDictionary(drawing).getRecordId(settings->layerKeyStyleName()), mode};
}

std::optional<VyrLayerKey> VyrLayerKeyTable::layerKey(std::string_view keyName) const
{
    const auto found = mKeys.find(keyName);
    // The entry is copied, so it stays valid after the table is closed or changed.
    return found == mKeys.end() ? std::nullopt : std::optional(found->second);
}

void VyrLayerKeyTable::setLayerKey(CString keyName, VyrLayerKey entry)
{
    assertWriteEnabled();
    mKeys.insert_or_assign(std::move(keyName), std::move(entry));
}

ErrorStatus VyrLayerKeyTable::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    mKeys.clear();
    filer.readList([&] {
        // The key has to be read before the fields that follow it. If a key came twice, the later
        // fields would overwrite the earlier ones.
        VyrLayerKey& entry = mKeys[filer.readString()];
        filer.read(entry.layerName, entry.description, entry.color.index, entry.linetypeName, entry.lineweight,
                   entry.plotStyleName, entry.isPlottable);
    });
    return filer.status();
}

ErrorStatus VyrLayerKeyTable::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.writeList(mKeys, [&](const auto& keyed) {
        const auto& [keyName, entry] = keyed;
        filer.write(keyName, entry.layerName, entry.description, entry.color.index, entry.linetypeName,
                    entry.lineweight, entry.plotStyleName, entry.isPlottable);
    });
    return filer.status();
}
