/*
 * Handles UTF-8 text: conversion to and from 16-bit units, comparison without case, cutting and
 * splitting, reading and rounding numbers, and filling printf-style patterns. Before bytes reach
 * the UTF-8 library's decoders they pass through `validUtf8`, because those decoders throw on
 * malformed input. Numbers are read by one helper that consumes the front of a view, so that its
 * callers can examine what is left. For patterns, a field is first parsed, then formatted
 * according to the kind of its argument, so a mismatched pattern cannot make an argument be read
 * as another type.
 */
#include "system/text.hpp"

#include <fmt/printf.h>
#include <utf8cpp/utf8.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cwctype>

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kDigits = "0123456789";

bool isAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

CString validUtf8(std::string_view text)
{
    // The blank ends a sequence that is cut short, which the library would refuse rather than replace.
    CString valid = utf8::replace_invalid(CString(text) + ' ');
    valid.pop_back();
    return valid;
}

/// Reads a number off the front of a text, and leaves the rest.
template <class Number>
std::optional<Number> takeNumber(std::string_view& text)
{
    // A text of blanks alone gives `npos`, which the minimum turns into the whole length.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    // `from_chars` takes a minus but no plus. So "+5" reads as 5, while "+-5" keeps its plus and
    // fails.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // For a double, `from_chars` also accepts "inf" and "nan"; neither counts as a number here.
    if (error != std::errc{} || !std::isfinite(number))
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return number;
}

/// A field of a pattern, such as "%-8.2lf".
struct Field {
    std::string_view layout; ///< "%-8.2"
    char conversion;
    std::size_t length;
};

// Expects '%' at the start. "%-8.2lf" gives the layout "%-8.2", the conversion 'f' and the length
// 7: the 'l' is counted but left out of the layout, since `filled` picks the size that fits the
// argument. A conversion outside the list, such as "%n", or a '*' for a width gives none.
std::optional<Field> fieldAtStart(std::string_view pattern)
{
    constexpr std::size_t kMostDigits = 3; // keeps a width from asking for gigabytes
    std::size_t at = 1;
    const auto skip = [&](std::string_view characters, std::size_t most) {
        for (; most > 0 && at < pattern.size() && characters.find(pattern[at]) != characters.npos; --most)
            ++at;
    };

    skip("-+ 0#", pattern.size());
    skip(kDigits, kMostDigits);
    skip(".", 1);
    skip(kDigits, kMostDigits);
    const std::string_view layout = pattern.substr(0, at);
    skip("hl", 2);
    if (at == pattern.size() || std::string_view("diuxXfegs").find(pattern[at]) == pattern.npos)
        return std::nullopt;
    return Field{layout, pattern[at], at + 1};
}

CString filled(const Field& field, const PatternArgument& argument)
{
    const auto isOneOf = [&](std::string_view conversions) {
        return conversions.find(field.conversion) != CString::npos;
    };
    const CString layout(field.layout);

    // Flags meant for numbers are not passed on with a text: "%05s" writes "ab" as it is, without
    // padding.
    if (const auto* text = std::get_if<std::string_view>(&argument))
        return field.conversion == 's' && layout.find_first_of("+ #") == layout.npos && !layout.starts_with("%0")
                   ? fmt::sprintf(layout + 's', CString(*text))
                   : CString(*text);
    if (const auto* real = std::get_if<double>(&argument))
        return isOneOf("feg") ? fmt::sprintf(layout + field.conversion, *real) : fmt::to_string(*real);

    const std::int64_t integer = std::get<std::int64_t>(argument);
    if (isOneOf("feg"))
        return fmt::sprintf(layout + field.conversion, static_cast<double>(integer));
    // The argument is 64 bits wide whatever the pattern said, hence "ll". Conversions other than
    // hexadecimal become 'd', so -1 under "%u" prints as -1.
    return fmt::sprintf(layout + "ll" + (isOneOf("xX") ? field.conversion : 'd'), integer);
}

/// Below the noise that a figure may carry.
constexpr int kNoiseDecimals = 4;

/// A figure rounded to whole units of its last decimal place, or none where it is too large to carry such noise. Each
/// such whole number and each half of one is a double.
std::optional<double> inUnitsOfTheLastPlace(double value, int places)
{
    constexpr double kLargestWhole = 0x1p52;
    // An infinity or NaN, also one from an overflowing power, fails the comparison below and gives
    // none.
    const double units = std::round(value * std::pow(10.0, places));
    return std::abs(units) < kLargestWhole ? std::optional(units) : std::nullopt;
}

} // namespace

std::u16string toUtf16(std::string_view text)
{
    return utf8::utf8to16(validUtf8(text));
}

// Takes a surrogate pair as one character and everything else unit by unit. A surrogate without
// its partner becomes U+FFFD on its own, and the units after it are still read.
CString fromUtf16(std::u16string_view units)
{
    using utf8::internal::is_lead_surrogate, utf8::internal::is_surrogate, utf8::internal::is_trail_surrogate;
    CString text;
    while (!units.empty()) {
        const bool isPair = units.size() > 1 && is_lead_surrogate(units[0]) && is_trail_surrogate(units[1]);
        if (isPair)
            text += utf8::utf16to8(std::u16string(units.substr(0, 2)));
        else
            utf8::append(is_surrogate(units[0]) ? kReplacementCharacter : char32_t{units[0]}, text);
        units.remove_prefix(isPair ? 2 : 1);
    }
    return text;
}

