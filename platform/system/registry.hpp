#pragma once

#include "system/status.hpp"
#include "system/string.hpp"

#include <map>
#include <optional>
#include <string_view>

/// Settings as named texts below keys like "Software\Vendor\Product". Keys and names match in any letter case.
class Registry {
public:
    /// The settings of the current user. They last as long as the process, unless somebody saves them.
    static Registry& currentUser();

    [[nodiscard]] std::optional<CString> readText(std::string_view key, std::string_view name) const;
    [[nodiscard]] std::optional<int> readInteger(std::string_view key, std::string_view name) const;
    void writeText(std::string_view key, std::string_view name, std::string_view text);
    void writeInteger(std::string_view key, std::string_view name, int number);

    /// What a value reads as while it is not set. Defaults are never saved.
    void setDefault(std::string_view key, std::string_view name, std::string_view text);

    /// Takes over the values of a file that `save` wrote. One that cannot be read, or is no such file, leaves the
    /// values as they were and gives `fileError`, with the reason in `why`.
    ErrorStatus load(std::string_view path, CString& why);
    ErrorStatus save(std::string_view path) const;

private:
    std::map<CString, CString> mValues;
    std::map<CString, CString> mDefaults;
};
