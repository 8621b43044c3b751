/*
 * Ties a component implementation to its user object and its remote-call table, and runs the
 * client's link to a server as a state machine. Request moves the link from idle to pending, and
 * OnRequestResult settles it as registered or idle again. Update, driven by the application's
 * timer, resends and times out requests, while the waiting calls merely poll state_ from a task.
 * Server id, login number and state together decide which answers still count. The base class has
 * no link of its own, so its register and unregister calls succeed at once and only emit their
 * signals.
 */
#include "module_base/component_client.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/registry/application.h"
#include "core/task/task_sleep.h"
#include "module_base/event_pipe.h"
#include "module_base/framework_events.h"
#include "module_base/pipe_app.h"
#include "os/tick.h"
#include "platform/logic_frame/src/remote_call/call_and_wait.h"

namespace {

// Requests are sent again at most this often while their sends fail.
constexpr std::int32_t kResendIntervalMs = 1000;
constexpr std::uint32_t kWaitStepMs = 10;
// A time long past: the first resend check finds it due.
constexpr std::uint32_t kLongAgo = 86400000;
// The server kind whose clients also drive their implementation's Tick.
constexpr std::uint16_t kTickedServerKind = 52;

// The unsigned subtraction survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x10 gives 32
// ms. The signed result holds for spans below 2^31 ms, about 24 days.
std::int32_t Since(std::uint32_t tick) { return static_cast<std::int32_t>(os::GetTickCount() - tick); }

template <int Level, class... V>
void Log(const V&... values) {
  g_Log<LogCat::SystemLog, Level>(values...);
}

}  // namespace

// The application must be initialised first, since its call centre is null before Init and is
// dereferenced here. A negative rmi_timeout becomes 0; cast unclamped, -1 would turn into
// 4294967295 ms.
CComponentFull::CComponentFull(IApplication& app, IComponentImpl* impl, std::int32_t side)
    : impl_(impl),
      side_(side),
      sender_(app.GetEventSender()),
      call_centre_(app.GetRemoteCallCenter()),
      own_table_(call_centre_->GetOwnTable()),
      own_id_(app.GetUserID()),
      type_(impl->GetType()),
      pipe_app_(app.GetEventPipe()),
      rmi_timeout_(static_cast<std::uint32_t>(std::max(app.GetConfig().rmi_timeout, 0))) {
  user_.Init(own_table_, this, own_id_);
  // Stays null if the query fails, because QueryInterface then leaves its out argument untouched.
  void* user_centre = nullptr;
  user_.QueryInterface(CInterfaceCenter::kInterfaceId, &user_centre);
  user_centre_ = static_cast<IInterfaceCenter*>(user_centre);
  // The implementation learns its side before it sees the user. These callbacks run before the
  // CComponentClient part is constructed, so a virtual call back into this object does not reach
  // that class's overrides yet.
  impl_->SetSide(side_);
  impl_->OnUserCreated(&user_);
  impl_->OnUserLogin(&user_, &centre_, side_);
}

CComponentFull::~CComponentFull() {
  // The implementation lets go of the user while the table the user was initialised with still
  // exists.
  impl_->OnUserClosed(&user_);
  call_centre_->DestroyTable(own_id_);
}

std::int32_t CComponentFull::QueryInterface(std::uint32_t interface_id, void** out) {
  return user_.QueryInterface(interface_id, out);
}

void CComponentFull::Update() { impl_->Update(&centre_); }

std::int32_t CComponentFull::CallAndWait(TaskToken& token, std::uint32_t sig_id, const CBasicStreamBuf& arguments,
                                         IRemoteCallResult& result) {
  return g_CallAndWait(*call_centre_, *this, token, sig_id, arguments, result, rmi_timeout_);
}

std::int32_t CComponentFull::RegisterAndWait(TaskToken&, const ComponentUserID&) {
  signals_.Emit(component_signal::kRegistered, std::uint32_t{0});
  return 0;
}

void CComponentFull::Register(const ComponentUserID&) {
  signals_.Emit(component_signal::kRegistered, std::uint32_t{0});
}

std::int32_t CComponentFull::UnregisterAndWait(TaskToken&) {
  EmitLinkEnded(link_end::kUnregistered);
  return 0;
}

std::int32_t CComponentFull::Unregister(bool) {
  EmitLinkEnded(link_end::kUnregistered);
  return 0;
}

