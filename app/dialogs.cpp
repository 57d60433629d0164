/*
 * Stands in for the host's dialogs while it lives: the constructor installs it, and the destructor
 * puts back the earlier manager and clears the presenter.
 */
#include "app/dialogs.hpp"

#include "host/database/database.hpp"
#include "host/runtime/application.hpp"
#include "system/file_dialog.hpp"

#include <utility>

namespace app {

Dialogs::Dialogs(CString fileToSave) : mFileToSave(std::move(fileToSave))
{
    // `mPrevious` has been initialised before this body, so it holds the manager that is replaced
    // here.
    VyrCsDbApp::setDwgManager(this);
    FileSaveDialog::setPresenter([this](const FileSaveDialog&) { return std::exchange(mFileToSave, std::nullopt); });
}

Dialogs::~Dialogs()
{
    FileSaveDialog::setPresenter({});
    VyrCsDbApp::setDwgManager(mPrevious);
}

CString Dialogs::getCurrentDwgPathName()
{
    return workingDatabase() ? workingDatabase()->fileName() : CString();
}

CsDbDwgManager::Answer Dialogs::messageBox(const CString& text, const CString&, Box box)
{
    // Questions return before anything is recorded; further down, a later failure replaces an
    // earlier one.
    if (box == Box::question)
        return Answer::yes;
    if (box == Box::information)
        mNotices.push_back(text);
    else
        mComplaint = text;
    return Answer::ok;
}

std::optional<resbuf> Dialogs::getSystemVariable(const CString& name)
{
    return hostApplication().systemVariable(name);
}

} // namespace app
