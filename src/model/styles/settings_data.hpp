#pragma once

#include "frame/standard_data.hpp"
#include "framework/array.hpp"
#include "framework/cells.hpp"
#include "framework/extended_data.hpp"
#include "system/cloning_ptr.hpp"

class KxDbDwgFiler;
class KxDbObject;

/// The rows of the settings grid. Further rows belong to the records of the active standard.
enum : int { R_S_SUBAREAS, R_S_INTERFSA, R_S_BODYMODSA, N_S_ROWS, N_S_ROWS_TOTAL = N_S_ROWS };

/// What holds for a whole drawing: its regional standard, and which parts of elements are measured as sub areas.
class VyrRbkSettingsData {
public:
    VyrRbkSettingsData();

    /// Of the standard, compares the id alone. Extended records are equal only to themselves.
    bool operator==(const VyrRbkSettingsData& other) const;

    /// Drops the extended records.
    void clear() { mExtendedData.clear(); }
    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const;
    void scaleBy(double factor);

    /// Takes the defaults of its standard from the standards file; a switch that the file lacks is off.
    ErrorStatus xmlInFields();
    /// Makes these the defaults of its standard, in the user's copy of the standards file.
    ErrorStatus xmlOutFields();

    [[nodiscard]] int getDisplayRows() const { return N_S_ROWS_TOTAL; }
    void getFixedRows(CsArray<int>& rows);
    /// Column 0 is the row's title, any other its value.
    void displayData(CsArray<CsCellData>& cells, int row, int column);
    void saveData(const CsCellData& cell);
    std::uint32_t getDataType(int row);
    void getComboBoxItems(int row, CStringArray& items);
    [[nodiscard]] int callButtonDialog(int row) const;

    VyrDbRbkStandardData mStandardData;
    bool mInterferenceSubAreas = true; ///< body modifiers that belong to other elements
    bool mBodyModifierSubAreas = true; ///< an element's own
    CsArray<CloningPtr<VyrCsExtendedData>> mExtendedData;
};
