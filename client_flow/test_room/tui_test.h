#pragma once
// The single-round test room that single mode opens instead of connecting:
// one window from which a tester starts a locally described round. So far
// the room has its window object, its host objects and its round state; its
// controls, round table and in-round instance arrive with the window kit and
// the in-round module.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class I_Game_Host;

// The room as the game instance holds it.
class I_UIRoom {
 public:
  // Ends a running round and hides the room; nothing otherwise.
  virtual void StopRound() = 0;
  // The room window's host window manager.
  virtual void SetWndManager(HostUI* window_manager) = 0;
  // Creates the room window without a parent; the create result.
  virtual int CreateWnd() = 0;
  virtual void Show(bool show) = 0;
  // Keeps the host root; reads "Debug.SimpleRoomDefaultRoomIp", which nothing uses.
  virtual void SetHostRoot(I_Game_Host* host) = 0;
  // The per-frame step; true.
  virtual bool Update() = 0;
  // The room window (the room itself).
  virtual TUIWnd* GetWnd() = 0;

 protected:
  ~I_UIRoom() = default;
};

class Tui_test final : public TUIWnd, public I_UIRoom {
 public:
  Tui_test();
  ~Tui_test() override;

  // -1: the frame window's host window cannot be created yet.
  int Create(IUIWnd* parent) override;

  void StopRound() override;
  void SetWndManager(HostUI* window_manager) override { SetHostUI(window_manager); }
  int CreateWnd() override { return CreateChild(nullptr); }
  void Show(bool show) override { ShowWindow(show); }
  void SetHostRoot(I_Game_Host* host) override;
  bool Update() override;
  TUIWnd* GetWnd() override { return this; }

  I_Game_Host* GetHostRoot() const { return m_hostRoot; }

 private:
  int m_roundState = 0;  // 0 idle, 1 a round runs, 2 the in-round module reported its end
  I_Game_Host* m_hostRoot = nullptr;
};

}  // namespace KOV_CLIENT
