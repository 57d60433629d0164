#include "model/styles/surface_material_style.hpp"

#include "family/base/material.hpp"
#include "family/base/reference_map.hpp"
#include "host/database/cloning.hpp"

KX_DEFINE_CLASS(VyrDbRbkSurfaceMaterialStyle, persistentClassInfo());

namespace {

/// Replaces the materials of another drawing by those of the same names.
void translate(KxDbObjectIdArray& materialIds, KxDbDatabase& drawing)
{
    const auto* first = materialIds.findIf([](KxDbObjectId id) { return !id.isNull(); });
    if (!first || first->database() == &drawing)
        return;
    const VyrMaterialDictionary source(first->database());
    const VyrMaterialDictionary target(&drawing);
    if (!source.openDictionary() || !target.openDictionary())
        return;
    for (KxDbObjectId& id : materialIds) {
        const auto name = source.getRecordName(id);
        id = name ? target.getRecordId(*name) : KxDbObjectId{};
    }
}

void unmangleClonedMaterials(KxDbIdMapping& mapping)
{
    const VyrMaterialDictionary materials(&mapping.destination());
    for (KxDbIdPair pair : mapping.pairs()) {
        const auto name = pair.isCloned ? materials.getRecordName(pair.value) : std::nullopt;
        const auto plainName = name ? unmangledName(*name) : std::nullopt;
        if (!plainName)
            continue;
        if (const KxDbObjectId existing = materials.getRecordId(*plainName)) {
            pair.value = existing;
            pair.isCloned = false;
            mapping.assign(pair);
        } else {
            materials.renameRecord(pair.value, *plainName);
        }
    }
}

} // namespace

void VyrDbRbkSurfaceMaterialStyle::setToStandard(KxDbDatabase* drawing)
{
    assertWriteEnabled();
    VyrDbDictRecord::setToStandard(drawing);
    mData.clear();
    if (const KxDbObjectId standard = VyrMaterialDictionary(drawing).getRecordId(kVyrStandardStyleName)) {
        for (auto& materials : mData.mSurfaceMaterials)
            materials.materialIds.push_back(standard);
    }
}

void VyrDbRbkSurfaceMaterialStyle::getReferencedObjects(VyrObjReferenceMap& references) const
{
    VyrDbDictRecord::getReferencedObjects(references);
    for (const auto& materials : mData.mSurfaceMaterials) {
        for (const KxDbObjectId id : materials.materialIds)
            references.add(id);
    }
}

ErrorStatus VyrDbRbkSurfaceMaterialStyle::copyFrom(const KxDbObject& source)
{
    if (const auto status = RbkStyleObject::copyFrom(source); failed(status) || !database())
        return status;
    if (source.database() && source.database() != database())
        setDescription(cast(&source)->description());
    for (auto& materials : mData.mSurfaceMaterials)
        translate(materials.materialIds, *database());
    return ErrorStatus::ok;
}

ErrorStatus VyrDbRbkSurfaceMaterialStyle::subWblockClone(KxDbObjectId newOwnerId, KxDbObjectId& cloneId,
                                                         KxDbIdMapping& mapping, bool isPrimary) const
{
    const auto status = VyrDbDictRecord::subWblockClone(newOwnerId, cloneId, mapping, isPrimary);
    if (succeeded(status) && isPrimary && mapping.context() == CloneContext::objectsToDrawing &&
        mapping.duplicateRecords() == DuplicateRecords::mangleName)
        unmangleClonedMaterials(mapping);
    return status;
}
