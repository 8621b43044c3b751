/*
 * Routes remote-call events: a request goes to the table entered under its target id, a result to
 * the pending call kept under its number. OnEvent checks the sender before either handler runs,
 * and refused events are logged and reported to the sink. The centre owns its tables and pending
 * calls until they are destroyed or removed; RemoveTable alone hands the object to its caller.
 */
#include "platform/logic_frame/src/remote_call/remote_call_center.h"

#include <set>

#include "core/assert.h"
#include "core/log/log.h"
#include "os/tick.h"
#include "platform/logic_frame/src/remote_call/remote_call_table.h"

// The last log time starts a day back, so the first LogPerf call writes a line instead of waiting
// a minute.
CRemoteCallCenter::CRemoteCallCenter(const ComponentUserID& own_id)
    : own_id_(own_id), last_perf_log_(os::GetTickCount() - 86400000u) {}

CRemoteCallCenter::~CRemoteCallCenter() {
  // A table entered under several ids is released once.
  std::set<IRemoteCallTable*> tables;
  for (auto& [id, table] : m_tables) tables.insert(table);
  for (IRemoteCallTable* table : tables) table->Release();
  for (auto& [number, pending] : m_calls) pending->Release();
}

void CRemoteCallCenter::OnEvent(const ComponentUserID& from, IEvent* event) {
  switch (event->GetClsid()) {
    case event_clsid::kRemoteCall: {
      auto& call = static_cast<CEventRemoteCall&>(*event);
      // The caller is the sender the pipe saw, since slots act on the caller
      // and answer to it; a user client also calls only its own tables.
      if (call.GetCaller() != from || (from.IsNumeric() && call.GetTarget() != from)) {
        Illegal(from, event_clsid::kRemoteCall, "Illegal Call Request.");
        return;
      }
      ++(from.IsNumeric() ? client_requests_ : server_requests_);
      // A call to any process of the own kind is a call to this one.
      if (call.GetTarget().value == 0 && call.GetTarget().kind == own_id_.kind) call.SetTarget(own_id_);
      // The table is looked up by exact id, so this has to follow the rewriting of the target.
      HandleCallRequest(from, call);
      break;
    }
    case event_clsid::kCallResult:
      // A user client's result is refused before any pending call is touched.
      if (from.IsNumeric()) {
        Illegal(from, event_clsid::kCallResult, "Illegal Call Result.");
        return;
      }
      ++results_;
      HandleCallResult(from, static_cast<CEventCallResult&>(*event));
      break;
    default: break;
  }
}

void CRemoteCallCenter::Illegal(const ComponentUserID& from, int kind, const char* line) {
  std::uint32_t more = 0;
  if (repeated_.Due(from, kind, &more)) {
    if (more == 0) {
      g_LogWarning1(line);
    } else {
      g_Log<LogCat::SystemLog, LogLevel::warning>(line, " (", more, " more)");
    }
  }
  // Told even when the line was held back, so the sink can count each refusal.
  if (illegal_sink_) illegal_sink_(from);
}

// A request for an id without a table is dropped, and the caller gets no answer from here.
void CRemoteCallCenter::HandleCallRequest(const ComponentUserID&, CEventRemoteCall& call) {
  auto it = m_tables.find(call.GetTarget());
  if (it == m_tables.end()) return;
  CIStream arguments(call.Arguments());
  it->second->Dispatch(call.GetCaller(), call.GetSubClsid(), arguments, call.GetCallNumber());
}

void CRemoteCallCenter::HandleCallResult(const ComponentUserID&, CEventCallResult& result) {
  auto it = m_calls.find(result.GetCallNumber());
  // The call may have been removed already, for example after its wait ran out; a late result is
  // then dropped.
  if (it == m_calls.end()) return;
  IPendingCall* pending = it->second;
  // A non-zero status fails the call without reading any result bytes.
  if (result.GetStatus() != 0) {
    pending->SetState(rmi::kCallFailed);
    return;
  }
  CIStream reader(result.Result());
  try {
    pending->ReadResult(reader);
  } catch (...) {
    // A result that cannot be read fails its own call only; the exception does not reach the event
    // loop.
    pending->SetState(rmi::kCallFailed);
    return;
  }
  // Set after the read, because the state change may wake a task that uses the result at once.
  pending->SetState(rmi::kCallDone);
}

