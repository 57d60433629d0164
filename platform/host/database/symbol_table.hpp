#pragma once

#include "host/database/color.hpp"
#include "host/database/dictionary.hpp"

/// One of a drawing's tables of named records. A record gets its name by being added: `table->add(name, record)`.
class KxDbSymbolTable : public KxDbKeyedOwner {
    KX_DECLARE_CLASS(KxDbSymbolTable, KxDbKeyedOwner);
};

class KxDbSymbolTableRecord : public KxDbObject {
    KX_DECLARE_CLASS(KxDbSymbolTableRecord, KxDbObject);

    [[nodiscard]] CString name() const { return key(); }

    /// Whether the record stands for one of a referenced drawing, as its name "drawing|record" shows.
    [[nodiscard]] bool isDependent() const;
};

class KxDbLinetypeTableRecord : public KxDbSymbolTableRecord {
    KX_DECLARE_CLASS(KxDbLinetypeTableRecord, KxDbSymbolTableRecord);
};

/// A layer. The entities on a locked one cannot be opened for write.
class KxDbLayerTableRecord : public KxDbSymbolTableRecord {
    KX_DECLARE_CLASS(KxDbLayerTableRecord, KxDbSymbolTableRecord);

    struct Properties {
        static constexpr std::int16_t kDefaultLineweight = -3;

        CString description;
        KxCmColor color{KxCmColor::kForeground};
        KxDbObjectId linetypeId; ///< null for a continuous line
        std::int16_t lineweight = kDefaultLineweight;
        CString plotStyleName;
        bool isPlottable = true;

        bool operator==(const Properties&) const = default;
    };

    [[nodiscard]] const Properties& properties() const { return mProperties; }
    void setProperties(Properties newProperties);

    [[nodiscard]] bool isLocked() const { return mLocked; }
    void setLocked(bool locked);

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    Properties mProperties;
    bool mLocked = false;
};
