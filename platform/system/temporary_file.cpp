#include "system/temporary_file.hpp"

#include <fmt/core.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

/// More than any process of this platform writes at once.
constexpr std::size_t kSlots = 64;
constexpr int kNoSlot = -1;

constexpr std::array kStoppingSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXCPU, SIGXFSZ};

/// A slot is filled and emptied only by the program; the handler takes a held one over, so that no path is
/// overwritten while it is being removed.
enum SlotState : int { kFree, kFilling, kHeld, kRemoving };

struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may use only lock-free atomics");

std::array<Slot, kSlots> gSlots;

int hold(const CString& path)
{
    for (std::size_t index = 0; index < gSlots.size(); ++index) {
        Slot& slot = gSlots[index];
        int expected = kFree;
        if (slot.state.compare_exchange_strong(expected, kFilling)) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.state.store(kHeld);
            return static_cast<int>(index);
        }
    }
    return kNoSlot;
}

void letGo(int index)
{
    if (index == kNoSlot)
        return;
    int expected = kHeld;
    gSlots[index].state.compare_exchange_strong(expected, kFree);
}

/// Async-signal-safe: atomics, `unlink`, `sigaction` and `raise` only. The signal is blocked while its handler runs,
/// so the one raised here ends the process, with its standard action, as soon as the handler returns.
extern "C" void removeAllAndStop(int signal)
{
    for (Slot& slot : gSlots) {
        int expected = kHeld;
        if (slot.state.compare_exchange_strong(expected, kRemoving))
            unlink(slot.path);
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

constexpr std::string_view kExtension = ".tmp";

/// FNV-1a: the same on every run, so that a later process finds the files of an earlier one.
std::uint64_t fingerprint(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char character : text)
        hash = (hash ^ static_cast<unsigned char>(character)) * 0x100000001b3;
    return hash;
}

/// What the temporary files of a target are named for, in its folder: the target's name, and where that leaves the
/// whole name too long for the system, as much of it as fits, told from other names of the same beginning.
CString stemFor(const std::filesystem::path& target)
{
    constexpr std::size_t kLongestSuffix = std::string_view(".4294967295").size() + kExtension.size();
    const CString name = target.filename();
    if (name.size() + kLongestSuffix <= NAME_MAX)
        return name;
    const CString mark = fmt::format("~{:016x}", fingerprint(name));
    std::size_t kept = NAME_MAX - kLongestSuffix - mark.size();
    while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) // not within a character
        --kept;
    return name.substr(0, kept) + mark;
}

/// The process of a name that `beside` gave, or none for any other name.
std::optional<pid_t> processOf(std::string_view name, std::string_view stem)
{
    if (!name.starts_with(stem) || !name.ends_with(kExtension))
        return std::nullopt;
    name.remove_prefix(stem.size());
    name.remove_suffix(kExtension.size());
    if (!name.starts_with('.') || name.size() == 1)
        return std::nullopt;
    pid_t process = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), process);
    return error == std::errc{} && end == name.data() + name.size() && process > 0 ? std::optional(process)
                                                                                   : std::nullopt;
}

/// What a process left that was stopped by a signal that no handler sees: such a file is never renamed.
void removeLeftovers(const std::filesystem::path& folder, std::string_view stem)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
        const auto process = processOf(entry.path().filename().native(), stem);
        if (process && *process != getpid() && kill(*process, 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), error);
    }
}

sigset_t stoppingSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kStoppingSignals)
        sigaddset(&signals, signal);
    return signals;
}

} // namespace

std::optional<TemporaryFile> TemporaryFile::beside(std::string_view target)
{
    const std::filesystem::path targetPath(target);
    const CString stem = stemFor(targetPath);
    removeLeftovers(targetPath.parent_path(), stem);
    CString path = targetPath.parent_path() / fmt::format("{}.{}{}", stem, getpid(), kExtension);
    // The system opens no such path, so there is never a file to remove.
    if (path.size() >= PATH_MAX)
        return TemporaryFile(std::move(path), kNoSlot);
    const int slot = hold(path);
    if (slot == kNoSlot)
        return std::nullopt;
    return TemporaryFile(std::move(path), slot);
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : mPath(std::exchange(other.mPath, {})), mSlot(std::exchange(other.mSlot, kNoSlot))
{
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept
{
    if (this != &other) {
        remove();
        mPath = std::exchange(other.mPath, {});
        mSlot = std::exchange(other.mSlot, kNoSlot);
    }
    return *this;
}

TemporaryFile::~TemporaryFile()
{
    remove();
}

void TemporaryFile::remove()
{
    if (!mPath.empty())
        unlink(mPath.c_str());
    letGo(std::exchange(mSlot, kNoSlot));
}

void TemporaryFile::renamed()
{
    mPath.clear();
    letGo(std::exchange(mSlot, kNoSlot));
}

void removeTemporaryFilesWhenStopped() noexcept
{
    struct sigaction removing {};
    removing.sa_handler = removeAllAndStop;
    removing.sa_mask = stoppingSignals();

    for (const int signal : kStoppingSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
            current.sa_handler == SIG_DFL)
            sigaction(signal, &removing, nullptr);
    }
}

StopsHeldBack::StopsHeldBack()
{
    const sigset_t stopping = stoppingSignals();
    pthread_sigmask(SIG_BLOCK, &stopping, &mBefore);
}

StopsHeldBack::~StopsHeldBack()
{
    pthread_sigmask(SIG_SETMASK, &mBefore, nullptr);
}
