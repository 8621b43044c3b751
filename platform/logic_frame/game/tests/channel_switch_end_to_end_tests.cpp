// Channel switching and the global community in net mode over loopback TCP:
// the game logs in on kvzk2_server as far as the home page, then the frame
// of a recording UI-main interface asks the stage for switches, as the
// UI-main module's frame does, inside a task of its own. The servers'
// answers decide: a channel of another login server makes the client
// change its login server, a global server takes the client in through the
// gateway its login server names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client_flow/star_uistage.h"
#include "client_flow/tests/support/recording_ui_main.h"
#include "host/headless_ui.h"
#include "net_mode_fixture.h"
#include "platform/logic_frame/game/game_demo.h"
#include "ui_components/ui_msgbox/tui_songbook_msgbox.h"
#include "uimain/frame_signals.h"

namespace {

using net_mode_test::kTestAccount;
using os::ServerProcess;

ComponentUserID Named(std::uint16_t kind, const char* name) {
  ComponentUserID id(kind, 0, 0);
  id.SetName(name);
  return id;
}
const ComponentUserID kNone(ComponentUserID::kKindNone, 0, 0);
const ComponentUserID kLogin1 = Named(52, "LOGIN1");
const ComponentUserID kGcom200 = Named(156, "GCOM200");

class SwitchEndToEnd : public net_mode_test::NetModeTest {
 protected:
  // The server (with extra arguments), and the game logged in as far as the
  // home page with the recording UI-main interface bound to its stage.
  void LogIn(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"--port", "0"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    server_ = std::make_unique<ServerProcess>("kvzk2_server", arguments);
    const std::string servers = net_mode_test::PrintedServerList(*server_);
    ASSERT_FALSE(servers.empty()) << server_->Output();
    StartGame(kTestAccount, 0, servers);
    ASSERT_TRUE(RunUntil([&] { return log_.Contains("login step 10"); })) << server_->Output();
    stage_ = static_cast<KOV_CLIENT::CGameDemo*>(game_.get())->GetStage();
    ASSERT_NE(stage_, nullptr);
    stage_->AdoptUIMain(&ui_main_);
    stage_->BindUIMain();
    ASSERT_EQ(stage_->GetConnStat(), 2u);
    calls_.Clear();
  }
  void TearDown() override {
    // The stage goes before the UI-main interface it was given.
    game_.reset();
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0);
    }
    NetModeTest::TearDown();
  }

  // Runs body in a task of its own, as the frame's signals come, until it
  // ends; the stage's connection states on the way are kept.
  bool InFramesTask(std::function<void()> body) {
    ended_ = false;
    corekit::StartTask([this, body = std::move(body)](TaskToken&) {
      body();
      ended_ = true;
    });
    return RunUntil(
        [&] {
          if (conn_stats_.empty() || conn_stats_.back() != stage_->GetConnStat())
            conn_stats_.push_back(stage_->GetConnStat());
          return ended_;
        },
        45000);
  }
  // The frame's switch request; the result the stage wrote (55 before).
  std::int32_t Switch(ComponentUserID server, std::uint32_t channel, std::uint32_t mode, std::string text = "") {
    result_ = 55;
    conn_stats_.clear();
    EXPECT_TRUE(InFramesTask([=, this] {
      ui_main_.frame.FrameTUIWnd()->Emit(KOV_CLIENT::frame_signal::kSwitchChannel, server, channel, mode, text,
                                         static_cast<void*>(&result_));
    })) << server_->Output();
    return result_;
  }
  // The switch reports the server logged ("<keys> (<server>)"), once
  // count of them came.
  std::vector<std::string> Reports(std::size_t count) {
    std::vector<std::string> reports;
    RunUntil(
        [&] {
          reports.clear();
          const std::string out = server_->Output();
          const std::string head = "report 6 of 10001: ";
          for (std::size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1))
            reports.push_back(out.substr(at + head.size(), out.find('\n', at) - at - head.size()));
          return reports.size() >= count;
        },
        5000);
    return reports;
  }
  bool FrameTold(const std::string& call) const { return calls_.IndexOf("frame." + call) >= 0; }
  std::wstring StageBoxText() const {
    KOV_CLIENT::TUIWnd* text = Find(*stage_->GetStageMsgBox(), "rv_des");
    const std::string* shown =
        text != nullptr ? dynamic_cast<headless_host::NativeWindow*>(text->GetNativeWnd())->Value("Shown") : nullptr;
    return shown != nullptr ? headless_host::Wide(*shown) : L"";
  }
  static KOV_CLIENT::TUIWnd* Find(KOV_CLIENT::TUIWnd& window, const std::string& id) {
    if (window.GetName() == id) return &window;
    for (KOV_CLIENT::TUIWnd* child : window.GetChildren())
      if (KOV_CLIENT::TUIWnd* found = Find(*child, id)) return found;
    return nullptr;
  }

  std::unique_ptr<ServerProcess> server_;
  stage_test::Calls calls_;
  stage_test::RecordingUIMain ui_main_{calls_};
  KOV_CLIENT::UIStgage* stage_ = nullptr;
  std::int32_t result_ = 55;
  bool ended_ = false;
  std::vector<std::uint32_t> conn_stats_;
};

