/*
 * Walks from the global registry to its application, then on to a component or through the event
 * pipe to its inner pipe and router. A null at one step is passed down as null.
 */
#include "client_flow/common/app_access.h"

#include "core/registry/application.h"
#include "core/registry/rumo_registry_access.h"
#include "module_base/event_pipe.h"
#include "module_base/login_interface.h"
#include "module_base/pipe_app.h"

namespace KOV_CLIENT {
namespace {

// Looked up afresh on each call and kept nowhere here, so callers follow the registry's current
// application.
IApplication* App() {
  IRumoRegistry* registry = g_GetRumoRegistry();
  return registry != nullptr ? registry->GetAppIdentity() : nullptr;
}

}  // namespace

IComponentClient* AppComponent(int type) {
  IApplication* app = App();
  return app != nullptr ? app->FindComponentClient(type) : nullptr;
}

IComponentClient* AppLoginComponent() { return AppComponent(ILoginInterface::kComponentType); }

CPipeAppBase* AppPipe() {
  IApplication* app = App();
  CEventPipeApp* pipe = app != nullptr ? app->GetEventPipe() : nullptr;
  return pipe != nullptr ? pipe->GetPipe() : nullptr;
}

IPipeRouter* AppPipeRouter() {
  CPipeAppBase* pipe = AppPipe();
  return pipe != nullptr ? pipe->GetRouter() : nullptr;
}

}  // namespace KOV_CLIENT
