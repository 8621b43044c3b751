#pragma once
// Windows over the host's custom window (kind 8), whose content the client
// draws itself. TUICustomDrawWnd is also the window's I_UI_CustomFunc: the
// host reports the custom window's events through it, and they reach hooks
// that derived windows (the 3D scene windows) override.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUICustomWnd : public TUIWnd {
 public:
  TUICustomWnd();
  ~TUICustomWnd() override;
  // The parent is required.
  int Create(IUIWnd* parent) override;

  // The native custom window's operations, passed through.
  virtual int CustomOpA(int value);
  virtual int CustomOpB(int value);
  virtual int CustomOpC(int value);
  virtual int CustomOpD(int value);
  virtual int CustomOpE(int value);
  virtual void SetCustomFunc(I_UI_CustomFunc* func, int flags);
  virtual int CustomOpF(int value);
  virtual int CustomOpG(int value);
  virtual int CustomOpH(int value);
};

class TUICustomDrawWnd : public TUICustomWnd, public I_UI_CustomFunc {
 public:
  // Message codes of HandleMessage and their hooks.
  static constexpr int kMessageA = 201, kMessageB = 202, kMessageC = 205, kMessageD = 206, kMessageE = 208,
                       kMessageF = 209, kMessageG = 210, kMessageH = 213, kMessageI = 200;

  // Hands itself to the native window as its custom function and enables it.
  int Create(IUIWnd* parent) override;

  // I_UI_CustomFunc. The host's callbacks reach the hooks: A -> A, B -> C,
  // C -> B, and D to H alike; a null host is ignored.
  void FuncOpA() override {}
  void BindHost(IUICustomHost* host) override;
  void FuncOpB(int, int, int, int) override {}
  // The hook of the message's code; false for the codes without one.
  bool HandleMessage(const UIHostMessage* message) override;
  bool FuncOpC() override { return false; }
  int FuncOpD() override { return 0; }
  void FuncOpE(int) override {}
  // wnd_signal::kMouseLeave with the window's instance number.
  void NotifyMouseLeave() override;
  void FuncOpF() override {}
  void FuncOpG() override {}
  void FuncOpH(int, int) override {}

  // The hooks, empty here.
  virtual void OnHostEventA() {}
  virtual void OnHostEventB() {}
  virtual void OnHostEventC() {}
  virtual void OnHostEventD(int, int) {}
  virtual void OnHostEventE(int, int) {}
  virtual void OnHostEventF(int, int) {}
  virtual void OnHostEventG(int) {}
  virtual void OnHostEventH(int) {}
  virtual bool OnMessageA(const UIHostMessage*) { return false; }
  virtual bool OnMessageB(const UIHostMessage*) { return false; }
  virtual bool OnMessageC(const UIHostMessage*) { return false; }
  virtual bool OnMessageD(const UIHostMessage*) { return false; }
  virtual bool OnMessageE(const UIHostMessage*) { return false; }
  virtual bool OnMessageF(const UIHostMessage*) { return false; }
  virtual bool OnMessageG(const UIHostMessage*) { return false; }
  virtual bool OnMessageH(const UIHostMessage*) { return false; }
  virtual bool OnMessageI(const UIHostMessage*) { return false; }
};

}  // namespace KOV_CLIENT
