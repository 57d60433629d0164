#include "family/base/entity.hpp"

#include "family/display/capture.hpp"
#include "host/database/dictionary.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/database/xrecord.hpp"

KX_DEFINE_CLASS(VyrAnchor);
KX_DEFINE_CLASS(VyrDbEntity);
KX_DEFINE_CLASS(VyrDbStyledEntity);

namespace {

constexpr std::string_view kNotesKey = "VYR_NOTES";

} // namespace

void VyrDbEntity::setPlacement(const Matrix3& matrix)
{
    assertWriteEnabled();
    mPlacement = matrix;
}

Box3 VyrDbEntity::geomExtents() const
{
    return VyrCapture().extentsOf(*this, {});
}

ErrorStatus VyrDbEntity::transformBy(const Matrix3& matrix)
{
    const Matrix3 moved = matrix * ecs();
    setPlacement(mAnchor ? mAnchor->frame().inverse() * moved : moved);
    return ErrorStatus::ok;
}

void VyrDbEntity::setAnchor(std::unique_ptr<VyrAnchor> newAnchor)
{
    assertWriteEnabled();
    if (!newAnchor)
        mPlacement = ecs();
    mAnchor = std::move(newAnchor);
    // What the entity is tied to learns of it now, not only when it is closed.
    if (database())
        didChange();
}

void VyrDbEntity::addDisplayOverride(const VyrMaterialBase& material)
{
    assertWriteEnabled();
    mOverrides.push_back(material);
}

CString VyrDbEntity::getNotes(const KxDbObject& entity)
{
    const auto dictionary = openForRead<KxDbDictionary>(entity.extensionDictionary());
    const auto notes = openForRead<KxDbXrecord>(dictionary ? dictionary->getAt(kNotesKey) : KxDbObjectId{});
    return notes && !notes->chain().empty() ? notes->chain().front().as<CString>() : CString();
}

ErrorStatus VyrDbEntity::setNotes(KxDbObject& entity, const CString& text)
{
    if (const ErrorStatus status = entity.createExtensionDictionary(); failed(status))
        return status;
    return openForWrite<KxDbDictionary>(entity.extensionDictionary())
        ->setAt(kNotesKey, std::make_unique<KxDbXrecord>(ResbufChain{{GroupCode::kText, text}}))
        .status();
}

ErrorStatus VyrDbEntity::setClassification(KxDbObjectId classificationId)
{
    if (!classificationId.isLive())
        return ErrorStatus::nullId;
    assertWriteEnabled();
    mClassifications.removeIf([&](KxDbObjectId id) { return id.ownerId() == classificationId.ownerId(); });
    mClassifications.push_back(classificationId);
    return ErrorStatus::ok;
}

ErrorStatus VyrDbEntity::dwgInFields(KxDbDwgFiler& filer)
{
    assertWriteEnabled();
    KxDbEntity::dwgInFields(filer);
    filer.read(mPlacement);
    mClassifications.clear();
    filer.readList([&] { mClassifications.push_back(filer.readHardPointerId()); });
    mOverrides.clear();
    filer.readList([&] {
        const int component = filer.readInt32();
        mOverrides.emplace_back(component, filer.readHardPointerId());
    });
    readAnchor(filer);
    return filer.status();
}

void VyrDbEntity::readAnchor(KxDbDwgFiler& filer)
{
    mAnchor = nullptr;
    const CString anchorClassName = filer.readString();
    if (anchorClassName.empty())
        return;
    if (const KxRxClass* anchorClass = KxRxClass::find(anchorClassName))
        mAnchor = anchorClass->create<VyrAnchor>();
    if (mAnchor)
        mAnchor->dwgInFields(filer);
    else
        filer.fail(ErrorStatus::damagedStream);
}

ErrorStatus VyrDbEntity::dwgOutFields(KxDbDwgFiler& filer) const
{
    KxDbEntity::dwgOutFields(filer);
    filer.write(mPlacement);
    filer.writeList(mClassifications, [&](KxDbObjectId id) { filer.writeHardPointerId(id); });
    filer.writeList(mOverrides, [&](const VyrMaterialBase& material) {
        filer.writeInt32(material.componentIndex());
        filer.writeHardPointerId(material.materialId());
    });
    filer.writeString(mAnchor ? mAnchor->isA()->name() : CString());
    if (mAnchor)
        mAnchor->dwgOutFields(filer);
    return filer.status();
}

void VyrDbStyledEntity::setStyleId(KxDbObjectId id)
{
    assertWriteEnabled();
    mStyleId = id;
}

void VyrDbStyledEntity::setDescription(CString text)
{
    assertWriteEnabled();
    mDescription = std::move(text);
}

ErrorStatus VyrDbStyledEntity::dwgInFields(KxDbDwgFiler& filer)
{
    VyrDbEntity::dwgInFields(filer);
    mStyleId = filer.readHardPointerId();
    filer.read(mDescription);
    return filer.status();
}

ErrorStatus VyrDbStyledEntity::dwgOutFields(KxDbDwgFiler& filer) const
{
    VyrDbEntity::dwgOutFields(filer);
    filer.writeHardPointerId(mStyleId);
    filer.write(mDescription);
    return filer.status();
}

bool VyrDbObjectRef::boundsSpaces() const
{
    const auto entity = openForRead<VyrDbEntity>(mId);
    return entity && entity->boundsSpaces();
}
