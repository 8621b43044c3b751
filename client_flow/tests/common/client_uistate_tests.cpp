#include "client_flow/common/client_uistate.h"

#include <gtest/gtest.h>

#include "client_flow/loading/tui_loading_wnd.h"
#include "download/music/trans_center.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"

namespace {

TEST(ClientUIState, AccessorsGoThroughTheHeldHandle) {
  ASSERT_EQ(g_GetUIGlobalShare(), nullptr);
  EXPECT_EQ(g_GetUIStatus(), -1);
  EXPECT_EQ(g_GetTransCenter(), nullptr);

  KOV_CLIENT::UIGlobalSharedInterface* handle = GetUIGlobalSharedInterface();
  ASSERT_NE(handle, nullptr);
  handle->SetUIStatus(27);
  g_SetUIGlobalShare(handle);
  EXPECT_EQ(g_GetUIStatus(), 27);
  EXPECT_EQ(g_GetTransCenter(), KOV_CLIENT::CTransCenter::Instance());
  g_SetUIGlobalShare(nullptr);
  handle->Release();
  EXPECT_EQ(g_GetUIStatus(), -1);
}

TEST(LoadingWnd, TheHostCallbackKeepsOneTopLevelWindowOnTheNewManager) {
  headless_host::Host host;
  ASSERT_EQ(g_GetLoadingWnd(), nullptr);
  KOV_CLIENT::HostUI* manager = nullptr;
  std::uint32_t handle = 0;
  ASSERT_EQ(host.GetWndManagerFactory()->CreateWndManager(&manager, &handle, 0, 0, 1920, 1200, 1, g_CreateLoadingWnd,
                                                          0, nullptr),
            0);
  KOV_CLIENT::TUILoadingWnd* window = g_GetLoadingWnd();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(host.loading_wnd(), static_cast<KOV_CLIENT::I_LoadingWnd*>(window));
  EXPECT_EQ(window->GetHostUI(), manager);
  EXPECT_EQ(window->GetParent(), nullptr);
  EXPECT_EQ(window->GetHostWnd(), nullptr);  // no native window until the window kit creates one
  g_DestroyLoadingWnd();
  EXPECT_EQ(g_GetLoadingWnd(), nullptr);
  g_DestroyLoadingWnd();
}

}  // namespace
