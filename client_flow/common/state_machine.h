#pragma once
// The client UI state machine: statuses mapped to their states, the current
// status and its state, and the key of a request that waits in the UI shared
// state for the next completed switch. The machine does not own the states.
// Status is a status enumeration; State has doLeaveState (from, to),
// doEnterState (to, from) and StartPreEnterTask (CClientUIState does).
#include <map>
#include <string>

#include "client_flow/common/client_uistate.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"

namespace KOV_CLIENT {

template <class Status, class State, class Key>
class StateMachine_Imp {
 public:
  explicit StateMachine_Imp(Status initial) : m_cur_status(initial) {}
  virtual ~StateMachine_Imp() = default;
  StateMachine_Imp(const StateMachine_Imp&) = delete;
  StateMachine_Imp& operator=(const StateMachine_Imp&) = delete;

  // False when the status has a state already: the first one stays.
  bool RegisterState(Status status, State* state) { return m_states.emplace(status, state).second; }
  // Forgets the status's state. When the status is the current one, its
  // state is dropped: the machine stays in the status without a state, so a
  // later change leaves nothing.
  void UnregisterState(Status status) {
    if (m_states.erase(status) != 0 && status == m_cur_status) m_cur_state = nullptr;
  }

  // Leaves the current status for status. The same status changes nothing
  // (true). A status without a state leaves the old one, holds none and
  // answers false. Otherwise the pending request is released, the new state
  // entered, and the answer is true.
  bool ChangeState(Status& status) {
    if (status == m_cur_status) return true;
    auto found = m_states.find(status);
    if (m_cur_state != nullptr) m_cur_state->doLeaveState(m_cur_status, status);
    if (found == m_states.end()) {
      m_cur_state = nullptr;
      m_cur_status = status;
      return false;
    }
    if (!m_pending_key.empty()) {
      NotifyPendingKey(m_pending_key.c_str());
      m_pending_key.clear();
    }
    const Status previous = m_cur_status;
    m_cur_status = status;
    m_cur_state = found->second;
    m_cur_state->doEnterState(status, previous);
    return true;
  }

  // Has the status's state ready its window before the switch completes;
  // false when the status has no state.
  bool PreEnterState(Status status) {
    State* state = FindState(status);
    if (state == nullptr) return false;
    state->StartPreEnterTask();
    return true;
  }

  // Tells the request kept under key in the UI shared state that its status
  // came, then erases the key. Nothing without the shared state or the key.
  static void NotifyPendingKey(const char* key) {
    if (g_FindUIShareValue(key) == nullptr) return;
    if (IUIShareRequest* request = g_FindUIShareRequest(key)) request->OnStatusReached();
    g_EraseUIShareValue(key);
  }

  // Null when the status has no state.
  State* FindState(Status status) const {
    auto found = m_states.find(status);
    return found == m_states.end() ? nullptr : found->second;
  }
  Status GetCurStatus() const { return m_cur_status; }
  State* GetCurState() const { return m_cur_state; }
  const std::string& GetPendingKey() const { return m_pending_key; }
  // The key of a request to release at the next completed switch ("": none).
  void SetPendingKey(const std::string& key) { m_pending_key = key; }

 protected:
  std::map<Status, State*> m_states;
  State* m_cur_state = nullptr;
  Status m_cur_status;
  std::string m_pending_key;
};

}  // namespace KOV_CLIENT
