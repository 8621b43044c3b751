// Role creation in net mode over loopback TCP: an account without a role
// logs in on kvzk2_server, gets the role-creation page with a nickname the
// server proposed, creates its role and pet there, and its next login in
// the same server run goes on to the home page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "client_flow/star_uistage.h"
#include "net_mode_fixture.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"
#include "platform/logic_frame/game/game_demo.h"

namespace {

using os::ServerProcess;

// The account of the shipped server world that has no role, and its secret.
constexpr const char* kNoRoleAccount = "10002";
constexpr const char* kNoRoleSecret = "16d27fb980bb1bcdbb481236d6a51ac8";

class RoleCreationEndToEnd : public net_mode_test::NetModeTest {};

TEST_F(RoleCreationEndToEnd, AnAccountWithoutARoleCreatesOneAndItsNextLoginReachesTheHomePage) {
  ServerProcess server("kvzk2_server", {"--port", "0"});
  const std::string servers = net_mode_test::PrintedServerList(server);
  ASSERT_FALSE(servers.empty()) << server.Output();
  g_GetRumoRegistry()->GetSettings()->SetNamedString("Account.Secret", kNoRoleSecret);
  KOV_CLIENT::AccountRecord record{};
  record.size = sizeof record;
  record.account_id = 10002;
  StartGame(kNoRoleAccount, 0, servers, &record);
  KOV_CLIENT::UIStgage* stage = static_cast<KOV_CLIENT::CGameDemo*>(game_.get())->GetStage();
  ASSERT_NE(stage, nullptr);
  KOV_CLIENT::TUIwnd_create_newrole* page = stage->GetCreateRoleWnd();
  ASSERT_NE(page, nullptr);
  // The page shown with the server's proposal in the nickname field.
  ASSERT_TRUE(RunUntil([&] { return log_.Contains("TUICreateCharInputNick::RandomNickTask nick: "); }))
      << server.Output();
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_NewRole);
  const std::string nick = page->NickField().GetText();
  EXPECT_FALSE(nick.empty());
  page->OnStartClicked(0);
  ASSERT_TRUE(RunUntil([&] { return server.Contains("after_create 1 3_start cartoon"); })) << server.Output();
  EXPECT_TRUE(server.Contains("operations log of 10002: show_create_char"));
  // The cartoon's 30 s, then the guide script.
  ASSERT_TRUE(RunUntil([&] { return server.Contains("after_create 1 5_start script"); }, 45000)) << server.Output();
  EXPECT_TRUE(server.Contains("after_create 1 4_cartoon end"));
  EXPECT_FALSE(page->GetNativeWnd()->IsVisible());
  game_.reset();

  log_.Clear();
  StartGame(kNoRoleAccount, 0, servers, &record);
  ASSERT_TRUE(RunUntil([&] { return log_.Contains("login step 10"); })) << server.Output();
  EXPECT_FALSE(log_.Contains("TUIminigame_login::LoadRoleTask success but no role"));
  game_.reset();
  EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
