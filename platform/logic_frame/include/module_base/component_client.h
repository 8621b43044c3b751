#pragma once
// Components on the calling side. A CComponentClient is the client end of
// one link between this process and a remote component server: it
// registers the process's user there (or binds this connection to a user
// registered already), carries the user's calls, and tells how each step
// went through its signals.
#include <cstdint>

#include "core/component_user_id.h"
#include "core/signal/signal_dispatcher.h"
#include "corekit/pipe_channel.h"
#include "module_base/component_impl.h"
#include "module_base/component_user.h"
#include "module_base/interface_center.h"
#include "module_base/remote_call.h"

class CEventPipeApp;
class IApplication;
class IEvent;
class IEventPipeSender;

// Emitted on a component's signals, each with one u32 argument.
namespace component_signal {
// Registered or bound; argument 0.
constexpr int kRegistered = 0xFF0001;
// The link ended or was never set up; argument: a link_end reason, or the
// logout reason the server gave (logout_reason).
constexpr int kLinkEnded = 0xFF0002;
}  // namespace component_signal

// The id of a server-side component named by name (kind 51, zone 0).
inline ComponentUserID g_NamedComponentId(const char* name) {
  ComponentUserID id(ComponentUserID::kKindNamed, 0, 0);
  id.SetName(name);
  return id;
}
// The queue in front of the login server: what the client registers with first.
inline constexpr const char* kQueueComponentName = "QUEUE";
inline constexpr int kQueueComponentType = 51;

namespace link_end {
constexpr std::uint32_t kUnregistered = 0;  // by this side
constexpr std::uint32_t kRefused = 3;
constexpr std::uint32_t kRegisterTimeout = 4;
constexpr std::uint32_t kConnectionTimeout = 5;
}  // namespace link_end

namespace client_state {
constexpr std::int32_t kPending = 0;  // a register or bind request is out
constexpr std::int32_t kRegistered = 1;
constexpr std::int32_t kUnregistering = 2;
constexpr std::int32_t kIdle = 3;
}  // namespace client_state

// What the application keeps of every component.
class IComonentAppBase : public IWellknown {
 public:
  // Once per tick of the application's timer.
  virtual void Update() = 0;
  // Deletes the component.
  virtual void Destroy() = 0;
  virtual std::int32_t GetType() = 0;
  virtual IComponentImpl* GetImpl() = 0;

 protected:
  ~IComonentAppBase() = default;
};

class IComponentClient : public IComonentAppBase {
 public:
  // Inside a task: Register, then waits 10 ms at a time while pending. 0
  // once registered; -1 at once unless idle, and -1 when refused or timed out.
  virtual std::int32_t RegisterAndWait(TaskToken& token, const ComponentUserID& server) = 0;
  // From idle only: asks server to register this process's user.
  virtual void Register(const ComponentUserID& server) = 0;
  // Inside a task, from registered only: asks to unregister and waits up to
  // the time-out for the answer. 0 when answered; -1 otherwise (given up).
  virtual std::int32_t UnregisterAndWait(TaskToken& token) = 0;
  // Ends the link now, telling the server when notify is set. Returns the
  // state when already idle or unregistering (nothing done), else -1.
  virtual std::int32_t Unregister(bool notify) = 0;
  // The server's answers, handed on by the application with the sender.
  virtual void OnRegisterResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t code) = 0;
  virtual void OnUnregisterResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t reason) = 0;
  virtual SignalDispatcher* GetSignals() = 0;
  // Sends event to the server; the pipe's result (0: sent).
  virtual std::int32_t Send(IEvent* event) = 0;
  // The server the client registered with (its kind 0xFFFF once the link ended).
  virtual const ComponentUserID* GetServerId() = 0;
  // From idle only: attaches this connection to the user that another
  // connection of the same user number registered with server.
  virtual void Bind(const ComponentUserID& server) = 0;
  virtual void OnBindResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t code) = 0;
  virtual ~IComponentClient() = default;
};

// Everything of a component but the link: its own link operations end at
// once without a peer. Takes the application's sender, call centre and
// event pipe at construction; the implementation object stays its owner's.
class CComponentFull : public IComponentClient, public IRemoteCallSender, public IPipeTimeoutHandler {
 public:
  CComponentFull(IApplication& app, IComponentImpl* impl, std::int32_t side);
  CComponentFull(const CComponentFull&) = delete;
  CComponentFull& operator=(const CComponentFull&) = delete;
  // Tells the implementation the user is closed and destroys the own table.
  ~CComponentFull() override;

