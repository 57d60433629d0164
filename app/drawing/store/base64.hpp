#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

void appendBase64(std::string& text, std::string_view bytes);

/// Nothing for a text that is not padded base64.
[[nodiscard]] std::optional<std::string> fromBase64(std::string_view text);

} // namespace app
