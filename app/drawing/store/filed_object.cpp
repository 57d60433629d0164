/*
 * Converts a stored object to one line of JSON and back. Reading cuts the text into members
 * without parsing the whole, so that the data, often the bulk of it, can go straight to the base64
 * decoder, while the small members pass through the JSON parser. Whatever goes wrong with a member
 * on the way surfaces as a StoreError.
 */
#include "app/drawing/store/filed_object.hpp"

#include "app/drawing/store/base64.hpp"
#include "app/drawing/store/json_text.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {
namespace {

using nlohmann::json;

std::string quoted(const CString& text)
{
    // Invalid UTF-8 is replaced instead of making dump throw, and an indent of -1 keeps the text
    // on one line.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string textOf(const FiledObject::Reference& reference)
{
    const auto* name = std::get_if<CString>(&reference);
    return name ? app::quoted(*name) : std::to_string(std::get<FiledObject::Number>(reference));
}

// Anything but an unsigned number or a text makes get throw, which fromJson reports as damage.
FiledObject::Reference referenceFrom(const json& value)
{
    if (value.is_number_unsigned())
        return value.get<FiledObject::Number>();
    return value.get<CString>();
}

std::string dataFrom(std::string_view value)
{
    // The parser is only needed where another program has rewritten the file with escapes.
    const bool isPlain =
        value.size() >= 2 && value.front() == '"' && value.back() == '"' && value.find('\\') == value.npos;
    // For a text that is not base64, value() throws, and fromJson turns that into a StoreError.
    return (isPlain ? fromBase64(value.substr(1, value.size() - 2)) : fromBase64(json::parse(value).get<std::string>()))
        .value();
}

void readMember(FiledObject& object, const JsonMember& member)
{
    // Names are compared as written, quotes included. The data comes first so that it never
    // reaches the parse below.
    if (member.name == R"("data")") {
        object.data = dataFrom(member.value);
        return;
    }

    const json value = json::parse(member.value);
    if (member.name == R"("class")")
        object.className = value;
    else if (member.name == R"("number")")
        object.number = std::get<FiledObject::Number>(referenceFrom(value));
    else if (member.name == R"("owner")")
        object.owner = referenceFrom(value);
    else if (member.name == R"("key")")
        object.key = value;
    else if (member.name == R"("extension")")
        object.isExtension = value;
    else if (member.name == R"("ids")")
        std::ranges::transform(value.get_ref<const json::array_t&>(), std::back_inserter(object.ids), referenceFrom);
    else
        throw StoreError(fmt::format("unknown member {}", member.name));
}

} // namespace

FiledObject FiledObject::fromJson(std::string_view text)
{
    const auto members = membersOf(text);
    if (!members)
        throw StoreError("not a JSON object");
    // Checked before any value is read, so a missing member is reported ahead of a damaged one.
    for (const std::string_view required : {R"("class")", R"("number")", R"("owner")", R"("data")"})
        if (!members->findIf([&](const JsonMember& member) { return member.name == required; }))
            throw StoreError(fmt::format("no {}", required));

    FiledObject object;
    for (const JsonMember& member : *members) {
        try {
            readMember(object, member);
        } catch (const StoreError&) {
            // Passed on unchanged, or the message about an unknown member would be replaced by the
            // one about damage.
            throw;
        } catch (const std::exception&) {
            throw StoreError(fmt::format("{} is damaged", member.name));
        }
    }
    return object;
}

// Optional members are written only when they differ from their defaults, which fromJson leaves in
// place when they are absent.
std::string FiledObject::toJson() const
{
    std::string text = fmt::format(R"({{"class": "{}", "number": {}, "owner": {})", className, number, textOf(owner));
    if (!key.empty())
        text += R"(, "key": )" + app::quoted(key);
    if (isExtension)
        text += R"(, "extension": true)";
    if (!ids.empty()) {
        CStringArray references;
        std::ranges::transform(ids, std::back_inserter(references), textOf);
        text += fmt::format(R"(, "ids": [{}])", fmt::join(references, ", "));
    }
    text += R"(, "data": ")";
    // Base64 takes four characters for three bytes, so 300 bytes fill 400 of the 600 characters
    // reserved.
    text.reserve(text.size() + 2 * data.size()); // the data may be too large to be copied lightly
    appendBase64(text, data);
    text += R"("})";
    return text;
}

} // namespace app
