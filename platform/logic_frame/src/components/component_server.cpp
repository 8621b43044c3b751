#include "module_base/component_server.h"

#include <algorithm>
#include <set>

#include "core/log/log.h"
#include "core/registry/application.h"
#include "core/registry/rumo_registry_access.h"
#include "core/task/func_closure.h"
#include "module_base/event_pipe.h"
#include "module_base/framework_events.h"
#include "module_base/pipe_app.h"
#include "os/tick.h"

namespace {

constexpr std::int32_t kSweepIntervalMs = 500;
// Where the close sweep says it starts its tasks.
constexpr const char* kSweepSource = "platform/logic_frame/include/module_base/component_server.h";
constexpr int kSweepLine = 210;

constexpr const char* kLogoutText = "Client Logout.";
constexpr const char* kTimeoutText = "Client Timeout or pipeconn error.";
constexpr const char* kTimeoutTextOfBound = "Client Timeout or pipeconn error. mobile";

template <int Level, class... V>
void Log(const V&... values) {
  g_Log<LogCat::SystemLog, Level>(values...);
}

}  // namespace

CComponentServer::ClientHelper::ClientHelper(CComponentServer& server, const ComponentUserID& id, std::uint32_t tick,
                                             IRemoteCallTable* table, std::uint32_t number)
    : login_tick(tick), own_id(server.own_id_), sender(server.sender_), login_number(number) {
  user.Init(table, this, id);
}

std::int32_t CComponentServer::ClientHelper::SendCall(std::uint32_t sig_id, std::uint32_t call_number,
                                                      const CBasicStreamBuf& arguments) {
  if (sender == nullptr) return -1;
  CEventRemoteCall call(own_id, own_id, sig_id, call_number, arguments);
  for (const ComponentUserID& id : user.GetIds()) {
    call.SetTarget(id);
    sender->SendEvent(id, &call);
  }
  return 0;
}

std::int32_t CComponentServer::ClientHelper::SendResult(const ComponentUserID& to, std::uint32_t call_number,
                                                        const CBasicStreamBuf& result) {
  if (sender == nullptr) return -1;
  CEventCallResult answer(call_number, 0, result);
  return sender->SendEvent(to, &answer);
}

std::int32_t CComponentServer::ClientHelper::CallAndWait(TaskToken&, std::uint32_t sig_id, const CBasicStreamBuf&,
                                                         IRemoteCallResult&) {
  g_Log<LogCat::SystemLog, LogLevel::error>("remote call ", sig_id, " refused: a server waits on no user");
  g_GetRumoRegistry()->SetLastRemoteCallError(rmi::kErrorNotSent);
  return rmi::kErrorNotSent;
}

void CComponentServer::WatchUser(const ComponentUserID& id, bool on) {
  CPipeAppBase* pipe = pipe_app_ != nullptr ? pipe_app_->GetPipe() : nullptr;
  if (pipe == nullptr) return;  // joined in memory, or let go: nothing to watch
  if (on) {
    pipe->WatchUser(id, this);
  } else {
    pipe->UnwatchUser(id);
  }
}

CComponentServer::CComponentServer(IApplication& app, IComponentImpl* impl)
    : impl_(impl),
      sender_(app.GetEventSender()),
      call_centre_(app.GetRemoteCallCenter()),
      own_id_(app.GetUserID()),
      last_sweep_tick_(os::GetTickCount()),
      type_(impl->GetType()),
      pipe_app_(app.GetEventPipe()) {
  // Makes the process's own table, which the server itself does not use.
  call_centre_->GetOwnTable();
  impl_->SetSide(component_side::kServer);
  impl_->SetCentre(&centre_);
}

CComponentServer::~CComponentServer() {
  impl_->UnsetCentre(&centre_);
  delete impl_;
  // Users not closed yet leave with the server, tables and all.
  std::set<ClientHelper*> records;
  for (auto& [id, record] : records_) records.insert(record);
  for (ClientHelper* record : records) {
    IRemoteCallTable* table = TakeTables(record);
    delete record;
    if (table != nullptr) table->Release();
  }
}