// The report's outcome (key 49) and the server it went to.
bool Reported(const std::string& report, int outcome, const char* server) {
  return report.find(" 49=" + std::to_string(outcome) + " (" + server + ")") != std::string::npos &&
         report.rfind("46=", 0) == 0 && report.find(" 47=") != std::string::npos &&
         report.find(" 48=") != std::string::npos;
}

TEST_F(SwitchEndToEnd, ASwitchWithinTheLoginServerWritesItsResultAndReportsTheOutcome) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  const struct Row {
    const char* name;
    std::uint32_t channel, mode;
    std::int32_t result;
    bool end_switch;
  } rows[] = {
      {"a channel of the server", 2, 1, 0, true},
      {"mode 3", 1, 3, 0, false},
      {"a channel nobody has", 999, 1, -1, true},
  };
  std::size_t reports = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    calls_.Clear();
    const int entered = server_->Count("accepted EnterChannel of 10001 (LOGIN1)");
    EXPECT_EQ(Switch(kLogin1, row.channel, row.mode), row.result);
    EXPECT_EQ(server_->Count("accepted EnterChannel of 10001 (LOGIN1)"), entered + (row.result == 0 ? 1 : 0));
    EXPECT_TRUE(FrameTold("BeginChannelSwitch"));
    EXPECT_TRUE(FrameTold("EndWaiting"));
    EXPECT_EQ(FrameTold("EndChannelSwitch"), row.end_switch);
    const std::vector<std::string> seen = Reports(++reports);
    ASSERT_EQ(seen.size(), reports);
    EXPECT_TRUE(Reported(seen.back(), row.result == 0 ? 1 : -1, "LOGIN1")) << seen.back();
    EXPECT_EQ(g_GetRumoRegistry()->GetLastRemoteCallError(), 0);
    EXPECT_EQ(conn_stats_, std::vector<std::uint32_t>{2});
  }
  EXPECT_TRUE(server_->Contains("answered SwitchChannel of 10001 with -1 (LOGIN1)"));
}

TEST_F(SwitchEndToEnd, AChannelOnAnotherLoginServerMovesTheClientThereWithoutASecondLogin) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  // No server named: the server side chooses LOGIN2 and its first channel.
  EXPECT_EQ(Switch(kNone, 0, 1), 0) << server_->Output();
  EXPECT_EQ(conn_stats_, (std::vector<std::uint32_t>{2, 1, 2}));
  for (const char* line : {"user 10001 left LOGIN1", "user 10001 logged in to LOGIN2",
                           "accepted EnterServer of 10001 (LOGIN2)", "accepted EnterChannel of 10001 (LOGIN2)"})
    EXPECT_TRUE(server_->WaitFor(line)) << line;
  EXPECT_TRUE(Reported(Reports(1).back(), 1, "LOGIN2"));
  // A channel of LOGIN1 named from LOGIN2: back to the server named.
  EXPECT_EQ(Switch(kLogin1, 2, 1), 0) << server_->Output();
  EXPECT_EQ(conn_stats_, (std::vector<std::uint32_t>{2, 1, 2}));
  EXPECT_TRUE(server_->WaitFor("accepted EnterServer of 10001 (LOGIN1)"));
  EXPECT_TRUE(server_->WaitFor("accepted EnterChannel of 10001 (LOGIN1)"));
  EXPECT_TRUE(Reported(Reports(2).back(), 1, "LOGIN1"));

  // The login component's registered notices started no login, and the
  // user saw no box.
  RunUntil([] { return false; }, 1000);
  EXPECT_EQ(server_->Count("accepted AccountLogin of 10001"), 1);
  EXPECT_EQ(stage_->GetConnStat(), 2u);
  EXPECT_FALSE(HostToldOfAnErrorBox());
}

