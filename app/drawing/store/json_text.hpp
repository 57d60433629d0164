#pragma once

#include "system/array.hpp"

#include <optional>
#include <string>
#include <string_view>

// Cuts JSON text apart without parsing it. That keeps what a user wrote byte for byte, and spares the parser the
// stored results, which can be a hundred times the size of the rest. The pieces are views of the given text, without
// the blanks around them, and are not checked.

namespace app {

struct JsonMember {
    std::string_view name; ///< with its quotes
    std::string_view value;
};

/// Nothing for a text that is not one array, or not one object.
[[nodiscard]] std::optional<KxArray<std::string_view>> itemsOf(std::string_view array);
[[nodiscard]] std::optional<KxArray<JsonMember>> membersOf(std::string_view object);

struct DrawingText {
    std::string design;       ///< the file without its member "objects"
    std::string_view objects; ///< the value of that member; empty without one
};

/// A text that is no JSON object is all design, for the reader to refuse.
[[nodiscard]] DrawingText splitDrawingFile(std::string_view text);

} // namespace app
