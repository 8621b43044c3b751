// The in-round module's stand-in as the client meets it: loaded by name,
// its instance created with pointer-wide arguments, converted by run-time
// type across the module boundary, driven through a round and released.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "os/module.h"
#include "os/module_stand_in.h"
#include "records/game_info.h"
#include "roundplay/ingame_instance.h"
#include "roundplay/ingame_notifier.h"
#include "roundplay/roundplay_stand_in.h"
#include "vfs/file_fixture.h"

namespace {

using KOV_CLIENT::I_InGame_Instance;
using KOV_CLIENT::I_InGame_Instance_Client;

// Writes round ends and progress into one list in arrival order, so a single comparison checks
// both content and order. The other notifications are ignored.
class Notifier final : public KOV_CLIENT::I_InGame_Notifier {
 public:
  void OnRoundEnd(std::int32_t song, std::int32_t how) override { heard.push_back("end " + Pair(song, how)); }
  void OnRoundProgress(std::int32_t played, std::int32_t length) override {
    heard.push_back("progress " + Pair(played, length));
  }
  void OnRoundPaused() override {}
  void OnScore(std::int32_t) override {}
  void OnCombo(std::int32_t) override {}
  KOV_CLIENT::TUIWnd* GetWnd() override { return nullptr; }
  void OnJudgement(std::int32_t, std::int32_t) override {}
  void OnRoundLeave(std::int32_t) override {}

  static std::string Pair(std::int32_t a, std::int32_t b) { return std::to_string(a) + " " + std::to_string(b); }
  std::vector<std::string> heard;
};

// Loads the module for each test and looks up its exports by name. Tests reach the module's state
// only through these pointers, which must not be used after TearDown frees the library.
class RoundPlay : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    module_ = os::LoadLibrary("roundplay.dll");
    ASSERT_NE(module_, nullptr) << os::GetLastErrorText();
    create_ = reinterpret_cast<KOV_CLIENT::CreateInGameInstanceProc>(
        os::GetProcAddress(module_, KOV_CLIENT::kCreateInGameInstanceExport));
    journal_ = reinterpret_cast<RoundPlayJournalProc>(os::GetProcAddress(module_, kRoundPlayJournalExport));
    set_length_ = reinterpret_cast<RoundPlaySetLengthProc>(os::GetProcAddress(module_, kRoundPlaySetLengthExport));
    live_ = reinterpret_cast<RoundPlayLiveProc>(os::GetProcAddress(module_, kRoundPlayLiveExport));
    ASSERT_TRUE(create_ && journal_ && set_length_ && live_);
    // The journal and the tick count are module-wide, not per instance. Resetting both gives a
    // test an empty journal and stage-length rounds even if the module was already loaded.
    reinterpret_cast<RoundPlayForgetProc>(os::GetProcAddress(module_, kRoundPlayForgetExport))();
    set_length_(0);
  }
  void TearDown() override {
    // Null when SetUp stopped at a failed assertion, since TearDown runs even then. The count has
    // to be asked before the library is freed.
    if (live_ != nullptr) {
      EXPECT_EQ(live_(), 0) << "an instance was not released";
    }
    if (module_ != nullptr) os::FreeLibrary(module_);
    FileFixture::TearDown();
  }
  // With a null engine there is no renderer, so rounds of this instance load no stage and end only
  // by tick count, EndRound or a new StartRound.
  I_InGame_Instance_Client* Create() {
    I_InGame_Instance* made = create_(nullptr, 0, 0, nullptr);
    return dynamic_cast<I_InGame_Instance_Client*>(made);
  }
  // Copies the text, so the result stays valid across later module calls.
  std::string Journal() const { return journal_(); }

  os::ModuleHandle module_ = nullptr;
  KOV_CLIENT::CreateInGameInstanceProc create_ = nullptr;
  RoundPlayJournalProc journal_ = nullptr;
  RoundPlaySetLengthProc set_length_ = nullptr;
  RoundPlayLiveProc live_ = nullptr;
};

