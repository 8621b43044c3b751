/*
 * Starts detached threads: the function and its argument travel in a heap record, freed by the new
 * thread or, when creation fails, by the starter.
 */
#include "core/thread/thread_start.h"

#include <pthread.h>

#include <cstdio>
#include <new>

namespace {

struct Start {
  ThreadFunction function;
  void* argument;
};

void* Run(void* start) {
  const Start s = *static_cast<Start*>(start);
  // Freed before the call, so a function that ends its thread without returning leaves no record
  // behind.
  delete static_cast<Start*>(start);
  s.function(s.argument);
  return nullptr;
}

}  // namespace

std::uintptr_t g_StartThread(ThreadFunction function, void* argument) {
  auto* start = new (std::nothrow) Start{function, argument};
  pthread_t thread{};
  const int error = start != nullptr ? pthread_create(&thread, nullptr, Run, start) : 12;  // ENOMEM
  if (error != 0) {
    delete start;
    std::printf("error creating thread.");
    std::printf("%d", error);
    std::fflush(stdout);
    return ~static_cast<std::uintptr_t>(0);
  }
  pthread_detach(thread);
  return static_cast<std::uintptr_t>(thread);
}
