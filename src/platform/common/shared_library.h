// Loading shared libraries (plug-ins) and finding their functions.
#pragma once

#include <cstddef>
#include <string>

namespace vm {

// Opaque handle of a loaded library; null when loading failed.
using LibraryHandle = void*;

// Loads the library at a host path, resolving all its symbols now. Null on
// failure, with the loader's reason in `error`.
LibraryHandle openSharedLibrary(const std::string& hostPath, std::string& error);

// Address of an exported function, or null.
void* findLibraryFunction(LibraryHandle library, const char* name);

// Bytes usable in a block a library allocated with malloc (at least what it
// asked for); how big the blocks it hands over really are.
size_t allocatedBytes(const void* block);

}  // namespace vm
