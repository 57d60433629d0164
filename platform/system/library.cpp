#include "system/library.hpp"

#include "system/files.hpp"

#include <dlfcn.h>

CString moduleFileName(ModuleHandle module)
{
    Dl_info info{};
    return dladdr(module, &info) != 0 && info.dli_fname ? absolutePath(info.dli_fname) : CString();
}

const CString& installationFolder()
{
    static const CString folder = folderOf(moduleFileName(&folder));
    return folder;
}

SharedLibrary::SharedLibrary(std::string_view path) : mHandle(dlopen(nativePath(path).c_str(), RTLD_LAZY), dlclose) {}

void* SharedLibrary::symbol(const char* name) const
{
    return mHandle ? dlsym(mHandle.get(), name) : nullptr;
}
