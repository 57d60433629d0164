#pragma once

#include "system/string.hpp"

#include <string_view>
#include <unordered_map>

/// The texts of one module by their ids. Its file has one a line, `id = text`; `\n` breaks a line, quotes keep outer
/// blanks, and `#` begins a line of comment.
class ResourceTexts {
public:
    explicit ResourceTexts(std::string_view fileContent);

    /// The texts in "texts/<module>.txt" of the installation, read once.
    static const ResourceTexts& ofModule(std::string_view module);

    /// Empty for an id without a text.
    [[nodiscard]] const CString& text(int id) const;

private:
    std::unordered_map<int, CString> mTexts;
};

[[nodiscard]] inline const CString& resourceText(std::string_view module, int id)
{
    return ResourceTexts::ofModule(module).text(id);
}
