#pragma once
// Loading a module by its Windows-style name. "corekit" or "uimain.dll" means
// the shared object libcorekit.so / libuimain.so in the directory of the module
// that asks for it; the library search path is never consulted, so a module
// cannot be planted elsewhere on the path and picked up by name.
#include <string>

namespace os {

using ModuleHandle = void*;

// Error numbers kept for GetLastError, in the Windows numbering the callers print.
constexpr int kErrorInvalidName = 87;
constexpr int kErrorModuleNotFound = 126;
constexpr int kErrorProcNotFound = 127;

// Loads "<dir of the caller's module>/lib<name>.so" where a trailing ".dll"
// (any case) is dropped from name. Names with a path separator, a drive colon
// or "..", and empty names, are refused. Returns null on failure and sets the
// last error. Loading the same module again returns the same handle.
ModuleHandle LoadLibrary(const char* name);

// The exported symbol, or null (last error kErrorProcNotFound).
void* GetProcAddress(ModuleHandle module, const char* symbol);

void FreeLibrary(ModuleHandle module);

// The error of the calling thread's last failed call, and the loader's text.
int GetLastError();
const std::string& GetLastErrorText();

// The file a bare module name maps to, relative to no directory ("" if refused).
std::string ModuleFileName(const char* name);

// The directory of the module that holds the given code address.
std::string ModuleDirectoryOf(const void* address);

}  // namespace os
