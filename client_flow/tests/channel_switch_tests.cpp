// The stage's channel switching in process against the scripted lobby and
// the global-community component's fake, on the manual clock: the ordinary
// switch and its report, the change of login server, the global-community
// switch, the lost global connection, the return into the global community
// after a round, the frame's keyed status request, and a long session of
// switches that must not grow the client.
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has these; not every compiler ships their header.
extern "C" void __sanitizer_purge_allocator();
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "client_flow/tests/support/recording_ui_main.h"
#include "client_flow/tests/support/scripted_lobby.h"
#include "client_flow/tests/support/stage_fixture.h"
#include "client_flow/tests/support/static_kit.h"
#include "core/signal/signal_dispatcher.h"
#include "host/headless_ui.h"
#include "module_base/component_user.h"
#include "os/process_end_stand_in.h"
#include "ui_components/ui_main/global_community/global_player/tests/fake_gcom.h"
#include "ui_components/ui_msgbox/tui_connection_close_msgbox.h"
#include "uimain/frame_signals.h"

namespace {

using stage_test::Calls;
using stage_test::RecordingUIMain;
using Answer = stage_test::ScriptedLobbyData::Answer;

const ComponentUserID kLogin2(52, 0, 2);
const ComponentUserID kNone(ComponentUserID::kKindNone, 0, 0);
// The global server "GCOM200", whose channel group is 2.
ComponentUserID Gcom200() {
  ComponentUserID id(156, 0, 0);
  id.SetName("GCOM200");
  return id;
}
const ComponentUserID kGcom200 = Gcom200();

class ChannelSwitchTest : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    os::RecordProcessEnds(true);
    g_GetRumoRegistry()->ResetLastRemoteCallError();
    app_.global_community = &gcom_;
    MakeStage();
    stage_->init();
    stage_->AdoptUIMain(&ui_main_);
    stage_->BindUIMain();
    calls_.Clear();
  }
  void TearDown() override {
    for (int i = 0; i < 100; ++i) Run(100);
    StageFixture::TearDown();
    os::RecordProcessEnds(false);
  }
  void Run(std::uint32_t ms) {
    corekit::RunTaskPass();
    os::AdvanceManualClock(ms);
    corekit::RunTaskPass();
  }
  // The frame's request in a task of its own; the result starts at 55.
  void Request(ComponentUserID server, std::uint32_t channel, std::uint32_t mode, std::string text = "") {
    result_ = 55;
    ended_ = false;
    corekit::StartTask([=, this](TaskToken&) {
      ui_main_.frame.FrameTUIWnd()->Emit(KOV_CLIENT::frame_signal::kSwitchChannel, server, channel, mode, text,
                                         static_cast<void*>(&result_));
      ended_ = true;
    });
    corekit::RunTaskPass();
  }
  bool Ended() {
    for (int i = 0; i < 400 && !ended_; ++i) Run(100);
    return ended_;
  }
  std::vector<std::string> Journal(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const std::string& call : lobby().journal)
      if (std::find(names.begin(), names.end(), call) != names.end() || call.rfind("SetReport", 0) == 0 ||
          call.rfind("SendReport", 0) == 0)
        out.push_back(call);
    return out;
  }
  bool FrameTold(const std::string& call) { return calls_.IndexOf("frame." + call) >= 0; }
  stage_test::ScriptedLobby& lobby() const { return app_.lobby; }
  std::wstring StageBoxText() {
    KOV_CLIENT::TUIWnd* text = Find(*stage_->GetStageMsgBox(), "rv_des");
    const std::string* shown = dynamic_cast<headless_host::NativeWindow*>(text->GetNativeWnd())->Value("Shown");
    return shown != nullptr ? headless_host::Wide(*shown) : L"";
  }

  stage_test::LobbyApplication app_;
  gcom_test::FakeGcom gcom_;
  Calls calls_;
  RecordingUIMain ui_main_{calls_};
  corekit::LogCapture log_;
  std::int32_t result_ = 55;
  bool ended_ = false;
};

