#include "framework/xml_filler.hpp"

#include "framework/application.hpp"
#include "host/runtime/application.hpp"
#include "system/files.hpp"
#include "system/text.hpp"

#include <fmt/format.h>

namespace {

constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";

/// Takes the next token off the text, skipping the delimiters before it.
CString takeToken(std::string_view& text, std::string_view delimiters)
{
    text.remove_prefix(std::min(text.find_first_not_of(delimiters), text.size()));
    const std::string_view token = text.substr(0, text.find_first_of(delimiters));
    text.remove_prefix(std::min(token.size() + 1, text.size()));
    return trimmed(token, " \"");
}

} // namespace

ErrorStatus VyrDbXmlFiller::loadXmlFile(const CString& path)
{
    mPath.clear();
    mDocument = XmlDocument::load(path);
    return mStatus = mDocument ? ErrorStatus::ok : ErrorStatus::fileError;
}

ErrorStatus VyrDbXmlFiller::saveXmlFile(const CString& path)
{
    return mStatus = mDocument ? mDocument->save(path) : ErrorStatus::noDocument;
}

ErrorStatus VyrDbXmlFiller::releaseXmlDoc()
{
    mDocument.reset();
    return clearXPath();
}

ErrorStatus VyrDbXmlFiller::pushXPath(const CString& step)
{
    mPath += step;
    return mStatus = updateXPath(mPath);
}

ErrorStatus VyrDbXmlFiller::popXPath()
{
    const std::size_t slash = mPath.rfind('/');
    mPath.erase(slash == CString::npos ? 0 : slash);
    return mStatus = ErrorStatus::ok;
}

ErrorStatus VyrDbXmlFiller::clearXPath()
{
    mPath.clear();
    return mStatus = ErrorStatus::ok;
}

ErrorStatus VyrDbXmlFiller::writeBool(const CString& name, bool value)
{
    return writeString(name, value ? kYes : kNo);
}

ErrorStatus VyrDbXmlFiller::writeInt32(const CString& name, std::int32_t value)
{
    return writeString(name, std::to_string(value));
}

ErrorStatus VyrDbXmlFiller::writeDouble(const CString& name, double value)
{
    return writeString(name, fmt::format("{:.4f}", value));
}

ErrorStatus VyrDbXmlFiller::writeString(const CString& name, const CString& value)
{
    mStatus = mDocument ? updateXPath(mPath) : ErrorStatus::noDocument;
    return succeeded(mStatus) ? mStatus = updateAttribute(mPath, name, value) : mStatus;
}

template <class Value, class Convert>
ErrorStatus VyrDbXmlFiller::read(const CString& name, Value& value, Convert convert)
{
    CString attribute;
    mStatus = readAttribute(mPath, name, attribute);
    value = succeeded(mStatus) ? static_cast<Value>(convert(attribute)) : Value{};
    return mStatus;
}

ErrorStatus VyrDbXmlFiller::readBool(const CString& name, bool& value)
{
    return read(name, value, [](const CString& attribute) { return equalsNoCase(attribute, kYes); });
}

ErrorStatus VyrDbXmlFiller::readInt32(const CString& name, std::int32_t& value)
{
    return read(name, value, leadingInteger);
}

ErrorStatus VyrDbXmlFiller::readInt16(const CString& name, std::int16_t& value)
{
    return read(name, value, leadingInteger);
}

ErrorStatus VyrDbXmlFiller::readUInt16(const CString& name, std::uint16_t& value)
{
    return read(name, value, leadingInteger);
}

ErrorStatus VyrDbXmlFiller::readDouble(const CString& name, double& value)
{
    return read(name, value, leadingDouble);
}

ErrorStatus VyrDbXmlFiller::readString(const CString& name, CString& value)
{
    return read(name, value, std::identity{});
}

ErrorStatus VyrDbXmlFiller::updateXPath(const CString& path)
{
    if (path.empty())
        return ErrorStatus::pathSelectsNothing;
    if (!mDocument)
        return ErrorStatus::noDocument;
    if (mDocument->selects(path))
        return ErrorStatus::ok;

    const std::size_t slash = path.rfind('/');
    const CString parent = slash == CString::npos ? CString() : path.substr(0, slash);
    const ErrorStatus status = updateXPath(parent);
    return failed(status) ? status : createNode(parent, path.substr(slash + 1));
}

ErrorStatus VyrDbXmlFiller::updateAttribute(const CString& path, const CString& name, const CString& value)
{
    return mDocument ? mDocument->setAttribute(path, name, value) : ErrorStatus::noDocument;
}

ErrorStatus VyrDbXmlFiller::readAttribute(const CString& path, const CString& name, CString& value) const
{
    return mDocument ? mDocument->readAttribute(path, name, value) : ErrorStatus::noDocument;
}

ErrorStatus VyrDbXmlFiller::createNode(const CString& parentPath, const CString& step)
{
    std::string_view rest = step;
    const CString element = takeToken(rest, "/[");
    const CString attribute = takeToken(rest, "@=");
    const CString value = takeToken(rest, "=]");
    if (element.empty())
        return ErrorStatus::ok;
    return mDocument->appendElement(parentPath, element, value.empty() ? CString() : attribute, value);
}

VyrDbXmlSettingsFiller::VyrDbXmlSettingsFiller(const CString& fileName)
    : VyrDbXmlSettingsFiller(fileName, VyrCsDbApp::moduleHandle())
{
}

VyrDbXmlSettingsFiller::VyrDbXmlSettingsFiller(const CString& fileName, ModuleHandle module)
    : mInstalledPath(combinePath(folderOf(moduleFileName(module)), fileName)),
      mUserPath(combinePath(combinePath(hostApplication().userRootFolder(), "Support"), fileName))
{
}

ErrorStatus VyrDbXmlSettingsFiller::loadSettings()
{
    return succeeded(loadXmlFile(mUserPath)) ? ErrorStatus::ok : loadXmlFile(mInstalledPath);
}

CString VyrDbXmlSettingsFiller::moduleStep(int uid)
{
    return fmt::format(R"(//Configuration/Module[@UID="{}"])", uid);
}

CString VyrDbXmlSettingsFiller::configItemStep(int uid)
{
    return "//Configuration" + itemStep(uid);
}

CString VyrDbXmlSettingsFiller::itemListStep(int uid)
{
    return fmt::format(R"(//Configuration/ItemList[@UID="{}"])", uid);
}

CString VyrDbXmlSettingsFiller::itemStep(int uid)
{
    return fmt::format(R"(/Item[@UID = "{}"])", uid);
}

CString VyrDbXmlSettingsFiller::propertyStep(int uid)
{
    return fmt::format(R"(/Property[@UID = "{}"])", uid);
}
