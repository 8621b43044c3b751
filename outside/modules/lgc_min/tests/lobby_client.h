#pragma once
// Test support: a client process of the stand-in world inside a test, as
// the module's logic service makes one: an application over a client pipe
// whose queue (51), login (52) and global-community (156) components are the
// fixtures of liblgc_min.so and liblgc.so, with the account's secret and
// the router key of the shipped configuration, dialling the servers of a
// server list. Its frame loop is the test's own: Frame runs the client's
// and a server's pipes and the registry's selector (tasks included).
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "corekit/rumo_registry.h"
#include "corekit/stand_in.h"
#include "module_base/application.h"
#include "module_base/component_client.h"
#include "module_base/interface_ptr.h"
#include "module_base/router_security.h"

extern "C" IComponentImpl* CreateFixture_lobby();
extern "C" IComponentImpl* CreateFixture_queue();
extern "C" IComponentImpl* CreateFixture_global_community();

namespace lobby_test {

// The shipped configuration's router key and test accounts.
constexpr const char* kRouterKey = "kvzk2 stand-in world, local key";
constexpr std::int64_t kWithRole = 10001;
constexpr const char* kWithRoleSecret = "011769b1103b5abefffabea436073f13";
constexpr std::int64_t kWithoutRole = 10002;
constexpr const char* kWithoutRoleSecret = "16d27fb980bb1bcdbb481236d6a51ac8";

inline ComponentUserID Queue() { return g_NamedComponentId(kQueueComponentName); }

class Client {
 public:
  Client(std::int64_t account, const char* secret, const std::string& server_list, std::int32_t rmi_timeout_ms = 5000) {
    ISettings* settings = _GetRumoRegistry()->GetSettings();
    settings->SetNamedString("Router.SecurityKey", kRouterKey);
    settings->SetNamedString("Account.Secret", secret);
    app = new CApplication;
    ApplicationConfig config;
    config.register_timeout = 15000;
    config.rmi_timeout = rmi_timeout_ms;
    app->SetConfig(config);
    app->Init(0, ComponentUserID(ComponentUserID::kKindUser, 0, account), nullptr);
    security = new CRouterSecurity(RouterSide::kClient);
    app->GetPipeService()->SetRouterSecurity(security);
    queue_impl = CreateFixture_queue();
    lobby_impl = CreateFixture_lobby();
    queue = static_cast<CComponentClient*>(app->CreateComponentClient(queue_impl));
    lobby = static_cast<CComponentClient*>(app->CreateComponentClient(lobby_impl));
    std::size_t start = 0;
    while (start < server_list.size()) {
      const std::size_t end = std::min(server_list.find(';', start), server_list.size());
      const std::string entry = server_list.substr(start, end - start);
      const std::size_t colon = entry.find(':');
      app->GetPipeService()->AddGateway(entry.substr(0, colon).c_str(),
                                        static_cast<std::uint32_t>(std::stoul(entry.substr(colon + 1))));
      start = end + 1;
    }
  }
  ~Client() {
    app->Release();
    queue_impl->Release();
    lobby_impl->Release();
    security->Release();
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // One frame: the client's pipe, the other pipes the test runs (a server
  // in process), then the selector.
  void Frame(std::uint32_t wait_ms = 5) {
    app->UpdatePipe();
    if (also) also();
    _GetRumoRegistry()->GetEventSelector()->Run(wait_ms);
  }
  bool RunUntil(const std::function<bool()>& done, int max_ms = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
    }
    return true;
  }
  // Runs body as a task to its end.
  bool RunTask(const std::function<void(TaskToken&)>& body, int max_ms = 20000) {
    bool ended = false;
    corekit::StartTask([&](TaskToken& token) {
      body(token);
      ended = true;
    });
    return RunUntil([&] { return ended; }, max_ms);
  }

  template <class T>
  InterfacePtr<T> Face(IWellknown* object) {
    return InterfacePtr<T>(object);
  }

  CApplication* app = nullptr;
  CRouterSecurity* security = nullptr;
  IComponentImpl* queue_impl = nullptr;
  IComponentImpl* lobby_impl = nullptr;
  CComponentClient* queue = nullptr;
  CComponentClient* lobby = nullptr;
  std::function<void()> also;
};

}  // namespace lobby_test
