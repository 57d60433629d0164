#pragma once

#include "framework/singleton.hpp"
#include "system/string.hpp"

#include <cstdint>
#include <map>

/// Gives the keys that a template writes after a "$" their localised texts. A regional standard changes the
/// vocabulary by installing a subclass.
class VyrOutTemplatePlaceholderMap : protected CsReplaceable<VyrOutTemplatePlaceholderMap> {
public:
    VyrOutTemplatePlaceholderMap();
    virtual ~VyrOutTemplatePlaceholderMap() = default;

    /// Empty for a key that the map does not know.
    [[nodiscard]] static CString getLocalizedString(const CString& key) { return instance().getString(key); }
    static void replaceStandard() { setInstance(std::make_unique<VyrOutTemplatePlaceholderMap>()); }

protected:
    [[nodiscard]] virtual CString getString(const CString& key) const;
    virtual void addValue(const CString& key, std::uint32_t textId) { mTextIds[key] = textId; }

private:
    std::map<CString, std::uint32_t> mTextIds;
};