  // Answered by the user (iid 0xFF02) and the user's centre.
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override;
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }
  void Update() override;
  void Destroy() override { delete this; }
  std::int32_t GetType() override { return type_; }
  IComponentImpl* GetImpl() override { return impl_; }
  std::int32_t RegisterAndWait(TaskToken& token, const ComponentUserID& server) override;
  void Register(const ComponentUserID& server) override;
  std::int32_t UnregisterAndWait(TaskToken& token) override;
  std::int32_t Unregister(bool notify) override;
  void OnRegisterResult(const ComponentUserID&, std::uint32_t, std::uint32_t) override {}
  void OnUnregisterResult(const ComponentUserID&, std::uint32_t, std::uint32_t) override {}
  SignalDispatcher* GetSignals() override { return &signals_; }
  const ComponentUserID* GetServerId() override { return &own_id_; }

  std::int32_t SendCall(std::uint32_t, std::uint32_t, const CBasicStreamBuf&) override { return -1; }
  std::int32_t SendResult(const ComponentUserID&, std::uint32_t, const CBasicStreamBuf&) override { return -1; }
  const ComponentUserID* GetId() override { return &own_id_; }
  // Through SendCall, waiting at most the application's rmi_timeout.
  std::int32_t CallAndWait(TaskToken& token, std::uint32_t sig_id, const CBasicStreamBuf& arguments,
                           IRemoteCallResult& result) override;
  std::int32_t OnPipeTimeout(const ComponentUserID&) override { return 0; }

  CComponentUser& User() { return user_; }

 protected:
  void EmitLinkEnded(std::uint32_t reason) { signals_.Emit(component_signal::kLinkEnded, reason); }

  IComponentImpl* impl_;
  CComponentUser user_;
  CInterfaceCenter centre_;
  IInterfaceCenter* user_centre_ = nullptr;
  std::int32_t side_;
  SignalDispatcher signals_;
  IEventPipeSender* sender_;
  IRemoteCallCenter* call_centre_;
  IRemoteCallTable* own_table_;
  ComponentUserID own_id_;
  std::int32_t type_;
  CEventPipeApp* pipe_app_;
  std::uint32_t rmi_timeout_;
};

class CComponentClient final : public CComponentFull {
 public:
  CComponentClient(IApplication& app, IComponentImpl* impl);

  // Resends a failed request at most once per 1001 ms while pending, and
  // gives up after the time-out (signal kLinkEnded, reason 4).
  void Update() override;
  std::int32_t RegisterAndWait(TaskToken& token, const ComponentUserID& server) override;
  void Register(const ComponentUserID& server) override;
  std::int32_t UnregisterAndWait(TaskToken& token) override;
  std::int32_t Unregister(bool notify) override;
  // code 0 registered; 1 retry (resend and wait again); other refused.
  void OnRegisterResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t code) override;
  // The server ended the link, or answered an unregister; reason is its own.
  void OnUnregisterResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t reason) override;
  std::int32_t Send(IEvent* event) override;
  const ComponentUserID* GetServerId() override { return &server_id_; }
  void Bind(const ComponentUserID& server) override;
  void OnBindResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t code) override;

  // Registered only: a call as the own id to its table at the server.
  std::int32_t SendCall(std::uint32_t sig_id, std::uint32_t call_number, const CBasicStreamBuf& arguments) override;
  std::int32_t SendResult(const ComponentUserID& to, std::uint32_t call_number, const CBasicStreamBuf& result) override;
  // The lost connection to the server while registered ends the link (reason 5).
  std::int32_t OnPipeTimeout(const ComponentUserID& peer) override;

  void SetTimeout(std::int32_t milliseconds) { timeout_ = milliseconds; }
  std::int32_t GetTimeout() const { return timeout_; }
  std::int32_t GetState() const { return state_; }
  std::uint32_t GetLoginNumber() const { return login_number_; }
  std::int32_t GetLastResult() const { return last_result_; }

 private:
  // Register and Bind: sends request and logs "<what><server>[ res:<result>]".
  void Request(const ComponentUserID& server, IEvent& request, const char* what, bool with_result);
  // The answer of a register or a bind.
  void OnRequestResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t code, const char* ok,
                       const char* retry);
  // Back to idle: login 0, the watch removed, stale answers no longer match.
  void EndLink(std::uint32_t reason);
  // Whether the pipe reports the loss of the server to this client.
  void WatchServer(bool on);
  std::int32_t SendToServer(IEvent& event);

  ComponentUserID server_id_;
  std::uint32_t login_number_ = 0;
  std::int32_t state_ = client_state::kIdle;
  std::uint32_t start_tick_;
  std::uint32_t last_send_tick_;
  std::int32_t timeout_ = 5000;
  std::int32_t last_result_ = 0;
};
