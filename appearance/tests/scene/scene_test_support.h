#pragma once
// A scene window under a window of the headless host, over a store of its
// own: the host's window manager, its controls and engine, and a parent
// window to create scenes under. The body-file flag starts cleared.
#include <gtest/gtest.h>

#include <string>

#include "appearance/tui_scene.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"
#include "vfs/file_fixture.h"

namespace scene_test {

// The parent of the scenes: a plain window of kind 16.
class ParentWnd : public KOV_CLIENT::TUIWnd {
 public:
  ParentWnd() { SetWndData(new KOV_CLIENT::WndData()); }
  ~ParentWnd() override { DeleteWndData(); }
  int Create(KOV_CLIENT::IUIWnd* parent) override {
    if (GetNativeWnd() != nullptr) return -1;
    return CreateHostWnd(16, GetWndData(), parent);
  }
};

class SceneFixture : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    KOV_CLIENT::HostUI* wm = nullptr;
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    ui = wm;
    control = headless_host::ControlOf(wm);
    ASSERT_EQ(parent.CreateTopLevel(ui), 0);
    KOV_CLIENT::TUIScene::ResetBodyFilesLoaded();
  }
  void TearDown() override {
    KOV_CLIENT::TUIScene::ResetBodyFilesLoaded();
    FileFixture::TearDown();
  }

  headless_host::Journal& journal() { return host.journal(); }
  headless_engine::Engine& engine() { return control->EngineControl(); }
  static headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd& window) {
    return dynamic_cast<headless_host::NativeWindow*>(window.GetNativeWnd());
  }
  // How many journal entries are exactly entry.
  int Count(const std::string& entry) {
    int n = 0;
    for (const std::string& e : journal().Entries()) n += e == entry;
    return n;
  }

  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  headless_host::UIControl* control = nullptr;
  ParentWnd parent;
};

}  // namespace scene_test
