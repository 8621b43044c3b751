/*
 * Blocks a fixed set of signals on threads set up with role 2, and counts pump passes in the
 * registry.
 */
#include "threads.h"

#include <pthread.h>
#include <signal.h>

#include "registry.h"

namespace corekit {

void ThreadSetup::Setup(int role) {
  if (role != 2) return;
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&blocked, s);
  // SIG_BLOCK adds to the calling thread's mask, so signals already blocked stay blocked.
  pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

void ThreadPump::Pump() { TheRegistry().CountPumpPass(); }

}  // namespace corekit