// Null when the id is taken. The centre keeps ownership of the table it returns.
IRemoteCallTable* CRemoteCallCenter::CreateTable(const ComponentUserID& id) {
  if (m_tables.count(id) != 0) return nullptr;
  return m_tables[id] = new RemoteCallTable(rmi::kUserTable);
}

std::uint32_t CRemoteCallCenter::DestroyTable(const ComponentUserID& id) {
  auto it = m_tables.find(id);
  if (it == m_tables.end()) return 0;
  it->second->Release();
  m_tables.erase(it);
  return 1;
}

IRemoteCallTable* CRemoteCallCenter::GetOwnTable() {
  // The first call creates a null entry here, which the next line fills; later calls find the same
  // table.
  IRemoteCallTable*& table = m_tables[own_id_];
  if (table == nullptr) table = new RemoteCallTable(rmi::kOwnTable);
  return table;
}

// Both ids then lead to one object with no reference count, which is why the destructor gathers
// the tables in a set before releasing them.
IRemoteCallTable* CRemoteCallCenter::AliasTable(const ComponentUserID& new_id, const ComponentUserID& existing_id) {
  auto existing = m_tables.find(existing_id);
  if (existing == m_tables.end() || m_tables.count(new_id) != 0) return nullptr;
  return m_tables[new_id] = existing->second;
}

// The caller takes over the table and has to release it.
IRemoteCallTable* CRemoteCallCenter::RemoveTable(const ComponentUserID& id) {
  auto it = m_tables.find(id);
  if (it == m_tables.end()) return nullptr;
  IRemoteCallTable* table = it->second;
  m_tables.erase(it);
  return table;
}

// Answers 0 for a number that is not kept; value is written only for a call that is done.
std::int32_t CRemoteCallCenter::QueryCall(std::uint32_t call_number, void* argument, void** value,
                                          void* result_argument) {
  auto it = m_calls.find(call_number);
  if (it == m_calls.end()) return 0;
  const std::int32_t state = it->second->GetState(argument);
  if (state == rmi::kCallDone && value != nullptr) *value = it->second->GetResult(result_argument);
  return state;
}

void CRemoteCallCenter::RemoveCall(std::uint32_t call_number) {
  auto it = m_calls.find(call_number);
  if (it == m_calls.end()) return;
  IPendingCall* pending = it->second;
  // Erased before the release, so that code run by the release no longer finds the call.
  m_calls.erase(it);
  pending->Release();
}

std::uint32_t CRemoteCallCenter::AddCall(IPendingCall* pending) {
  if (pending == nullptr) return 0;
  // The counter is raised first, so the first number is 1, apart from the 0 that answers a null
  // pending call.
  m_calls[++call_counter_] = pending;
  return call_counter_;
}

void CRemoteCallCenter::LogPerf() {
  const std::uint32_t now = os::GetTickCount();
  // The signed difference holds across the tick counter's wrap; at exactly 60000 ms no line is
  // written yet.
  if (static_cast<std::int32_t>(now - last_perf_log_) <= 60000) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("NET_PERF rmi ", g_UserIDToString(own_id_), " server/client/result ",
                                           server_requests_, " ", client_requests_, " ", results_);
  server_requests_ = client_requests_ = results_ = 0;
  last_perf_log_ = now;
}

void CRemoteCallCenter::Dispose() {
  // The owner must have removed the tables, the own one included, and the pending calls before
  // this.
  KOV_ASSERT(m_tables.empty());
  KOV_ASSERT(m_calls.empty());
  delete this;
}
