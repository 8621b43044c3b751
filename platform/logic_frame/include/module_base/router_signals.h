#pragma once
// What the router of a pipe's service says (corekit/pipe_router.h), as
// signals a UI can connect to: 0xFF000B with the router's 32-bit error and
// 0xFF000E with its text.
#include <cstdint>
#include <vector>

#include "core/signal/signal_dispatcher.h"
#include "corekit/pipe_router.h"

inline constexpr int kRouterErrorSignal = 0xFF000B;
inline constexpr int kRouterTextSignal = 0xFF000E;

class CPipeRouterSignals final : public SignalDispatcher, public IPipeRouterListener {
 public:
  CPipeRouterSignals() = default;
  // Stops listening to every router.
  ~CPipeRouterSignals() override;
  // Listens to router (null: nothing) until destroyed.
  void Listen(IPipeRouter* router);
  CPipeRouterSignals(const CPipeRouterSignals&) = delete;
  CPipeRouterSignals& operator=(const CPipeRouterSignals&) = delete;

  void OnRouterError(std::int32_t error) override;
  void OnRouterText(const char* text) override;

 private:
  std::vector<IPipeRouter*> routers_;
};
