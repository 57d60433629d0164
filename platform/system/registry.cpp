#include "system/registry.hpp"

#include "system/files.hpp"
#include "system/locale.hpp"
#include "system/text.hpp"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>

namespace {

constexpr const char* kRootElement = "Registry";
constexpr const char* kValueElement = "Value";
constexpr const char* kPathAttribute = "Path";
constexpr const char* kTextAttribute = "Text";

CString pathOf(std::string_view key, std::string_view name)
{
    return toLower(combinePath(key, name));
}

} // namespace

Registry& Registry::currentUser()
{
    static Registry registry = [] {
        Registry fresh;
        fresh.setDefault(R"(Control Panel\International)", "sDecimal", userSeparators().decimal);
        return fresh;
    }();
    return registry;
}

std::optional<CString> Registry::readText(std::string_view key, std::string_view name) const
{
    const CString path = pathOf(key, name);
    for (const auto* values : {&mValues, &mDefaults})
        if (const auto found = values->find(path); found != values->end())
            return found->second;
    return std::nullopt;
}

std::optional<int> Registry::readInteger(std::string_view key, std::string_view name) const
{
    const auto text = readText(key, name);
    return text && parseDouble(*text) ? std::optional(leadingInteger(*text)) : std::nullopt;
}

void Registry::writeText(std::string_view key, std::string_view name, std::string_view text)
{
    mValues[pathOf(key, name)] = text;
}

void Registry::writeInteger(std::string_view key, std::string_view name, int number)
{
    writeText(key, name, std::to_string(number));
}

void Registry::setDefault(std::string_view key, std::string_view name, std::string_view text)
{
    mDefaults[pathOf(key, name)] = text;
}

ErrorStatus Registry::load(std::string_view path, CString& why)
{
    const std::optional<std::string> content = readFile(path);
    if (!content) {
        why = lastFileFailure();
        return ErrorStatus::fileError;
    }
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_buffer(content->data(), content->size()); !parsed) {
        const auto before = content->begin() + std::clamp<std::ptrdiff_t>(parsed.offset, 0, std::ssize(*content));
        why = fmt::format("not well-formed in line {}: {}", std::count(content->begin(), before, '\n') + 1,
                          toLower(parsed.description()));
        return ErrorStatus::fileError;
    }
    if (!document.child(kRootElement)) {
        why = fmt::format("it has no {} element", kRootElement);
        return ErrorStatus::fileError;
    }
    for (const pugi::xml_node value : document.child(kRootElement).children(kValueElement))
        writeText({}, value.attribute(kPathAttribute).value(), value.attribute(kTextAttribute).value());
    return ErrorStatus::ok;
}

ErrorStatus Registry::save(std::string_view path) const
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRootElement);
    for (const auto& [valuePath, text] : mValues) {
        pugi::xml_node value = root.append_child(kValueElement);
        value.append_attribute(kPathAttribute) = valuePath.c_str();
        value.append_attribute(kTextAttribute) = text.c_str();
    }
    return replaceFileWith(path, [&](const CString& file) { return document.save_file(file.c_str()); });
}
