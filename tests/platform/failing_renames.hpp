#pragma once

#include "system/files.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

/// The system's renames, but for those of the given numbers, counted from 1, that fail as a disk that breaks; and
/// without the exchange of names, as on some file systems (an exchange refused so is not counted).
class FailingRenames {
public:
    explicit FailingRenames(std::vector<int> failing, bool exchanges = true)
    {
        sFailing = std::move(failing);
        sExchanges = exchanges;
        sCalls = 0;
        mSystems = renameThrough(&rename);
    }
    FailingRenames(const FailingRenames&) = delete;
    FailingRenames& operator=(const FailingRenames&) = delete;
    ~FailingRenames() { renameThrough(mSystems); }

private:
    static int rename(const char* from, const char* to, unsigned int flags)
    {
        errno = !sExchanges && flags != 0 ? EINVAL : std::ranges::count(sFailing, ++sCalls) != 0 ? EIO : 0;
        return errno != 0 ? -1 : renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
    }

    static inline std::vector<int> sFailing;
    static inline bool sExchanges = true;
    static inline int sCalls = 0;
    RenameCall mSystems;
};
