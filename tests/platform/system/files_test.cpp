/*
 * Checks the file layer against a real folder: paths and patterns, replacing files one by one or
 * as a batch, and the temporary files behind that, then the registry and XML documents saved
 * through it. New content first goes to a temporary file beside its target and reaches the target
 * by a rename, so the tests look both at what the target holds and at what else lies in the
 * folder. Failures are provoked with folders in the way, renames made to fail, and child processes
 * that a signal kills. The reason for a failure is kept in one shared place, lastFileFailure(),
 * and has to be read before the next file call.
 */
#include "system/files.hpp"

#include "system/library.hpp"
#include "system/registry.hpp"
#include "system/temporary_file.hpp"
#include "system/xml_document.hpp"
#include "tests/platform/failing_renames.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(Paths, TakeBothSeparators)
{
    // The separators on both sides of the joint melt into one, and backslashes become slashes.
    EXPECT_EQ(combinePath("C\\Templates\\", "\\Own/a.xlt"), "C/Templates/Own/a.xlt");
    // An empty folder must not add a slash, or the relative name would turn into a path from the
    // root.
    EXPECT_EQ(combinePath("", "a.xlt"), "a.xlt");
    // The dot in the folder's name "v1.2" is a trap: an extension may be looked for only behind
    // the last separator.
    EXPECT_EQ(folderOf("v1.2\\house.json"), "v1.2");
    EXPECT_EQ(stemOf("v1.2\\house.json"), "house");
    EXPECT_EQ(withoutExtension("v1.2\\house"), "v1.2/house");
}

TEST(Files, AreFoundByPatternInOrder)
{
    const ScratchFolder folder;
    // The last entry makes a folder called sub.xlt, which fits the pattern but is no file and must
    // not be listed.
    for (const char* name : {"b.xlt", "C.XLT", "a[1].xlt", "a.xltx", "sub.xlt/d.xlt"})
        folder.write(name, "");

    // Case counts neither for matching nor for the order; sorted by bytes, "C.XLT" would come
    // first. Brackets stand for themselves, here and in the next pattern, where just the question
    // mark is a wildcard.
    EXPECT_EQ(findFiles(folder.path() + "\\", "*.xlt"), (CStringArray{"a[1].xlt", "b.xlt", "C.XLT"}));
    EXPECT_EQ(findFiles(folder.path(), "a[?].*"), CStringArray{"a[1].xlt"});
    EXPECT_TRUE(findFiles(folder / "nowhere", "*").empty());
    EXPECT_EQ(readFile(folder / "sub.xlt"), std::nullopt);
}

