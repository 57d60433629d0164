#pragma once

#include "family/base/object_id.hpp"
#include "framework/array.hpp"

#include <cstdint>

class KxDbDwgFiler;
class KxDbObject;
class KxRxClass;

/// Which furniture a calculation style counts. Furniture is known by its style, that is its block definition.
class VyrRbkFurnitureStyleSelectionData {
public:
    enum class StyleType : std::int32_t { none = -1, block, multiInsertBlock, multiViewBlock };

    /// The styles of one kind of furniture.
    struct VyrRbkFurnitureStyleData {
        StyleType styleType = StyleType::none;
        bool enabled = true;
        CsArray<VyrDbObjectId> selectedIds;
        CsArray<VyrDbObjectId> candidateIds; ///< all that were met so far

        bool operator==(const VyrRbkFurnitureStyleData&) const = default;
    };

    /// The class of a kind's styles, and that of its placed objects; null for an unknown kind.
    static KxRxClass* furnitureStyleToStyleClass(StyleType type);
    static KxRxClass* furnitureStyleToEntityClass(StyleType type);

    bool operator==(const VyrRbkFurnitureStyleSelectionData&) const = default;

    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const;
    /// Forgets the styles that are gone.
    bool validateStyle();

    CsArray<VyrRbkFurnitureStyleData> mStyles{
        {StyleType::block}, {StyleType::multiInsertBlock}, {StyleType::multiViewBlock}};
    bool mSelectNewStyles = true;
};
