#pragma once
// The stage's state for a status whose state the UI-main module hands out:
// it forwards the leave and enter hooks to the module's state, which stays
// the module's. The stage owns these wrappers.
#include "client_flow/common/client_uistate.h"

namespace KOV_CLIENT {

class CModuleUIState final : public CClientUIState {
 public:
  explicit CModuleUIState(I_State_TUI* state) : m_state(state) {}
  void OnLeaveState(ClientUIStatus from, ClientUIStatus to) override { m_state->OnLeaveState(from, to); }
  void OnEnterState(ClientUIStatus to, ClientUIStatus from) override { m_state->OnEnterState(to, from); }
  I_State_TUI* GetModuleState() const { return m_state; }

 private:
  I_State_TUI* m_state;
};

}  // namespace KOV_CLIENT
