#pragma once
// Processes of the component tests, joined in memory: each has an event
// pipe whose messages reach the peer's pipe when the test delivers them,
// a remote-call centre, and the framework's events routed to its server
// and client as the application object routes them. Also an implementation
// object that records what the framework tells it, and a recorder of
// component signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/tests/registry/null_application.h"
#include "module_base/component_client.h"
#include "module_base/component_impl.h"
#include "module_base/component_server.h"
#include "platform/logic_frame/src/remote_call/remote_call_center.h"
#include "platform/logic_frame/tests/framework_test_support.h"

namespace test_support {

inline ComponentUserID Named(const char* name, std::uint16_t kind = ComponentUserID::kKindNamed) {
  ComponentUserID id(kind, 0, 0);
  id.SetName(name);
  return id;
}

class Process final : public NullApplication, public IEventPipeNotifier {
 public:
  explicit Process(const ComponentUserID& own_id)
      : NullApplication(own_id), sender(own_id), pipe(own_id, this, &sender), centre(new CRemoteCallCenter(own_id)) {}
  ~Process() override {
    if (client != nullptr) client->Destroy();
    if (server != nullptr) server->Destroy();
    centre->DestroyTable(id);
    centre->Dispose();
  }

  CEventPipeApp* GetEventPipe() override { return &pipe; }
  IEventPipeSender* GetEventSender() override { return &pipe; }
  IRemoteCallCenter* GetRemoteCallCenter() override { return centre; }

  void OnEvent(const ComponentUserID& from, IEvent* event) override {
    events.push_back(event->GetClsid());
    const bool from_server = client != nullptr && *client->GetServerId() == from;
    switch (event->GetClsid()) {
      case event_clsid::kRemoteCall:
      case event_clsid::kCallResult:
        if (server != nullptr || from_server) centre->OnEvent(from, event);
        break;
      case event_clsid::kUserRegister:
        if (server != nullptr) server->OnUserRegister(from);
        break;
      case event_clsid::kUserUnRegister:
        if (server != nullptr) server->OnUserUnregister(from, logout_reason::kClientLogout);
        break;
      case event_clsid::kUserBind:
        if (server != nullptr) server->OnUserBind(from);
        break;
      default:
        if (from_server) Answer(from, *event);
        break;
    }
  }

  // Connects this process's pipe to peer's and back.
  void Link(Process& peer) {
    sender.Route(peer.id, &peer.pipe);
    peer.sender.Route(id, &pipe);
  }

  LoopbackSender sender;
  CEventPipeApp pipe;
  CRemoteCallCenter* centre;
  CComponentServer* server = nullptr;
  CComponentClient* client = nullptr;
  // The class of every event received.
  std::vector<std::uint32_t> events;

 private:
  void Answer(const ComponentUserID& from, IEvent& event) {
    if (auto* r = dynamic_cast<CEventUserRegisterResult*>(&event))
      client->OnRegisterResult(from, r->GetLoginNumber(), r->GetResult());
    if (auto* r = dynamic_cast<CEventUserBindResult*>(&event))
      client->OnBindResult(from, r->GetLoginNumber(), r->GetResult());
    if (auto* r = dynamic_cast<CEventUserUnRegisterResult*>(&event))
      client->OnUnregisterResult(from, r->GetLoginNumber(), r->GetResult());
  }
};

inline int FlushOf(LoopbackSender& sender) { return sender.Flush(); }
inline int FlushOf(Process& process) { return process.sender.Flush(); }

// Hands on what the processes (or pipe ends) sent each other until nothing
// is on the way.
template <class... P>
void Deliver(P&... ends) {
  while ((FlushOf(ends) + ...) > 0) {
  }
}

// Records the framework's calls as text, and logs users in as the server's
// logic does once they are accepted.
class RecordingImpl final : public IComponentImpl {
 public:
  explicit RecordingImpl(std::int32_t type) : type_(type) {}

