/*
 * Checks an XML settings store that reads a user's copy before the installed one, and the
 * path-based filler beneath it. A document has to be loaded and a path pushed before values can be
 * read or written, and changes stay in memory until they are saved. The fixture points the
 * configuration folder at a scratch directory, so that no real user settings are touched.
 */
#include "framework/xml_filler.hpp"

#include "system/files.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using Settings = VyrDbXmlSettingsFiller;
using testing::HasSubstr;

struct XmlFiller : testing::Test {
    XmlFiller() { setenv("XDG_CONFIG_HOME", home.path().c_str(), 1); }

    // Loads the settings afresh each time, so the result shows what is on disk and not what
    // another filler holds in memory.
    static std::int32_t topCeilingFactor()
    {
        Settings settings(Settings::kConfigFile);
        std::int32_t factor = -1;
        settings.loadSettings();
        settings.pushXPath(Settings::configItemStep(11) + Settings::propertyStep(113));
        settings.readInt32(Settings::kValue, factor);
        return factor;
    }

    ScratchFolder home;
};

TEST_F(XmlFiller, PrefersTheUsersCopyUnlessThatIsMalformed)
{
    Settings settings(Settings::kConfigFile);
    EXPECT_EQ(settings.saveSettings(), ErrorStatus::noDocument);
    ASSERT_EQ(settings.loadSettings(), ErrorStatus::ok);
    settings.pushXPath(Settings::configItemStep(11) + Settings::propertyStep(113));
    settings.writeInt16(Settings::kValue, 35);
    // The edit outlives the failed save: once the folder exists, the same filler writes the 35.
    EXPECT_EQ(settings.saveSettings(), ErrorStatus::fileError) << "no folder is created";
    EXPECT_EQ(topCeilingFactor(), 50);

    const std::optional<CString> installed = readFile(settings.installedPath());
    ASSERT_TRUE(installed);
    createFolders(folderOf(settings.userPath()));
    EXPECT_EQ(settings.saveSettings(), ErrorStatus::ok);
    EXPECT_EQ(topCeilingFactor(), 35);
    EXPECT_EQ(readFile(settings.installedPath()), installed) << "the installed copy is never written";

    replaceFile(settings.userPath(), "<Configuration><Item");
    EXPECT_EQ(topCeilingFactor(), 50);
}

TEST_F(XmlFiller, CreatesAMissingPathOnceAndKeepsValuesAsText)
{
    const CString file = combinePath(home.path(), "standards.xml");
    replaceFile(file, "<Configuration/>");
    VyrDbXmlFiller filler;
    ASSERT_EQ(filler.loadXmlFile(file), ErrorStatus::ok);
    EXPECT_EQ(filler.writeBool("A", true), ErrorStatus::pathSelectsNothing);

    filler.pushXPath(Settings::itemListStep(201) + Settings::itemStep(503) + Settings::propertyStep(3001));
    // Takes off only the last step. If the whole path went, the next push would create a second
    // Property, which the find and rfind comparison at the end rules out.
    filler.popXPath();
    ASSERT_EQ(filler.pushXPath(Settings::propertyStep(3001)), ErrorStatus::ok);
    double real = 1;
    // A missing attribute is an error and also sets the output to 0.
    EXPECT_EQ(filler.readDouble("A", real), ErrorStatus::unreadableValue);
    EXPECT_EQ(real, 0);

    filler.writeDouble("A", 2.5);
    filler.writeBool("B", true);
    filler.writeString("C", "12abc");
    filler.writeString("D", "yes");
    bool yes = false, twelve = true;
    std::uint16_t leading = 0;
    filler.readBool("D", yes);
    filler.readBool("C", twelve);
    filler.readUInt16("C", leading);
    // As a flag, "yes" is true in any case shown here and "12abc" is false; as a number, the
    // latter gives its leading digits.
    EXPECT_EQ(std::tuple(yes, twelve, leading), std::tuple(true, false, 12));

    ASSERT_EQ(filler.saveXmlFile(file), ErrorStatus::ok);
    const CString saved = readFile(file).value();
    EXPECT_THAT(saved, HasSubstr(R"(<ItemList UID="201">)"));
    EXPECT_THAT(saved, HasSubstr(R"(<Property UID="3001" A="2.5000" B="Yes")"));
    EXPECT_EQ(saved.find("<Property"), saved.rfind("<Property"));

    filler.releaseXmlDoc();
    EXPECT_EQ(filler.readDouble("A", real), ErrorStatus::noDocument);
}

} // namespace
