#pragma once

#include "system/string.hpp"

#include <csignal>
#include <optional>
#include <string_view>

/// A new file written beside its target, to be renamed onto it, and named for the target and the process: a target's
/// name too long to take more is cut short. It goes when it is destroyed, unless it has taken its target's place, and
/// when a signal stops the process (see `removeTemporaryFilesWhenStopped`): so a program that is interrupted leaves no
/// half-written file behind. What a process that was killed outright left goes when the next one writes the same
/// target.
///
/// A signal handler may neither allocate nor take a lock. So the paths that it may remove wait in a fixed table, which
/// its slots' atomic states hand between the program and the handler.
class TemporaryFile {
public:
    /// Nothing when the table is full: so many temporary files at once are a fault of their own.
    [[nodiscard]] static std::optional<TemporaryFile> beside(std::string_view target);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    [[nodiscard]] const CString& path() const { return mPath; }

    /// After it has been renamed onto its target there is nothing left to remove.
    void renamed();

private:
    TemporaryFile(CString path, int slot) : mPath(std::move(path)), mSlot(slot) {}

    void remove();

    CString mPath;
    int mSlot; ///< in the table, or none for a path too long for any file
};

/// From now on the signals that stop a process from outside it (interrupt, quit, hang-up, termination, a broken pipe,
/// the limits of processor time and file size) first remove every temporary file, and then end the process as they
/// would have: its status names the same signal. One that is ignored stays ignored. For the owner of the process.
void removeTemporaryFilesWhenStopped() noexcept;

/// While it lives, the signals that stop a process wait for this thread, so that what it does meanwhile is done whole.
class StopsHeldBack {
public:
    StopsHeldBack();
    StopsHeldBack(const StopsHeldBack&) = delete;
    StopsHeldBack& operator=(const StopsHeldBack&) = delete;
    ~StopsHeldBack();

private:
    sigset_t mBefore{};
};
