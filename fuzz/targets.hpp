#pragma once

/// Each target runs the whole program on hostile input of one kind, and throws unless the outcome is a report, or one
/// line and exit status 1, with the drawing left as it was. They answer whether there was a report.

#include <string_view>

namespace app {
class Host;
}

namespace fuzz {

/// The text of a drawing file.
bool drawing(const app::Host& host, std::string_view input);
/// Damage to the stored objects of a saved drawing, twelve bytes for each blow.
bool objects(const app::Host& host, std::string_view input);
/// The user's copy of both configuration files.
bool configuration(const app::Host& host, std::string_view input);
/// The template of the workbook.
bool reportTemplate(const app::Host& host, std::string_view input);

} // namespace fuzz
