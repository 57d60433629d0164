/*
 * Keeps a pugixml tree behind an opaque struct and reaches into it by XPath. Each lookup goes
 * through Tree::select, which turns a malformed path into an empty result; reading and setting
 * attributes goes on through selectElement, which also turns away nodes that are not elements.
 * Edits change the tree in memory alone, until save writes it out through replaceFileWith.
 */
#include "system/xml_document.hpp"

#include "system/files.hpp"

#include <pugixml.hpp>

#include <cctype>

struct XmlDocument::Tree : pugi::xml_document {
    pugi::xpath_node select(const CString& xpath) const
    {
        try {
            // pugixml throws for a path that it cannot parse. Caught here, such a path looks to
            // the callers like one that selects nothing.
            return select_node(xpath.c_str());
        } catch (const pugi::xpath_exception&) {
            return {};
        }
    }

    ErrorStatus selectElement(const CString& xpath, pugi::xml_node& element) const
    {
        const pugi::xpath_node selected = select(xpath);
        if (!selected)
            return ErrorStatus::pathSelectsNothing;
        // A path to an attribute, such as //a/@b, gives a null node here, whose type is not
        // node_element, so it ends as wrongClass.
        element = selected.node();
        return element.type() == pugi::node_element ? ErrorStatus::ok : ErrorStatus::wrongClass;
    }
};

namespace {

/// The library writes any name, also one that would make the file unreadable.
bool isXmlName(const CString& name)
{
    const auto mayBegin = [](unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; };
    // Bytes from 0x80 on pass unexamined, which lets through names with multi-byte UTF-8 letters.
    // The unsigned parameter matters, because the cctype functions are undefined for negative
    // values.
    const auto mayFollow = [&](unsigned char c) {
        return mayBegin(c) || std::isdigit(c) || c == '-' || c == '.' || c == ':';
    };
    // The test for an empty name must come first, since front() needs a character. "a-2" passes,
    // while "2a" and "-a" fail on their first character.
    return !name.empty() && mayBegin(name.front()) && std::ranges::all_of(name, mayFollow);
}

} // namespace

XmlDocument::XmlDocument() : mTree(std::make_unique<Tree>()) {}
// The source is left without a tree, and the other methods dereference mTree unchecked, so a
// moved-from document may only be assigned to or destroyed.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

std::optional<XmlDocument> XmlDocument::load(std::string_view file)
{
    XmlDocument document;
    // pugixml drops comments by default; parse_comments keeps them, so that loading and saving a
    // file does not lose them.
    if (!fileExists(file) ||
        !document.mTree->load_file(nativePath(file).c_str(), pugi::parse_default | pugi::parse_comments))
        return std::nullopt;
    return document;
}

ErrorStatus XmlDocument::save(std::string_view file) const
{
    return replaceFileWith(file, [&](const CString& path) { return mTree->save_file(path.c_str(), "  "); });
}

bool XmlDocument::selects(const CString& xpath) const
{
    return mTree->select(xpath);
}

ErrorStatus XmlDocument::readAttribute(const CString& xpath, const CString& name, CString& value) const
{
    pugi::xml_node element;
    if (const ErrorStatus status = mTree->selectElement(xpath, element); failed(status))
        return status;
    const pugi::xml_attribute attribute = element.attribute(name.c_str());
    // An attribute that is there but empty is a success with an empty string; on failure the
    // caller's value stays untouched.
    if (!attribute)
        return ErrorStatus::unreadableValue;
    value = attribute.value();
    return ErrorStatus::ok;
}

ErrorStatus XmlDocument::setAttribute(const CString& xpath, const CString& name, const CString& value)
{
    pugi::xml_node element;
    if (const ErrorStatus status = mTree->selectElement(xpath, element); failed(status))
        return status;
    pugi::xml_attribute attribute = element.attribute(name.c_str());
    // An illegal name leaves the handle null. set_value on a null handle does nothing and returns
    // false, which gives unreadableValue below.
    if (!attribute && isXmlName(name))
        attribute = element.append_attribute(name.c_str());
    return attribute.set_value(value.c_str()) ? ErrorStatus::ok : ErrorStatus::unreadableValue;
}

ErrorStatus XmlDocument::appendElement(const CString& parentXpath, const CString& name, const CString& attribute,
                                       const CString& value)
{
    pugi::xml_node parent = mTree->select(parentXpath).node();
    // A document may have one top element: with <a/> in place, adding to "/" is refused, while
    // adding to "/a" goes on. The check precedes the edit, so a refusal leaves the tree unchanged.
    const bool isSecondRoot = parent == *mTree && mTree->document_element();
    if (isSecondRoot || !isXmlName(name) || (!attribute.empty() && !isXmlName(attribute)))
        return ErrorStatus::notCreated;

    // A missing parent is a null node. pugixml lets calls on null handles pass without effect, so
    // the failure only shows in the test of element at the end.
    pugi::xml_node element = parent.append_child(name.c_str());
    if (!attribute.empty())
        element.append_attribute(attribute.c_str()) = value.c_str();
    return element ? ErrorStatus::ok : ErrorStatus::notCreated;
}
