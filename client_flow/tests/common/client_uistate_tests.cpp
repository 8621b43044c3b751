/*
 * Exercises two sets of process-wide functions: the accessors that reach the shared UI state
 * through one registered handle, and those that create, find and destroy the loading window. Both
 * tests begin by asserting that their global is empty and clear it again at the end, so they don't
 * depend on the order they run in.
 */
#include "client_flow/common/client_uistate.h"

#include <gtest/gtest.h>

#include "client_flow/loading/tui_loading_wnd.h"
#include "host/headless_host.h"
#include "music/trans_center.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"

namespace {

TEST(ClientUIState, AccessorsGoThroughTheHeldHandleAndWithoutOneChangeNothing) {
  ASSERT_EQ(g_GetUIGlobalShare(), nullptr);
  // The halves differ so that truncation shows: g_GetUIShareValue returns the low 32 bits, 9,
  // while g_FindUIShareValue reaches the whole value.
  const std::uint64_t value = 0x0000000700000009ull;
  EXPECT_EQ(g_GetUIStatus(), -1);
  EXPECT_EQ(g_SetUIStatus(KOV_CLIENT::CUS_InHall), -1);
  EXPECT_EQ(g_GetTransCenter(), nullptr);
  EXPECT_EQ(g_GetUIShareValue("key"), 0u);
  EXPECT_EQ(g_FindUIShareValue("key"), nullptr);
  g_EraseUIShareValue("key");

  KOV_CLIENT::UIGlobalSharedInterface* handle = GetUIGlobalSharedInterface();
  KOV_CLIENT::UIGlobalSharedInterface* other = GetUIGlobalSharedInterface();
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(handle->GetUIStatus(), KOV_CLIENT::CUS_Null);  // nothing was stored while no handle was held
  other->SetValue("key", &value);
  g_SetUIGlobalShare(handle);
  // The setter returns the status it replaced, so -1 can stand for having no handle.
  EXPECT_EQ(g_SetUIStatus(KOV_CLIENT::CUS_InHall), KOV_CLIENT::CUS_Null);
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_InHall);
  EXPECT_EQ(other->GetUIStatus(), KOV_CLIENT::CUS_InHall);  // handles are interchangeable
  EXPECT_EQ(g_GetTransCenter(), KOV_CLIENT::CTransCenter::Instance());
  EXPECT_EQ(g_GetUIShareValue("key"), 9u);
  ASSERT_NE(g_FindUIShareValue("key"), nullptr);
  EXPECT_EQ(*g_FindUIShareValue("key"), value);
  g_EraseUIShareValue("key");
  EXPECT_EQ(other->FindValue("key"), nullptr);
  // The global is cleared before the handles are released, so the accessors never go through a
  // released one.
  g_SetUIGlobalShare(nullptr);
  handle->Release();
  other->Release();
  EXPECT_EQ(g_GetUIStatus(), -1);
}

TEST(LoadingWnd, TheHostCallbackKeepsOneTopLevelWindowOnTheNewManager) {
  headless_host::Host host;
  ASSERT_EQ(g_GetLoadingWnd(), nullptr);
  KOV_CLIENT::HostUI* manager = nullptr;
  std::uint32_t handle = 0;
  // The manager factory calls g_CreateLoadingWnd during this call, so the window already exists
  // when it returns.
  ASSERT_EQ(host.GetWndManagerFactory()->CreateWndManager(&manager, &handle, 0, 0, 1920, 1200, 1, g_CreateLoadingWnd, 0,
                                                          nullptr),
            0);
  KOV_CLIENT::TUILoadingWnd* window = g_GetLoadingWnd();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(host.loading_wnd(), static_cast<KOV_CLIENT::I_LoadingWnd*>(window));
  EXPECT_EQ(window->GetHostUI(), manager);
  EXPECT_EQ(window->GetParent(), nullptr);
  ASSERT_NE(window->GetHostWnd(), nullptr);  // created top-level with its layout
  EXPECT_EQ(window->GetHostWnd()->GetParent(), nullptr);
  g_DestroyLoadingWnd();
  EXPECT_EQ(g_GetLoadingWnd(), nullptr);
  // A second destroy finds no window and must do nothing.
  g_DestroyLoadingWnd();
}

}  // namespace
