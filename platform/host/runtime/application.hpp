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

    /// Carry the user's registry from run to run, in a file below the user's root folder.
    ErrorStatus loadUserSettings() const;
    ErrorStatus saveUserSettings() const;

    /// Knows "CPROFILE", the name of the current profile.
    [[nodiscard]] std::optional<resbuf> systemVariable(std::string_view name) const;

private:
    friend KxHostApplication& hostApplication();
    KxHostApplication();

    KxDbDatabase* mWorkingDatabase = nullptr;
};

KxHostApplication& hostApplication();

[[nodiscard]] inline KxDbDatabase* workingDatabase()
{
    return hostApplication().workingDatabase();
}
