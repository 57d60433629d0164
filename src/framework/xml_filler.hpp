#pragma once

#include "system/library.hpp"
#include "system/xml_document.hpp"

#include <cstdint>

/// Walks through an XML document by XPath, creating what is missing on the way, and reads and writes typed values as
/// attributes of the current element. The file changes only when it is saved.
class VyrDbXmlFiller {
public:
    virtual ~VyrDbXmlFiller() = default;

    ErrorStatus loadXmlFile(const CString& path);
    ErrorStatus saveXmlFile(const CString& path);
    ErrorStatus releaseXmlDoc();

    /// Appends a step to the current path, and makes that path exist.
    ErrorStatus pushXPath(const CString& step);
    ErrorStatus popXPath();
    ErrorStatus clearXPath();

    /// How the last operation ended.
    [[nodiscard]] ErrorStatus filerStatus() const { return mStatus; }

    ErrorStatus writeBool(const CString& name, bool value);
    ErrorStatus writeInt32(const CString& name, std::int32_t value);
    ErrorStatus writeInt16(const CString& name, std::int16_t value) { return writeInt32(name, value); }
    ErrorStatus writeDouble(const CString& name, double value);
    ErrorStatus writeString(const CString& name, const CString& value);

    // The value is false, 0 or empty unless the reading succeeds.
    ErrorStatus readBool(const CString& name, bool& value);
    ErrorStatus readInt32(const CString& name, std::int32_t& value);
    ErrorStatus readInt16(const CString& name, std::int16_t& value);
    ErrorStatus readUInt16(const CString& name, std::uint16_t& value);
    ErrorStatus readDouble(const CString& name, double& value);
    ErrorStatus readString(const CString& name, CString& value);

private:
    template <class Value, class Convert>
    ErrorStatus read(const CString& name, Value& value, Convert convert);

    ErrorStatus updateXPath(const CString& path);
    ErrorStatus updateAttribute(const CString& path, const CString& name, const CString& value);
    ErrorStatus readAttribute(const CString& path, const CString& name, CString& value) const;
    ErrorStatus createNode(const CString& parentPath, const CString& step);

    ErrorStatus mStatus = ErrorStatus::ok;
    CString mPath;
    std::optional<XmlDocument> mDocument;
};

/// A configuration file: the installed copy beside the module, and the user's, which takes its place.
class VyrDbXmlSettingsFiller : public VyrDbXmlFiller {
public:
    static constexpr const char* kConfigFile = "VyrRoomBookConfig.xml";
    static constexpr const char* kStandardsFile = "VyrRoomBookStandards.xml";
    static constexpr const char* kValue = "Value";

    /// A file of this module.
    explicit VyrDbXmlSettingsFiller(const CString& fileName);
    VyrDbXmlSettingsFiller(const CString& fileName, ModuleHandle module);

    /// The user's copy when it exists and loads, else the installed one.
    ErrorStatus loadSettings();
    /// Always to the user's copy.
    ErrorStatus saveSettings() { return saveXmlFile(mUserPath); }

    [[nodiscard]] const CString& installedPath() const { return mInstalledPath; }
    [[nodiscard]] const CString& userPath() const { return mUserPath; }

    // The steps for `pushXPath`. The first three start at the root.
    [[nodiscard]] static CString moduleStep(int uid);
    [[nodiscard]] static CString configItemStep(int uid);
    [[nodiscard]] static CString itemListStep(int uid);
    [[nodiscard]] static CString itemStep(int uid);
    [[nodiscard]] static CString propertyStep(int uid);

private:
    CString mInstalledPath;
    CString mUserPath;
};
