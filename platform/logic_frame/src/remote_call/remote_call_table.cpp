/*
 * Runs the slot registered for an incoming call and lets tasks take turns on the table.
 * SuspendTask takes a free table or queues the task and puts it to sleep; ResumeTask passes the
 * table to the oldest waiter. The set of running tasks is kept separately and limits how many
 * calls may run at once.
 */
#include "platform/logic_frame/src/remote_call/remote_call_table.h"

#include <algorithm>
#include <utility>

#include "core/assert.h"
#include "core/log/log.h"
#include "module_base/task.h"

RemoteCallTable::~RemoteCallTable() {
  for (auto& [sig_id, slot] : m_slotmap) slot->Release();
}

// Counts the running tasks that neither hold the table nor wait for it: running 3, 5 and 7 with
// holder 3 and waiter 5 gives 1.
std::uint32_t RemoteCallTable::CountDetached() {
  return static_cast<std::uint32_t>(std::count_if(running_.begin(), running_.end(), [this](std::uint32_t id) {
    return id != occupant_ && std::find(waiting_.begin(), waiting_.end(), id) == waiting_.end();
  }));
}

void RemoteCallTable::EnterSlot(std::uint32_t SigID, IRemoteCallSlot* slot) {
  KOV_ASSERT(m_slotmap.insert(std::make_pair(SigID, slot)).second);
}

void RemoteCallTable::EnterSignal(std::uint32_t SigID) { KOV_ASSERT(m_signals.insert(SigID).second); }

// Mode 0 puts the slot in a user table and only the id, as a signal, in an own table; mode 1 is
// the reverse. An open table takes slots by mode 2 alone.
void RemoteCallTable::Register(std::uint32_t sig_id, IRemoteCallSlot* slot, std::int32_t mode) {
  switch (mode) {
    case 0:
      if (IsUserTable()) EnterSlot(sig_id, slot);
      if (IsOwnTable()) EnterSignal(sig_id);
      break;
    case 1:
      if (IsOwnTable()) EnterSlot(sig_id, slot);
      if (IsUserTable()) EnterSignal(sig_id);
      break;
    case 2: EnterSlot(sig_id, slot); break;
    default: break;
  }
}

void RemoteCallTable::Dispatch(const ComponentUserID& caller, std::uint32_t sig_id, CIStream& arguments,
                               std::uint32_t call_number) {
  // Only a user table refuses calls below the registered state; other kinds dispatch in any state.
  if (state_ < rmi::kRegistered && IsUserTable()) {
    g_Log<LogCat::SystemLog, LogLevel::error>("Rmi Call while user is logout.", g_UserIDToString(caller));
    return;
  }
  auto it = m_slotmap.find(sig_id);
  if (it == m_slotmap.end()) {
    g_Log<LogCat::SystemLog, LogLevel::error>("Remote Call No.", call_number, " SigID: ", sig_id, " from ",
                                              g_UserIDToString(caller), " can not find slot");
    return;
  }
  IRemoteCallSlot* slot = it->second;
  // Slots read bytes sent by a peer, so an exception costs this one request and not the event
  // loop.
  try {
    slot->Invoke(caller, arguments, call_number);
  } catch (...) {
    g_Log<LogCat::SystemLog, LogLevel::error>("Remote Call No.", call_number, " ", slot->GetName(), " from ",
                                              g_UserIDToString(caller), " unserialize exception. Request dropped.");
  }
}

bool RemoteCallTable::CheckFlood(std::int32_t required_state) {
  if (state_ < required_state) {
    g_LogInfo1("rmi level error.");
    return false;
  }
  // The limit itself is already refused: with kMaxRunningCalls tasks running, no further one
  // passes.
  if (running_.size() >= rmi::kMaxRunningCalls) {
    g_LogInfo1("too many rmi call from one client.");
    return false;
  }
  return true;
}

bool RemoteCallTable::SuspendTask(TaskToken& token, std::int32_t required_state) {
  const std::uint32_t task = g_GetCurrentTaskId();
  // A free table is taken at once, without sleeping and without the flood check.
  if (occupant_ == 0) {
    occupant_ = task;
    return true;
  }
  // Queued before the suspend, since HandOn resumes only tasks it finds in the queue.
  waiting_.push_back(task);
  g_LogInfo2c("rmi task suspend: ", task);
  g_SuspendCurrentTask(token);
  g_LogInfo2c("rmi task resume: ", task);
  // State and load may have changed during the sleep, so the check is made again on waking.
  if (CheckFlood(required_state)) return true;
  // A refused task gives the call up and would never let go of the table,
  // starving every task queued behind it.
  if (occupant_ == task) HandOn();
  return false;
}

// Each successful SuspendTask needs this call. From a task that does not hold the table it changes
// nothing.
std::uint32_t RemoteCallTable::ResumeTask() {
  const std::uint32_t task = g_GetCurrentTaskId();
  if (task == occupant_) HandOn();
  return task;
}

void RemoteCallTable::HandOn() {
  if (waiting_.empty()) {
    occupant_ = 0;
    return;
  }
  // The new holder is set before it is resumed, so the table never looks free in between and a
  // newcomer cannot jump the queue.
  occupant_ = waiting_.front();
  waiting_.pop_front();
  g_ResumeTask(occupant_);
}
