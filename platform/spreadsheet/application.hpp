#pragma once

#include "spreadsheet/workbook.hpp"

namespace spreadsheet {

/// The spreadsheet application. While this object lives, callers find it under its program id and drive it by the
/// members of `protocol.hpp`; the workbooks that they leave open wait here for their user.
class Application {
public:
    Application();

    /// In the order in which they were opened.
    [[nodiscard]] const std::vector<std::shared_ptr<Workbook>>& workbooks() const { return mState->workbooks; }

    /// Whether a caller has shown the application and handed it over to the user.
    [[nodiscard]] bool isWithUser() const { return mState->visible && mState->userControl; }

    struct State {
        std::vector<std::shared_ptr<Workbook>> workbooks;
        bool visible = false;
        bool userControl = false;
        bool displayAlerts = true;
    };

private:
    std::shared_ptr<State> mState = std::make_shared<State>();
    automation::ServerRegistration mRegistration;
};

} // namespace spreadsheet
