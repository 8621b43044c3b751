#include "module_base/component_user.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/task/task_sleep.h"
#include "module_base/task.h"
#include "module_base/task_waiter_notifier.h"

namespace {

constexpr int kDrainWaits = 50;
constexpr std::uint32_t kDrainWaitMs = 100;

}  // namespace

std::int32_t CComponentUser::QueryInterface(std::uint32_t interface_id, void** out) {
  const std::int32_t found = centre_.QueryInterface(interface_id, out);
  if (found == 0 || interface_id != kInterfaceId) return found;
  *out = static_cast<IComponentUser*>(this);
  return 0;
}

void CComponentUser::Init(IRemoteCallTable* table, IRemoteCallSender* sender, const ComponentUserID& id) {
  table_ = table;
  sender_ = sender;
  ids_.assign(1, id);
  table_->SetState(rmi::kRegistered);
  // Only numeric users wait for their implementation to log them in.
  if (!id.IsNumeric()) Login();
}

void CComponentUser::Login() {
  if (state_ != user_state::kCreated) return;
  state_ = user_state::kLoggedIn;
  table_->SetState(rmi::kLoggedIn);
  logged_in_once_ = true;
}

void CComponentUser::Logout(std::int32_t reason, const char* text) {
  if ((state_ != user_state::kCreated && state_ != user_state::kLoggedIn) || busy_) return;
  state_ = user_state::kLoggedOut;
  logout_reason_ = reason;
  table_->SetState(rmi::kLoggedOut);
  g_Log<LogCat::SystemLog, LogLevel::info>("[Component]: User <", g_UserIDToString(ids_.front()), "> logout for ",
                                           reason, " <", text != nullptr ? text : "no reason", ">");
}

bool CComponentUser::Drain(TaskToken& token) {
  g_CheckCurrentTask();
  if (state_ != user_state::kLoggedIn) return false;
  busy_ = true;
  table_->SetState(rmi::kLoggedOut);
  for (int waits = 0; table_->CountDetached() != 0; ++waits) {
    if (waits == kDrainWaits) {
      // Given up: the user goes on as before.
      state_ = user_state::kCreated;
      busy_ = false;
      Login();
      return false;
    }
    g_TaskSleep(token, kDrainWaitMs);
  }
  return true;
}

void CComponentUser::SwitchServer(bool leave) {
  g_CheckCurrentTask();
  busy_ = false;
  if (leave) {
    switching_ = true;
    Logout(logout_reason::kSwitchServer, "switch server");
  } else {
    state_ = user_state::kCreated;
    Login();
  }
}

bool CComponentUser::AddRunningTask(ITask* task) {
  if (state_ > user_state::kLoggedOut) return false;
  return task_waiter_notifier::Track(*task, *table_);
}

void CComponentUser::RemoveRunningTask(ITask* task) { task_waiter_notifier::Untrack(*task, *table_); }

void CComponentUser::GetUserNumber(std::uint64_t& number) { number = static_cast<std::uint64_t>(ids_.front().value); }

std::int32_t CComponentUser::AddId(const ComponentUserID& id) {
  const bool kind_taken =
      std::any_of(ids_.begin(), ids_.end(), [&](const ComponentUserID& held) { return held.kind == id.kind; });
  if (kind_taken) return -1;
  if (id.kind == ComponentUserID::kKindUser) {
    ids_.insert(ids_.begin(), id);
  } else {
    ids_.push_back(id);
  }
  return 0;
}

std::int32_t CComponentUser::RemoveId(const ComponentUserID& id, std::int32_t reason, const char* text) {
  auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it == ids_.end()) return -1;
  if (ids_.size() == 1) {
    Logout(reason, text);
    return 1;
  }
  ids_.erase(it);
  return 0;
}

void CComponentUser::MarkClosing() {
  state_ = user_state::kClosing;
  logged_in_once_ = false;
}