  std::int32_t GetType() override { return type_; }
  void SetSide(std::int32_t side) override { Note("SetSide " + std::to_string(side)); }
  void SetCentre(IInterfaceCenter*) override { Note("SetCentre"); }
  void UnsetCentre(IInterfaceCenter*) override { Note("UnsetCentre"); }
  void OnUserCreated(IComponentUser* user) override { Note("OnUserCreated " + Id(user)); }
  void OnUserClosed(IComponentUser* user) override { Note("OnUserClosed " + Id(user)); }
  void OnUserLogin(IComponentUser* user, IInterfaceCenter*, std::int32_t side) override {
    Note("OnUserLogin " + Id(user) + " " + std::to_string(side));
    if (side == component_side::kServer && login_users) user->Login();
  }
  void OnUserLogout(TaskToken& token, IComponentUser* user, IInterfaceCenter*, std::int32_t) override {
    Note("OnUserLogout " + Id(user));
    if (logout_sleep_ms > 0) g_GetRumoRegistry()->GetTaskScheduler()->GetCurrentTask()->Sleep(token, logout_sleep_ms);
  }
  void OnUserBound(IInterfaceCenter*, IComponentUser*, const ComponentUserID& id) override {
    Note("OnUserBound " + g_UserIDToString(id) + "/" + std::to_string(id.kind));
  }
  void OnUserUnbound(IInterfaceCenter*, IComponentUser*, const ComponentUserID& id) override {
    Note("OnUserUnbound " + g_UserIDToString(id) + "/" + std::to_string(id.kind));
  }
  void Update(IInterfaceCenter*) override { ++updates; }
  void Tick() override { ++ticks; }
  void Release() override {}
  void AddPart(void*) override {}
  void CentreHookA(IInterfaceCenter*) override { Note("CentreHookA"); }
  void CentreHookB(IInterfaceCenter*) override { Note("CentreHookB"); }
  bool CheckCredential(const ComponentUserID& from) override {
    Note("CheckCredential " + g_UserIDToString(from));
    return std::find(refused_users.begin(), refused_users.end(), from) == refused_users.end();
  }

  // Calls whose text begins with prefix, in order.
  std::vector<std::string> Calls(const std::string& prefix = "") const {
    std::vector<std::string> matching;
    for (const std::string& call : calls)
      if (call.rfind(prefix, 0) == 0) matching.push_back(call);
    return matching;
  }

  std::vector<std::string> calls;
  std::vector<ComponentUserID> refused_users;
  bool login_users = true;
  std::uint32_t logout_sleep_ms = 0;
  int updates = 0;
  int ticks = 0;

 private:
  static std::string Id(IComponentUser* user) { return g_UserIDToString(*user->GetPrimaryId()); }
  void Note(std::string call) { calls.push_back(std::move(call)); }
  std::int32_t type_;
};

// The component signals emitted on a dispatcher, with their argument.
class SignalRecorder {
 public:
  explicit SignalRecorder(SignalDispatcher& signals) {
    signals.Connect(component_signal::kRegistered, new Observer(*this, component_signal::kRegistered));
    signals.Connect(component_signal::kLinkEnded, new Observer(*this, component_signal::kLinkEnded));
  }
  // Taken and forgotten.
  std::vector<std::pair<int, std::uint32_t>> Take() { return std::exchange(seen_, {}); }

 private:
  class Observer final : public ISignalObserver {
   public:
    Observer(SignalRecorder& recorder, int signal) : recorder_(recorder), signal_(signal) {}
    void OnSignal(CIStream& arguments) override {
      std::uint32_t argument = 0;
      arguments >> argument;
      recorder_.seen_.emplace_back(signal_, argument);
    }
    void Release() override { delete this; }

   private:
    SignalRecorder& recorder_;
    int signal_;
  };
  std::vector<std::pair<int, std::uint32_t>> seen_;
};

using Signal = std::pair<int, std::uint32_t>;
inline Signal Registered() { return {component_signal::kRegistered, 0}; }
inline Signal LinkEnded(std::uint32_t reason) { return {component_signal::kLinkEnded, reason}; }

}  // namespace test_support
