/*
 * Passes the errors and texts of the routers it listens to on as signals; the routers must outlive
 * it, since its destructor calls each of them.
 */
#include "module_base/router_signals.h"

CPipeRouterSignals::~CPipeRouterSignals() {
  for (IPipeRouter* router : routers_) router->RemoveListener(this);
}

void CPipeRouterSignals::Listen(IPipeRouter* router) {
  if (router == nullptr) return;
  router->AddListener(this);
  routers_.push_back(router);
}

void CPipeRouterSignals::OnRouterError(std::int32_t error) { Emit(kRouterErrorSignal, error); }

void CPipeRouterSignals::OnRouterText(const char* text) { Emit(kRouterTextSignal, text); }
