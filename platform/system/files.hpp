#pragma once

#include "system/status.hpp"
#include "system/string.hpp"

#include <functional>
#include <optional>
#include <string_view>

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
