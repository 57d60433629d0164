#include "system/resource_texts.hpp"

#include "system/files.hpp"
#include "system/library.hpp"
#include "system/text.hpp"

#include <map>

namespace {

CString unquoted(const CString& text)
{
    const bool isQuoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    return isQuoted ? text.substr(1, text.size() - 2) : text;
}

} // namespace

ResourceTexts::ResourceTexts(std::string_view fileContent)
{
    for (const CString& line : split(fileContent, '\n')) {
        const std::size_t equals = line.find('=');
        if (equals != line.npos && parseDouble(line.substr(0, equals)))
            mTexts[leadingInteger(line)] = replaceAll(unquoted(trimmed(line.substr(equals + 1))), "\\n", "\n");
    }
}

const ResourceTexts& ResourceTexts::ofModule(std::string_view module)
{
    static std::map<CString, ResourceTexts, std::less<>> modules;
    if (const auto found = modules.find(module); found != modules.end())
        return found->second;

    const CString file = combinePath(installationFolder(), "texts/" + CString(module) + ".txt");
    return modules.emplace(module, ResourceTexts(readFile(file).value_or(""))).first->second;
}

const CString& ResourceTexts::text(int id) const
{
    static const CString none;
    const auto found = mTexts.find(id);
    return found == mTexts.end() ? none : found->second;
}
