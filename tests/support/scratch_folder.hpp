#pragma once

#include "system/files.hpp"

#include <cstdlib>
#include <filesystem>

/// An empty folder that goes with this object. Header only, so that the tests of every layer can have one.
class ScratchFolder {
public:
    ScratchFolder()
    {
        if (!mkdtemp(mPath.data()))
            throw std::runtime_error("cannot make " + mPath);
    }
    ~ScratchFolder() { std::filesystem::remove_all(mPath); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const CString& path() const { return mPath; }
    [[nodiscard]] CString operator/(std::string_view name) const { return combinePath(mPath, name); }
    [[nodiscard]] CStringArray fileNames() const { return findFiles(mPath, "*"); }

    /// Returns the file's path.
    CString write(std::string_view name, std::string_view content) const
    {
        if (failed(replaceFile(*this / name, content)))
            throw std::runtime_error("cannot write " + *this / name);
        return *this / name;
    }

private:
    CString mPath = std::filesystem::temp_directory_path() / "roombook-XXXXXX";
};
