#pragma once

#include "host/database/symbol_table.hpp"

#include <string_view>

inline constexpr const char* kDefaultFontFile = "standard.ttf";

/// How texts are lettered.
class KxDbTextStyleTableRecord : public KxDbSymbolTableRecord {
    KX_DECLARE_CLASS(KxDbTextStyleTableRecord, KxDbSymbolTableRecord);

    struct Font {
        CString file = kDefaultFontFile;
        double textSize = 0; ///< 0 leaves the height to each text
        double xScale = 1;
    };

    KxDbTextStyleTableRecord() = default;
    explicit KxDbTextStyleTableRecord(Font styleFont) : mFont(std::move(styleFont)) {}

    [[nodiscard]] const Font& font() const { return mFont; }

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    Font mFont;
};

/// The width of one line of text at height 1. Every font has the same metrics, so that a drawing comes out the same
/// on every machine, whichever fonts it has.
[[nodiscard]] double textWidth(std::string_view line);
