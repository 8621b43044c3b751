#pragma once
// Test support: the test room's configuration files in a store of their
// own, a headless host with the UI shared state, and an in-round instance
// and companion that record what the room tells them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_flow/common/client_uistate.h"
#include "client_flow/test_room/tui_test.h"
#include "host/headless_host.h"
#include "music/trans_center.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "roundplay/ingame_instance.h"
#include "vfs/file_fixture.h"

namespace room_test {

class RecordingRound final : public KOV_CLIENT::I_InGame_Instance_Client {
 public:
  void init() override { calls.push_back("init"); }
  void uninit() override { calls.push_back("uninit"); }
  void release() override { calls.push_back("release"); }
  void set_frame_interface(KOV_CLIENT::I_WindowFrame*) override { calls.push_back("set_frame_interface"); }
  void SetTransCenter(KOV_CLIENT::CTransCenter* centre) override {
    calls.push_back(centre != nullptr ? "SetTransCenter(hub)" : "SetTransCenter(null)");
  }
  void SetNotifier(KOV_CLIENT::I_InGame_Notifier* given) override {
    notifier = given;
    calls.push_back("SetNotifier");
  }
  void StartRound(const GameInfo& round) override {
    started.push_back(round);
    calls.push_back("StartRound");
  }
  void TickRound(std::uint32_t) override { calls.push_back("TickRound"); }
  void EndRound() override { calls.push_back("EndRound"); }

  std::vector<std::string> calls;
  std::vector<GameInfo> started;
  KOV_CLIENT::I_InGame_Notifier* notifier = nullptr;
};

class RecordingCompanion final : public KOV_CLIENT::I_InGame_Companion {
 public:
  void SetTransCenter(KOV_CLIENT::CTransCenter* centre) override { hubs.push_back(centre); }
  std::vector<KOV_CLIENT::CTransCenter*> hubs;
};

// One <Round> of single_round.xml from its key lines.
inline std::string Round(const std::string& keys) { return "<Round>" + keys + "</Round>"; }
inline std::string Rounds(const std::string& rounds) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SingleRounds>" + rounds + "</SingleRounds>";
}
// An appearance file: the four leading settings, then one look per male flag.
inline std::string Looks(const std::vector<bool>& males) {
  std::string text =
      "<A><Version>1</Version><Note>x</Note><BodypartPreFix>body/</BodypartPreFix>"
      "<AdornmentPreFix>adorn/</AdornmentPreFix>";
  for (bool male : males)
    text += std::string("<P><IsMale>") + (male ? "true" : "false") +
            "</IsMale><BodyParList><I>hair</I><I>coat</I></BodyParList><AdornmentList><I>wing</I></AdornmentList></P>";
  return text + "</A>";
}

class RoomFixture : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    os::UseManualClock(5000);
    host_.GetWndManagerFactory()->CreateWndManager(&ui_, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    share_ = GetUIGlobalSharedInterface();
    g_SetUIGlobalShare(share_);
  }
  void TearDown() override {
    room_.reset();
    KOV_CLIENT::SetConditionedWndMng(nullptr);
    g_SetUIGlobalShare(nullptr);
    share_->Release();
    os::UseRealClock();
    FileFixture::TearDown();
  }
  void WriteRounds(const std::string& rounds) { InStore("config/client/single_round.xml", Rounds(rounds)); }
  void WriteLooks(const std::vector<bool>& males) { InStore("config/client/single_round_apperance.xml", Looks(males)); }
  // The room as single mode makes it, with the recording instance given.
  KOV_CLIENT::Tui_test& MakeRoom(bool give_instance = true) {
    room_ = std::make_unique<KOV_CLIENT::Tui_test>();
    room_->SetWndManager(ui_);
    EXPECT_EQ(room_->CreateWnd(), 0);
    room_->Show(true);
    room_->SetHostRoot(&host_);
    if (give_instance) room_->SetInGameInstance(&round_, &companion_);
    return *room_;
  }
  static headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd& window) {
    return dynamic_cast<headless_host::NativeWindow*>(window.GetNativeWnd());
  }
  // Picks the round list's item at index as a tester does, then presses start.
  void Start(int index) {
    ASSERT_TRUE(Native(room_->RoundList())->Fire("SetSelectCallback", index));
    ASSERT_TRUE(Native(room_->StartButton())->Fire("ButtonData.click_callback"));
  }

  headless_host::Host host_;
  KOV_CLIENT::HostUI* ui_ = nullptr;
  KOV_CLIENT::UIGlobalSharedInterface* share_ = nullptr;
  RecordingRound round_;
  RecordingCompanion companion_;
  std::unique_ptr<KOV_CLIENT::Tui_test> room_;
};

}  // namespace room_test
