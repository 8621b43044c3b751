#pragma once
// The state of a client UI status as the UI-main module hands it out
// (I_UIMain::GetStatusState). The stage's state machine calls OnLeaveState
// and OnEnterState around a switch (from and to are client UI statuses); the
// other hooks are never called. Every hook does nothing unless a state
// overrides it.

namespace KOV_CLIENT {

enum ClientUIStatus : int;

class I_State_TUI {
 public:
  virtual ~I_State_TUI() = default;
  virtual void OnStateHookA(int) {}
  virtual void OnLeaveState(ClientUIStatus /*from*/, ClientUIStatus /*to*/) {}
  virtual void OnEnterState(ClientUIStatus /*to*/, ClientUIStatus /*from*/) {}
  virtual void OnStateHookB(int) {}
  virtual void OnStateHookC(int) {}
};

}  // namespace KOV_CLIENT