TEST_F(SwitchEndToEnd, TheGlobalCommunityTakesTheClientInThroughItsGatewayAndLetsItGo) {
  // The first return into the global community is refused.
  ASSERT_NO_FATAL_FAILURE(LogIn({"--fault", "EnterGlobalInteract=result:5,times:1"}));
  KOV_CLIENT::CCliGlobalPlayer& player = stage_->GetGlobalPlayer();

  // Mode 5 to a global server: the login server sends the client there, the
  // client registers through the gateways of net type 0.
  EXPECT_EQ(Switch(kGcom200, 8, 5, "word"), 0) << server_->Output();
  EXPECT_TRUE(player.IsInGlobal());
  for (const char* line :
       {"user 10001 logged in to GCOM200", "accepted InitClient of 10001 (GCOM200)",
        "accepted EnterGlobalCommunityChannel of 10001 (LOGIN1)", "accepted EnterGCommInteract of 10001 (LOGIN1)"})
    EXPECT_TRUE(server_->WaitFor(line)) << line;
  std::string gateways;
  for (const corekit::LoggedLine& line : log_.Lines())
    if (line.text.rfind("RegisterGlobalTask 127.0.0.1:", 0) == 0) gateways = line.text;
  EXPECT_EQ(std::count(gateways.begin(), gateways.end(), ';'), 1) << gateways;
  // Mode 6 while in: the server keeps it there, straight to the channel.
  EXPECT_EQ(Switch(kGcom200, 8, 6), 0) << server_->Output();
  EXPECT_EQ(server_->Count("logged in to GCOM200"), 1);
  EXPECT_EQ(server_->Count("accepted EnterGlobalCommunityChannel of 10001 (LOGIN1)"), 2);

  // The simple community's leave tells the login server; the next switch
  // registers again.
  ui_main_.frame.FrameTUIWnd()->Emit(KOV_CLIENT::frame_signal::kLeaveSimpleGcom, std::uint32_t{7});
  EXPECT_FALSE(player.IsInGlobal());
  EXPECT_TRUE(RunUntil([&] { return server_->Contains("10001 left the global community (7)"); }));
  EXPECT_TRUE(server_->WaitFor("user 10001 left GCOM200"));
  EXPECT_TRUE(FrameTold("ResetGlobalCommunity"));
  EXPECT_EQ(Switch(kGcom200, 8, 5), 0) << server_->Output();
  EXPECT_TRUE(player.IsInGlobal());
  EXPECT_EQ(server_->Count("logged in to GCOM200"), 2);

  // The frame's leave request.
  result_ = 55;
  ASSERT_TRUE(InFramesTask([this] {
    ui_main_.frame.FrameTUIWnd()->Emit(KOV_CLIENT::frame_signal::kLeaveGlobalCommunity, static_cast<void*>(&result_));
  }));
  EXPECT_EQ(result_, 0);
  EXPECT_FALSE(player.IsInGlobal());
  EXPECT_TRUE(server_->WaitFor("accepted LeaveGlobalCommunityChannel of 10001 (LOGIN1)"));
  EXPECT_TRUE(RunUntil([&] { return server_->Count("user 10001 left GCOM200") == 2; }));

  // After a round whose return goes into the global community: refused, the
  // client leaves it and goes home with the stage box's text set; then
  // entered.
  ui_main_.frame.has_companion = true;
  const struct Row {
    int status, mode;
    const char* shown;
  } rows[] = {{KOV_CLIENT::CUS_Zk2_SIMPLE_GCOM, 3, nullptr},
              {KOV_CLIENT::CUS_Zk2_Global_Community, 2, "ShowGlobalCommunity(1)"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.status);
    calls_.Clear();
    ui_main_.frame.companion.return_mode = row.mode;
    ui_main_.frame.FrameTUIWnd()->Emit(KOV_CLIENT::frame_signal::kGameOver, std::uint32_t(row.status),
                                       std::uint32_t{0});
    ASSERT_TRUE(RunUntil([&] { return calls_.IndexOf("companion.FinishReturn(0)") >= 0; })) << server_->Output();
    if (row.shown == nullptr) {
      EXPECT_TRUE(server_->Contains("scripted result 5 for EnterGlobalInteract"));
      EXPECT_EQ(server_->Count("accepted LeaveGlobalCommunityChannel of 10001 (LOGIN1)"), 2);
      EXPECT_EQ(StageBoxText(), L"对不起，进入跨服失败！");
      EXPECT_EQ(calls_.IndexOf("companion.Reopen(1,0)"), -1);
    } else {
      EXPECT_TRUE(FrameTold(row.shown));
      EXPECT_GE(calls_.IndexOf("uimain.ReturnToStatus(70,70)"), 0);
      EXPECT_LT(calls_.IndexOf("companion.Reopen(1,0)"), calls_.IndexOf("companion.FinishReturn(0)"));
    }
  }
}

TEST_F(SwitchEndToEnd, AFailedInteractionEntryAfterAFirstRegistrationLeavesTheGlobalServer) {
  ASSERT_NO_FATAL_FAILURE(LogIn({"--fault", "EnterGCommInteract=result:9,times:1"}));
  calls_.Clear();
  EXPECT_EQ(Switch(kGcom200, 8, 5), 9) << server_->Output();
  EXPECT_FALSE(stage_->GetGlobalPlayer().IsInGlobal());
  EXPECT_TRUE(FrameTold("ResetGlobalCommunity"));
  EXPECT_TRUE(server_->WaitFor("accepted InitClient of 10001 (GCOM200)"));
  EXPECT_TRUE(server_->WaitFor("user 10001 left GCOM200"));
}

}  // namespace
