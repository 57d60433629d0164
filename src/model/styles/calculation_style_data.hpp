#pragma once

#include "model/results/room.hpp"
#include "model/styles/furniture_selection_data.hpp"
#include "model/styles/selection_data.hpp"

class VyrRbkDataUIContextCalc;

/// The rows of a calculation style's grid. Further rows belong to the records of the active standard.
enum : int {
    R_C_STANDARD,
    R_C_STDNAME,
    R_C_SELECTION,
    R_C_SELSPACE,
    R_C_SELZONE,
    R_C_SELECT,
    R_C_RANGE,
    R_C_WALL,
    R_C_FLOOR,
    R_C_CEILING,
    R_C_CIRCUMF,
    R_C_FURNISH,
    R_C_FURNISHSELECT,
    R_C_TOPCEILFAC,
    R_C_CONMAT,
    R_C_RENOVFILTER,
    R_C_GENERATEDATA,
    R_C_QUANTITYIDS,
    R_C_FINISHSYM,
    R_C_FSWALL,
    R_C_FSFLOOR,
    R_C_FSCEILING,
    R_C_FSCIRCUMF,
    R_C_FSFURNISH,
    R_C_FSTOTAL,
    R_C_EXPORT,
    R_C_EXPFORMAT,
    R_C_EXPTEMPL,
    N_C_ROWS,
    N_C_ROWS_TOTAL = N_C_ROWS,
};

/// What a calculation measures, tags and exports, in which rooms, and all that its last run found.
class VyrRbkCalculationStyleData {
public:
    /// Extended records are equal only to themselves.
    bool operator==(const VyrRbkCalculationStyleData&) const = default;

    /// Drops the rooms and the extended records.
    void clear();
    /// Name and description are left to the owner.
    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const;
    void getReferencedObjects(VyrObjReferenceMap& references) const;
    void scaleBy(double factor);

    /// The renovation filter and the rooms' zone levels and drawings are filed in an extended record; these copy
    /// them into it and back.
    void updateWrittenPersistentData();
    void updateReadPersistentData();

    /// Forgets what is gone from the selections, and falls back on the standard surface-material style.
    bool validateStyle();
    /// Drops the rooms that are gone or not selected, and what is gone from the others.
    bool validate();
    /// Appends, as not selected, the stored rooms of the spaces that have none here.
    void complete(const VyrRbkCalculationStyleData& stored);
    /// Drops the rooms that are not selected.
    void validateSelected();

    // For every room in turn.
    void collectAllSubFaces(SubFaceList& subFaces);
    void applyCalculation();
    void group();
    void totalize(bool full);
    void formatDescription();
    void resetClassToIndexMap();

    [[nodiscard]] int getDisplayRows() const { return N_C_ROWS_TOTAL; }
    void getFixedRows(CsArray<int>& rows);
    /// The context's column 0 is the row's title, any other its value. Showing or listing the templates replaces one
    /// that is not installed by the first that is.
    void displayData(CsArray<CsCellData>& cells, VyrRbkDataUIContextCalc* context);
    /// A check box stands for one click. The context learns whether the change calls for a new calculation.
    void saveData(const CsCellData& cell, VyrRbkDataUIContextCalc* context);
    std::uint32_t getDataType(int row);
    void getComboBoxItems(int row, CStringArray& items);
    /// 0 for the dialog that picks spaces and zones, 1 for that of furniture.
    int callButtonDialog(int row);

    VyrRmCString mName = kVyrStandardStyleName;
    VyrRmCString mDescription;
    KxDbObjectId mSurfaceMaterialStyleId;
    eCollectMaterial mCollectMaterial = eCollectMaterial::finishes;
    eRenovationFilter mRenovationFilter = eRenovationFilter::dropDemolished;
    std::uint16_t mSurfaceTypes = 0;      ///< `eSurfaceType` bits
    std::uint16_t mTopCeilingFactor = 50; ///< the percentage of a room that its top ceiling covers at least
    bool mQuantityIds = true;
    bool mFinishSymbols = false;
    std::uint16_t mFinishSymbolTypes = 0; ///< `eFinishSymbolType` bits
    eExportType mExportType = eExportType::workbook;
    VyrRmCString mTemplate = "RoomBook_Standard.xlt";
    VyrRbkSelectionData mSelection;
    VyrRbkFurnitureStyleSelectionData mFurnitureStyleSelection;
    CsArray<VyrRbkRoomQuantityData> mRoomQuantityData;
    CsArray<CloningPtr<VyrCsExtendedData>> mExtendedData;
};
