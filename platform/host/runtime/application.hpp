#pragma once

#include "host/database/resbuf.hpp"
#include "system/status.hpp"
#include "system/string.hpp"

#include <optional>
#include <string_view>

class KxDbDatabase;

/// The host's application services: which drawing is being worked on, and where the user's things are.
class KxHostApplication {
public:
    /// Null when no drawing is open. A database that is destroyed stops being the working one.
    [[nodiscard]] KxDbDatabase* workingDatabase() const { return mWorkingDatabase; }
    void setWorkingDatabase(KxDbDatabase* database) { mWorkingDatabase = database; }

    /// The host's key in `Registry::currentUser()`. Below it, "Profiles\<CPROFILE>\General" has the "TemplatePath",
    /// by default the folder "Templates" of the installation.
    [[nodiscard]] CString productKey() const;

    /// The folder "plandra" below $XDG_CONFIG_HOME, or below ~/.config. It need not exist.
    [[nodiscard]] CString userRootFolder() const;

    /// Carry the user's registry from run to run, in a file below the user's root folder. A file that cannot be read
    /// is never saved over: loading gives `fileError` and the reason in `why`, and saving then leaves the file as it
    /// is and gives `declined`.
    ErrorStatus loadUserSettings(CString& why);
    ErrorStatus saveUserSettings() const;
    [[nodiscard]] CString userSettingsFile() const;

    /// Knows "CPROFILE", the name of the current profile.
    [[nodiscard]] std::optional<resbuf> systemVariable(std::string_view name) const;

private:
    friend KxHostApplication& hostApplication();
    KxHostApplication();

    KxDbDatabase* mWorkingDatabase = nullptr;
    bool mKeepsUserSettingsFile = false; ///< it could not be read
};

KxHostApplication& hostApplication();

[[nodiscard]] inline KxDbDatabase* workingDatabase()
{
    return hostApplication().workingDatabase();
}
