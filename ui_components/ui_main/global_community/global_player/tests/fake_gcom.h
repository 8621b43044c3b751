/*
 * Stands in for the whole chain that the player walks, so that one journal shows the order of
 * calls across component, gateway and network object. A test sets the scripted fields before it
 * acts and reads the recorded ones afterwards. Questions such as IsGatewayReady leave no entry,
 * which keeps the journal to calls that change something or go to the remote side.
 */
#pragma once
// Test support: the global-community component (156) with its gateway
// interface and the gateway's network object, keeping what it is told and
// journalling each call by name; InitClient answers its scripted result or
// fails in transport as the framework's calls do.
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "core/signal/signal_dispatcher.h"
#include "host/account_record.h"
#include "module_base/gateway_interface.h"
#include "module_base/remote_call.h"
#include "platform/logic_frame/tests/inert_component_client.h"

namespace gcom_test {

class FakeGcom final : public test_support::InertComponentClient,
                       public IGatewayInterface,
                       public IGatewayInterface::Remote,
                       public IGatewayNet {
 public:
  FakeGcom() : InertComponentClient(IGatewayInterface::kComponentType) {}

  std::int32_t QueryInterface(std::uint32_t id, void** out) override {
    // With hidden set, the component is found but has no gateway to offer; out is then left as it
    // was.
    if (hidden || (id != IGatewayInterface::kInterfaceId && id != IWellknown::kInterfaceId)) return kWellknownFail;
    *out = static_cast<IGatewayInterface*>(this);
    return 0;
  }
  // The counts are fixed because the test owns the object: releasing an interface pointer must not
  // delete it.
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }

  void Register(const ComponentUserID& id) override {
    journal.push_back("Register");
    registered.push_back(id);
  }
  std::int32_t Unregister(bool notify) override {
    // The argument is part of the entry, so a test can tell the unregistration that informs the
    // server from the local one.
    journal.push_back(notify ? "Unregister(true)" : "Unregister(false)");
    return -1;
  }

  void SetGatewayList(const char* list) override {
    journal.push_back("SetGatewayList");
    // Copied into a string, since the caller's text is a local that ends with the registration.
    gateway_list = list;
  }
  bool IsGatewayReady() override { return ready; }
  void SetGatewayFlag(bool on) override {
    journal.push_back("SetGatewayFlag");
    flag = on;
  }
  void SetAccountRecord(const KOV_CLIENT::AccountRecord* record) override {
    journal.push_back("SetAccountRecord");
    // The pointer itself is kept, so a test can check that it is the login component's own record,
    // or null.
    account_record = record;
  }
  void CloseGateway() override { journal.push_back("CloseGateway"); }
  IGatewayNet* GetGatewayNet() override { return this; }
  void SetGlobalServer(const ComponentUserID& id) override {
    journal.push_back("SetGlobalServer");
    global_server = id;
  }
  IGatewayInterface::Remote* GetRemote() override { return this; }
  std::int32_t InitClient(TaskToken&, std::int64_t player_id) override {
    journal.push_back("InitClient");
    init_player = player_id;
    if (!init_transport_failure) return init_result;
    // The failure shows in two places, the registry's error and the returned value, and the player
    // goes by the first.
    g_GetRumoRegistry()->SetLastRemoteCallError(rmi::kErrorTimeout);
    return rmi::kTransportFailure;
  }

  void SetRouterSecurity(IRouterSecurity* value) override {
    journal.push_back("SetRouterSecurity");
    security = value;
  }
  // The same dispatcher on each call, so connections made by several InitClient calls would add up
  // and show.
  ISignalDispatcher* GetRouterDispatcher() override { return &router; }

  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& call : journal) n += call == name ? 1 : 0;
    return n;
  }

  bool hidden = false;
  // Set by the test alone; neither a list nor a close changes it.
  bool ready = false;
  bool flag = false;
  std::string gateway_list;
  const KOV_CLIENT::AccountRecord* account_record = nullptr;
  IRouterSecurity* security = nullptr;
  // Begins as no server at all, so that a server handed over can be told from the initial state.
  ComponentUserID global_server{ComponentUserID::kKindNone, 0, 0};
  std::vector<ComponentUserID> registered;
  std::int32_t init_result = 0;
  bool init_transport_failure = false;
  std::int64_t init_player = 0;
  std::vector<std::string> journal;
  SignalDispatcher router;
};

}  // namespace gcom_test
