/*
 * Keeps one factory per class id in a fixed table; the first one registered holds its slot, and
 * events are created through it without a lock.
 */
#include "event_factory_registry.h"

namespace corekit {

int EventFactoryRegistry::RegisterFactory(std::uint32_t class_id, IEventFactory* factory) {
  if (class_id < kClassIds) registrations_[class_id].fetch_add(1, std::memory_order_relaxed);
  if (factory == nullptr) return 1;
  IEventFactory* none = nullptr;
  // The exchange succeeds only on an empty slot. A later factory for the same id, or one whose id
  // is 256 or more, is released here, so the caller must not use it after a result of 1.
  if (class_id >= kClassIds || !factories_[class_id].compare_exchange_strong(none, factory)) {
    factory->Release();
    return 1;
  }
  return 0;
}

IEvent* EventFactoryRegistry::CreateEvent(std::uint32_t class_id) {
  if (class_id >= kClassIds) return nullptr;
  IEventFactory* factory = factories_[class_id].load(std::memory_order_acquire);
  return factory != nullptr ? factory->Create() : nullptr;
}

std::uint32_t EventFactoryRegistry::Registrations(std::uint32_t class_id) const {
  return class_id < kClassIds ? registrations_[class_id].load(std::memory_order_relaxed) : 0;
}

void EventFactoryRegistry::Shutdown() {
  for (auto& entry : factories_)
    if (IEventFactory* factory = entry.load(std::memory_order_acquire)) factory->ReportLeaks();
}

EventFactoryRegistry& TheEventFactoryRegistry() {
  static EventFactoryRegistry* registry = new EventFactoryRegistry;  // lives as long as the process
  return *registry;
}

}  // namespace corekit
