/*
 * Carries out one run: open the drawing, check the outputs, measure, write and sum up. Names and
 * access are checked before the measuring, so that a bad output path fails early. The outputs
 * gather in one batch that is committed at the end, and `runProgram` turns an exception into one
 * line and an exit status.
 */
#include "app/program.hpp"

#include "app/host.hpp"
#include "app/progress_bar.hpp"
#include "app/report.hpp"
#include "app/settings.hpp"
#include "system/files.hpp"
#include "system/text.hpp"

#include <fmt/core.h>

#include <filesystem>
#include <ostream>

namespace app {
namespace {

// Told apart from other failures by its type alone, which makes the run end with `kWrongUsage`.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "out/", "." and "out/.." name folders, not files.
bool namesAFile(const CString& path)
{
    const CString name = fileNameOf(path);
    return !name.empty() && name != "." && name != "..";
}

// Comparing the paths also works for files that do not exist yet, while `equivalent` finds one
// file behind two names, such as a link. With the error code it answers false for a missing file
// instead of throwing.
bool isSameFile(const CString& a, const CString& b)
{
    std::error_code missing;
    return absolutePath(a) == absolutePath(b) || std::filesystem::equivalent(nativePath(a), nativePath(b), missing);
}

/// Every file that the run may write, the drawing last.
CStringArray outputsOf(const Options& options)
{
    CStringArray outputs = options.csv ? csvFilesFor(*options.csv) : CStringArray();
    if (options.workbook)
        outputs.push_back(*options.workbook);
    if (options.save)
        outputs.push_back(*options.save);
    return outputs;
}

/// No output may replace another or a drawing that was read, except that the main drawing may be saved in place.
void checkOutputs(const Options& options, const Drawing& drawing)
{
    for (const auto& given : {options.workbook, options.csv, options.save})
        if (given && !namesAFile(*given))
            throw UsageError(fmt::format("\"{}\" is no name for a file", *given));

    CStringArray outputs = outputsOf(options);
    // The drawing is the last output, so it is the one removed. Its path is still among the taken
    // ones below, so a report cannot go there even then.
    if (options.save && isSameFile(*options.save, options.drawing))
        outputs.pop_back();

    CStringArray taken;
    for (const DrawingFile& file : drawing.files())
        taken.push_back(file.path);
    for (const CString& output : outputs) {
        // With `--csv house.csv --xlsx house_Walls.csv` the CSV name is taken first, and the
        // workbook is refused.
        if (taken.findIf([&](const CString& other) { return isSameFile(output, other); }))
            throw UsageError(output + ": would overwrite a drawing or another output");
        taken.push_back(output);
    }
}

/// One run of the program, from the open drawing to the line that sums it up.
class Run {
public:
    // The document has to be open before the checks, which need the paths of all the files that it
    // has read.
    Run(const Host& host, const Options& options, std::ostream& errors)
        : mOptions(options), mErrors(errors), mDocument(host, options.drawing)
    {
        checkOutputs(mOptions, mDocument);
        for (const CString& output : outputsOf(mOptions))
            if (failed(checkReplaceable(output)))
                throw std::runtime_error(fmt::format("{}: cannot be written: {}", output, lastFileFailure()));
    }

    CString complete()
    {
        const RoomBook book = measure();
        warn(book.warnings);
        // Only a warning: the outputs are written all the same.
        if (book.style.mRoomQuantityData.empty())
            warn({"there is no room to measure"});

        // Every output is written before any replaces its old file, so that one that fails leaves all as they were.
        ReplacementBatch outputs;
        if (mOptions.workbook)
            note(writeWorkbookReport(book.style, *mOptions.workbook, outputs));
        if (mOptions.csv)
            note(writeCsvReport(book.style, *mOptions.csv, outputs));
        if (mOptions.save) {
            // The measuring has already run on this document, so what it stored there is saved
            // with it.
            mDocument.save(*mOptions.save, outputs);
            mWritten.push_back(*mOptions.save);
        }
        CString unreplaced;
        // A commit can fail after some files are in place. `changed` lists those, so that the
        // message does not suggest that nothing happened.
        if (CStringArray changed; failed(outputs.commit(unreplaced, changed)))
            throw std::runtime_error(
                fmt::format("{}: cannot be written: {}{}", unreplaced, lastFileFailure(),
                            changed.empty() ? "" : "; replaced all the same: " + join(changed, ", ")));

        const std::size_t rooms = book.style.mRoomQuantityData.size();
        return fmt::format("{} room{} measured; wrote {}", rooms, rooms == 1 ? "" : "s", join(mWritten, ", "));
    }

private:
    RoomBook measure()
    {
        // The bar is gone when this method is left, by return or by exception, so its line is
        // wiped before a warning or an error is printed. Without a terminal it never gets a
        // position and prints nothing.
        ProgressBar bar(mErrors);
        try {
            return calculate(mDocument, mOptions.errorsGoToTerminal && !mOptions.quiet ? &bar : nullptr);
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}: {}", mOptions.drawing, error.what()));
        }
    }

    void note(const WrittenReport& report)
    {
        mWritten.appendAll(report.files);
        warn(report.warnings);
    }

    void warn(const CStringArray& warnings)
    {
        // Line breaks become spaces to keep each warning on one line.
        for (const CString& warning : warnings)
            mErrors << mOptions.drawing << ": warning: " << replaceAll(warning, "\n", " ") << '\n';
    }

    // Refers to the parameter of `runProgram`, which outlives the run.
    const Options& mOptions;
    std::ostream& mErrors;
    Document mDocument;
    CStringArray mWritten;
};

} // namespace

ExitStatus runProgram(const Host& host, Options options, std::ostream& out, std::ostream& errors)
{
    // The options are a copy, so the default can be filled in here: house.json gives house.xlsx.
    if (!options.workbook && !options.csv && !options.save)
        options.workbook = withoutExtension(options.drawing) + ".xlsx";

    for (const CString& warning : host.warnings())
        errors << warning << '\n';
    try {
        // The run is a temporary, so the document is closed before the summary is printed.
        const CString summary = Run(host, options, errors).complete();
        if (!options.quiet)
            out << summary << '\n';
        return kSuccess;
    } catch (const std::exception& error) {
        errors << replaceAll(error.what(), "\n", " ") << '\n';
        return dynamic_cast<const UsageError*>(&error) ? kWrongUsage : kFailure;
    }
}

} // namespace app