TEST_F(ChannelSwitchTest, TheOrdinarySwitchWritesItsResultAndReportsTheOutcome) {
  const std::vector<std::string> steps = {"SwitchChannel", "QuickSwitch", "EnterChannel"};
  const struct Row {
    const char* name;
    ComponentUserID server;
    std::uint32_t channel, mode;
    std::map<std::string, Answer> script;
    std::vector<std::string> calls;
    std::int32_t result;
    bool end_switch;
  } rows[] = {
      {"a channel", kLogin2, 3, 1, {}, {"SwitchChannel", "EnterChannel"}, 0, true},
      {"no server", kNone, 3, 1, {}, {"QuickSwitch", "EnterChannel"}, 0, true},
      {"no channel", kLogin2, 0, 1, {}, {"QuickSwitch", "EnterChannel"}, 0, true},
      {"mode 3", kLogin2, 3, 3, {}, {"SwitchChannel", "EnterChannel"}, 0, false},
      {"refused", kLogin2, 3, 1, {{"SwitchChannel", {7, false}}}, {"SwitchChannel"}, 7, true},
      {"transport", kLogin2, 3, 3, {{"SwitchChannel", {0, true}}}, {"SwitchChannel"}, 1000, true},
      {"entry refused", kLogin2, 3, 1, {{"EnterChannel", {5, false}}}, {"SwitchChannel", "EnterChannel"}, 5, true},
      {"entry transport", kNone, 0, 1, {{"EnterChannel", {0, true}}}, {"QuickSwitch", "EnterChannel"}, 1000, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    lobby().journal.clear();
    lobby().script = row.script;
    calls_.Clear();
    Request(row.server, row.channel, row.mode);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(result_, row.result);
    const bool ok = row.result == 0;
    std::vector<std::string> want = {"SetReportText(46)"};
    want.insert(want.end(), row.calls.begin(), row.calls.end());
    want.insert(want.end(), {"SetReportText(47)", ok ? "SetReportValue(49,1)" : "SetReportValue(49,-1)",
                             "SetReportValue(48,ms)", "SendReport(6)"});
    EXPECT_EQ(Journal(steps), want);
    EXPECT_TRUE(FrameTold("BeginChannelSwitch"));
    EXPECT_TRUE(FrameTold("OnEnterMatchView"));
    EXPECT_TRUE(FrameTold("EndWaiting"));
    EXPECT_EQ(FrameTold("EndChannelSwitch"), row.end_switch);
    // A transport failure is not left for the next remote step.
    EXPECT_EQ(g_GetRumoRegistry()->GetLastRemoteCallError(), 0);
  }
}

TEST_F(ChannelSwitchTest, AChannelOnAnotherLoginServerEntersItWhenTheComponentRegistersInTime) {
  stage_->LaunchLoginTask(0);
  ASSERT_EQ(stage_->GetConnStat(), 2u);
  for (int i = 0; i < 20; ++i) Run(100);
  const int logins = lobby().Count("AccountLogin");
  lobby().journal.clear();
  lobby().script["QuickSwitch"] = {1006, false};
  lobby().quick_target = ComponentUserID(52, 0, 9);
  lobby().entry_number = 0x1122334455;
  Request(kNone, 0, 1);
  Run(100);
  EXPECT_EQ(stage_->GetConnStat(), 1u);
  ASSERT_EQ(lobby().registered.back(), ComponentUserID(52, 0, 9));
  // The login server left answers the change's unregistration with the
  // client's logout: no lost connection.
  const auto client_logout = static_cast<std::uint32_t>(logout_reason::kClientLogout);
  lobby().signals.Emit(component_signal::kLinkEnded, client_logout);
  EXPECT_FALSE(stage_->GetConditionedWndMng().IsManaged(stage_->GetConnCloseMsgBox()));
  // The login component's registered notice: the login starts no second
  // time.
  lobby().signals.Emit(component_signal::kRegistered, std::uint32_t{0});
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, 0);
  EXPECT_EQ(stage_->GetConnStat(), 2u);
  EXPECT_EQ(
      Journal({"QuickSwitch", "NotifyServerChangeBegin", "UnregisterAndWait", "Register", "EnterServer",
               "NotifyServerChangeEnd", "EnterChannel"}),
      (std::vector<std::string>{"SetReportText(46)", "QuickSwitch", "NotifyServerChangeBegin", "UnregisterAndWait",
                                "Register", "EnterServer", "NotifyServerChangeEnd", "EnterChannel", "SetReportText(47)",
                                "SetReportValue(49,1)", "SetReportValue(48,ms)", "SendReport(6)"}));
  for (int i = 0; i < 20; ++i) Run(100);
  EXPECT_EQ(lobby().Count("AccountLogin"), 0);
  EXPECT_GE(logins, 1);
  // Outside a change the same end is a lost connection.
  lobby().signals.Emit(component_signal::kLinkEnded, client_logout);
  EXPECT_TRUE(stage_->GetConditionedWndMng().IsManaged(stage_->GetConnCloseMsgBox()));
}