TEST_F(RoundPlay, CreatedWithFullPointersConvertedByTypeAndReleased) {
  // Values above 32 bits: a module that cut its arguments to 32 bits would
  // journal other ones. They are never dereferenced.
  auto* engine = reinterpret_cast<KOV_CLIENT::IEngineObject*>(std::uintptr_t{0x7ffe123456789abc});
  auto* login = reinterpret_cast<IComponentClient*>(std::uintptr_t{0x5555deadbeef0010});
  // Cut to 32 bits this would arrive as 2.
  const std::intptr_t host_window = std::intptr_t{0x100000002};
  I_InGame_Instance* made = create_(engine, host_window, 0, login);
  auto* instance = dynamic_cast<I_InGame_Instance_Client*>(made);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(live_(), 1);
  instance->init();
  instance->set_frame_interface(nullptr);
  instance->uninit();
  instance->release();

  // The created address differs from run to run, so the expected text is built from it. The module
  // prints the derived pointer and this prints the base pointer; they match because the base sits
  // at the start of the object under single inheritance.
  const std::string made_text = "0x" + [&] {
    char text[24];
    std::snprintf(text, sizeof text, "%jx", static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(made)));
    return std::string(text);
  }();
  EXPECT_EQ(Journal(),
            "create_ingame_instance engine=0x7ffe123456789abc host_window=0x100000002 reserved=0x0 "
            "login=0x5555deadbeef0010 -> " +
                made_text +
                "\n"
                "init engine=0x7ffe123456789abc host_window=0x100000002 login=0x5555deadbeef0010\n"
                "set_frame_interface null\n"
                "uninit\n"
                "release\n");
}

// Drives one instance through four rounds without an engine, so the frame values passed here do
// not decide when a round ends; only tick counts and calls do.
TEST_F(RoundPlay, ARoundTellsItsNotifierHowFarItGotAndHowItEnded) {
  I_InGame_Instance_Client* instance = Create();
  ASSERT_NE(instance, nullptr);
  Notifier notifier;
  GameInfo round;
  round.m_song_id = 20122012;
  round.m_level_id = 7;
  round.m_game_mode = 10000;
  round.m_players.resize(2);

  // Ended by the client: the notifier hears why.
  instance->SetNotifier(&notifier);
  instance->StartRound(round);
  instance->TickRound(100);
  instance->EndRound();
  // The 0 in "progress 1 0" means open-ended: no tick count was set and no stage was loaded.
  EXPECT_EQ(notifier.heard, (std::vector<std::string>{"progress 1 0", "end 20122012 1"}));

  // A round of two ticks ends itself at the second; later ticks and an
  // EndRound change nothing.
  notifier.heard.clear();
  // Has to come before StartRound, which copies the count.
  set_length_(2);
  instance->StartRound(round);
  for (std::uint32_t frame : {101u, 102u, 103u}) instance->TickRound(frame);
  instance->EndRound();
  // The tick at 103 adds nothing because the round stopped at 102, and EndRound sends no second
  // end.
  EXPECT_EQ(notifier.heard, (std::vector<std::string>{"progress 1 2", "progress 2 2", "end 20122012 0"}));

  // A round started over a running one ends that one first.
  notifier.heard.clear();
  set_length_(0);
  instance->StartRound(round);
  instance->StartRound(round);
  // No tick was made, so there is no progress entry, and the second round is still running at this
  // point.
  EXPECT_EQ(notifier.heard, (std::vector<std::string>{"end 20122012 1"}));

  // After uninit the notifier is no longer told anything.
  notifier.heard.clear();
  // The second round is cut off without an "end" entry, which the empty list below also confirms.
  instance->uninit();
  instance->TickRound(104);
  EXPECT_TRUE(notifier.heard.empty());
  instance->release();
  EXPECT_NE(Journal().find("StartRound song=20122012 level=7 mode=10000 players=2\n"), std::string::npos);
  // The late tick is journaled although it did nothing. No notify line stands between it and
  // EndRound, so neither call told the listener anything.
  EXPECT_NE(Journal().find("TickRound 103\nEndRound\n"), std::string::npos);
}

