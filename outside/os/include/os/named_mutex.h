#pragma once
// Named kernel objects as lock files: a mutex of a name exists while the
// process that made it holds its file (flock), so that a process that ends,
// or crashes, leaves none behind. The files lie in the folder of the
// environment variable KOV_NAMED_OBJECTS, else in one of the user's and the
// program's folder, /tmp/kov-named-<uid>-<key of that folder>: the programs
// of one runnable tree meet there, another checkout's never. The level file
// store's named markers are such objects too.
#include <string>

namespace os {

class NamedMutex;
using NamedMutexHandle = NamedMutex*;

// Creates the mutex of the name, or joins it when this process holds it
// already; it exists until CloseNamedMutex or the process ends. Null when
// the name is no plain name (letters, digits, '_', '-', '.', not starting
// with '.'), the folder cannot be made, or another process holds it.
NamedMutexHandle CreateNamedMutex(const char* name);
// Whether a process holds the mutex of the name (OpenMutexW succeeds).
bool NamedMutexExists(const char* name);
void CloseNamedMutex(NamedMutexHandle mutex);

// The folder the objects' files lie in (for tests that need one of their own).
std::string NamedObjectFolder();
// The folder of the programs in program_folder when KOV_NAMED_OBJECTS is unset.
std::string NamedObjectFolderOf(const std::string& program_folder);

}  // namespace os