// Works on the current server_id_, so a watch must be removed before that id is changed.
void CComponentClient::WatchServer(bool on) {
  CPipeAppBase* pipe = pipe_app_ != nullptr ? pipe_app_->GetPipe() : nullptr;
  if (pipe == nullptr) return;  // joined in memory: nothing to watch
  if (on) {
    pipe->WatchPeer(server_id_, this);
  } else {
    pipe->UnwatchPeer(server_id_);
  }
}

CComponentClient::CComponentClient(IApplication& app, IComponentImpl* impl)
    : CComponentFull(app, impl, component_side::kClient),
      start_tick_(os::GetTickCount() - kLongAgo),
      last_send_tick_(start_tick_) {}

// Keeps the send's result in last_result_; while a request is pending, a non-zero value there
// makes Update send again.
std::int32_t CComponentClient::SendToServer(IEvent& event) {
  last_result_ = sender_->SendEvent(server_id_, &event);
  return last_result_;
}

// Does nothing unless the link is idle. A failed send still leaves the link pending, and Update
// takes over the retries.
void CComponentClient::Request(const ComponentUserID& server, IEvent& request, const char* what, bool with_result) {
  if (state_ != client_state::kIdle) return;
  login_number_ = 0;
  server_id_ = server;
  SendToServer(request);
  state_ = client_state::kPending;
  start_tick_ = last_send_tick_ = os::GetTickCount();
  if (with_result) {
    Log<LogLevel::info>(what, g_UserIDToString(server_id_), " res:", last_result_);
  } else {
    Log<LogLevel::info>(what, g_UserIDToString(server_id_));
  }
}

void CComponentClient::Register(const ComponentUserID& server) {
  CEventUserRegister request;
  Request(server, request, "ComponentClient registering: ", true);
}

void CComponentClient::Bind(const ComponentUserID& server) {
  CEventUserBind request;
  Request(server, request, "ComponentClient binding: ", false);
}

void CComponentClient::Update() {
  if (state_ == client_state::kPending) {
    // A request that was sent is never repeated: it gets its answer or times out.
    if (last_result_ != 0 && Since(last_send_tick_) > kResendIntervalMs) {
      // Always a register, also while a bind is pending.
      CEventUserRegister request;
      SendToServer(request);
      Log<LogLevel::info>("ComponentClient resend user register quest: ", g_UserIDToString(server_id_),
                          " res:", last_result_);
      last_send_tick_ = os::GetTickCount();
    }
    if (Since(start_tick_) > timeout_) {
      // Idle before the signal, so that an observer can start a new request from within it.
      state_ = client_state::kIdle;
      Log<LogLevel::error>("ComponentClient register timeout: ", g_UserIDToString(server_id_));
      EmitLinkEnded(link_end::kRegisterTimeout);
    }
  }
  // Runs in every link state, so the implementation is updated without a server too.
  impl_->Update(user_centre_);
  if (server_id_.kind == kTickedServerKind) impl_->Tick();
}

void CComponentClient::OnRequestResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t code,
                                       const char* ok, const char* retry) {
  // Drops answers that come after the time-out or from a server other than the one asked.
  if (state_ != client_state::kPending || from != server_id_) return;
  if (code == 0) {
    login_number_ = login;
    state_ = client_state::kRegistered;
    Log<LogLevel::info>(ok, g_UserIDToString(server_id_));
    WatchServer(true);
    // Number and state are already set, so an observer can make calls at once; SendCall refuses
    // them in any other state.
    signals_.Emit(component_signal::kRegistered, std::uint32_t{0});
  } else if (code == 1) {
    // An older login is on its way out: ask again, with a fresh time-out.
    last_result_ = -1;
    // last_send_tick_ stays as it was: with a request sent at 0 ms and this answer at 300 ms,
    // Update resends once 1000 ms have passed, and the time-out counts from 300 ms.
    start_tick_ = os::GetTickCount();
    Log<LogLevel::error>(retry, g_UserIDToString(server_id_));
  } else {
    state_ = client_state::kIdle;
    WatchServer(false);
    EmitLinkEnded(link_end::kRefused);
  }
}

void CComponentClient::OnRegisterResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t code) {
  OnRequestResult(from, login, code, "ComponentClient registered OK: ", "ComponentClient register retry...: ");
}

