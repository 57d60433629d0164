/*
 * Runs the whole program through app::runProgram on a drawing in a scratch folder, then checks the
 * exit status, the two output streams and the files left there. A test writes house.json with
 * draw() and calls run(), which turns the option names into paths in the folder and stores both
 * texts with that path cut out. So expectations name plain files, and out and errors describe the
 * latest run alone. Failures are brought about from below: a file size limit stands in for a full
 * disk or a stop in the middle of writing, and numbered renames that fail stand in for a broken
 * disk.
 */
#include "app/program.hpp"

#include "app/calculation.hpp"
#include "host/runtime/application.hpp"
#include "system/registry.hpp"
#include "system/temporary_file.hpp"
#include "system/text.hpp"
#include "tests/platform/failing_renames.hpp"
#include "tests/platform/scratch_folder.hpp"
#include "tests/support/module_test.hpp"
#include "tests/support/saved_report.hpp"

#include <fmt/core.h>
#include <sys/resource.h>

#include <csignal>
#include <sstream>

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

/// While it lives no file grows beyond the size. The attempt fails as on a full disk, or ends the process.
class FileSizeLimit {
public:
    // The handler goes in before the limit is lowered, as the default action of SIGXFSZ ends the
    // process. With SIG_IGN a write past the limit fails with EFBIG instead.
    FileSizeLimit(rlim_t bytes, sighandler_t onExcess) : mHandler(std::signal(SIGXFSZ, onExcess))
    {
        getrlimit(RLIMIT_FSIZE, &mLimit);
        // Only the soft limit drops. An unprivileged process cannot raise a hard limit again, so
        // lowering that one would keep the destructor from restoring it.
        const rlimit small{bytes, mLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        // The reverse of the constructor's order: the limit is lifted while the test's handler is
        // still in place.
        setrlimit(RLIMIT_FSIZE, &mLimit);
        std::signal(SIGXFSZ, mHandler);
    }

private:
    sighandler_t mHandler;
    rlimit mLimit{};
};

class Program : public ModuleTest {
protected:
    // LC_ALL outranks LANG and the other LC_ variables, and the 1 replaces a value that is already
    // set, so the locale does not depend on who runs the tests.
    Program() { setenv("LC_ALL", "C.UTF-8", 1); }

    /// The paths of the options, and those in what the program says, are relative to the folder.
    app::ExitStatus run(app::Options options)
    {
        // The options are a copy, so a caller can pass the same ones again; joining the folder to
        // a path twice would spoil it. The drawing is house.json whatever the caller set.
        options.drawing = folder / "house.json";
        // An option that is not set stays so, since the program derives its defaults from that. A
        // set one such as "no/r.xlsx" becomes that path below the folder.
        for (auto* path : {&options.workbook, &options.csv, &options.save})
            if (*path)
                *path = folder / **path;

        std::ostringstream said;
        std::ostringstream complained;
        const app::ExitStatus status = app::runProgram(host(), options, said, complained);
        // The slash goes along with the folder's path, which leaves "house.xlsx" and not
        // "/house.xlsx".
        out = replaceAll(said.str(), folder.path() + "/", "");
        errors = replaceAll(complained.str(), folder.path() + "/", "");
        return status;
    }

    // Replaces the drawing of an earlier call, so one test can go through several plans.
    void draw(const Plan& plan) const { folder.write("house.json", plan.text()); }

