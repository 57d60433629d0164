/*
 * Stores the state of layer records and tells dependent records by their names. Setters demand
 * that the record is open for write, and the filer methods handle the base class's fields first.
 */
#include "host/database/symbol_table.hpp"

#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(KxDbSymbolTable);
KX_DEFINE_CLASS(KxDbSymbolTableRecord);
KX_DEFINE_CLASS(KxDbLinetypeTableRecord);
KX_DEFINE_CLASS(KxDbLayerTableRecord);

bool KxDbSymbolTableRecord::isDependent() const
{
    // "plan|walls" is dependent, "walls" is not.
    return name().find('|') != CString::npos;
}

void KxDbLayerTableRecord::setProperties(Properties newProperties)
{
    assertWriteEnabled();
    mProperties = std::move(newProperties);
}

void KxDbLayerTableRecord::setLocked(bool locked)
{
    assertWriteEnabled();
    mLocked = locked;
}

ErrorStatus KxDbLayerTableRecord::dwgInFields(KxDbDwgFiler& filer)
{
    KxDbSymbolTableRecord::dwgInFields(filer);
    auto& [description, color, linetypeId, lineweight, plotStyleName, isPlottable] = mProperties;
    // Must follow the order of `dwgOutFields`, which puts the linetype first, not that of
    // `Properties`. Of the colour only the index is stored.
    filer.read(linetypeId, description, color.index, lineweight, plotStyleName, isPlottable, mLocked);
    return filer.status();
}

ErrorStatus KxDbLayerTableRecord::dwgOutFields(KxDbDwgFiler& filer) const
{
    KxDbSymbolTableRecord::dwgOutFields(filer);
    const auto& [description, color, linetypeId, lineweight, plotStyleName, isPlottable] = mProperties;
    filer.writeHardPointerId(linetypeId);
    filer.write(description, color.index, lineweight, plotStyleName, isPlottable, mLocked);
    return filer.status();
}
