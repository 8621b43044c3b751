#pragma once
// The program's one way to start a thread.
#include <cstdint>

using ThreadFunction = void (*)(void* argument);

// Runs function(argument) on a new detached thread and returns its handle.
// When no thread can be created, prints "error creating thread." and the
// system's error number ("%d", no line break) to standard output and returns
// the all-ones value.
std::uintptr_t g_StartThread(ThreadFunction function, void* argument);
