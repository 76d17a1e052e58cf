// Loading shared libraries (plug-ins) and finding their functions.
#pragma once

#include <string>

namespace vm {

// Opaque handle of a loaded library; null when loading failed.
using LibraryHandle = void*;

// Loads the library at a host path, resolving all its symbols now. Null on
// failure, with the loader's reason in `error`.
LibraryHandle openSharedLibrary(const std::string& hostPath, std::string& error);

// Address of an exported function, or null.
void* findLibraryFunction(LibraryHandle library, const char* name);

}  // namespace vm
