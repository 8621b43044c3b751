// A test program that links the window kit itself (as the system's own
// tests do) and loads the UI-main module: with its symbols exported
// (kov_hosts_uimain), the module's references to the shared kit bind to the
// program's kit, so that one kit serves both.
#include <gtest/gtest.h>

#include <cstdint>

#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "os/module.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"
#include "uimain/frame_signals.h"
#include "uimain/ui_main.h"
#include "uimain/uimain_stand_in.h"
#include "uimain/window_frame.h"

namespace {

class Count final : public ISignalObserver {
 public:
  explicit Count(int& heard) : heard_(heard) {}
  void OnSignal(CIStream&) override { ++heard_; }
  void Release() override { delete this; }

 private:
  int& heard_;
};

TEST(UIMainOnTheProgramsKit, TheModulesWindowsLiveInTheProgramsHostWindowMap) {
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  void* module = os::LoadLibrary("uimain.dll");
  auto create = reinterpret_cast<KOV_CLIENT::CreateUIMainFunction>(os::GetProcAddress(module, "CreateUIMain"));
  auto control_proc = reinterpret_cast<KOV_CLIENT::UIMainStandInProc>(os::GetProcAddress(module, "UIMainStandIn"));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(control_proc, nullptr);

  KOV_CLIENT::I_WindowFrame* frame = create()->CreateFrameInterface();
  ASSERT_EQ(frame->FrameTUIWnd()->CreateTopLevel(ui), 0);
  KOV_CLIENT::TUIWnd* window = create()->GetStatusWindow(static_cast<KOV_CLIENT::ClientUIStatus>(74));
  ASSERT_EQ(window->CreateChild(frame->FrameTUIWnd()), 0);

  EXPECT_EQ(control_proc()->HostWindowMapSeen(), KOV_CLIENT::TUIWnd::GetHostWndMap());
  EXPECT_EQ(KOV_CLIENT::TUIWnd::FromHostWnd(window->GetNativeWnd()), window);
  EXPECT_EQ(KOV_CLIENT::TUIWnd::FromHostWnd(frame->FrameTUIWnd()->GetNativeWnd()), frame->FrameTUIWnd());

  int heard = 0;
  window->Connect(KOV_CLIENT::state_signal::kFrameSwitch, new Count(heard));
  window->StartTask();
  corekit::RunTaskPass();
  EXPECT_EQ(heard, 1);
}

}  // namespace
