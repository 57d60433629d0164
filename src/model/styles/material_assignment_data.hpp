#pragma once

#include "family/base/object_id.hpp"
#include "framework/array.hpp"
#include "framework/cells.hpp"
#include "framework/enums.hpp"

/// The columns of the assignment grid.
enum : int { R_A_NR, R_A_NUMBER, R_A_NAME, R_A_MATERIAL, R_A_LEVEL };

/// The table in which the user gives each space its surface-material style. The material manager fills and applies it.
class VyrRbkMaterialAssignmentData {
public:
    struct VyrRbkObjectData {
        VyrDbObjectId id;
        CString number;
        CString name;
        CString level;
        eMaterialType materialType = eMaterialType::fromElements;
        CString styleName;
    };

    /// Appends the cells of a row; row 0 is the header.
    void displayData(CsArray<CsCellData>& cells, int row) const;
    /// Takes the choice of a style, also for the context's further rows.
    void saveData(const CsCellData& cell, const VyrCsDataUIContext& context);
    [[nodiscard]] std::uint32_t getDataType(int column) const;
    void getComboBoxItems(int column, CStringArray& items) const;
    [[nodiscard]] int callButtonDialog(int column) const;

    CsArray<VyrRmCString> mStyleNames; ///< the styles to choose from
    CsArray<VyrRbkObjectData> mRows;
};
