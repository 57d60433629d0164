#include "system/file_dialog.hpp"

namespace {

FileSaveDialog::Presenter& presenter()
{
    static FileSaveDialog::Presenter installed;
    return installed;
}

bool hasExtension(const CString& path)
{
    const auto last = path.find_last_of("./\\");
    return last != CString::npos && path[last] == '.';
}

} // namespace

void FileSaveDialog::setPresenter(Presenter newPresenter)
{
    presenter() = std::move(newPresenter);
}

std::optional<CString> FileSaveDialog::show() const
{
    auto path = presenter() ? presenter()(*this) : std::nullopt;
    if (path && !hasExtension(*path))
        *path += defaultExtension;
    return path;
}
