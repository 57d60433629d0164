#pragma once

#include "frame/standard_manager.hpp"
#include "model/styles/calculation_style_data.hpp"

#include <functional>

class CsProgressSink;

namespace app {

inline constexpr std::uint16_t kAllSurfaces = bitOf(eSurfaceType::side) | bitOf(eSurfaceType::floor) |
                                              bitOf(eSurfaceType::ceiling) | bitOf(eSurfaceType::circumference) |
                                              bitOf(eSurfaceType::furnishing);

/// Throws `std::runtime_error` for a step that the module refused.
void require(ErrorStatus status, const char* step);

/// Keeps a command of the room book open.
class Command {
public:
    explicit Command(eCommand command);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

private:
    eCommand mCommand;
};

/// What a finished calculation hands to the user.
struct RoomBook {
    VyrRbkCalculationStyleData style; ///< a copy of the stored one, with the rooms that are selected
    CStringArray warnings;            ///< one line for each reason to doubt a figure
};

/// One calculation command on the standard style of the working drawing, driven as a user interface drives it:
///
///     Calculation calculation;
///     calculation.style().mQuantityIds = false;   // what the user sets in the dialog
///     calculation.run();
///     calculation.edit([&] { ... });              // what the user corrects by hand
///     const RoomBook book = calculation.finish();
///
/// Either of `run` and `edit` may be left out; without `finish` the style is not stored. A step that the module
/// refuses throws `std::runtime_error`.
class Calculation {
public:
    /// A style that measures nothing, as a new one does, starts with all surfaces switched on.
    explicit Calculation(CsProgressSink* progress = nullptr);
    ~Calculation();

    /// The working copy, with the rooms as they stand.
    [[nodiscard]] VyrRbkCalculationStyleData& style();

    void run();
    /// Makes the edits within an edit session.
    void edit(const std::function<void()>& edits);
    /// Stores the style in the drawing and brings the tags up to date. The last thing to call.
    RoomBook finish();

private:
    Command mCommand{eCommand::calculation};
    bool mInSession = false;
};

/// Calculates the working drawing's standard style as it is set.
RoomBook calculate(CsProgressSink* progress = nullptr);

} // namespace app
