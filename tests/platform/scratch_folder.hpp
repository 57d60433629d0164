#pragma once

#include "system/files.hpp"

#include <cstdlib>
#include <filesystem>

/// An empty folder that goes with all its files at the end of a test.
class ScratchFolder {
public:
    ScratchFolder()
    {
        if (!mkdtemp(mPath.data()))
            throw std::runtime_error("cannot make " + mPath);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() { std::filesystem::remove_all(mPath); }

    [[nodiscard]] const CString& path() const { return mPath; }
    [[nodiscard]] CString operator/(std::string_view name) const { return combinePath(mPath, name); }

    [[nodiscard]] CStringArray fileNames() const { return findFiles(mPath, "*"); }

    /// Makes a file, with the folders above it, and gives its path.
    CString write(std::string_view name, std::string_view content) const
    {
        createFolders(folderOf(*this / name));
        replaceFile(*this / name, content);
        return *this / name;
    }

private:
    CString mPath = std::filesystem::temp_directory_path() / "roombook-XXXXXX";
};
