#pragma once
// A window whose visibility follows two independent switches: it shows only
// while both are on.
#include <cstdint>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

class I_TUIComplex {
 public:
  virtual void ComplexOpA(int value) = 0;
  virtual int ComplexOpB() = 0;
  virtual std::int64_t ComplexOpC() = 0;
  virtual void ComplexOpD() = 0;
  virtual void ComplexOpE() = 0;
  virtual void SetShowFlagA(bool on) = 0;
  virtual void SetShowFlagB(bool on) = 0;

 protected:
  ~I_TUIComplex() = default;
};

class TUIComplex : public TUIWindow, public I_TUIComplex {
 public:
  // 0 when TUIWindow::Create gives 0, else -1.
  int Create(IUIWnd* parent) override;
  virtual void ComplexReservedA() {}
  virtual void ComplexReservedB() {}

  void ComplexOpA(int) override {}
  int ComplexOpB() override { return 0; }
  std::int64_t ComplexOpC() override { return 0; }
  void ComplexOpD() override {}
  void ComplexOpE() override {}
  // Each stores its switch, then shows the window when both are on and
  // hides it otherwise. Both start off.
  void SetShowFlagA(bool on) override;
  void SetShowFlagB(bool on) override;

 private:
  void FollowFlags();

  bool m_showFlagA = false;
  bool m_showFlagB = false;
};

}  // namespace KOV_CLIENT