TEST_F(ChannelSwitchTest, WithoutTheRegisteredNoticeTheConnectionCountsAsClosed) {
  lobby().script["SwitchChannel"] = {1006, false};
  Request(kLogin2, 3, 1);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, 1000);
  EXPECT_TRUE(log_.Contains("SwitchChannelTask TaskWaitSignal timeout "));
  EXPECT_TRUE(log_.Contains("ConnectionClosed: 0，m_conn_stat： 0"));
  EXPECT_TRUE(stage_->GetConditionedWndMng().IsManaged(stage_->GetConnCloseMsgBox()));
  EXPECT_EQ(lobby().Count("EnterServer"), 0);
  EXPECT_EQ(lobby().Count("EnterChannel"), 0);
  // A refused entry unregisters the component.
  lobby().journal.clear();
  lobby().script["EnterServer"] = {3, false};
  Request(kLogin2, 3, 1);
  Run(100);
  lobby().signals.Emit(component_signal::kRegistered, std::uint32_t{0});
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, 1000);
  EXPECT_EQ(lobby().Count("Unregister(true)"), 1);
  EXPECT_TRUE(log_.Contains("EnterServer error ret = 3"));
}

TEST_F(ChannelSwitchTest, TheGlobalCommunitySwitchStaysOrRegistersAndWritesItsOutcome) {
  lobby().gcom_result.m_component_1 = kGcom200;
  lobby().gcom_result.m_value_1 = 8;
  lobby().gcom_result.m_names = {"a", "b"};
  // Mode 6 staying on the server: straight to the channel, the result 0.
  Request(kGcom200, 8, 6, "word");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, 0);
  EXPECT_TRUE(gcom_.journal.empty());
  EXPECT_EQ(lobby().gcom_param.m_server, kGcom200);
  EXPECT_EQ(lobby().gcom_param.m_texts, (std::list<std::string>{"word"}));
  EXPECT_EQ(lobby().gcom_channel.m_component_1, kGcom200);
  EXPECT_EQ(lobby().gcom_channel.m_value_1, 8);
  EXPECT_EQ(lobby().gcom_channel.m_names, (std::list<std::string>{"a", "b"}));
  EXPECT_EQ(lobby().Count("EnterGCommInteract"), 1);

  // A first registration whose interaction entry fails.
  lobby().script["SwitchToGlobalCommunityChannel"] = {1, false};
  lobby().script["EnterGCommInteract"] = {9, false};
  lobby().gateways = {{"g.example", 7100, 0}};
  calls_.Clear();
  Request(kGcom200, 8, 5);
  for (int i = 0; i < 25; ++i) Run(100);
  ASSERT_EQ(gcom_.registered.size(), 1u);
  EXPECT_EQ(gcom_.registered[0], kGcom200);
  gcom_.signals.Emit(component_signal::kRegistered, std::uint32_t{0});
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, 9);
  EXPECT_EQ(gcom_.Count("InitClient"), 1);
  EXPECT_EQ(gcom_.init_player, lobby().player_id);
  EXPECT_EQ(gcom_.Count("CloseGateway"), 1);
  EXPECT_FALSE(stage_->GetGlobalPlayer().IsInGlobal());
  EXPECT_TRUE(FrameTold("ResetGlobalCommunity"));

  // Its registered notice never comes: -1.
  lobby().script.erase("EnterGCommInteract");
  Request(kGcom200, 8, 7);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, -1);
  EXPECT_TRUE(log_.Contains("RegisterGlobal TaskWaitSignal timeout "));
  // No gateway to register through: -1 at once.
  lobby().gateways.clear();
  stage_->GetGlobalPlayer().UnRegister();
  Request(kGcom200, 8, 5);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, -1);
  EXPECT_TRUE(log_.Contains("RegisterGlobal error "));
  // A refused switch writes its code.
  lobby().script["SwitchToGlobalCommunityChannel"] = {4, false};
  Request(kGcom200, 8, 5);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, 4);
}

