#pragma once

#include "family/base/dictionary.hpp"
#include "host/database/symbol_table.hpp"

#include <map>

/// The layer that an office's standard prescribes for one kind of object.
struct VyrLayerKey {
    CString layerName;
    CString description;
    KxCmColor color{KxCmColor::kForeground};
    CString linetypeName;
    std::int16_t lineweight = KxDbLayerTableRecord::Properties::kDefaultLineweight;
    CString plotStyleName;
    bool isPlottable = true;

    /// What a new layer of the drawing gets. A linetype that the drawing lacks becomes the continuous line.
    [[nodiscard]] KxDbLayerTableRecord::Properties propertiesIn(const KxDbDatabase& drawing) const;
};

/// A layer key style: layers by the keys under which modules ask for them.
class VyrLayerKeyTable : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrLayerKeyTable, VyrDbDictRecord);

    /// The style that the drawing's settings name.
    [[nodiscard]] static Opened<VyrLayerKeyTable> openCurrent(KxDbDatabase* drawing, OpenMode mode = OpenMode::read);

    [[nodiscard]] std::optional<VyrLayerKey> layerKey(std::string_view keyName) const;
    void setLayerKey(CString keyName, VyrLayerKey entry);

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    std::map<CString, VyrLayerKey, std::less<>> mKeys;
};

class VyrLayerKeyTableDictionary : public VyrDict {
public:
    explicit VyrLayerKeyTableDictionary(KxDbDatabase* drawing)
        : VyrDict("VYR_LAYER_KEY_STYLES", VyrLayerKeyTable::desc(), true, drawing)
    {
    }
};
