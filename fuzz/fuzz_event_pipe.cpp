// Random bytes as one message received by the event pipe. A message is either
// delivered as an event of the class its header names, which writes the very
// body bytes back, or dropped and counted; nothing is read outside the
// message and no event is left unreleased.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/registry/rumo_registry_access.h"
#include "module_base/event_pipe.h"
#include "module_base/framework_events.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

class Checker final : public IEventPipeNotifier {
 public:
  void OnEvent(const ComponentUserID&, IEvent* event) override {
    ++delivered;
    Check(size >= 4 && static_cast<std::int8_t>(data[3]) == static_cast<std::int32_t>(event->GetClsid()));
    CDynamicStreamBuf body(64);
    COStream out(body);
    Check(event->Save(out) == 0);
    Check(body.Size() <= size - 4 && std::memcmp(body.Data(), data + 4, body.Size()) == 0);
  }
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::uint32_t delivered = 0;
};

struct Setup {
  Setup() {
    IRumoRegistry* registry = g_GetRumoRegistry();
    // Every dropped message logs; millions of lines would only slow the run.
    registry->ObtainLogger()->SetCategoryMode(10, 0, 0);
    registry->ObtainLogger()->SetCategoryMode(30, 0, 0);
    g_RegisterFrameworkEventFactories(*registry->GetEventFactoryRegistry());
  }
  Checker checker;
  CEventPipeApp pipe{ComponentUserID(51, 0, 0), &checker, nullptr};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup* setup = new Setup;  // lives as long as the process
  if (size > 1 << 20) return 0;
  setup->checker.data = data;
  setup->checker.size = size;
  const std::uint32_t delivered = setup->checker.delivered;
  const std::uint32_t received = setup->pipe.GetReceivedCount();
  const std::uint32_t dropped = setup->pipe.GetDroppedCount();
  setup->pipe.OnReceive(ComponentUserID(52, 0, 7), data, static_cast<std::uint32_t>(size));
  // Exactly one outcome per message.
  const std::uint32_t outcomes = (setup->checker.delivered - delivered) + (setup->pipe.GetDroppedCount() - dropped);
  Check(outcomes == 1);
  Check(setup->pipe.GetReceivedCount() - received <= 1);
  return 0;
}