TEST_F(ChannelSwitchTest, ALostGlobalConnectionTellsWhereThePlayerLeft) {
  lobby().script["SwitchToGlobalCommunityChannel"] = {1, false};
  lobby().gateways = {{"g.example", 7100, 0}};
  const struct Row {
    std::uint32_t error;
    std::wstring text;
  } rows[] = {
      {4006, L"您已离开跨服社区，请重新登录游戏。"},
      {5, L"您离开了星耀梦想城"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    Request(kGcom200, 8, 5);
    for (int i = 0; i < 25; ++i) Run(100);
    gcom_.signals.Emit(component_signal::kRegistered, std::uint32_t{0});
    ASSERT_TRUE(Ended());
    ASSERT_EQ(result_, 0);
    ASSERT_TRUE(stage_->GetGlobalPlayer().IsInGlobal());
    // An error of 0 only closes the community windows.
    gcom_.signals.Emit(component_signal::kLinkEnded, std::uint32_t{0});
    EXPECT_TRUE(stage_->GetGlobalPlayer().IsInGlobal());
    ui_->GetUILock()->Lock("ui_key_uistate_for_switch", 0);
    gcom_.signals.Emit(component_signal::kLinkEnded, row.error);
    EXPECT_FALSE(stage_->GetGlobalPlayer().IsInGlobal());
    EXPECT_EQ(lobby().Count("NotifyGComLeave(" + std::to_string(row.error) + ")"), 1);
    EXPECT_EQ(StageBoxText(), row.text);
    EXPECT_TRUE(stage_->GetConditionedWndMng().IsManaged(stage_->GetStageMsgBox()));
    EXPECT_EQ(ui_->GetUILock()->held_keys.count("ui_key_uistate_for_switch"), row.error == 4006 ? 1u : 0u);
    stage_->GetConditionedWndMng().UnregisterWnd(stage_->GetStageMsgBox());
    ui_->GetUILock()->ClearAll();
  }
  // Heard once however often the switch ran: one leave notice per loss.
  EXPECT_EQ(lobby().Count("NotifyGComLeave(5)"), 1);
}

TEST_F(ChannelSwitchTest, TheReturnIntoTheGlobalCommunityEntersOrFallsBackToTheHomePage) {
  ui_main_.frame.has_companion = true;
  ui_main_.frame.companion.return_mode = 2;
  stage_->notifyGameOver(KOV_CLIENT::CUS_Zk2_Global_Community, 0);
  for (int i = 0; i < 5; ++i) Run(100);
  EXPECT_EQ(lobby().Count("EnterGlobalInteract"), 1);
  EXPECT_TRUE(FrameTold("ShowGlobalCommunity(1)"));
  EXPECT_GE(calls_.IndexOf("uimain.ReturnToStatus(70,70)"), 0);
  EXPECT_LT(calls_.IndexOf("companion.Reopen(1,0)"), calls_.IndexOf("companion.FinishReturn(0)"));

  lobby().script["EnterGlobalInteract"] = {3, false};
  calls_.Clear();
  ui_main_.frame.companion.return_mode = 3;
  stage_->notifyGameOver(KOV_CLIENT::CUS_Zk2_SIMPLE_GCOM, 0);
  for (int i = 0; i < 5; ++i) Run(100);
  EXPECT_EQ(lobby().Count("LeaveGlobalCommunityChannel"), 1);
  EXPECT_EQ(StageBoxText(), L"对不起，进入跨服失败！");
  EXPECT_EQ(calls_.IndexOf("companion.Reopen(1,0)"), -1);
  EXPECT_GE(calls_.IndexOf("companion.FinishReturn(0)"), 0);
  EXPECT_TRUE(log_.Contains("LeaveGlobalCommunityTask pRes0"));
}

TEST_F(ChannelSwitchTest, AKeyedStatusRequestForTheCurrentStatusNotifiesAtOnce) {
  const std::uint64_t current = stage_->GetCurrentStatus();
  share_->SetValue("here", &current);
  stage_->SetPendingKey("earlier");
  ui_main_.frame.FrameTUIWnd()->Emit(KOV_CLIENT::frame_signal::kStatusRequestByKey, std::string("here"));
  EXPECT_EQ(share_->FindValue("here"), nullptr);
  EXPECT_EQ(stage_->GetPendingKey(), "earlier");

  const std::uint64_t other = KOV_CLIENT::CUS_Zk2_Rank;
  share_->SetValue("there", &other);
  ui_main_.frame.FrameTUIWnd()->Emit(KOV_CLIENT::frame_signal::kStatusRequestByKey, std::string("there"));
  EXPECT_TRUE(FrameTold("RequestStatus(" + std::to_string(KOV_CLIENT::CUS_Zk2_Rank) + ")"));
  EXPECT_EQ(stage_->GetPendingKey(), "there");
  EXPECT_NE(share_->FindValue("there"), nullptr);
}

// What the process holds: its anonymous resident memory (the heap, the
// stacks, the sanitizer's shadow; not the mapped code, which the kernel
// drops and reads again as it likes) and its live heap bytes, each read once
// the allocator gave back what it keeps only for reuse (the sanitizer's
// quarantine too, which would otherwise fill towards its cap).
struct Held {
  std::uint64_t resident = 0;
  std::uint64_t heap = 0;
};

Held HeldNow() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_purge_allocator();
  const std::uint64_t heap = __sanitizer_get_current_allocated_bytes();
#else
  malloc_trim(0);
  const struct mallinfo2 info = mallinfo2();
  const std::uint64_t heap = info.uordblks + info.hblkhd;
#endif
  unsigned long long pages = 0, resident = 0, file = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  const bool read = statm != nullptr && std::fscanf(statm, "%llu %llu %llu", &pages, &resident, &file) == 3;
  if (statm != nullptr) std::fclose(statm);
  EXPECT_TRUE(read);
  return {(resident - file) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)), heap};
}