    ScratchFolder folder;
    CString out;
    CString errors;
};

TEST_F(Program, WritesTheWorkbookBesideTheDrawingAndTheSameOneEveryTime)
{
    draw(Plan().room());
    // With no output named, the workbook takes the drawing's name: house.json gives house.xlsx.
    ASSERT_EQ(run({}), app::kSuccess) << errors;
    // Joining both texts also proves that nothing was complained about.
    EXPECT_EQ(out + errors, "1 room measured; wrote house.xlsx\n");
    EXPECT_EQ(readFile(folder / "house.json"), Plan().room().text());

    const auto book = test::readWorkbook(folder / "house.xlsx");
    EXPECT_THAT(test::namesOf(book), ElementsAre("Walls", "Floors", "Ceilings", "Perimeters", "Totals"));
    EXPECT_EQ(book.back()["A12"].text, "Totals by material");
    // Rows count from 0 here and from 1 in cell names, so at(14) is row 15. Other cells of the row
    // may hold more.
    EXPECT_THAT(book.back().table.at(14), testing::IsSupersetOf({"101", "Plaster", "48.6", "Concrete", "20"}));

    // The whole file is compared, so a time of writing or an unstable order inside the workbook
    // would show up.
    const auto first = readFile(folder / "house.xlsx");
    ASSERT_EQ(run({.quiet = true}), app::kSuccess);
    EXPECT_EQ(out + errors, "");
    EXPECT_EQ(readFile(folder / "house.xlsx"), first);
}

TEST_F(Program, WritesAllThatIsAskedForWithoutStoringTheKindOfExport)
{
    draw(Plan().room());
    // Walls is written again and replaces the old file without a word. The room has no furniture,
    // so the other file is not part of this report and must be pointed out as stale.
    folder.write("r.v2_Walls.csv", "old");
    folder.write("r.v2_Furniture.csv", "old");
    // Just the last extension makes way for the sheet's name: r.v2.csv gives r.v2_Walls.csv.
    // Saving over the drawing that was read is allowed.
    ASSERT_EQ(run({.workbook = "r.xlsx", .csv = "r.v2.csv", .save = "house.json"}), app::kSuccess) << errors;
    EXPECT_EQ(out, "1 room measured; wrote r.xlsx, r.v2_Walls.csv, r.v2_Floors.csv, r.v2_Ceilings.csv, "
                   "r.v2_Perimeters.csv, r.v2_Totals.csv, house.json\n");
    EXPECT_THAT(errors, HasSubstr("warning: r.v2_Furniture.csv is left over"));
    EXPECT_EQ(parseDouble(test::readCsv(folder / "r.v2_Walls.csv").back()[13]), 48.6);

    // The saved drawing is opened in the test itself, and a new Calculation then reads the stored
    // style from it. The run wrote CSV files too, yet the stored export type remains workbook.
    open(readFile(folder / "house.json").value());
    app::Calculation stored;
    EXPECT_EQ(stored.style().mRoomQuantityData.size(), 1U);
    EXPECT_EQ(stored.style().mExportType, eExportType::workbook);
}

TEST_F(Program, FailsInOneLineThatNamesTheFile)
{
    struct Case {
        app::Options options;
        app::ExitStatus status;
        const char* line;
    };
    draw(Plan().room());
    // A second name for the drawing's own file. Comparing paths would not reveal that writing
    // link_Totals.csv hits house.json; the files themselves have to be compared.
    std::filesystem::create_hard_link(folder / "house.json", folder / "link_Totals.csv");
    // Makes a folder called r_Totals.csv, which stands in the way of the last CSV file. The four
    // before it could be written, so the check of shelf below shows that none was.
    folder.write("shelf/r_Totals.csv/x", "");
    folder.write("r.xlsx", "old");
    // Before anything is measured, which would show the progress.
    for (auto [options, status, line] : {
             Case{{.workbook = "no/r.xlsx"}, app::kFailure, "no/r.xlsx: cannot be written: no such folder\n"},
             {{.csv = "no/r.csv"}, app::kFailure, "no/r_Walls.csv: cannot be written: no such folder\n"},
             {{.save = "no/r.json"}, app::kFailure, "no/r.json: cannot be written: no such folder\n"},
             {{.csv = "shelf/r.csv"}, app::kFailure, "shelf/r_Totals.csv: cannot be written: is a directory\n"},
             {{.workbook = "r.xlsx", .csv = "no/r.csv"}, app::kFailure, "no/r_Walls.csv: cannot be written: "},
             {{.workbook = "./house.json"}, app::kWrongUsage, "./house.json: would overwrite"},
             {{.csv = "link.csv"}, app::kWrongUsage, "link_Totals.csv: would overwrite"},
             {{.workbook = "both", .save = "both"}, app::kWrongUsage, "both: would overwrite"},
             {{.csv = "out/"}, app::kWrongUsage, "\"out/\" is no name"},
             {{.csv = "."}, app::kWrongUsage, "\".\" is no name"},
             {{.csv = "shelf/.."}, app::kWrongUsage, "\"shelf/..\" is no name"},
             {{.workbook = "shelf/."}, app::kWrongUsage, "\"shelf/.\" is no name"},
         }) {
        // On a terminal the progress is drawn with carriage returns. That none turns up proves the
        // refusal came before measuring.
        options.errorsGoToTerminal = true;
        EXPECT_EQ(run(options), status) << line;
        // Some of the lines above give only the start of the message, so the count of newlines
        // checks separately that it is a single line.
        EXPECT_THAT(errors, testing::StartsWith(line));
        EXPECT_EQ(std::ranges::count(out + errors, '\n'), 1) << out << errors;
        EXPECT_EQ(std::ranges::count(errors, '\r'), 0) << errors;
    }
    EXPECT_EQ(readFile(folder / "house.json"), Plan().room().text());
    EXPECT_EQ(readFile(folder / "r.xlsx"), "old");
    EXPECT_THAT(findFiles(folder / "shelf", "*"), testing::IsEmpty());

    // This fault shows only when the drawing is read, so the outputs are fine and yet no
    // house.xlsx may appear.
    draw(Plan().room().insert("door", "entrance", "nowhere", 1, 1, 2));
    EXPECT_EQ(run({}), app::kFailure);
    EXPECT_EQ(errors, "house.json: door \"entrance\": no wall \"nowhere\"\n");
    EXPECT_THAT(folder.fileNames(), ElementsAre("house.json", "link_Totals.csv", "r.xlsx"));
}

TEST_F(Program, LeavesEveryOldFileWholeAndNoNewOneBehindWhenTheDiskIsFullOrItIsStopped)
{
    // In failing stands the file that the error must name, in room the most bytes a single file
    // may have.
    struct Case {
        app::Options options;
        const char* failing;
        rlim_t room;
    };
    // The tags make the saved drawing larger than any other output, and the workbook as it is built.
    const Plan tagged = Plan().room().set(R"({"roomBook": {"quantityTags": true, "finishTags": true}})");
    draw(tagged);
    const app::Options everything{.workbook = "r.xlsx", .csv = "r.csv", .save = "s.json"};
    // A run without a limit yields the full list of outputs and the size of the saved drawing.
    ASSERT_EQ(run(everything), app::kSuccess) << errors;
    const CStringArray files = folder.fileNames();
    // The limit holds for each file by itself, not for their sum. Half of s.json stops that one,
    // provided the others stay below half its size.
    const rlim_t roomForAllButTheDrawing = std::filesystem::file_size(folder / "s.json") / 2;
    for (const CString& file : files)
        if (file != "house.json")
            folder.write(file, "old");
    // The list of names catches a lost file as well as a temporary one left behind; the contents
    // catch an old file that was changed.
    const auto expectAllAsTheyWere = [&](const CString& label) {
        EXPECT_EQ(folder.fileNames(), files) << label;
        for (const CString& file : files)
            EXPECT_TRUE(readFile(folder / file) == (file == "house.json" ? tagged.text() : "old")) << label << file;
    };

    // The limit ends with the run, so the test's own reading and writing is not held back by it.
    const auto runWithLimit = [&](const Case& given, sighandler_t onExcess) {
        const FileSizeLimit limit(given.room, onExcess);
        return run(given.options);
    };
    // The workbook and the CSV files fit, the drawing, saved last, does not.
    const Case cases[] = {{{.workbook = "r.xlsx"}, "r.xlsx", 200},
                          {{.csv = "r.csv"}, "r_Walls.csv", 200},
                          {{.save = "house.json"}, "house.json", 200},
                          {everything, "s.json", roomForAllButTheDrawing}};

    for (const Case& given : cases) {
        EXPECT_EQ(runWithLimit(given, SIG_IGN), app::kFailure) << given.failing;
        EXPECT_EQ(errors, CString(given.failing) + ": cannot be written: file too large\n");
    }
    // One check after all the cases is enough, as damage done by any of them would still be there.
    expectAllAsTheyWere("full");

    for (const int signal : {SIGINT, SIGTERM}) {
        // A lambda that captures cannot become a sighandler_t. A static variable needs no capture,
        // so it carries the signal's number into the handler.
        static int sSignal;
        // The limit's handler raises the signal in the middle of a write, while an unfinished file
        // exists. EXPECT_EXIT runs this in a child process, so the test outlives it, as do the
        // test's own signal handlers.
        sSignal = signal;
        for (const Case& given : cases)
            EXPECT_EXIT(
                {
                    removeTemporaryFilesWhenStopped();
                    runWithLimit(given, [](int) { std::raise(sSignal); });
                },
                testing::KilledBySignal(signal), "")
                << given.failing;
        expectAllAsTheyWere(strsignal(signal));
    }

    // A signal that cannot be caught leaves the new files, but still no old one changed.
    for (const Case& given : cases)
        EXPECT_EXIT(runWithLimit(given, [](int) { std::raise(SIGKILL); }), testing::KilledBySignal(SIGKILL), "")
            << given.failing;
    // Only contents are compared, since the names now include what the killed runs left.
    for (const CString& file : files)
        EXPECT_TRUE(readFile(folder / file) == (file == "house.json" ? tagged.text() : "old")) << file;
    // Without leftovers the final check of the names would prove nothing.
    ASSERT_THAT(findFiles(folder.path(), "*.tmp"), testing::Not(testing::IsEmpty()));
    // The next run that writes them removes them.
    for (const Case& given : cases)
        EXPECT_EQ(run(given.options), app::kSuccess) << errors;
    EXPECT_EQ(folder.fileNames(), files);
}

TEST_F(Program, PutsBackWhatItReplacedWhenARenameFailsOnTheWayOrNamesIt)
{
    draw(Plan().room());
    const app::Options everything{.workbook = "r.xlsx", .csv = "r.csv", .save = "s.json"};
    ASSERT_EQ(run(everything), app::kSuccess) << errors;
    const CStringArray files = folder.fileNames();

    // The workbook is renamed first, then the CSV files in the order of the sheets.
    for (const auto& [failing, line] : {
             std::pair{std::vector{3}, "r_Floors.csv: cannot be written: input/output error\n"},
             {{3, 5}, "r_Floors.csv: cannot be written: input/output error; replaced all the same: r.xlsx\n"},
         }) {
        for (const CString& file : files)
            if (file != "house.json")
                folder.write(file, "old");
        {
            // Bound to this block, so that the system's renames are back before the results are
            // checked.
            const FailingRenames breaking(failing);
            EXPECT_EQ(run(everything), app::kFailure);
        }
        EXPECT_EQ(errors, line);
        EXPECT_EQ(folder.fileNames(), files);
        for (const CString& file : files) {
            // The drawing never held "old", so it counts as new. Otherwise only a file named at
            // the very end of the message does, which in the first case is none.
            const bool isNew = file == "house.json" || CString(line).ends_with(file + "\n");
            EXPECT_EQ(readFile(folder / file) == "old", !isNew) << file;
        }
    }
}

TEST_F(Program, NoticesASheetThatWasCutShortInsideTheWorkbook)
{
    Plan plan = Plan().room();
    // No two windows are alike: the first is at 0.5 with width 1, the last at 4.4 with width 1.39.
    for (int window = 0; window < 40; ++window)
        plan.insert("window", std::to_string(window), "south", 0.5 + 0.1 * window, 0.05, 1 + 0.01 * window, 1);
    draw(plan);
    ASSERT_EQ(run({}), app::kSuccess);

    // There is room for the packed workbook, but not for its longest sheet.
    const FileSizeLimit limit(std::filesystem::file_size(folder / "house.xlsx") + 1000, SIG_IGN);
    // The finished file would fit, so the failure must come from a sheet cut short while the
    // workbook was being built.
    EXPECT_EQ(run({}), app::kFailure);
}

TEST_F(Program, WritesEveryNameOfTheDrawingSoThatItReadsBackAsItIs)
{
    using namespace std::string_literals;
    draw(Plan().room().change("room 101", R"({"number": "-1.01", "name": "a\uFFFEb\uFFFF_x0041_\u0000\r=1+1"})"));
    ASSERT_EQ(run({.workbook = "r.xlsx", .csv = "r.csv"}), app::kSuccess) << errors;

    // The s suffix keeps the length; a plain literal would end at the null character.
    const CString name = "a\uFFFEb\uFFFF_x0041_\0\r=1+1"s;
    const test::SavedSheet walls = test::readWorkbook(folder / "r.xlsx").at(0);
    EXPECT_EQ(std::pair(walls["A15"].text, walls["B15"].text), std::pair(CString("-1.01"), name));
    const test::Table csv = test::readCsv(folder / "r_Walls.csv");
    EXPECT_EQ(std::pair(csv.at(14)[0], csv.at(14)[1]), std::pair(CString("-1.01"), name));
}

TEST_F(Program, ShortensATextTooLongForAWorkbooksCellAndSaysSo)
{
    Plan plan = Plan().room(80, 80).change("room 101", fmt::format(R"({{"name": "{}"}})", CString(40'000, 'N')));
    // Rows of 78 keep the chairs inside the 80 by 80 room: chair 0 is at (1, 1), chair 5999 at
    // (72, 77).
    for (int chair = 0; chair < 6'000; ++chair)
        plan.add(fmt::format(R"({{"id": "chair {}", "type": "block", "style": "Chair", "at": [{}, {}, 0]}})", chair,
                             1 + chair % 78, 1 + chair / 78));
    draw(plan);
    ASSERT_EQ(run({.workbook = "r.xlsx", .csv = "r.csv"}), app::kSuccess) << errors.substr(0, 200);
    EXPECT_THAT(errors,
                HasSubstr(R"(warning: room 101 "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN…" has a text too long)"));

    const auto book = test::readWorkbook(folder / "r.xlsx");
    // A workbook's cell takes 32,767 characters, counted in UTF-16 units, and the name has 40,000.
    EXPECT_EQ(toUtf16(book.at(0)["B15"].text).size(), 32'767U);
    EXPECT_THAT(book.at(4)["F15"].text, testing::MatchesRegex("[0-9]+-[0-9]+"));
    // CSV has no such limit, so the name stays whole and column F, index 5, lists all 6,000
    // entries, where the workbook's cell has two numbers joined by a hyphen.
    const test::Table furniture = test::readCsv(folder / "r_Furniture.csv");
    EXPECT_EQ(std::pair(furniture.at(14)[1].size(), split(furniture.at(14)[5], ',').size()),
              std::pair(std::size_t{40'000}, std::size_t{6'000}));
}

TEST_F(Program, WarnsEvenWhenQuiet)
{
    draw(Plan().room().remove("floor").set(R"({"roomBook": {"template": "Lost.xlt"}})"));
    EXPECT_EQ(run({.quiet = true, .errorsGoToTerminal = true}), app::kSuccess);
    // The text ends in a newline, so the split yields an empty last piece. The three matchers
    // therefore allow exactly two warnings and no progress, though a terminal is claimed.
    EXPECT_THAT(split(errors, '\n'),
                ElementsAre(testing::MatchesRegex("house.json: warning: room 101 .* has no floor surface"),
                            EndsWith("Lost.xlt cannot be opened, so house.xlsx has no headings"), ""));

    draw(Plan().shell());
    EXPECT_EQ(run({}), app::kSuccess);
    EXPECT_EQ(errors, "house.json: warning: there is no room to measure\n");
}

TEST_F(Program, FailsWhenATemplateHoldsASheetOfANameThatTheReportWrites)
{
    const KxHostApplication& application = hostApplication();
    const auto profile = application.systemVariable("CPROFILE").value_or(resbuf()).as<CString>();
    // Points the current profile's template path at the scratch folder, where the loop below puts
    // Stale.xlt.
    Registry::currentUser().writeText(application.productKey() + R"(\Profiles\)" + profile + R"(\General)",
                                      "TemplatePath", folder / "templates");
    draw(Plan().room().set(R"({"roomBook": {"template": "Stale.xlt"}})"));

    // The room has no furniture, so the report has no sheet of that name.
    for (const auto& [sheet, status] : {std::pair{"Walls", app::kFailure}, {"Furniture", app::kSuccess}}) {
        // The first sheet's name is a placeholder that turns into "Walls" in the report. A sheet
        // the user called "Walls" collides with it, one called "Furniture" does not.
        folder.write("templates/Ruzerido Templates/International/Stale.xlt",
                     fmt::format(R"(<Workbook><Worksheet Name="$Excel_Sheet_Wall_Surfaces"/><Worksheet Name="{}">
                        <Table><Row><Cell><Data>the user's own</Data></Cell></Row></Table></Worksheet></Workbook>)",
                                 sheet));
        EXPECT_EQ(run({.quiet = true}), status) << sheet;
        if (status == app::kFailure) {
            EXPECT_THAT(errors, testing::AllOf(testing::StartsWith("house.xlsx: "), HasSubstr("\"Walls\"")));
            EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
            // This holds because the failing case comes first; after the other one a house.xlsx
            // would be there.
            EXPECT_FALSE(fileExists(folder / "house.xlsx"));
        } else {
            EXPECT_EQ(errors, "");
            const auto book = test::readWorkbook(folder / "house.xlsx");
            // The template's sheets keep their places at the front, and those it lacks follow.
            EXPECT_THAT(test::namesOf(book),
                        ElementsAre("Walls", "Furniture", "Floors", "Ceilings", "Perimeters", "Totals"));
            EXPECT_EQ(book[1]["A1"].text, "the user's own");
            EXPECT_EQ(book[0]["A15"].text, "101");
        }
    }
}

TEST_F(Program, ShowsItsProgressOnATerminalAndWipesIt)
{
    draw(Plan().room());
    EXPECT_EQ(run({.errorsGoToTerminal = true}), app::kSuccess);
    // The line starts over with a carriage return and at the end is overwritten with spaces. No
    // newline is printed, so later output begins on an empty line.
    EXPECT_THAT(errors, testing::MatchesRegex("\r[^\n]*  0%.* 50%.*#\\] 100%\r +\r"));
}

} // namespace
