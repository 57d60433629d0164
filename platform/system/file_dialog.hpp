#pragma once

#include "system/string.hpp"

#include <functional>
#include <optional>

/// Asks where a file is to be saved. Whoever owns the user interface says how the question is put.
struct FileSaveDialog {
    /// Gives the path that the user confirmed, or nothing.
    using Presenter = std::function<std::optional<CString>(const FileSaveDialog&)>;

    /// Without a presenter every dialog counts as cancelled.
    static void setPresenter(Presenter presenter);

    /// The chosen path, with the default extension if its file name had none; nothing when cancelled.
    [[nodiscard]] std::optional<CString> show() const;

    CString defaultExtension; ///< with its dot
    CString proposedName;
    CString filter;
};
