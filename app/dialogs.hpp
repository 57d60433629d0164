#pragma once

#include "framework/application.hpp"

namespace app {

/// Answers the module's dialogs for a user who has said everything on the command line, while this object lives.
///
/// An export goes back to the file-save dialog after a failed write, and counts as a success when that is cancelled.
/// So the dialog is answered only once, and the box that told of the failure is remembered.
class Dialogs : private CsDbDwgManager {
public:
    explicit Dialogs(CString fileToSave);
    ~Dialogs() override;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    /// The text of the last box that told of a failure.
    [[nodiscard]] const std::optional<CString>& complaint() const { return mComplaint; }
    /// The texts of the boxes that only told the user something, in their order.
    [[nodiscard]] const CStringArray& notices() const { return mNotices; }

private:
    CString getCurrentDwgPathName() override;
    Answer messageBox(const CString& text, const CString& caption, Box box) override;
    std::optional<resbuf> getSystemVariable(const CString& name) override;

    CsDbDwgManager* mPrevious = VyrCsDbApp::getDwgManager();
    std::optional<CString> mFileToSave;
    std::optional<CString> mComplaint;
    CStringArray mNotices;
};

} // namespace app
