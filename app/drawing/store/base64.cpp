/*
 * Converts bytes to padded base64 and back. Encoding computes each digit directly from its bit
 * position, while decoding looks digits up in a table built at compile time and collects their
 * bits until a byte is full.
 */
#include "app/drawing/store/base64.hpp"

#include <array>
#include <cstdint>

namespace app {
namespace {

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';
constexpr int kDigitBits = 6;
constexpr int kByteBits = 8;
constexpr std::size_t kGroupDigits = 4;
constexpr std::size_t kGroupBytes = 3;
constexpr std::uint8_t kNoDigit = 0xFF;

// Maps each possible char to its digit value, or to kNoDigit. Padding is no digit either, so a "="
// before the end makes decoding fail.
constexpr auto kDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNoDigit);
    for (std::size_t value = 0; value < kDigits.size(); ++value)
        values[static_cast<std::uint8_t>(kDigits[value])] = static_cast<std::uint8_t>(value);
    return values;
}();

} // namespace

void appendBase64(std::string& text, std::string_view bytes)
{
    // Rounds up: 4 bytes are 32 bits and need 6 digits, which the next lines pad to 8 characters.
    const std::size_t digitCount = (bytes.size() * kByteBits + kDigitBits - 1) / kDigitBits;
    const std::size_t start = text.size();
    // The resize may move the text, so the bytes must not be a view of it.
    text.resize(start + (digitCount + kGroupDigits - 1) / kGroupDigits * kGroupDigits, kPadding);

    const auto byteAt = [&](std::size_t at) { return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0U; };
    char* digits = text.data() + start;
    for (std::size_t i = 0; i < digitCount; ++i) {
        const std::size_t firstBit = i * kDigitBits;
        // A digit can straddle two bytes, so both are joined to 16 bits. Digit 1 starts at bit 6
        // and is shifted down by 16 - 6 - 6 = 4; the remainder by 64 then removes the bits above
        // it.
        const unsigned twoBytes = byteAt(firstBit / kByteBits) << kByteBits | byteAt(firstBit / kByteBits + 1);
        digits[i] = kDigits[(twoBytes >> (2 * kByteBits - kDigitBits - firstBit % kByteBits)) % kDigits.size()];
    }
}

std::optional<std::string> fromBase64(std::string_view text)
{
    const std::string_view digits = text.substr(0, text.find_last_not_of(kPadding) + 1);
    // At most two padding characters are accepted.
    if (text.size() % kGroupDigits != 0 || text.size() - digits.size() >= kGroupBytes)
        return std::nullopt;

    std::string bytes(digits.size() * kDigitBits / kByteBits, '\0');
    char* next = bytes.data();
    std::uint32_t bits = 0;
    int count = 0;
    for (const char digit : digits) {
        const std::uint8_t value = kDigitValues[static_cast<std::uint8_t>(digit)];
        if (value == kNoDigit)
            return std::nullopt;
        // Older bits run out at the top of the word; only the lowest count bits still matter.
        // After two digits count is 12, so one byte is written and 4 bits wait.
        bits = bits << kDigitBits | value;
        if ((count += kDigitBits) >= kByteBits)
            *next++ = static_cast<char>(bits >> (count -= kByteBits));
    }
    return bytes;
}

} // namespace app
