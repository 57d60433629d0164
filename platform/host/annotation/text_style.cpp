#include "host/annotation/text_style.hpp"

#include "host/database/dwg_filer.hpp"
#include "system/text.hpp"

KX_DEFINE_CLASS(KxDbTextStyleTableRecord);

namespace {

constexpr std::u16string_view kNarrowLetters = u" .,:;!|'-()fijltI";
constexpr std::u16string_view kWideLetters = u"mwMW@%";
constexpr char16_t kFirstIdeograph = 0x2E80;

constexpr double kNarrowAdvance = 0.4;
constexpr double kPlainAdvance = 0.8;
constexpr double kWideAdvance = 1.2;

double advanceOf(char16_t letter)
{
    if (kNarrowLetters.find(letter) != std::u16string_view::npos)
        return kNarrowAdvance;
    const bool wide = letter >= kFirstIdeograph || kWideLetters.find(letter) != std::u16string_view::npos;
    return wide ? kWideAdvance : kPlainAdvance;
}

} // namespace

ErrorStatus KxDbTextStyleTableRecord::dwgInFields(KxDbDwgFiler& filer)
{
    assertWriteEnabled();
    ParentClass::dwgInFields(filer);
    filer.read(mFont.file, mFont.textSize, mFont.xScale);
    return filer.status();
}

ErrorStatus KxDbTextStyleTableRecord::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.write(mFont.file, mFont.textSize, mFont.xScale);
    return filer.status();
}

double textWidth(std::string_view line)
{
    double width = 0;
    for (const char16_t letter : toUtf16(line))
        width += advanceOf(letter);
    return width;
}
