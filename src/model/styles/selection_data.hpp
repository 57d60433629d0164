#pragma once

#include "family/base/names.hpp"
#include "family/base/object_id.hpp"
#include "framework/array.hpp"
#include "framework/cells.hpp"
#include "framework/enums.hpp"

class KxDbDwgFiler;
class KxDbObject;
class VyrObjReferenceMap;

/// The columns of the pick lists of spaces and of zones.
enum : int { R_SS_NR, R_SS_SELECT, R_SS_NUMBER, R_SS_NAME, R_SS_MATERIAL, R_SS_LEVEL, R_SS_XREF };
enum : int { R_SZ_NR, R_SZ_SELECT, R_SZ_NUMBER, R_SZ_NAME, R_SZ_LEVEL, R_SZ_XREF };

/// The spaces and zones that a calculation style has met, and those of them that it covers.
class VyrRbkSelectionData {
public:
    /// A row of a pick list. The calculation builds the rows; they are neither filed nor compared.
    struct VyrRbkObjectData {
        VyrRmCString mNumber;
        VyrRmCString mName;
        VyrRmCString mLevel;
        VyrRmCString mDrawing; ///< the external reference that it comes from
        bool mSelected = false;
        eMaterialType mMaterialType = eMaterialType::fromElements;
        VyrRmCString mMaterial = kVyrStandardStyleName; ///< the name of a space's surface-material style
        int mZoneIndex = -1;                            ///< where a space's zone stands in `mZoneIds`
        VyrDbObjectId mId;
    };

    bool operator==(const VyrRbkSelectionData& other) const;

    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const;
    void getReferencedObjects(VyrObjReferenceMap& references) const;

    /// Forgets the spaces and zones that are gone.
    bool validateStyle();
    /// Takes the selection from the rows. Spaces or zones whose rows are out of date stay selected as they were.
    void updateSelected();

    /// Appends the cells of a row of the spaces' or the zones' pick list; row 0 is the header.
    void displayData(CsArray<CsCellData>& cells, int row, bool spaces) const;
    void displayDataSpace(CsArray<CsCellData>& cells, int row) const;
    void displayDataZone(CsArray<CsCellData>& cells, int row) const;
    /// A check box stands for one click, which the context's further rows follow.
    void saveData(const CsCellData& cell, const VyrCsDataUIContext& context, bool spaces);
    void saveDataSpace(const CsCellData& cell, const VyrCsDataUIContext& context);
    void saveDataZone(const CsCellData& cell, const VyrCsDataUIContext& context);
    [[nodiscard]] std::uint32_t getDataType(int column, bool spaces) const;
    [[nodiscard]] int callButtonDialog(int column, bool spaces) const;

    CsArray<VyrDbObjectId> mSelectedIds; ///< spaces and zones alike
    CsArray<VyrDbObjectId> mSpaceIds;
    CsArray<VyrDbObjectId> mZoneIds;
    bool mSelectNewSpaces = true;
    bool mSelectNewZones = true;
    CsArray<VyrRbkObjectData> mSpaceRows; ///< one for each of `mSpaceIds` that opens
    CsArray<VyrRbkObjectData> mZoneRows;
};
