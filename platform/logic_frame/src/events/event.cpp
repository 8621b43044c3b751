#include "module_base/event.h"

#include "core/log/log.h"
#include "module_base/event_factory.h"

CEvent::~CEvent() {
  // Marks a destroyed event for whoever inspects a stale block.
  count_ = -1111;
}

std::int32_t CEvent::QueryInterface(std::uint32_t interface_id, void** out) {
  if (interface_id != IEvent::kInterfaceId && interface_id != IWellknown::kInterfaceId) return -1;
  *out = static_cast<IEvent*>(this);
  AddRef();
  return 0;
}

std::int32_t CEvent::Release() {
  if (--count_ != 0) return count_;
  count_ = 1;
  if (factory_ != nullptr) factory_->Destroy(this);
  return 0;
}

std::int32_t CEvent::Save(COStream& out) {
  try {
    SaveBody(out);
  } catch (const stream_error& e) {
    return e.code;
  }
  return 0;
}

std::int32_t CEvent::Load(CIStream& in) {
  try {
    LoadBody(in);
  } catch (const stream_error& e) {
    return e.code;
  }
  return 0;
}

// A block holds at least its link.
CEventObjectPool::CEventObjectPool(std::uint32_t block_size, bool trims)
    : block_size_(block_size < sizeof(void*) ? static_cast<std::uint32_t>(sizeof(void*)) : block_size), trims_(trims) {}

CEventObjectPool::~CEventObjectPool() {
  while (free_ != nullptr) {
    Unpoison(free_);
    void* next = *static_cast<void**>(free_);
    ::operator delete(free_);
    free_ = next;
  }
  live_ = 0;
  blocks_ = 0;
}

void CEventObjectPool::Return(void* block) {
  std::lock_guard lock(mutex_);
  --live_;
  *static_cast<void**>(block) = free_;
  free_ = block;
  Poison(block);
  const std::int32_t idle = blocks_ - live_;
  if (!trims_ || idle <= 50 || 2 * idle <= live_) return;
  // Trimmed lazily: half of the idle blocks go back to the heap.
  for (std::int32_t n = idle / 2; n > 0 && free_ != nullptr; --n) {
    Unpoison(free_);
    void* next = *static_cast<void**>(free_);
    ::operator delete(free_);
    free_ = next;
    --blocks_;
  }
}

std::int32_t CEventObjectPool::LiveCount() const {
  std::lock_guard lock(mutex_);
  return live_;
}

std::int32_t CEventObjectPool::BlockCount() const {
  std::lock_guard lock(mutex_);
  return blocks_;
}

void g_ReportEventLeaks(const std::string& name, std::int32_t live) {
  if (live != 0) g_Log<LogCat::SystemLog, LogLevel::warning>(name, " has ", live, "leaks");
}
