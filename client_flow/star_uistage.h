#pragma once
// The client's top-level UI stage in net mode: it owns the client UI state
// machine, the login and role-creation windows and the loaded UI-main and
// in-round modules, and runs the client's flow. So far it drives the logic
// service and its conditioned-window manager every frame, answers the game
// instance's forwarders and registers the queue again after a lost link; its
// windows, state machine, modules and the rest of its per-frame work arrive
// with the client UI stage.
#include <cstdint>
#include <memory>
#include <string>

#include "client_flow/common/client_ui_status_names.h"
#include "client_flow/common/client_uistate.h"
#include "ui_components/ui_conditioned_wnd/conditionedwndmng.h"

template <int Kind>
class CService;
class IComponentClient;

namespace KOV_CLIENT {

class HostUI;
class TUIFactory;

// The stage as the game instance holds it.
class I_Game_Stage {
 public:
  virtual ~I_Game_Stage() = default;
  // The full client's start; true.
  virtual bool init() = 0;
  virtual bool AlwaysTrue() = 0;
  // The per-frame update; the argument is not read.
  virtual void Update(std::uint32_t frame) = 0;
  // The role-creation client's start; true.
  virtual bool enter() = 0;
};

class UIStgage final : public I_Game_Stage {
 public:
  // host_window_value: the window manager's second creation value, handed on
  // to the in-round module; with_backstage_download: false in the
  // role-creation client. Hears the queue component's link-end signal (the
  // component outlives the stage) until it is destroyed.
  UIStgage(std::uint32_t host_window_value, HostUI* window_manager, CService<1>* logic_service,
           IComponentClient* queue_component, bool with_backstage_download);
  ~UIStgage() override;

  // Both register the widget classes and the scene windows with the
  // reflection, hand the window manager the stage's layout factory (made
  // by the first of them) and publish the stage's conditioned-window
  // manager.
  bool init() override;
  bool AlwaysTrue() override { return true; }
  // The logic service, then the conditioned windows with the milliseconds
  // since the last update (0 the first time).
  void Update(std::uint32_t frame) override;
  bool enter() override;

  // The quit question: handed to the frame window, or asked in a message box.
  virtual void AskQuit();
  // Hands a host command to the frame window.
  virtual void ForwardHostCommand();
  // Stores the flag when it changes and hands it to the engine.
  virtual void SetEngineSwitch(bool flag);

  void ShowDiskFullMessage();
  void NotifyFrameWindow();

  // The status's name ("UnknownState" for one without), the class of the
  // window shown in it as the switch logs it, and the predicates the flow
  // decides by (client_flow/common/client_ui_status_names.h).
  static const char* GetStatusName(ClientUIStatus status) { return ClientUIStatusName(status); }
  static std::string GetStatusWindowName(ClientUIStatus status) { return ClientUIStatusWindowName(status); }
  static bool IsRoomStatus(ClientUIStatus status) { return IsRoomClientUIStatus(status); }
  static bool CanReturnToStatus(ClientUIStatus status) { return CanReturnToClientUIStatus(status); }

  // The current status of the client UI state machine.
  ClientUIStatus GetCurrentStatus() const { return m_currentStatus; }
  // Null before init or enter.
  TUIFactory* GetUIFactory() const { return m_uiFactory.get(); }
  // Its pop-up windows' manager, on the stage's window manager.
  ConditionedWndMng& GetConditionedWndMng() { return m_condWndMng; }

  // The queue's link ended (reason 3000: nothing to do); logs
  // "OnQueueClosed: <reason>" and, for a refusal (3), a time-out (4, 5) and
  // a relogin elsewhere (6), what happened, at error level in the category
  // ClientLog (which the headless host reads as the run's failure). A queue
  // that timed out (4, 5) registers again.
  void OnQueueClosed(std::uint32_t reason);

 private:
  void UpdateLogicService();
  void StartToolkit();

  // Kept for the start-up and the per-frame work of the stage.
  [[maybe_unused]] std::uint32_t m_host_window_value;
  HostUI* m_wndManager;
  CService<1>* m_logic_service;
  IComponentClient* m_queue_component;
  [[maybe_unused]] bool m_with_backstage_download;
  ClientUIStatus m_currentStatus = CUS_Null;
  bool m_engine_switch = false;
  int m_queue_closed_slot = 0;
  // Until the player can be asked in the server-busy box, a timed-out queue
  // registers again as soon as the server can be reached.
  bool m_requeue = false;
  ConditionedWndMng m_condWndMng;
  // Handed to the window manager, which holds it until the stage goes.
  std::unique_ptr<TUIFactory> m_uiFactory;
  bool m_updated = false;
  std::uint32_t m_lastUpdateTick = 0;
};

}  // namespace KOV_CLIENT
