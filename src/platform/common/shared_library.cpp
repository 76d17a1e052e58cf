#include "platform/common/shared_library.h"

#include <dlfcn.h>
#include <malloc.h>

namespace vm {

LibraryHandle openSharedLibrary(const std::string& hostPath, std::string& error) {
    // RTLD_NOW: a plug-in that needs a host function we do not export fails
    // here rather than in the middle of a game. RTLD_LOCAL keeps plug-ins
    // from seeing each other's symbols.
    LibraryHandle handle = ::dlopen(hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : "cannot load";
    }
    return handle;
}

void* findLibraryFunction(LibraryHandle library, const char* name) {
    if (!library || !name) return nullptr;
    return ::dlsym(library, name);
}

size_t allocatedBytes(const void* block) { return block ? ::malloc_usable_size(const_cast<void*>(block)) : 0; }

}  // namespace vm
