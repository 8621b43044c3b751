#pragma once
#include <atomic>
#include <cstdint>

#include "corekit/event_factory_registry.h"

namespace corekit {

// A table indexed by class id. Factories are registered on the frame thread
// at start-up while back threads may already create events, so each entry is
// published atomically; lookups take no lock.
class EventFactoryRegistry final : public IEventFactoryRegistry {
 public:
  int RegisterFactory(std::uint32_t class_id, IEventFactory* factory) override;
  IEvent* CreateEvent(std::uint32_t class_id) override;
  void Shutdown() override;

  // RegisterFactory calls for class_id so far, taken or not.
  std::uint32_t Registrations(std::uint32_t class_id) const;

 private:
  static constexpr std::uint32_t kClassIds = 256;
  std::atomic<IEventFactory*> factories_[kClassIds] = {};
  std::atomic<std::uint32_t> registrations_[kClassIds] = {};
};

EventFactoryRegistry& TheEventFactoryRegistry();

}  // namespace corekit
