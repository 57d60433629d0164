#pragma once

#include "host/database/opened.hpp"
#include "host/database/resbuf.hpp"
#include "host/runtime/app_info.hpp"
#include "system/library.hpp"

#include <optional>

/// What the user-interface module does for us: it knows the current document and talks to the user.
class CsDbDwgManager {
public:
    enum class Box : unsigned { error = 0x10, warning = 0x30, question = 0x34, information = 0x40 };
    enum class Answer : int { ok = 1, cancel = 2, yes = 6, no = 7 };

    virtual ~CsDbDwgManager() = default;

    virtual CString getCurrentDwgPathName() = 0;
    virtual Answer messageBox(const CString& text, const CString& caption, Box box) = 0;
    virtual std::optional<resbuf> getSystemVariable(const CString& name) = 0;
};

/// The module's dealings with the host as an application.
class VyrCsDbApp {
public:
    /// Names this module's library.
    [[nodiscard]] static ModuleHandle moduleHandle();

    static void registerAppLoader(ModuleHandle module, const CString& name, PlandraApp::LoadReasons reasons);

    /// The drawing's variables object of a key, which must be exactly of the class. A null database, or one without
    /// a file name, means the working one.
    [[nodiscard]] static Opened<KxDbObject> getVarsObject(const CString& key, KxDbDatabase* database,
                                                          const KxRxClass* objectClass, OpenMode mode, bool create);

    /// The caller keeps the interface alive until it installs null.
    static void setDwgManager(CsDbDwgManager* manager) { mpDwgManager = manager; }
    [[nodiscard]] static CsDbDwgManager* getDwgManager() { return mpDwgManager; }

    /// As the installed interface has it, else the working database's file name.
    [[nodiscard]] static CString getCurDwgPathAndName();

private:
    static CsDbDwgManager* mpDwgManager;
};