bool fitsUtf16Units(std::string_view text, std::size_t units)
{
    // No character takes more 16-bit units than bytes.
    return text.size() <= units || toUtf16(text).size() <= units;
}

CString cutShort(std::string_view text, std::size_t units)
{
    const std::u16string all = toUtf16(text);
    if (all.size() <= units)
        return CString(text);
    const CString ellipsis = "\u2026";
    // The ellipsis takes one unit: of a longer text, a limit of 10 keeps 9. The minimum stops the
    // unsigned subtraction from wrapping at a limit of 0.
    std::size_t kept = units - std::min(units, toUtf16(ellipsis).size());
    // The cut would fall inside a surrogate pair, whose first half alone would turn into U+FFFD.
    if (kept > 0 && utf8::internal::is_lead_surrogate(all[kept - 1]))
        --kept;
    return fromUtf16(std::u16string_view(all).substr(0, kept)) + ellipsis;
}

CString toLower(std::string_view text)
{
    // Made once and kept for the life of the process. In the fallback "C" locale, only ASCII
    // letters change case.
    static const locale_t unicode = [] {
        const locale_t found = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return found ? found : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();

    CString lower;
    // Bytes can be widened one by one only for ASCII, where each is a whole character.
    const std::u32string characters =
        isAscii(text) ? std::u32string(text.begin(), text.end()) : utf8::utf8to32(validUtf8(text));
    for (const char32_t character : characters)
        utf8::append(static_cast<char32_t>(towlower_l(character, unicode)), lower);
    return lower;
}

// Orders by the code points of the lower-case texts, not by the alphabet of a language.
int compareNoCase(std::string_view a, std::string_view b)
{
    return toLower(a).compare(toLower(b));
}

// Identical bytes need no conversion. Texts that differ only in malformed bytes can be equal too,
// as those become U+FFFD.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a == b || compareNoCase(a, b) == 0;
}

CString trimmed(std::string_view text, std::string_view characters)
{
    const std::size_t first = text.find_first_not_of(characters);
    return first == text.npos ? CString() : CString(text.substr(first, text.find_last_not_of(characters) - first + 1));
}

// What is put in is not searched again: "aaa" with "aa" replaced by "b" gives "ba". An empty
// `from` would match for ever, so it leaves the text unchanged.
CString replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    CString result;
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

CString join(const CStringArray& parts, std::string_view separator)
{
    return fmt::to_string(fmt::join(parts, separator));
}

// "a,,b," gives "a", "", "b" and "": the rest after the last separator is a part even when empty.
CStringArray split(std::string_view text, char separator)
{
    CStringArray parts;
    if (text.empty())
        return parts;
    for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1))
        parts.emplace_back(text.substr(0, at));
    parts.emplace_back(text);
    return parts;
}

std::int32_t leadingInteger(std::string_view text)
{
    using Limits = std::numeric_limits<std::int32_t>;
    // Read in 64 bits so that 3000000000 is clamped to 2147483647 rather than refused.
    const std::int64_t number = takeNumber<std::int64_t>(text).value_or(0);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(number, Limits::min(), Limits::max()));
}

double leadingDouble(std::string_view text)
{
    return takeNumber<double>(text).value_or(0);
}

std::optional<double> parseDouble(std::string_view text)
{
    // `takeNumber` has moved `text` past the number, so the next line tests the remainder: " 12 "
    // gives 12, "12 mm" nothing.
    const auto number = takeNumber<double>(text);
    return text.find_first_not_of(kBlanks) == text.npos ? number : std::nullopt;
}

double withoutNoise(double value, int decimals)
{
    const int places = std::max(decimals, 0) + kNoiseDecimals;
    const auto units = inUnitsOfTheLastPlace(value, places);
    // Adding 0.0 turns -0 into 0 and changes no other value.
    return units ? *units / std::pow(10.0, places) + 0.0 : value + 0.0;
}

// Rounds twice, the second time from whole units. For 3.835 at two decimals the units are 3835000;
// divided by 10000 they give exactly 383.5, which rounds to 384 and so to 3.84.
double roundedForPrint(double value, int decimals)
{
    decimals = std::max(decimals, 0);
    const auto units = inUnitsOfTheLastPlace(value, decimals + kNoiseDecimals);
    return units ? std::round(*units / std::pow(10.0, kNoiseDecimals)) / std::pow(10.0, decimals) + 0.0 : value + 0.0;
}

// Only the pattern is scanned, so a '%' inside an argument stays plain text. Arguments beyond the
// last field are ignored.
CString fillPattern(std::string_view pattern, std::initializer_list<PatternArgument> arguments)
{
    CString result;
    const PatternArgument* next = arguments.begin();
    for (std::size_t at; (at = pattern.find('%')) != pattern.npos;) {
        result += pattern.substr(0, at);
        pattern.remove_prefix(at);
        if (const auto field = fieldAtStart(pattern); field && next != arguments.end()) {
            result += filled(*field, *next++);
            pattern.remove_prefix(field->length);
        } else {
            // "%%" becomes one '%'. Otherwise just the sign is copied, and the rest of an unfilled
            // field follows as ordinary text.
            result += '%';
            pattern.remove_prefix(pattern.starts_with("%%") ? 2 : 1);
        }
    }
    return result.append(pattern);
}
