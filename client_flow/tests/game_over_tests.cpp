// The return from a round: the client information handed over once, the
// report of every call, and the return table whose first applying row
// decides.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_flow/star_uistage.h"
#include "client_flow/tests/support/fake_login.h"
#include "client_flow/tests/support/recording_ui_main.h"
#include "client_flow/tests/support/static_kit.h"
#include "host/headless_host.h"
#include "music/trans_center.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"

namespace {

using KOV_CLIENT::UIStgage;
using stage_test::Calls;
using stage_test::RecordingUIMain;

class GameOverTest : public testing::Test {
 protected:
  void SetUp() override {
    // The clock is set before anything that might read it is created, and TearDown() puts the real
    // one back for the tests that follow.
    os::UseManualClock(5000);
    host_.GetWndManagerFactory()->CreateWndManager(&ui_, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    share_ = GetUIGlobalSharedInterface();
    g_SetUIGlobalShare(share_);
    qos_ = g_GetTransCenter()->EnsureQosManager();
    // The reporter thread stores the adapter's name under key 8 once it is open: let it finish first,
    // so that its write cannot land over the one a test checks.
    ASSERT_TRUE(qos_->WaitForOpenResult(30000));
    // Whether the client information has been sent is remembered by the class, not by a stage.
    // Without this, a test that sent it would keep later ones from sending.
    UIStgage::ForgetRoundEndInfo();
  }
  void TearDown() override {
    // The stage goes first, while the shared interface it may use is still in place; the global
    // pointer is cleared before the interface is released.
    stage_.reset();
    g_SetUIGlobalShare(nullptr);
    share_->Release();
    os::UseRealClock();
  }
  // A stage with the UI-main interface and, unless without_frame, its frame.
  void Make(bool with_frame, bool with_ui_main = true) {
    // Assigning the new stage destroys the former one, so a test may call this repeatedly.
    stage_ = std::make_unique<UIStgage>(0, ui_, nullptr, nullptr, true);
    if (!with_ui_main) return;
    // This is switched off here but not on again: a caller that wants the frame after a run
    // without it has to set frame_offered itself.
    if (!with_frame) ui_main_.frame_offered = false;
    stage_->AdoptUIMain(&ui_main_);
    stage_->BindUIMain();
    // Dropping the calls made while binding leaves the record holding just what notifyGameOver()
    // does.
    calls_.Clear();
  }
  // Lists the calls that act, in order. Questions to the frame, whose names begin with "frame.Is",
  // and the fetching of the client information are left out, so a row need not say which
  // conditions were asked on the way.
  std::vector<std::string> Told() const {
    std::vector<std::string> told;
    for (const std::string& call : calls_.All())
      if (call.rfind("frame.Is", 0) != 0 && call != "companion.GetClientInfo") told.push_back(call);
    return told;
  }

  headless_host::Host host_;
  KOV_CLIENT::HostUI* ui_ = nullptr;
  KOV_CLIENT::UIGlobalSharedInterface* share_ = nullptr;
  CRQosManger* qos_ = nullptr;
  stage_test::LoginApplication app_;
  Calls calls_;
  // Holds a reference to calls_ and so comes after it. The stage is declared last and destroyed
  // first, while the interface it was given still exists.
  RecordingUIMain ui_main_{calls_};
  std::unique_ptr<UIStgage> stage_;
};

// One case of the table: the two arguments of notifyGameOver(), whether a frame is offered, how
// the frame is prepared, and the complete list of acting calls expected in order. An empty set_up
// leaves the frame answering no to everything.
struct ReturnRow {
  const char* what;
  int leave;
  int ui_status;
  bool frame;
  std::function<void(stage_test::RecordingFrame&)> set_up;
  std::vector<std::string> told;
};

// Left open after the comma so that a row adds the ui status: with "1)" it reads
// "uimain.ReturnToStatus(56,1)".
const std::string kPort = "uimain.ReturnToStatus(56,";

TEST_F(GameOverTest, TheFirstRowThatAppliesDecidesTheReturn) {
  using Frame = stage_test::RecordingFrame;
  // The names are copied into strings that the returned function owns, because the array behind an
  // initializer_list does not outlive the call.
  auto answer = [](std::initializer_list<const char*> names) {
    return [yes = std::vector<std::string>(names.begin(), names.end())](Frame& f) {
      for (const std::string& name : yes) f.answers[name] = true;
    };
  };
  // A return mode is read from the companion, so the frame has to have one for the mode to count.
  auto mode = [](int m) {
    return [m](Frame& f) {
      f.has_companion = true;
      f.companion.return_mode = m;
    };
  };
  // The order of the checks matters as much as their results. Leaving with 12 gives 75, but ui
  // status 3 comes earlier and keeps 12; 10 gives 56 even with ui status 5. When two activities
  // have ended, the message of the first is the only one. Polarity differs too: campus and world
  // boss ask whether they are open, so being in one with no other answer means ended, while the
  // trial tower asks whether it has ended, so the same means running. An open world boss still
  // returns to 56, just without a message.
  const std::vector<ReturnRow> rows = {
      {"no frame, left 0", 0, 1, false, nullptr, {"uimain.ReturnToStatus(33,1)"}},
      {"no frame, left 12", 12, 1, false, nullptr, {"uimain.ReturnToStatus(75,1)"}},
      {"no frame, left 5", 5, 1, false, nullptr, {"uimain.ReturnToStatus(13,1)"}},
      {"ui status 3 keeps 12", 12, 3, true, nullptr, {"uimain.ReturnToStatus(12,3)"}},
      {"ui status 3 keeps 0", 0, 3, true, nullptr, {"uimain.ReturnToStatus(0,3)"}},
      {"10 before ui status 5", 10, 5, true, nullptr, {"uimain.ReturnToStatus(56,5)"}},
      {"left 15", 15, 1, true, nullptr, {"uimain.ReturnToStatus(35,1)"}},
      {"left 16", 16, 1, true, nullptr, {"uimain.ReturnToStatus(70,1)", "frame.ShowGlobalCommunity(1)"}},
      {"left 57", 57, 1, true, nullptr, {"uimain.ReturnToStatus(57,1)"}},
      {"left 65", 65, 1, true, nullptr, {"uimain.ReturnToStatus(65,1)"}},
      {"ui status 6", 33, 6, true, nullptr, {"uimain.ReturnToStatus(13,6)"}},
      {"left 4", 4, 1, true, nullptr, {"uimain.ReturnToStatus(33,1)"}},
      {"campus ended",
       33,
       1,
       true,
       answer({"IsInCampusAdventure"}),
       {kPort + "1)", "frame.SetAdventureReturn(1)", "frame.SetReturnArea(56)",
        "frame.ShowMessage(很遗憾校园大冒险活动已结束,请您选择其他岛屿出航冒险,0,1,0)"}},
      {"campus open",
       33,
       1,
       true,
       answer({"IsInCampusAdventure", "IsCampusAdventureOpen"}),
       {"uimain.ReturnToStatus(13,1)"}},
      {"carnival ended",
       33,
       1,
       true,
       answer({"IsInAdventureCarnival"}),
       {kPort + "1)", "frame.SetAdventureReturn(1)", "frame.SetReturnArea(56)",
        "frame.ShowMessage(冒险嘉年华活动已结束，感谢您的参与,0,1,0)"}},
      {"the first ended activity wins",
       33,
       1,
       true,
       answer({"IsInChristmasAdventure", "IsInWorldBoss"}),
       {kPort + "1)", "frame.SetAdventureReturn(1)", "frame.SetReturnArea(56)",
        "frame.ShowMessage(圣诞大冒险活动已结束,0,1,0)"}},
      {"world boss open",
       33,
       1,
       true,
       answer({"IsInWorldBoss", "IsWorldBossOpen"}),
       {kPort + "1)", "frame.SetAdventureReturn(1)", "frame.SetReturnArea(56)"}},
      {"world boss ended",
       33,
       1,
       true,
       answer({"IsInWorldBoss"}),
       {kPort + "1)", "frame.SetAdventureReturn(1)", "frame.SetReturnArea(56)",
        "frame.ShowMessage(世界BOSS活动已结束,0,1,0)"}},
      {"trial tower ended",
       33,
       1,
       true,
       answer({"IsInTrialTower", "IsTrialTowerEnded"}),
       {kPort + "1)", "frame.SetReturnArea(56)", "frame.ShowMessage(试炼之塔活动已结束,0,1,0)"}},
      {"trial tower running", 33, 1, true, answer({"IsInTrialTower"}), {"uimain.ReturnToStatus(13,1)"}},
      {"dance meet dissolved",
       33,
       1,
       true,
       answer({"IsDanceMeetDissolved"}),
       {"uimain.ReturnToStatus(13,1)", "frame.SetReturnArea(13)"}},
      {"return mode 2",
       33,
       1,
       true,
       mode(2),
       {"uimain.ReturnToStatus(33,1)", "companion.Reopen(1,0)", "companion.FinishReturn(0)"}},
      {"return mode 3",
       35,
       1,
       true,
       mode(3),
       {"uimain.ReturnToStatus(35,1)", "frame.OpenStatusPanel(13)", "companion.FinishReturn(0)"}},
      {"return mode 4", 33, 1, true, mode(4), {kPort + "1)", "frame.SetPortReturn(1)", "companion.FinishReturn(0)"}},
      {"return mode 1 is none", 12, 1, true, mode(1), {"uimain.ReturnToStatus(75,1)"}},
  };
  for (const ReturnRow& row : rows) {
    // The frame belongs to the fixture and carries over from row to row, so answers, companion and
    // mode are put back first. This has to come before Make(), which may switch the frame off for
    // the row.
    ui_main_.frame.answers.clear();
    ui_main_.frame.has_companion = false;
    ui_main_.frame.companion.return_mode = 0;
    ui_main_.frame_offered = true;
    Make(row.frame);
    // Rows without preparation hold an empty function, and calling one would throw.
    if (row.set_up) row.set_up(ui_main_.frame);
    stage_->notifyGameOver(row.leave, row.ui_status);
    // The whole list is compared, so an extra call fails a row just as a missing one does.
    EXPECT_EQ(Told(), row.told) << row.what;
  }
}

TEST_F(GameOverTest, WithoutTheUIMainInterfaceNoReturnIsAskedButTheFrameStillActs) {
  Make(true);
  ui_main_.frame.answers["IsInWorldBoss"] = true;
  stage_->notifyGameOver(33, 1);
  // The control case: with the interface in place, one call asks for one return.
  EXPECT_EQ(calls_.With("uimain.ReturnToStatus").size(), 1u);
  // The same frame behind a stage that holds no UI-main interface.
  stage_ = std::make_unique<UIStgage>(0, ui_, nullptr, nullptr, true);
  stage_->notifyGameOver(33, 1);  // no frame either: nothing to tell
  // The record was not cleared in between, so the count of one is still the first stage's and the
  // second added nothing.
  EXPECT_EQ(calls_.With("uimain.ReturnToStatus").size(), 1u);
}

TEST_F(GameOverTest, TheClientInformationGoesOnceAndOnlyWithACompanion) {
  // Distinct values, so the checks below can tell which source each stored number came from.
  app_.login.client_value = 77;
  headless_host::ServicesOf(ui_)->Answers().session_value = 9;
  Make(true);
  // A reference into the companion, so what is written here is what the stage later fetches.
  KOV_CLIENT::FrameClientInfo& info = ui_main_.frame.companion.info;
  std::strcpy(info.text_a, "machine");
  std::strcpy(info.text_b, "adapter");
  info.number = 5;
  std::strcpy(info.text_c, "driver");

  // Set to something other than -1, so that finding -1 afterwards proves the call reset it.
  qos_->SetIntValue(qos::kMatch15, 3);
  stage_->notifyGameOver(33, 1);  // no companion yet
  EXPECT_TRUE(app_.login.submitted.empty());
  // The numbers are reported on every call, even when no companion is there and nothing can be
  // submitted.
  EXPECT_EQ(qos_->GetIntValue(qos::kClientCode1), 77);
  EXPECT_EQ(qos_->GetIntValue(qos::kLevelOfDetail), 9);
  EXPECT_EQ(qos_->GetIntValue(qos::kMatch15), -1);

  // The call without a companion did not use up the single sending, so the information still goes
  // now.
  ui_main_.frame.has_companion = true;
  qos_->SetIntValue(qos::kMatch15, 3);
  stage_->notifyGameOver(33, 1);
  ASSERT_EQ(app_.login.submitted.size(), 1u);
  const RoundEndClientInfo& sent = app_.login.submitted[0];
  // The first two texts change places on the way: text_b is sent first and text_a second.
  EXPECT_EQ(sent.first_text, "adapter");
  EXPECT_EQ(sent.second_text, "machine");
  EXPECT_EQ(sent.number, 5);
  EXPECT_EQ(sent.host_value, 9);
  EXPECT_EQ(sent.third_text, "driver");
  // The quality report takes text_a for the adapter name and text_b for the processor name. This
  // is the key SetUp() waits for, since a late write by the reporter thread would replace
  // "machine".
  EXPECT_EQ(qos_->GetStringValue(qos::kAdapterName), "machine");
  EXPECT_EQ(qos_->GetStringValue(qos::kProcessorName), "adapter");
  EXPECT_EQ(qos_->GetStringValue(qos::kOperatingSystem), "driver");
  EXPECT_EQ(qos_->GetIntValue(qos::kMatch15), -1);

  // Full fields without terminators are read within their bounds.
  std::memset(&info, 'x', sizeof info);
  // Allows a second sending within the test; otherwise the filled fields would never be submitted.
  UIStgage::ForgetRoundEndInfo();
  stage_->notifyGameOver(33, 1);
  ASSERT_EQ(app_.login.submitted.size(), 2u);
  // With no terminator in the field, reading must stop at its size: 128 characters for text_a and
  // 256 for text_b. An unbounded read would run on into the neighbouring fields, which also hold
  // x, and give a longer string.
  EXPECT_EQ(app_.login.submitted[1].second_text, std::string(128, 'x'));
  EXPECT_EQ(app_.login.submitted[1].first_text, std::string(256, 'x'));
  EXPECT_EQ(app_.login.submitted[1].third_text, std::string(sizeof info.text_c, 'x'));
  stage_->notifyGameOver(33, 1);
  // Four calls were made in this test but three releases are counted: the last one had nothing
  // left to send and did not take the login interface.
  EXPECT_EQ(app_.login.submitted.size(), 2u);  // once
  EXPECT_EQ(app_.login.releases, 3);           // each interface taken was given back
}

}  // namespace
