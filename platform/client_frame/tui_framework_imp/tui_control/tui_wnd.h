#pragma once
// The base of every window and widget of the UI kit: one native window of the
// host, created on the host UI object (the window manager). So far it keeps
// its host UI object and parent and runs the create operations; the native
// windows, the child tree, signals and animations arrive with the window kit.
#include "core/signal/signal_dispatcher.h"

namespace KOV_CLIENT {

class HostUI;
class IUIWnd;

class TUIObject : public SignalDispatcher {
 public:
  ~TUIObject() override;
};

class TUIWnd : public TUIObject {
 public:
  TUIWnd();
  ~TUIWnd() override;

  // Keeps host_ui and creates the window without a parent: Create (null),
  // then OnCreated. Create's result.
  virtual int CreateTopLevel(HostUI* host_ui);
  // With a parent the window takes the parent's host UI object and is created
  // in it; without one its host UI object must already be set.
  virtual int CreateChild(TUIWnd* parent);
  // Shows or hides the native window; nothing while there is none.
  virtual void ShowWindow(bool show);
  // Each window class creates its native window here: 0 on success, -1 on failure.
  virtual int Create(IUIWnd* parent) = 0;
  // Runs right after Create in the create operations.
  virtual void OnCreated() {}

  HostUI* GetHostUI() const { return m_hostUI; }
  void SetHostUI(HostUI* host_ui) { m_hostUI = host_ui; }
  TUIWnd* GetParent() const { return m_parent; }
  // Null until a native window was created.
  IUIWnd* GetNativeWnd() const { return m_nativeWnd; }

 private:
  IUIWnd* m_nativeWnd = nullptr;
  HostUI* m_hostUI = nullptr;
  TUIWnd* m_parent = nullptr;
};

}  // namespace KOV_CLIENT
