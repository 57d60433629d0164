/*
 * Reads the command line into `Options` and turns the outcome into an exit status. The host is
 * created after parsing has succeeded, so a request for help or a wrong option loads no module.
 * Exceptions that reach this level become one message on the error stream.
 */
#include "app/host.hpp"
#include "app/program.hpp"
#include "system/temporary_file.hpp"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <iostream>

namespace {

/// `--xlsx --quiet` would otherwise write a workbook named "--quiet".
CLI::Validator fileName()
{
    // For CLI11 an empty string means that the value is accepted, and any other text is the error
    // to show.
    return CLI::Validator(
        [](const std::string& name) {
            return name.starts_with('-')
                       ? "\"" + name + "\" is taken for an option where a file name is due; ./" + name + " names a file"
                       : std::string();
        },
        "");
}

} // namespace

int main(int argc, char** argv)
{
    removeTemporaryFilesWhenStopped();
    app::Options options;
    // Decides later whether a progress bar is drawn, which would only clutter a redirected error
    // stream.
    options.errorsGoToTerminal = isatty(STDERR_FILENO) != 0;

    CLI::App command("Measures the walls, floors, ceilings, perimeters and furniture of every room of a drawing.",
                     "roombook");
    command.add_option("DRAWING", options.drawing, "The drawing file")->required()->type_name("");
    command.add_option("--xlsx", options.workbook, "Write the report as a workbook")
        ->type_name("FILE")
        ->check(fileName());
    command.add_option("--csv", options.csv, "Write it as one CSV file a sheet: house.csv gives house_Walls.csv, ...")
        ->type_name("FILE")
        ->check(fileName());
    command.add_option("--save", options.save, "Save the drawing with its results and tags; FILE may be DRAWING")
        ->type_name("FILE")
        ->check(fileName());
    command.add_flag("--quiet", options.quiet, "Show only warnings and errors");
    command.set_version_flag("--version", "roombook " ROOMBOOK_VERSION);
    command.footer("Without --xlsx, --csv and --save the workbook is written beside the drawing.\n\n"
                   "Exit status: 0 when everything asked for is written, 1 when the drawing is refused or an\n"
                   "output cannot be written, 2 for wrong usage.");

    try {
        command.parse(argc, argv);
        // The temporary host lives until `runProgram` has returned, and thus longer than the
        // document opened in there.
        return app::runProgram(app::Host(), options, std::cout, std::cerr);
    } catch (const CLI::Success& request) {
        // `--help` and `--version` arrive as exceptions as well. `Success` derives from
        // `ParseError`, so it must be caught first, or they would end as wrong usage.
        return command.exit(request);
    } catch (const CLI::ParseError& error) {
        std::cerr << "roombook: " << error.what() << " (see --help)\n";
        return app::kWrongUsage;
    } catch (const std::exception& error) {
        std::cerr << "roombook: " << error.what() << '\n';
        return app::kFailure;
    }
}
