#include "system/files.hpp"

#include "system/text.hpp"

#include <fcntl.h>
#include <fmt/core.h>
#include <fnmatch.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path pathOf(std::string_view path)
{
    return nativePath(path);
}

/// Without this, a crash soon after the rename could leave the new name on an empty file.
bool flushToDisk(const CString& path)
{
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0)
        return false;
    const bool flushed = fsync(file) == 0;
    return close(file) == 0 && flushed;
}

/// A rename would also replace what the user has protected, or what is no file at all.
bool mayReplace(const fs::path& target, const fs::file_status& existing)
{
    return !fs::exists(existing) || (fs::is_regular_file(existing) && access(target.c_str(), W_OK) == 0);
}

struct TemporaryFile {
    CString path;

    ~TemporaryFile() { unlink(path.c_str()); }
};

} // namespace

CString nativePath(std::string_view path)
{
    CString native = replaceAll(path, "\\", "/");
    native.erase(std::unique(native.begin(), native.end(), [](char a, char b) { return a == '/' && b == '/'; }),
                 native.end());
    return native;
}

CString absolutePath(std::string_view path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(pathOf(path), error);
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

CString combinePath(std::string_view folder, std::string_view name)
{
    return nativePath(folder.empty() ? CString(name) : fmt::format("{}/{}", folder, name));
}

CString folderOf(std::string_view path)
{
    return pathOf(path).parent_path();
}

CString fileNameOf(std::string_view path)
{
    return pathOf(path).filename();
}

CString stemOf(std::string_view path)
{
    return pathOf(path).stem();
}

CString extensionOf(std::string_view path)
{
    return pathOf(path).extension();
}

CString withoutExtension(std::string_view path)
{
    return pathOf(path).replace_extension();
}

bool fileExists(std::string_view path)
{
    std::error_code error;
    return fs::is_regular_file(pathOf(path), error);
}

ErrorStatus createFolders(std::string_view path)
{
    std::error_code error;
    fs::create_directories(pathOf(path), error);
    return error ? ErrorStatus::fileError : ErrorStatus::ok;
}

CStringArray findFiles(std::string_view folder, std::string_view pattern)
{
    const CString wanted = replaceAll(toLower(pattern), "[", "\\[");
    CStringArray names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(pathOf(folder), error)) {
        const CString name = entry.path().filename();
        if (entry.is_regular_file(error) && fnmatch(wanted.c_str(), toLower(name).c_str(), 0) == 0)
            names.push_back(name);
    }
    std::ranges::sort(names, {}, [](const CString& name) { return std::pair(toLower(name), name); });
    return names;
}

std::optional<std::string> readFile(std::string_view path)
{
    std::error_code error;
    const auto size = fs::file_size(pathOf(path), error);
    if (error)
        return std::nullopt;

    std::string content(size, '\0');
    if (!std::ifstream(pathOf(path), std::ios::binary).read(content.data(), std::ssize(content)))
        return std::nullopt;
    return content;
}

ErrorStatus replaceFile(std::string_view path, std::string_view content)
{
    return replaceFileWith(path, [&](const CString& temporaryPath) {
        std::ofstream file(temporaryPath, std::ios::binary);
        file.write(content.data(), std::ssize(content));
        file.close();
        return !file.fail();
    });
}

ErrorStatus replaceFileWith(std::string_view path, const std::function<bool(const CString& temporaryPath)>& write)
{
    std::error_code error;
    const fs::path target = absolutePath(path); // a symbolic link stays one
    const fs::file_status existing = fs::status(target, error);
    if (!mayReplace(target, existing))
        return ErrorStatus::fileError;

    const TemporaryFile temporary{fmt::format("{}.{}.tmp", target.string(), getpid())};
    if (!write(temporary.path) || !flushToDisk(temporary.path))
        return ErrorStatus::fileError;
    if (fs::exists(existing))
        fs::permissions(temporary.path, existing.permissions(), error);
    fs::rename(temporary.path, target, error);
    return error ? ErrorStatus::fileError : ErrorStatus::ok;
}
