#pragma once

#include "app/drawing/drawing.hpp"
#include "app/drawing/store/object_store.hpp"
#include "host/runtime/dynamic_linker.hpp"

namespace app {

/// The program as the module's host: keeps the user's settings and the module loaded. The module's services register
/// once only, so a process has one host in its life.
class Host {
public:
    /// Throws `std::runtime_error` when the module does not load.
    Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    /// Each names its file: "…/registry.xml: warning: …".
    [[nodiscard]] const CStringArray& warnings() const { return mWarnings; }

private:
    CStringArray mWarnings;
};

/// A drawing that is open in the host, with all that the module has stored in it. It is the working drawing, and the
/// module hears of its opening, saving and closing.
class Document : public Drawing {
public:
    /// Throws `DrawingError`, also for a stored object that cannot be read. The host must outlive its documents.
    Document(const Host& host, const CString& path, const FileSource& source = readFile);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();

    /// Replaces the file at the path, whole or not at all and with the rest of the batch. Throws `DrawingError`.
    void save(const CString& path, ReplacementBatch& outputs) const;

private:
    /// False when a module answers with an error.
    [[nodiscard]] bool tellModules(KxRx::Message message) const;

    ObjectStore mStore;
};

} // namespace app