// One client switching through a long session: an ordinary switch, a change
// of login server, a first global-community registration, a switch between
// global servers, and a leave or a lost global connection, over and over.
// What a switch makes it lets go, so after ten thousand the client holds
// what it held after the first hundred. The test's own records (the
// journals, the log capture) are emptied as it goes.
TEST_F(ChannelSwitchTest, TenThousandSwitchesHoldNoMoreThanTheFirstHundred) {
  host_.journal().SetEnabled(false);
  calls_.SetEnabled(false);
  lobby().gateways = {{"g.example", 7100, 0}};
  lobby().gcom_result.m_component_1 = kGcom200;
  lobby().gcom_result.m_names = {"a"};
  const auto registered = [](SignalDispatcher& signals) {
    signals.Emit(component_signal::kRegistered, std::uint32_t{0});
  };
  // Five switches; each must succeed, or the loop would measure a client
  // stuck at its first failure.
  const auto session = [&](int round) {
    lobby().script = {};
    Request(kLogin2, 3, 1);
    ASSERT_TRUE(Ended());
    ASSERT_EQ(result_, 0);

    lobby().script["QuickSwitch"] = {1006, false};
    Request(kNone, 0, 1);
    Run(100);
    registered(lobby().signals);
    ASSERT_TRUE(Ended());
    ASSERT_EQ(result_, 0);

    // Into the global community, then from one global server to another.
    lobby().script = {{"SwitchToGlobalCommunityChannel", {1, false}}};
    for (const bool in_global : {false, true}) {
      lobby().in_global = in_global;
      Request(kGcom200, 8, in_global ? 6 : 5);
      for (int i = 0; i < 25; ++i) Run(100);
      registered(gcom_.signals);
      ASSERT_TRUE(Ended());
      ASSERT_EQ(result_, 0);
      ASSERT_TRUE(stage_->GetGlobalPlayer().IsInGlobal());
    }

    if (round % 2 == 0) {
      result_ = 55;
      ended_ = false;
      corekit::StartTask([this](TaskToken&) {
        ui_main_.frame.FrameTUIWnd()->Emit(KOV_CLIENT::frame_signal::kLeaveGlobalCommunity,
                                           static_cast<void*>(&result_));
        ended_ = true;
      });
      ASSERT_TRUE(Ended());
      ASSERT_EQ(result_, 0);
    } else {
      gcom_.signals.Emit(component_signal::kLinkEnded, std::uint32_t{5});
      stage_->GetConditionedWndMng().UnregisterWnd(stage_->GetStageMsgBox());
    }
    // The gateway's delayed close.
    for (int i = 0; i < 12; ++i) Run(100);
    ASSERT_FALSE(stage_->GetGlobalPlayer().IsInGlobal());

    lobby().journal.clear();
    lobby().registered.clear();
    lobby().reports.clear();
    gcom_.journal.clear();
    gcom_.registered.clear();
    log_.Clear();
  };
  Held after_hundred;
  for (int switches = 5, round = 0; switches <= 10000; switches += 5, ++round) {
    session(round);
    if (HasFatalFailure()) return;
    // As often as before the first figure, so the quarantine never holds
    // more at the last than it did then.
    if (switches % 100 == 0) {
      const Held now = HeldNow();
      if (switches == 100) after_hundred = now;
      if (switches < 10000) continue;
      EXPECT_LE(now.resident, after_hundred.resident + (1u << 20)) << after_hundred.resident;
      EXPECT_LE(now.heap, after_hundred.heap + (64u << 10)) << after_hundred.heap;
    }
  }
}

}  // namespace
