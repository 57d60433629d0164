#include "system/files.hpp"

#include "system/temporary_file.hpp"
#include "system/text.hpp"

#include <fcntl.h>
#include <fmt/core.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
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

thread_local CString tLastFailure;

/// A missing folder is told from a missing file.
ErrorStatus failure(const fs::path& target, std::error_code error)
{
    std::error_code ignored;
    if (error == std::errc::no_such_file_or_directory && !fs::is_directory(target.parent_path(), ignored))
        tLastFailure = "no such folder";
    else if (error == std::errc::no_such_file_or_directory)
        tLastFailure = "no such file";
    else
        tLastFailure = toLower(error.message().substr(0, 1)) + error.message().substr(1);
    return ErrorStatus::fileError;
}

/// What the last call of the system failed at; a writer may fail without one.
std::error_code systemError()
{
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

/// A rename would also replace what the user has protected, or what is no file at all.
std::error_code refusalToReplace(const fs::path& target)
{
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    if (!fs::exists(existing))
        return {};
    if (fs::is_directory(existing))
        return std::make_error_code(std::errc::is_a_directory);
    if (!fs::is_regular_file(existing))
        return std::make_error_code(std::errc::operation_not_permitted);
    return access(target.c_str(), W_OK) == 0 ? std::error_code() : systemError();
}

/// Beside its target, so that the rename stays on one file system.
std::optional<TemporaryFile> temporaryFileFor(const fs::path& target)
{
    std::optional<TemporaryFile> temporary = TemporaryFile::beside(target.string());
    if (!temporary)
        tLastFailure = "too many temporary files at once";
    return temporary;
}

int systemRename(const char* from, const char* to, unsigned int flags)
{
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}

std::atomic<RenameCall> gRename = systemRename;

/// How a new file took its target's place, and so how it is put back.
enum class Placing {
    failed,
    intoNothing, ///< there was no old file
    exchanged,   ///< the old file waits under the temporary name
    forGood,     ///< the old file is gone, on a file system that exchanges no names
};

Placing place(const fs::path& target, TemporaryFile& temporary)
{
    const RenameCall rename = gRename;
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    if (fs::exists(existing)) {
        fs::permissions(temporary.path(), existing.permissions(), error);
        if (rename(temporary.path().c_str(), target.c_str(), RENAME_EXCHANGE) == 0)
            return Placing::exchanged;
    }
    if ((!fs::exists(existing) || errno == EINVAL) && rename(temporary.path().c_str(), target.c_str(), 0) == 0)
        return fs::exists(existing) ? Placing::forGood : Placing::intoNothing;
    failure(target, systemError());
    return Placing::failed;
}

/// The new file waits again beside its target, and the old one is back.
bool putBack(const fs::path& target, const TemporaryFile& temporary, Placing placing)
{
    const RenameCall rename = gRename;
    switch (placing) {
    case Placing::intoNothing: return rename(target.c_str(), temporary.path().c_str(), 0) == 0;
    case Placing::exchanged: return rename(temporary.path().c_str(), target.c_str(), RENAME_EXCHANGE) == 0;
    case Placing::failed: return true;
    case Placing::forGood: return false;
    }
    return false;
}

/// What the temporary name holds now is no longer wanted.
void placed(TemporaryFile& temporary, Placing placing)
{
    if (placing != Placing::exchanged)
        temporary.renamed();
}

/// Those that cannot be put back stay replaced, and wait no longer.
void putAllBack(ReplacementBatch::Waiting& waiting, const std::vector<Placing>& placings, CStringArray& changed)
{
    for (std::size_t index = placings.size(); index-- > 0;) {
        auto& [target, temporary] = waiting[index];
        if (putBack(target.c_str(), temporary, placings[index]))
            continue;
        changed.insert(changed.begin(), target);
        placed(temporary, placings[index]);
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

ErrorStatus putInPlace(const fs::path& target, TemporaryFile& temporary)
{
    const Placing placing = place(target, temporary);
    if (placing == Placing::failed)
        return ErrorStatus::fileError;
    placed(temporary, placing);
    return ErrorStatus::ok;
}

std::function<bool(const CString&)> writerOf(std::string_view content)
{
    return [content](const CString& temporaryPath) {
        std::ofstream file(temporaryPath, std::ios::binary);
        file.write(content.data(), std::ssize(content));
        file.close();
        return !file.fail();
    };
}

/// With somewhere to wait the new file waits there, else it takes its target's place at once.
ErrorStatus writeBeside(std::string_view path, const std::function<bool(const CString& temporaryPath)>& write,
                        ReplacementBatch::Waiting* waiting)
{
    const fs::path target = absolutePath(path); // a symbolic link stays one
    if (const std::error_code refusal = refusalToReplace(target))
        return failure(target, refusal);

    // The same name beside the same target: what waits of an earlier write goes first.
    if (waiting)
        std::erase_if(*waiting, [&](const auto& file) { return file.first == target.string(); });
    std::optional<TemporaryFile> temporary = temporaryFileFor(target);
    if (!temporary)
        return ErrorStatus::fileError;
    errno = 0;
    if (!write(temporary->path()) || !flushToDisk(temporary->path()))
        return failure(target, systemError());
    if (!waiting)
        return putInPlace(target, *temporary);
    waiting->emplace_back(target, std::move(*temporary));
    return ErrorStatus::ok;
}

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

CString lastFileFailure()
{
    return tLastFailure;
}

std::optional<std::string> readFile(std::string_view path)
{
    std::error_code error;
    const auto size = fs::file_size(pathOf(path), error);
    if (error) {
        failure(absolutePath(path), error);
        return std::nullopt;
    }

    std::string content(size, '\0');
    errno = 0;
    if (!std::ifstream(pathOf(path), std::ios::binary).read(content.data(), std::ssize(content))) {
        failure(absolutePath(path), systemError());
        return std::nullopt;
    }
    return content;
}

ErrorStatus replaceFile(std::string_view path, std::string_view content)
{
    return replaceFileWith(path, writerOf(content));
}

ErrorStatus replaceFileWith(std::string_view path, const std::function<bool(const CString& temporaryPath)>& write)
{
    return writeBeside(path, write, nullptr);
}

ErrorStatus checkReplaceable(std::string_view path)
{
    const fs::path target = absolutePath(path);
    if (const std::error_code refusal = refusalToReplace(target))
        return failure(target, refusal);

    const std::optional<TemporaryFile> temporary = temporaryFileFor(target);
    if (!temporary)
        return ErrorStatus::fileError;
    const int file = open(temporary->path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
    if (file < 0)
        return failure(target, systemError());
    close(file);
    return ErrorStatus::ok;
}

ErrorStatus ReplacementBatch::replaceFile(std::string_view path, std::string_view content)
{
    return replaceFileWith(path, writerOf(content));
}

ErrorStatus ReplacementBatch::replaceFileWith(std::string_view path,
                                              const std::function<bool(const CString& temporaryPath)>& write)
{
    return writeBeside(path, write, &mWaiting);
}

ErrorStatus ReplacementBatch::commit(CString& unreplaced, CStringArray& changed)
{
    for (const auto& [target, temporary] : mWaiting) {
        if (const std::error_code refusal = refusalToReplace(target.c_str())) {
            unreplaced = target;
            return failure(target.c_str(), refusal);
        }
    }
    const StopsHeldBack wholeOrNotAtAll;
    std::vector<Placing> placings;
    for (auto& [target, temporary] : mWaiting) {
        placings.push_back(place(target.c_str(), temporary));
        if (placings.back() == Placing::failed) {
            unreplaced = target;
            putAllBack(mWaiting, placings, changed);
            return ErrorStatus::fileError;
        }
    }
    for (std::size_t index = 0; index < mWaiting.size(); ++index)
        placed(mWaiting[index].second, placings[index]);
    mWaiting.clear();
    return ErrorStatus::ok;
}

RenameCall renameThrough(RenameCall call)
{
    return gRename.exchange(call);
}
