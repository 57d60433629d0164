#pragma once

#include "system/string.hpp"

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <variant>

namespace app {

/// Why objects could not be stored or restored, in one line that does not name the file.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One entry of a drawing file's "objects".
struct FiledObject {
    using Number = std::uint64_t;

    /// Another entry by its number, or by its name an object that is not stored.
    using Reference = std::variant<Number, CString>;

    CString className;
    Number number = 0;
    Reference owner;
    CString key;              ///< in the dictionary or table that owns it
    bool isExtension = false; ///< it is its owner's extension dictionary
    KxArray<Reference> ids;   ///< the id table of its stream
    std::string data;         ///< the bytes of its stream

    /// Throws `StoreError`.
    [[nodiscard]] static FiledObject fromJson(std::string_view text);

    /// On one line.
    [[nodiscard]] std::string toJson() const;
};

} // namespace app