TEST(Files, AreReplacedWholeOrNotAtAll)
{
    const ScratchFolder folder;
    const CString file = folder.write("house.json", "old");
    // Writes "half" successfully and then returns false, which tells replaceFileWith that the
    // content is not to be used.
    const auto giveUp = [](const CString& path) { return failed(replaceFile(path, "half")); };
    // Throws only if the half file was really written. Otherwise it returns true, and the
    // EXPECT_THROW below fails.
    const auto crash = [&](const CString& path) { return giveUp(path) ? true : throw std::runtime_error("crash"); };

    EXPECT_EQ(replaceFileWith(file, giveUp), ErrorStatus::fileError);
    EXPECT_THROW(replaceFileWith(file, crash), std::runtime_error);
    EXPECT_EQ(replaceFile(folder / "nowhere/house.json", "new"), ErrorStatus::fileError);
    EXPECT_EQ(replaceFile(folder.path(), "new"), ErrorStatus::fileError);

    EXPECT_EQ(readFile(file), "old");
    // Counts the folder's entries directly, so that a leftover of any name would be noticed.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

TEST(Files, AreReplacedTogetherOrNotAtAll)
{
    const ScratchFolder folder;
    const CString first = folder.write("a.csv", "old");
    const CString second = folder.write("b.csv", "old");
    const CString third = folder / "c.csv";
    // The second file is given twice. The later content must take the place of the waiting "half"
    // and not add another temporary file.
    const auto writeAll = [&](ReplacementBatch& batch) {
        for (const auto& [file, content] : {std::pair{first, "new"}, {second, "half"}, {second, "new"}, {third, "new"}})
            EXPECT_EQ(batch.replaceFile(file, content), ErrorStatus::ok) << file;
    };
    {
        ReplacementBatch abandoned;
        writeAll(abandoned);
        EXPECT_EQ(readFile(first), "old");
        // Two old files and three waiting ones, as c.csv does not exist yet.
        EXPECT_EQ(folder.fileNames().size(), 5U) << "each new file waits beside its target, once";
    }
    // A batch that goes without a commit takes its waiting files with it.
    EXPECT_EQ(folder.fileNames(), (CStringArray{"a.csv", "b.csv"}));
    EXPECT_EQ(readFile(second), "old");

    ReplacementBatch batch;
    writeAll(batch);
    // Makes a folder named c.csv, so that the rename onto the third target fails after the first
    // two could have been replaced.
    createFolders(third);
    CString unreplaced;
    CStringArray changed;
    EXPECT_EQ(batch.commit(unreplaced, changed), ErrorStatus::fileError);
    EXPECT_EQ(unreplaced, absolutePath(third));
    EXPECT_EQ(lastFileFailure(), "is a directory");
    EXPECT_EQ(readFile(first), "old");

    fs::remove(third);
    // The failed commit kept the new contents waiting, so the same batch can be committed again
    // without writing them anew.
    EXPECT_EQ(batch.commit(unreplaced, changed), ErrorStatus::ok);
    for (const CString& file : {first, second, third})
        EXPECT_EQ(readFile(file), "new") << file;
    EXPECT_EQ(folder.fileNames(), (CStringArray{"a.csv", "b.csv", "c.csv"}));
}

// Fails chosen renames within a commit of four files and checks which targets are back in their
// old state, which are reported as changed, and that a second commit then succeeds. In the case
// {3, 5}, renames 1 and 2 put a.csv and b.csv in place, 3 fails for c.csv, 4 takes b.csv back and
// 5 fails for a.csv, which therefore stays new.
TEST(Files, ThatABatchReplacedBeforeARenameFailedArePutBackOrNamed)
{
    struct Case {
        std::vector<int> failing; ///< the third is c.csv's
        // Whether two files can swap names in one step. Without that, a replaced file's old
        // content is lost and cannot be put back.
        bool exchanges;
        // The files that still hold the new content after the failed commit, which it must report.
        CStringArray changed;
    };
    for (const auto& [failing, exchanges, changed] : {
             Case{{3}, true, {}},
             {{3, 5}, true, {"a.csv"}}, // b.csv goes back first, then a.csv does not
             {{3}, false, {"a.csv"}},   // the old a.csv is gone, b.csv had none
             {{1}, false, {}},
         }) {
        const ScratchFolder folder;
        // b.csv is missing on purpose: with no old content, taking it back means removing it.
        const CStringArray olds{"a.csv", "c.csv", "d.csv"};
        for (const CString& old : olds)
            folder.write(old, "old");
        ReplacementBatch batch;
        for (const char* name : {"a.csv", "b.csv", "c.csv", "d.csv"})
            ASSERT_EQ(batch.replaceFile(folder / name, "new"), ErrorStatus::ok);

        CString unreplaced;
        CStringArray replaced;
        {
            // Lives just for the first commit, so that the second one below finds renames working
            // again.
            const FailingRenames breaking(failing, exchanges);
            EXPECT_EQ(batch.commit(unreplaced, replaced), ErrorStatus::fileError);
        }
        SCOPED_TRACE(testing::PrintToString(failing) + (exchanges ? "" : " without exchanges"));
        // Names the file whose own rename failed first, not one that could not be put back
        // afterwards.
        EXPECT_EQ(unreplaced, absolutePath(folder / (failing.front() == 3 ? "c.csv" : "a.csv")));
        EXPECT_EQ(lastFileFailure(), "input/output error");
        CStringArray expected;
        for (const CString& name : changed)
            expected.push_back(absolutePath(folder / name));
        EXPECT_EQ(replaced, expected);
        for (const CString& old : olds)
            EXPECT_EQ(readFile(folder / old), changed.contains(old) ? "new" : "old") << old;
        // Holds in each case: b.csv was either taken back or, when the first rename failed, never
        // put in place.
        EXPECT_FALSE(fileExists(folder / "b.csv"));

        // What was put back waits again.
        ASSERT_EQ(batch.commit(unreplaced, replaced), ErrorStatus::ok) << lastFileFailure();
        EXPECT_EQ(folder.fileNames(), (CStringArray{"a.csv", "b.csv", "c.csv", "d.csv"}));
        for (const CString& name : folder.fileNames())
            EXPECT_EQ(readFile(folder / name), "new") << name;
    }
}

TEST(TemporaryFiles, GoWhenASignalStopsTheProcess)
{
    const ScratchFolder folder;
    const CString waiting = folder.write("a.csv", "old");
    const CString written = folder.write("b.xlsx", "old");
    // Core dumps of the others would land in the working folder; they take the same way.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        // Static, so that the callback below can use it without a capture. It is assigned
        // separately because a static's initialiser runs just once, not on each turn of the loop.
        static int sSignal;
        sSignal = signal;
        // The child must die of the signal itself, so cleaning up may not turn the death into an
        // ordinary exit. Should the signal be swallowed, the exit with 0 fails the check.
        EXPECT_EXIT(
            {
                removeTemporaryFilesWhenStopped();
                ReplacementBatch batch;
                batch.replaceFile(waiting, "new");
                batch.replaceFileWith(written, [](const CString& path) {
                    // At this moment a.csv's new content is complete and waiting while b.xlsx's is
                    // half written; both temporary files have to go.
                    std::ofstream(path) << "half";
                    return fileExists(path) && std::raise(sSignal) == 0;
                });
                std::exit(0);
            },
            testing::KilledBySignal(signal), "")
            << strsignal(signal);
        EXPECT_EQ(folder.fileNames(), (CStringArray{"a.csv", "b.xlsx"})) << strsignal(signal);
    }
    EXPECT_EQ(readFile(waiting), "old");
    EXPECT_EQ(readFile(written), "old");

    // Held back, it stops the process only once the files are in place.
    EXPECT_EXIT(
        {
            removeTemporaryFilesWhenStopped();
            {
                ReplacementBatch batch;
                batch.replaceFile(waiting, "new");
                const StopsHeldBack held;
                std::raise(SIGTERM);
                batch.replaceFile(written, "new");
                CString unreplaced;
                CStringArray changed;
                batch.commit(unreplaced, changed);
            }
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
    // SIGTERM was raised between the two replacements, yet both files are new: the signal took
    // effect when `held` was destroyed, after the commit. As `held` is declared after the batch,
    // it also goes before it.
    EXPECT_EQ(readFile(waiting), "new");
    EXPECT_EQ(readFile(written), "new");

    // Reaching exit code 3 shows that the process outlived the signal. Installing a handler
    // regardless would undo what a parent such as nohup had set.
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            removeTemporaryFilesWhenStopped();
            std::raise(SIGHUP);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "")
        << "a signal that was ignored stays ignored";
}

TEST(TemporaryFiles, AreNeverMoreThanASignalCanFind)
{
    const ScratchFolder folder;
    // Filled until no further temporary file is granted. Each gets its own target name from the
    // current count.
    std::vector<TemporaryFile> held;
    while (auto temporary = TemporaryFile::beside(folder / std::to_string(held.size())))
        held.push_back(std::move(*temporary));
    EXPECT_EQ(replaceFile(folder / "a.csv", "new"), ErrorStatus::fileError);
    EXPECT_EQ(lastFileFailure(), "too many temporary files at once");

    // Giving up a single one must free its place, and one place is enough for a replacement.
    held.pop_back();
    EXPECT_EQ(replaceFile(folder / "a.csv", "new"), ErrorStatus::ok);
}

TEST(Files, AreReplacedUnderTheLongestNamesThatTheSystemTakes)
{
    const ScratchFolder folder;
    // Alike but for their ends, and one cut short within a character.
    const CStringArray names{CString(246, 'a') + ".csv", CString(246, 'a') + ".txt", "\u00e4" + CString(249, 'a')};
    // The names have 250 and 251 bytes, below the usual limit of 255, but an ending such as
    // ".4711.tmp" adds nine. The temporary name must therefore be shortened, and the first two
    // must not end up sharing one.
    ReplacementBatch batch;
    for (const CString& name : names) {
        EXPECT_EQ(checkReplaceable(folder / name), ErrorStatus::ok) << name;
        EXPECT_EQ(batch.replaceFile(folder / name, name), ErrorStatus::ok) << lastFileFailure();
    }
    CString unreplaced;
    CStringArray changed;
    ASSERT_EQ(batch.commit(unreplaced, changed), ErrorStatus::ok) << lastFileFailure();
    for (const CString& name : names)
        EXPECT_EQ(readFile(folder / name), name);
    EXPECT_EQ(folder.fileNames().size(), names.size());
}

TEST(TemporaryFiles, ThatAProcessKilledOutrightLeftGoWhenTheirTargetIsWrittenAgain)
{
    const ScratchFolder folder;
    const CStringArray targets{folder / "a.csv", folder / (CString(250, 'a') + ".csv")};
    // SIGKILL cannot be caught, so the child has no chance to clean up and both temporary files
    // stay behind.
    EXPECT_EXIT(
        {
            ReplacementBatch batch;
            for (const CString& target : targets)
                batch.replaceFile(target, "half");
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    // The list is sorted, and a dot comes before a letter, so the leftover of a.csv is the first.
    const CStringArray leftovers = folder.fileNames();
    ASSERT_EQ(leftovers.size(), 2U);
    const CString gone = leftovers.front().substr(std::string_view("a.csv.").size()); // "4711.tmp"

    // The first process of the system always runs.
    const CStringArray others{"a.csv.1.tmp", "a.csv." + gone + ".bak", "b.csv." + gone};
    for (const CString& other : others)
        folder.write(other, "another's");
    for (const CString& target : targets)
        EXPECT_EQ(replaceFile(target, "new"), ErrorStatus::ok);
    // Two targets and three others make five, so both leftovers are gone, the one with the
    // shortened name too.
    EXPECT_EQ(folder.fileNames().size(), targets.size() + others.size());
    for (const CString& other : others)
        EXPECT_EQ(readFile(folder / other), "another's") << other;
}

TEST(Files, SayWhyTheyCannotBeReadOrReplaced)
{
    const ScratchFolder folder;
    const CString shelf = folder.write("shelf/house.json", "old");
    // The third path runs through a file as if it were a folder. Reading, replacing and checking
    // must each give the same reason.
    for (const auto& [path, reason] : {
             std::pair{folder / "nowhere/house.json", "no such folder"},
             {folder / "shelf", "is a directory"},
             {shelf + "/house.json", "not a directory"},
         }) {
        EXPECT_EQ(readFile(path), std::nullopt) << path;
        EXPECT_EQ(lastFileFailure(), reason) << path;
        EXPECT_EQ(replaceFile(path, "new"), ErrorStatus::fileError) << path;
        EXPECT_EQ(lastFileFailure(), reason) << path;
        EXPECT_EQ(checkReplaceable(path), ErrorStatus::fileError) << path;
        EXPECT_EQ(lastFileFailure(), reason) << path;
    }
    // Here the folder exists and just the file is missing, which is told apart from the missing
    // folder above.
    EXPECT_EQ(readFile(folder / "gone.json"), std::nullopt);
    EXPECT_EQ(lastFileFailure(), "no such file");

    // A file that can be replaced stays as it is, and nothing is left beside it.
    EXPECT_EQ(checkReplaceable(shelf), ErrorStatus::ok);
    EXPECT_EQ(checkReplaceable(folder / "gone.json"), ErrorStatus::ok);
    EXPECT_EQ(readFile(shelf), "old");
    // Only files directly in the folder are listed, not the shelf, so an empty list shows that the
    // check did not create gone.json.
    EXPECT_TRUE(folder.fileNames().empty());
    EXPECT_EQ(findFiles(folder / "shelf", "*"), CStringArray{"house.json"});
}

TEST(Files, KeepTheirLinksAndPermissionsWhenReplaced)
{
    const ScratchFolder folder;
    const CString file = folder.write("house.json", "old");
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    // A new file renamed over this one would bring its own permissions along, so they have to be
    // carried over from the old file.
    fs::permissions(file, ownerOnly);
    fs::create_symlink(file, folder / "link.json");

    // Had the rename hit the link itself, the link would have become a file and house.json would
    // still hold "old".
    EXPECT_EQ(replaceFile(folder / "link.json", "new"), ErrorStatus::ok);
    EXPECT_EQ(readFile(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), ownerOnly);
}

TEST(Libraries, KnowTheirInstallation)
{
    EXPECT_TRUE(fileExists(combinePath(installationFolder(), "libplatform_system.so")));
    // A null handle gives an empty name and not that of the running program.
    EXPECT_EQ(moduleFileName(nullptr), "");
}

TEST(Registry, SavesValuesButNotDefaults)
{
    const ScratchFolder folder;
    Registry first;
    first.setDefault("Soft\\Ware", "Path", "installed");
    // The outer space, the line break and the markup characters are what a careless trip through
    // XML would lose or garble.
    first.writeText("Soft\\Ware", "Style", " <a & \"b\">\n");
    first.writeInteger("Soft\\Ware", "Type", -2);
    EXPECT_EQ(first.readText("SOFT\\ware", "path"), "installed");
    ASSERT_EQ(first.save(folder / "registry.xml"), ErrorStatus::ok);

    // Starts without defaults, so whatever it answers came from the file.
    Registry second;
    CString why;
    ASSERT_EQ(second.load(folder / "registry.xml", why), ErrorStatus::ok);
    EXPECT_EQ(second.readText("Soft\\Ware", "Style"), " <a & \"b\">\n");
    EXPECT_EQ(second.readInteger("Soft\\Ware", "Type"), -2);
    // A value of the other type counts as missing; the text is not converted.
    EXPECT_EQ(second.readInteger("Soft\\Ware", "Style"), std::nullopt);
    // The default could be read from the first registry but was not written, so each registry has
    // to be given its defaults anew.
    EXPECT_EQ(second.readText("Soft\\Ware", "Path"), std::nullopt);
}

TEST(XmlDocument, KeepsItsEditsAndComments)
{
    const ScratchFolder folder;
    const CString file = folder.write("a.xml", "<Root><!-- mine --><Item UID='1'/></Root>");
    auto document = XmlDocument::load(file).value();
    ASSERT_EQ(document.appendElement("//Root", "Item", "UID", "2"), ErrorStatus::ok);
    ASSERT_EQ(document.setAttribute("//Item[@UID = \"2\"]", "Value", "a<b"), ErrorStatus::ok);
    ASSERT_EQ(document.save(file), ErrorStatus::ok);

    CString value;
    // XPath counts from 1, so Item[2] is the appended element behind the one with UID 1. Its "a<b"
    // had to be escaped in the file to load at all.
    EXPECT_EQ(XmlDocument::load(file)->readAttribute("/Root/Item[2]", "Value", value), ErrorStatus::ok);
    EXPECT_EQ(value, "a<b");
    EXPECT_NE(readFile(file)->find("<!-- mine -->"), CString::npos);
}

TEST(XmlDocument, RefusesWhatWouldBreakIt)
{
    const ScratchFolder folder;
    EXPECT_FALSE(XmlDocument::load(folder.write("bad.xml", "<Root><Item></Root>")));
    EXPECT_FALSE(XmlDocument::load(folder.write("empty.xml", "")));

    auto document = XmlDocument::load(folder.write("a.xml", "<Root UID='1'/>")).value();
    CString value;
    EXPECT_EQ(document.readAttribute("//Root", "Value", value), ErrorStatus::unreadableValue);
    // The path finds something, but an attribute and not an element, which is reported differently
    // from finding nothing.
    EXPECT_EQ(document.readAttribute("//Root/@UID", "Value", value), ErrorStatus::wrongClass);
    // A path that is no valid XPath is treated like one that matches nothing.
    EXPECT_EQ(document.readAttribute("//Root[", "UID", value), ErrorStatus::pathSelectsNothing);
    EXPECT_EQ(document.setAttribute("//Root", "a b", "1"), ErrorStatus::unreadableValue);
    // An XML document has exactly one root element, so nothing can be appended beside it.
    EXPECT_EQ(document.appendElement("/", "Second"), ErrorStatus::notCreated);
    EXPECT_EQ(document.appendElement("//Root", "<"), ErrorStatus::notCreated);
    EXPECT_EQ(document.appendElement("//Other", "Item"), ErrorStatus::notCreated);
}

} // namespace