// Uses the headless host's engine, so that the objects a round creates, adds and releases can be
// counted, and a stage file of known length, 0.5 seconds or 500 frame values.
TEST_F(RoundPlay, ARoundPlaysItsStageAndDancersInTheEngineForTheStagesLength) {
  InStore("art/stage/hall/hall.spe", "effect 1\nlength 0.5\nsub floor\n");
  InStore("data/universal/avatar/avatar.cat",
          "catalogue 1\nskeleton human female \"../data/h.skl\"\nskeleton human male \"../data/h.skl\"\n");
  InStore("data/h.skl", "skeleton 1\nbone root - 0 0 0 0 0 0 1\n");
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  ASSERT_NE(ui, nullptr);
  headless_engine::Engine& engine = headless_host::ControlOf(ui)->EngineControl();
  auto* instance = dynamic_cast<I_InGame_Instance_Client*>(create_(ui->GetEngine(), 0, 0, nullptr));
  ASSERT_NE(instance, nullptr);
  Notifier notifier;
  instance->SetNotifier(&notifier);
  GameInfo round;
  round.m_song_id = 31;
  round.m_stage_name = "hall";
  round.m_players.resize(2);
  round.m_players[0].m_name = "p1";
  round.m_players[0].m_sex = 0;
  round.m_players[1].m_name = "p2";
  round.m_players[1].m_sex = 1;
  // Drops what the host's setup journaled, leaving only the calls StartRound causes.
  host.journal().Clear();
  instance->StartRound(round);
  const std::vector<std::string> made = host.journal().With("renderer.Create");
  // One scene, one effect and two avatars, in the order LoadRound makes them.
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[0], "renderer.CreateScene(hall)=scene1");
  EXPECT_EQ(made[1].rfind("renderer.CreateEffect(../resources/art/stage/hall/hall.spe,0,0)=", 0), 0u) << made[1];
  // The fourth value is the male flag, derived from m_sex == 0: p1 with sex 0 gives 1, p2 with sex
  // 1 gives 0.
  EXPECT_EQ(made[2].rfind("renderer.CreateAvatarModel(0,0,p1,1,0)=", 0), 0u) << made[2];
  EXPECT_EQ(made[3].rfind("renderer.CreateAvatarModel(0,0,p2,0,0)=", 0), 0u) << made[3];
  for (const std::string& entry : made) EXPECT_EQ(entry.find("=null"), std::string::npos) << entry;
  // The stage effect and the two dancers.
  EXPECT_EQ(host.journal().With("scene1.AddObject(").size(), 3u);
  EXPECT_EQ(engine.LiveScenes(), 1);

  // Frame values are milliseconds: the stage's half second ends the round,
  // also across the counter's wrap.
  for (std::uint32_t frame : {0xFFFFFF00u, 0xFFFFFFF0u, 0x000000F3u}) instance->TickRound(frame);
  // The last tick was 0xF3 - 0xFFFFFF00 = 0x1F3, or 499 after the first, one short of the length.
  EXPECT_TRUE(notifier.heard.empty() || notifier.heard.back().rfind("progress", 0) == 0);
  // Exactly 500 after the first tick; the comparison is >=, so the round ends here.
  instance->TickRound(0x000000F4u);
  EXPECT_EQ(notifier.heard.back(), "end 31 0");
  // The objects stay until the round is ended, then go back to the engine.
  EXPECT_EQ(engine.LiveScenes(), 1);
  instance->EndRound();
  EXPECT_EQ(engine.LiveScenes(), 0);
  EXPECT_EQ(engine.LiveObjects(), 0);

  // A stage that does not load: the level and dancers all the same, and the
  // round runs until it is ended.
  round.m_stage_name = "none";
  instance->StartRound(round);
  // Only the two dancers: the effect for "none" has no file, and the earlier round's objects are
  // already gone.
  EXPECT_EQ(engine.LiveObjects(), 2);
  for (std::uint32_t frame = 0; frame < 100000; frame += 10000) instance->TickRound(frame);
  // Ten ticks reach frame value 90000, far beyond the previous stage's 500, which shows that the
  // old length was not carried over.
  EXPECT_EQ(notifier.heard.back(), "progress 10 0");
  // Called while the round is still running: uninit alone has to give the objects back, without
  // EndRound.
  instance->uninit();
  EXPECT_EQ(engine.LiveObjects(), 0);
  instance->release();
}

// Stands outside the fixture because the fixture's SetUp would load the module before the test
// could mark it missing.
TEST(RoundPlayMissing, AModuleMadeMissingDoesNotLoad) {
  os::SetMissingModules({"roundplay"});
  EXPECT_EQ(os::LoadLibrary("roundplay.dll"), nullptr);
  EXPECT_EQ(os::GetLastError(), os::kErrorModuleNotFound);
  // Emptying the list makes the same name loadable again in this process, which the second load
  // verifies.
  os::SetMissingModules({});
  os::ModuleHandle module = os::LoadLibrary("roundplay.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_NE(os::GetProcAddress(module, KOV_CLIENT::kCreateInGameInstanceExport), nullptr);
  os::FreeLibrary(module);
}

}  // namespace
