#pragma once
// The lock of the tables that every FileNeedToUpdate takes (the journal and
// the names the store holds): held for a few instructions and hardly ever
// contended, where a mutex's own cost was a tenth of the call. A waiter
// yields, so a long holder (a folder being read) costs it no spinning core.
#include <atomic>
#include <thread>

namespace VFS {

class SpinLock {
 public:
  void lock() {
    while (held_.exchange(true, std::memory_order_acquire))
      while (held_.load(std::memory_order_relaxed)) std::this_thread::yield();
  }
  void unlock() { held_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> held_{false};
};

}  // namespace VFS
