#pragma once

#include "host/runtime/service.hpp"

/// One of the family's libraries as a service of the host: registered for as long as some module depends on it.
class VyrLibraryService {
public:
    static VyrLibraryService& base();
    static VyrLibraryService& architecture();
    static VyrLibraryService& queries();

    ErrorStatus acquire();
    void release();
    [[nodiscard]] bool isRegistered() const { return !mService.isUnloadable(); }

private:
    explicit VyrLibraryService(const char* name) : mName(name) {}

    CString mName;
    KxRxService mService;
};
