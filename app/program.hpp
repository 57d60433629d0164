#pragma once

#include "system/string.hpp"

#include <iosfwd>
#include <optional>

namespace app {

class Host;

struct Options {
    CString drawing;
    // With none of the three, the workbook is written beside the drawing.
    std::optional<CString> workbook;
    std::optional<CString> csv;
    std::optional<CString> save;

    bool quiet = false; ///< only warnings and errors are shown
    bool errorsGoToTerminal = false;
};

enum ExitStatus : int { kSuccess = 0, kFailure = 1, kWrongUsage = 2 };

/// Opens the drawing, calculates it and writes what is asked for. Whatever goes wrong ends as one line of `errors`.
ExitStatus runProgram(const Host& host, Options options, std::ostream& out, std::ostream& errors);

} // namespace app
