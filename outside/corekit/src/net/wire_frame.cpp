#include "net/wire_frame.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace corekit::net {
namespace {

// Buffers of 256 bytes to 64 KiB, by powers of two; larger frames are made
// and freed as they come. Each class keeps at most kKeptBytes of buffers:
// many small ones, which a burst of messages has in flight by the ten
// thousand (freed, they would be made anew, on fresh pages, by the next
// burst), and few long ones.
constexpr std::uint32_t kClasses = 9;
constexpr std::size_t kSmallest = 256;
constexpr std::size_t kKeptBytes = 4 << 20;
constexpr std::size_t Kept(std::uint32_t size_class) { return kKeptBytes / (kSmallest << size_class); }

struct Pool {
  std::mutex mutex;
  void* free[kClasses] = {};
  std::size_t counts[kClasses] = {};
};

Pool& ThePool() {
  static auto* pool = new Pool;  // frames may be let go of after the statics are gone
  return *pool;
}

// A few buffers of the small classes kept by each thread for itself, so that
// the thread that makes frames and lets the most of them go (the frame
// thread, as their acknowledgements come) takes no lock for them.
// Enough for a burst's worth between two acknowledgements (256 KiB a class).
// Trivially destructible, so that a frame let go of after the thread's
// objects are gone still finds it (closed).
constexpr std::uint32_t kThreadClasses = 3;  // 256 B to 1 KiB
constexpr std::size_t ThreadKept(std::uint32_t size_class) { return std::size_t{1024} >> size_class; }
// What a thread takes of the pool at once when its own are out.
constexpr std::size_t kRefill = 32;
struct ThreadCache {
  void* free[kThreadClasses] = {};
  std::size_t counts[kThreadClasses] = {};
  bool closed = false;
};
thread_local ThreadCache cache;

// Each reach of a thread's variable is a call in a shared library, and GCC
// would make that call again on every turn of a loop rather than keep the
// address: this hands it over once.
ThreadCache& OwnCache() {
  ThreadCache* own = &cache;
  asm("" : "+r"(own));
  return *own;
}

std::uint32_t ClassOf(std::size_t size) {
  std::uint32_t c = 0;
  for (std::size_t capacity = kSmallest; capacity < size && c < kClasses; capacity *= 2) ++c;
  return c;
}

}  // namespace

// Gives the thread's kept buffers to the pool when the thread ends.
struct WireFrame::ThreadCacheOwner {
  ~ThreadCacheOwner() {
    Buffer* buffers = nullptr;
    for (std::uint32_t c = 0; c < kThreadClasses; ++c) {
      while (cache.free[c] != nullptr) {
        Buffer* buffer = static_cast<Buffer*>(cache.free[c]);
        cache.free[c] = buffer->next_free;
        buffer->next_free = buffers;
        buffers = buffer;
      }
      cache.counts[c] = 0;
    }
    cache.closed = true;
    GiveAll(buffers);
  }
};
thread_local WireFrame::ThreadCacheOwner cache_owner;

WireFrame WireFrame::Make(std::size_t size) {
  // Most frames come from the thread's own, in a call that saves few registers.
  const std::uint32_t c = ClassOf(size);
  ThreadCache& own = OwnCache();
  if (c < kThreadClasses && own.free[c] != nullptr) {
    Buffer* buffer = static_cast<Buffer*>(own.free[c]);
    own.free[c] = buffer->next_free;
    --own.counts[c];
    buffer->refs.store(1, std::memory_order_relaxed);
    buffer->size = static_cast<std::uint32_t>(size);
    return WireFrame(buffer);
  }
  return MakeElsewhere(size, c);
}

// Out of line, so that the thread's own path above stays short.
[[gnu::noinline]] WireFrame WireFrame::MakeElsewhere(std::size_t size, std::uint32_t c) {
  ThreadCache& own = OwnCache();
  Buffer* buffer = nullptr;
  if (c < kClasses) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (pool.free[c] != nullptr) {
      buffer = static_cast<Buffer*>(pool.free[c]);
      pool.free[c] = buffer->next_free;
      --pool.counts[c];
    }
    // A thread that makes many small frames takes a few more under the same
    // lock: one lock a run of them rather than one a frame.
    if (buffer != nullptr && c < kThreadClasses && !own.closed) {
      static_cast<void>(&cache_owner);  // its destructor gives them back
      for (std::size_t n = 0; n < kRefill && pool.free[c] != nullptr && own.counts[c] < ThreadKept(c); ++n) {
        Buffer* more = static_cast<Buffer*>(pool.free[c]);
        pool.free[c] = more->next_free;
        --pool.counts[c];
        more->next_free = static_cast<Buffer*>(own.free[c]);
        own.free[c] = more;
        ++own.counts[c];
      }
    }
  }
  if (buffer == nullptr) {
    const std::size_t capacity = c < kClasses ? kSmallest << c : size;
    void* memory = std::malloc(offsetof(Buffer, bytes) + capacity);
    if (memory == nullptr) throw std::bad_alloc();
    buffer = new (memory) Buffer{{0}, 0, c, nullptr, {}};
  }
  buffer->refs.store(1, std::memory_order_relaxed);
  buffer->size = static_cast<std::uint32_t>(size);
  return WireFrame(buffer);
}

void WireFrame::Reset() {
  if (buffer_ != nullptr && LetGo(buffer_)) Give(buffer_);
  buffer_ = nullptr;
}

void WireFrame::Give(Buffer* buffer) {
  buffer->next_free = nullptr;
  GiveAll(buffer);
}

void WireFrame::GiveAll(Buffer* buffers) {
  // The thread's own first.
  ThreadCache& own = OwnCache();
  if (!own.closed) {
    static_cast<void>(&cache_owner);  // its destructor gives them to the pool
    for (Buffer** link = &buffers; *link != nullptr;) {
      Buffer* buffer = *link;
      const std::uint32_t c = buffer->size_class;
      if (c < kThreadClasses && own.counts[c] < ThreadKept(c)) {
        *link = buffer->next_free;
        buffer->next_free = static_cast<Buffer*>(own.free[c]);
        own.free[c] = buffer;
        ++own.counts[c];
      } else {
        link = &buffer->next_free;
      }
    }
    if (buffers == nullptr) return;
  }
  Buffer* unkept = nullptr;
  {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    while (buffers != nullptr) {
      Buffer* buffer = buffers;
      buffers = buffer->next_free;
      const std::uint32_t c = buffer->size_class;
      if (c < kClasses && pool.counts[c] < Kept(c)) {
        buffer->next_free = static_cast<Buffer*>(pool.free[c]);
        pool.free[c] = buffer;
        ++pool.counts[c];
      } else {
        buffer->next_free = unkept;
        unkept = buffer;
      }
    }
  }
  while (unkept != nullptr) {
    Buffer* buffer = unkept;
    unkept = buffer->next_free;
    buffer->~Buffer();
    std::free(buffer);
  }
}

WireFrame::Releases::~Releases() {
  if (buffers_ != nullptr) GiveAll(buffers_);
}

std::size_t WireFrame::Pooled() {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  std::size_t n = 0;
  for (const std::size_t count : pool.counts) n += count;
  for (const std::size_t count : cache.counts) n += count;
  return n;
}

}  // namespace corekit::net
