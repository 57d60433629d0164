#pragma once

#include "system/status.hpp"
#include "system/string.hpp"
#include "system/temporary_file.hpp"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Every path may use `\` and `/` alike.

/// The path as the operating system wants it: with `/` only, and none doubled.
[[nodiscard]] CString nativePath(std::string_view path);

/// The path from the root, without `.`, `..` and symbolic links.
[[nodiscard]] CString absolutePath(std::string_view path);

/// A name below a folder; an empty folder gives the name alone.
[[nodiscard]] CString combinePath(std::string_view folder, std::string_view name);

/// The parts of "plans/house.json": "plans", "house.json", "house" and ".json".
[[nodiscard]] CString folderOf(std::string_view path);
[[nodiscard]] CString fileNameOf(std::string_view path);
[[nodiscard]] CString stemOf(std::string_view path);
[[nodiscard]] CString extensionOf(std::string_view path);
[[nodiscard]] CString withoutExtension(std::string_view path);

[[nodiscard]] bool fileExists(std::string_view path);
ErrorStatus createFolders(std::string_view path);

/// The sorted names of a folder's files that match a pattern with `*` and `?`, in any letter case.
[[nodiscard]] CStringArray findFiles(std::string_view folder, std::string_view pattern);

// The operations below that fail say why in `lastFileFailure`.

/// Why the last file operation of this thread that failed did so, in the system's words: "no such folder",
/// "permission denied", "file too large".
[[nodiscard]] CString lastFileFailure();

[[nodiscard]] std::optional<std::string> readFile(std::string_view path);

/// Replaces a file whole or not at all: the new one is written beside it and renamed. No folder is created.
ErrorStatus replaceFile(std::string_view path, std::string_view content);

/// The same for a writer that wants a path of its own; it answers whether it succeeded.
ErrorStatus replaceFileWith(std::string_view path, const std::function<bool(const CString& temporaryPath)>& write);

/// Whether the file could be replaced now: what stands there may be, and its folder takes the new file. Nothing is
/// left behind, and the file stays as it is.
ErrorStatus checkReplaceable(std::string_view path);

/// How a file is renamed onto another: `renameat2` with its flags, giving 0, or -1 and `errno`. A test may put
/// another call in its place, to see what a rename that fails on the way does; this gives the one before.
using RenameCall = int (*)(const char* from, const char* to, unsigned int flags);
RenameCall renameThrough(RenameCall call);

/// Replaces several files together. What is written through it waits in full beside its target, and `commit` puts it
/// all in place; a batch that ends without leaves every target as it was. So a run that fails half way, on a full disk
/// say, replaces none of its outputs. A file written twice waits once.
class ReplacementBatch {
public:
    ReplacementBatch() = default;
    ReplacementBatch(const ReplacementBatch&) = delete;
    ReplacementBatch& operator=(const ReplacementBatch&) = delete;

    /// As `::replaceFile` and `::replaceFileWith`, but the rename waits for `commit`.
    ErrorStatus replaceFile(std::string_view path, std::string_view content);
    ErrorStatus replaceFileWith(std::string_view path, const std::function<bool(const CString& temporaryPath)>& write);

    /// Renames every new file onto its target, with the signals that stop a process held back. All targets are tried
    /// first, so that one that has turned into a folder since, say, stops the batch before anything is replaced. The
    /// target that fails is named in `unreplaced`, and those already replaced are put back; any that cannot be, on a
    /// file system that exchanges no names say, stay replaced and are named in `changed`. What was put back waits
    /// again.
    ErrorStatus commit(CString& unreplaced, CStringArray& changed);

    /// Each target, from the root, with its new file.
    using Waiting = std::vector<std::pair<CString, TemporaryFile>>;

private:
    Waiting mWaiting;
};
