#pragma once

#include "family/base/names.hpp"
#include "framework/array.hpp"
#include "framework/cells.hpp"
#include "framework/enums.hpp"
#include "framework/extended_data.hpp"
#include "host/database/object_id.hpp"
#include "system/cloning_ptr.hpp"

#include <array>

class KxDbDwgFiler;
class KxDbObject;

/// The rows of a surface-material style's grid. Further rows belong to the records of the active standard.
enum : int {
    R_SM_SIDE,
    R_SM_SIDESRC,
    R_SM_SIDEMAT,
    R_SM_FLOOR,
    R_SM_FLOORSRC,
    R_SM_FLOORMAT,
    R_SM_CEILING,
    R_SM_CEILINGSRC,
    R_SM_CEILINGMAT,
    R_SM_CIRCUMF,
    R_SM_CIRCUMFSRC,
    R_SM_CIRCUMFMAT,
    N_SM_ROWS,
    N_SM_ROWS_TOTAL = N_SM_ROWS,
};

/// The finishes of a kind of room: for walls, floor, ceiling and perimeter, either a list of materials or the advice
/// to ask the bounding elements.
class VyrRbkSurfaceMaterialStyleData {
public:
    struct SurfaceMaterials {
        eMaterialType source = eMaterialType::fromElements;
        KxArray<KxDbObjectId> materialIds;

        bool operator==(const SurfaceMaterials&) const = default;
    };

    /// Extended records are equal only to themselves.
    bool operator==(const VyrRbkSurfaceMaterialStyleData&) const = default;

    /// The entry of a surface kind; null for a kind that takes no materials.
    [[nodiscard]] const SurfaceMaterials* materialsOf(eSurfaceType type) const;
    [[nodiscard]] SurfaceMaterials* materialsOf(eSurfaceType type);

    /// Drops the materials and the extended records.
    void clear();
    /// Name and description are left to the owner.
    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const;
    /// Forgets the materials that are gone.
    bool validate();

    [[nodiscard]] int getDisplayRows() const { return N_SM_ROWS_TOTAL; }
    void getFixedRows(CsArray<int>& rows);
    /// The context's column 0 is the row's title, any other its value.
    void displayData(CsArray<CsCellData>& cells, VyrCsDataUIContext* context);
    void saveData(const CsCellData& cell, VyrCsDataUIContext* context);
    std::uint32_t getDataType(int row);
    void getComboBoxItems(int row, CStringArray& items);
    /// For a row of materials, the index of the entry that its dialog edits.
    [[nodiscard]] int callButtonDialog(int row) const;

    VyrRmCString mName = kVyrStandardStyleName;
    VyrRmCString mDescription;
    std::array<SurfaceMaterials, 4> mSurfaceMaterials; ///< in the order of `kSurfaceTypes`
    CsArray<CloningPtr<VyrCsExtendedData>> mExtendedData;
};
