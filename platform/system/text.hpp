#pragma once

#include "system/string.hpp"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <variant>

/// Conversions for stored formats that count in 16-bit units. What is not Unicode becomes U+FFFD.
[[nodiscard]] std::u16string toUtf16(std::string_view text);
[[nodiscard]] CString fromUtf16(std::u16string_view units);

/// Letter case follows Unicode, whatever the user's locale.
[[nodiscard]] CString toLower(std::string_view text);
[[nodiscard]] int compareNoCase(std::string_view a, std::string_view b);
[[nodiscard]] bool equalsNoCase(std::string_view a, std::string_view b);

/// Whether the text takes no more than so many 16-bit units; they are counted only where its bytes could be too many.
[[nodiscard]] bool fitsUtf16Units(std::string_view text, std::size_t units);
/// The text, or as much of it as fits in so many 16-bit units with "…" after it. No character is split.
[[nodiscard]] CString cutShort(std::string_view text, std::size_t units);

[[nodiscard]] CString trimmed(std::string_view text, std::string_view characters = " \t\r\n");
[[nodiscard]] CString replaceAll(std::string_view text, std::string_view from, std::string_view to);
[[nodiscard]] CString join(const CStringArray& parts, std::string_view separator);

/// Empty parts are kept; an empty text has no parts.
[[nodiscard]] CStringArray split(std::string_view text, char separator);

/// The number that a text begins with, after any blanks; 0 without one. The decimal separator is always a point.
[[nodiscard]] std::int32_t leadingInteger(std::string_view text);
[[nodiscard]] double leadingDouble(std::string_view text);

/// The finite number that a text consists of, apart from blanks around it.
[[nodiscard]] std::optional<double> parseDouble(std::string_view text);

/// A figure to be printed with so many decimals, cleaned of the arithmetic's noise: rounded to four decimals more. What
/// prints it rounds it as `roundedForPrint` does.
[[nodiscard]] double withoutNoise(double value, int decimals);

/// A figure rounded to so many decimals for print: half away from zero, once it is cleaned of the arithmetic's noise.
/// So a figure on a tie, such as 3.835, prints the same, 3.84, wherever the drawing that gave it lies and however it is
/// turned. Nothing rounds to -0; a figure too large for noise at that precision stays as it is.
[[nodiscard]] double roundedForPrint(double value, int decimals);

using PatternArgument = std::variant<std::int64_t, double, std::string_view>;

/// Fills a printf-style pattern that may come from outside: %d, %i, %u, %x, %X, %f, %e, %g and %s with flags, width and
/// precision. An argument of another kind is written in its own way; a field without an argument stays as it stands.
[[nodiscard]] CString fillPattern(std::string_view pattern, std::initializer_list<PatternArgument> arguments);

template <class... Arguments>
[[nodiscard]] CString formatPattern(std::string_view pattern, const Arguments&... arguments)
{
    [[maybe_unused]] const auto wrap = []<class T>(const T& value) -> PatternArgument {
        if constexpr (std::integral<T>)
            return static_cast<std::int64_t>(value);
        else if constexpr (std::floating_point<T>)
            return static_cast<double>(value);
        else
            return std::string_view(value);
    };
    return fillPattern(pattern, {wrap(arguments)...});
}
