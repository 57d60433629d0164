/*
 * Files, restores and tidies the furniture choice of a calculation style, kept as one entry per
 * kind of furniture. Two lookups turn a kind into host classes, one for its definitions and one
 * for its placed objects. Reading and writing must go through the same fields in the same order.
 */
#include "model/styles/furniture_selection_data.hpp"

#include "family/annotation/mv_block_definition.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "host/database/block_record.hpp"
#include "host/entities/block_reference.hpp"
#include "model/id_lists.hpp"
#include "model/results/filing.hpp"

KxRxClass* VyrRbkFurnitureStyleSelectionData::furnitureStyleToStyleClass(StyleType type)
{
    switch (type) {
    // Both kinds share one definition class, so only the entity class tells them apart.
    case StyleType::block:
    case StyleType::multiInsertBlock: return KxDbBlockTableRecord::desc();
    case StyleType::multiViewBlock: return VyrMvBlockDef::desc();
    default: return nullptr;
    }
}

KxRxClass* VyrRbkFurnitureStyleSelectionData::furnitureStyleToEntityClass(StyleType type)
{
    switch (type) {
    case StyleType::block: return KxDbBlockReference::desc();
    case StyleType::multiInsertBlock: return KxDbMInsertBlock::desc();
    case StyleType::multiViewBlock: return VyrDbMvBlockRef::desc();
    default: return nullptr;
    }
}

ErrorStatus VyrRbkFurnitureStyleSelectionData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* /*owner*/)
{
    // A new object already holds its three default kinds; without clearing, three filed ones would
    // make six.
    mStyles.clear();
    filer.readList([&] {
        auto& kind = mStyles.emplace_back();
        readEnum(filer, kind.styleType);
        filer.read(kind.enabled);
        kind.selectedIds = readIds(filer);
        kind.candidateIds = readIds(filer);
    });
    filer.read(mSelectNewStyles);
    return filer.status();
}

ErrorStatus VyrRbkFurnitureStyleSelectionData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* /*owner*/) const
{
    filer.writeList(mStyles, [&](const VyrRbkFurnitureStyleData& kind) {
        writeEnum(filer, kind.styleType);
        filer.write(kind.enabled);
        writeIds(filer, kind.selectedIds);
        writeIds(filer, kind.candidateIds);
    });
    filer.write(mSelectNewStyles);
    return filer.status();
}

// Selected and candidate ids are filtered separately, and the result is true whether or not
// something was removed.
bool VyrRbkFurnitureStyleSelectionData::validateStyle()
{
    for (auto& kind : mStyles) {
        removeUnusableIds(kind.selectedIds);
        removeUnusableIds(kind.candidateIds);
    }
    return true;
}