void CComponentClient::OnBindResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t code) {
  OnRequestResult(from, login, code, "ComponentClient binded OK: ", "ComponentClient bind retry...: ");
}

// Needs Update to keep running meanwhile, as the time-out that ends an unanswered wait is raised
// there.
std::int32_t CComponentClient::RegisterAndWait(TaskToken& token, const ComponentUserID& server) {
  if (state_ != client_state::kIdle) return -1;
  Register(server);
  while (state_ == client_state::kPending) g_TaskSleep(token, kWaitStepMs);
  return state_ == client_state::kRegistered ? 0 : -1;
}

void CComponentClient::EndLink(std::uint32_t reason) {
  login_number_ = 0;
  state_ = client_state::kIdle;
  // Must come before the id's kind is cleared below, or the pipe would be asked to unwatch a
  // different peer.
  WatchServer(false);
  // Late answers of this server no longer match.
  server_id_.kind = ComponentUserID::kKindNone;
  // Last, so that an observer may register again at once.
  EmitLinkEnded(reason);
}

// Returns 0 once the server's answer has ended the link. After a time-out it returns -1, but the
// link is ended locally all the same.
std::int32_t CComponentClient::UnregisterAndWait(TaskToken& token) {
  if (state_ != client_state::kRegistered) return -1;
  state_ = client_state::kUnregistering;
  const std::uint32_t asked = os::GetTickCount();
  CEventUserUnRegister request;
  SendToServer(request);
  WatchServer(false);
  Log<LogLevel::info>("ComponentClient unregistering: ", g_UserIDToString(server_id_));
  while (state_ == client_state::kUnregistering && Since(asked) <= timeout_) g_TaskSleep(token, kWaitStepMs);
  // Answered; an observer of the answer may even have registered again.
  if (state_ != client_state::kUnregistering) return 0;
  Log<LogLevel::error>("ComponentClient unregister timeout: ", g_UserIDToString(server_id_));
  EndLink(link_end::kUnregistered);
  return -1;
}

// Ends a pending request as well as a registered link, without waiting for an answer. Returns the
// unchanged state when there is nothing to end, else -1.
std::int32_t CComponentClient::Unregister(bool notify) {
  if (state_ == client_state::kIdle || state_ == client_state::kUnregistering) return state_;
  if (notify) {
    CEventUserUnRegister request;
    SendToServer(request);
  }
  Log<LogLevel::info>("ComponentClient unregistered from server: ", g_UserIDToString(server_id_));
  EndLink(link_end::kUnregistered);
  return -1;
}

void CComponentClient::OnUnregisterResult(const ComponentUserID& from, std::uint32_t login, std::uint32_t reason) {
  // The login number keeps a late answer from ending a newer login: one for login 7 is ignored
  // when the link now holds 8, or 0 while its request is pending.
  if (state_ == client_state::kIdle || from != server_id_ || login != login_number_) return;
  Log<LogLevel::error>("ComponentClient unregistered from server: ", g_UserIDToString(server_id_));
  EndLink(reason);
}

// Unlike EndLink, leaves server_id_ and login_number_ in place until the next Request.
std::int32_t CComponentClient::OnPipeTimeout(const ComponentUserID& peer) {
  if (peer != server_id_ || state_ != client_state::kRegistered) return 0;
  Log<LogLevel::error>("ComponentClient client timeout: ", g_UserIDToString(server_id_));
  state_ = client_state::kIdle;
  WatchServer(false);
  EmitLinkEnded(link_end::kConnectionTimeout);
  return 0;
}

std::int32_t CComponentClient::Send(IEvent* event) { return SendToServer(*event); }

std::int32_t CComponentClient::SendCall(std::uint32_t sig_id, std::uint32_t call_number,
                                        const CBasicStreamBuf& arguments) {
  if (state_ != client_state::kRegistered) return -1;
  // The server serves the user's calls from the user's own table there.
  CEventRemoteCall call(own_id_, own_id_, sig_id, call_number, arguments);
  return SendToServer(call);
}

// Answers the given caller rather than server_id_, and does so in any link state.
std::int32_t CComponentClient::SendResult(const ComponentUserID& to, std::uint32_t call_number,
                                          const CBasicStreamBuf& result) {
  CEventCallResult answer(call_number, 0, result);
  last_result_ = sender_->SendEvent(to, &answer);
  return last_result_;
}