IRemoteCallTable* CComponentServer::TakeTables(ClientHelper* record) {
  IRemoteCallTable* table = record->kept_table;
  if (call_centre_ == nullptr) return table;
  for (const ComponentUserID& id : record->user.GetIds()) {
    WatchUser(id, false);
    if (IRemoteCallTable* removed = call_centre_->RemoveTable(id)) table = removed;
  }
  return table;
}

void CComponentServer::Destroy() {
  if (close_tasks_ == 0) {
    delete this;
    return;
  }
  // The application goes now: users not being closed leave at once, the
  // closing ones keep their tables, and nothing more is sent or watched.
  destroyed_ = true;
  std::set<ClientHelper*> records;
  for (auto& [id, record] : records_) records.insert(record);
  for (ClientHelper* record : records) {
    IRemoteCallTable* table = TakeTables(record);
    record->sender = nullptr;
    if (record->user.GetState() == user_state::kClosing) {
      record->kept_table = table;
      continue;
    }
    for (const ComponentUserID& id : record->user.GetIds()) records_.erase(id);
    users_.erase(record->user.GetPrimaryId()->value);
    delete record;
    if (table != nullptr) table->Release();
  }
  sender_ = nullptr;
  call_centre_ = nullptr;
  pipe_app_ = nullptr;
  started_ = false;
}

std::int32_t CComponentServer::QueryInterface(std::uint32_t interface_id, void** out) {
  return centre_.QueryInterface(interface_id, out);
}

CComponentServer::ClientHelper* CComponentServer::FindUser(const ComponentUserID& id) const {
  auto it = records_.find(id);
  return it != records_.end() ? it->second : nullptr;
}

template <class Fn>
void CComponentServer::ForEachComponent(Fn&& fn) {
  for (IWellknown* object : centre_.Objects())
    if (auto* component = dynamic_cast<IComponent*>(object)) fn(*component);
}

void CComponentServer::CallCentreHookA() {
  if (impl_ != nullptr) impl_->CentreHookA(&centre_);
}

void CComponentServer::CallCentreHookB() { impl_->CentreHookB(&centre_); }

std::int32_t CComponentServer::OnUserRegister(const ComponentUserID& from) {
  const std::uint32_t login = login_counter_ = NextLoginNumber(login_counter_);
  std::uint32_t code = register_code::kRefused;
  auto user = users_.find(from.value);
  if (!impl_->CheckCredential(from)) {
    // Refused before it can touch any login.
  } else if (ClientHelper* present = FindUser(from)) {
    code = register_code::kRetry;
    present->user.Logout(logout_reason::kRelogin, "Relogin.");
  } else if (user != users_.end()) {
    if (ClientHelper* known = user->second.empty() ? nullptr : FindUser(user->second.front())) {
      code = register_code::kRetry;
      known->user.Logout(logout_reason::kRelogin, "Relogin.");
    }
  } else if (IRemoteCallTable* table = call_centre_->CreateTable(from)) {
    users_[from.value].push_back(from);
    auto* record = new ClientHelper(*this, from, os::GetTickCount(), table, login);
    records_[from] = record;
    impl_->OnUserCreated(&record->user);
    ForEachComponent([&](IComponent& component) { component.OnUserEnter(&record->user); });
    impl_->OnUserLogin(&record->user, &centre_, component_side::kServer);
    WatchUser(from, true);
    code = register_code::kAccepted;
  }
  CEventUserRegisterResult answer(code, login);
  return sender_->SendEvent(from, &answer);
}

std::int32_t CComponentServer::OnUserBind(const ComponentUserID& from) {
  std::uint32_t code = register_code::kRefused;
  std::uint32_t login = 0;
  auto user = users_.find(from.value);
  if (user != users_.end() && !user->second.empty() && impl_->CheckCredential(from)) {
    std::vector<ComponentUserID>& ids = user->second;
    const bool kind_taken =
        std::any_of(ids.begin(), ids.end(), [&](const ComponentUserID& id) { return id.kind == from.kind; });
    ClientHelper* record = kind_taken ? nullptr : FindUser(ids.front());
    if (record != nullptr && record->user.AddId(from) == 0) {
      code = register_code::kAccepted;
      login = record->login_number;
      call_centre_->AliasTable(from, ids.front());
      ids.push_back(from);
      records_[from] = record;
      Log<LogLevel::info>("[Component]: User <", g_UserIDToString(from), "> binded.");
      impl_->OnUserBound(&centre_, &record->user, from);
      WatchUser(from, true);
    }
  }
  CEventUserBindResult answer(code, login);
  return sender_->SendEvent(from, &answer);
}

