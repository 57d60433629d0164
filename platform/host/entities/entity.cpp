#include "host/entities/entity.hpp"

#include "host/database/database.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/database/symbol_table.hpp"

KX_DEFINE_CLASS(KxDbEntity);

void KxDbEntity::setLayer(KxDbObjectId id)
{
    assertWriteEnabled();
    mLayerId = id;
}

void KxDbEntity::setColor(KxCmColor newColor)
{
    assertWriteEnabled();
    mColor = newColor;
}

void KxDbEntity::setAlpha(std::uint8_t newAlpha)
{
    assertWriteEnabled();
    mAlpha = newAlpha;
}

void KxDbEntity::setVisible(bool visible)
{
    assertWriteEnabled();
    mVisible = visible;
}

ErrorStatus KxDbEntity::dwgInFields(KxDbDwgFiler& filer)
{
    KxDbObject::dwgInFields(filer);
    filer.read(mLayerId, mColor.index, mVisible);
    mAlpha = static_cast<std::uint8_t>(filer.readUInt16());
    return filer.status();
}

ErrorStatus KxDbEntity::dwgOutFields(KxDbDwgFiler& filer) const
{
    KxDbObject::dwgOutFields(filer);
    filer.writeHardPointerId(mLayerId);
    filer.write(mColor.index, mVisible, std::uint16_t{mAlpha});
    return filer.status();
}

ErrorStatus KxDbEntity::audit(KxDbAuditInfo& info)
{
    if (database() && !openForRead<KxDbLayerTableRecord>(mLayerId) && info.reportError())
        setLayer(database()->layerZeroId());
    return KxDbObject::audit(info);
}

ErrorStatus KxDbEntity::writeRefusal() const
{
    const auto layer = openForRead<KxDbLayerTableRecord>(mLayerId);
    return layer && layer->isLocked() ? ErrorStatus::layerLocked : ErrorStatus::ok;
}

void KxDbEntity::enterDatabase(KxDbDatabase& drawing)
{
    if (mLayerId.database() != &drawing)
        mLayerId = drawing.currentLayerId();
}
