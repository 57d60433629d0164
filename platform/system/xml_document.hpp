#pragma once

#include "system/status.hpp"
#include "system/string.hpp"

#include <memory>
#include <optional>
#include <string_view>

/// An XML document that is read and edited through XPath; a path stands for the first node that it selects.
///
/// A path that selects nothing, or is no XPath, gives `pathSelectsNothing`; a node that is no element `wrongClass`.
class XmlDocument {
public:
    XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    /// Nothing for a file that is missing, unreadable or not well-formed.
    [[nodiscard]] static std::optional<XmlDocument> load(std::string_view file);
    ErrorStatus save(std::string_view file) const;

    [[nodiscard]] bool selects(const CString& xpath) const;

    /// A missing attribute gives `unreadableValue`.
    ErrorStatus readAttribute(const CString& xpath, const CString& name, CString& value) const;
    ErrorStatus setAttribute(const CString& xpath, const CString& name, const CString& value);

    /// Adds a last child to an element, or to the document ("/"), with an attribute when one is named.
    /// `notCreated` for a missing parent, a name that XML does not allow or a second root.
    ErrorStatus appendElement(const CString& parentXpath, const CString& name, const CString& attribute = {},
                              const CString& value = {});

private:
    struct Tree;
    std::unique_ptr<Tree> mTree;
};