std::int32_t CComponentServer::OnUserUnregister(const ComponentUserID& from, std::int32_t reason) {
  return Forget(from, reason, kLogoutText, kLogoutText);
}

std::int32_t CComponentServer::OnPipeTimeout(const ComponentUserID& peer) {
  return Forget(peer, logout_reason::kTimeout, kTimeoutText, kTimeoutTextOfBound);
}

std::int32_t CComponentServer::Forget(const ComponentUserID& from, std::int32_t reason, const char* text,
                                      const char* text_of_bound) {
  ClientHelper* record = FindUser(from);
  if (record == nullptr) return 0;
  // The registering connection takes the whole user with it.
  if (from.kind == ComponentUserID::kKindUser) {
    record->user.Logout(reason, text);
    return 0;
  }
  // Not the user's, or its last connection (which logged the user out).
  if (record->user.RemoveId(from, reason, text_of_bound) != 0) return 0;
  Log<LogLevel::info>("[Component]: User <", g_UserIDToString(from), "> unbinded.");
  impl_->OnUserUnbound(&centre_, &record->user, from);
  call_centre_->RemoveTable(from);
  if (auto user = users_.find(from.value); user != users_.end()) {
    std::vector<ComponentUserID>& ids = user->second;
    if (auto it = std::find(ids.begin(), ids.end(), from); it != ids.end()) {
      CEventUserUnRegisterResult answer(static_cast<std::uint32_t>(reason), record->login_number);
      sender_->SendEvent(from, &answer);
      ids.erase(it);
    }
  }
  records_.erase(from);
  WatchUser(from, false);
  return 0;
}

void CComponentServer::Update() {
  if (!started_) return;
  impl_->Update(&centre_);
  impl_->Tick();
  call_centre_->LogPerf();
  const std::uint32_t now = os::GetTickCount();
  if (static_cast<std::int32_t>(now - last_sweep_tick_) <= kSweepIntervalMs) return;
  Sweep();
  last_sweep_tick_ = now;
}

void CComponentServer::Sweep() {
  // Chosen first, started after the walk: a close task edits the map.
  std::vector<ClientHelper*> closing;
  for (auto& [id, record] : records_) {
    CComponentUser& user = record->user;
    // A user reached through several ids is chosen at its first one.
    if (user.GetState() != user_state::kLoggedOut || user.GetTable()->GetRunningCount() != 0) continue;
    user.MarkClosing();
    closing.push_back(record);
  }
  ITaskScheduler* scheduler = g_GetRumoRegistry()->GetTaskScheduler();
  for (ClientHelper* record : closing) {
    WatchUser(*record->user.GetPrimaryId(), false);
    Log<LogLevel::notice>("start task :", kSweepSource, ": ", kSweepLine);
    using Close = CFuncClosure<void (CComponentServer::*)(TaskToken&, ClientHelper*), 0>;
    if (scheduler->StartTask(new Close(this, &CComponentServer::CloseUser, record)) != 0) ++close_tasks_;
  }
}

void CComponentServer::CloseUser(TaskToken& token, ClientHelper* record) {
  CComponentUser& user = record->user;
  impl_->OnUserLogout(token, &user, &centre_, component_side::kServer);
  ForEachComponent([&](IComponent& component) { component.OnUserLeave(&user); });
  impl_->OnUserClosed(&user);
  IRemoteCallTable* table = record->kept_table;
  for (const ComponentUserID& id : std::vector(user.GetIds())) {
    if (call_centre_ != nullptr)
      if (IRemoteCallTable* removed = call_centre_->RemoveTable(id)) table = removed;
    if (records_.erase(id) != 0 && sender_ != nullptr) {
      CEventUserUnRegisterResult answer(static_cast<std::uint32_t>(user.LogoutReason()), record->login_number);
      sender_->SendEvent(id, &answer);
    }
  }
  users_.erase(user.GetPrimaryId()->value);
  delete record;
  if (table != nullptr) table->Release();
  // The last close task of a destroyed server takes it down; nothing of
  // this object is touched after.
  if (--close_tasks_ == 0 && destroyed_) delete this;
}
