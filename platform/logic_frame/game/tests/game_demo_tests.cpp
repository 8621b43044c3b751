// The game instance driven through the headless host, in a world of its own
// (a working directory with no console marker file, and no configuration
// unless a test writes one). The module's process-wide objects (the music
// hub, the entity factory, the UI shared state, the logic services of net
// mode) are made once per process; CTest runs each test in a process of its
// own, and the tests that need them untouched say so.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "client_flow/common/client_uistate.h"
#include "client_flow/loading/tui_loading_wnd.h"
#include "client_flow/tests/support/static_kit.h"
#include "core/registry/rumo_registry_access.h"
#include "core/released.h"
#include "corekit/stand_in.h"
#include "host/account_record.h"
#include "host/headless_host.h"
#include "module_base/component_client.h"
#include "module_base/game_instance.h"
#include "module_base/login_interface.h"
#include "module_base/service.h"
#include "module_base/shared_settings.h"
#include "music/trans_center.h"
#include "os/module.h"
#include "os/module_stand_in.h"
#include "os/process.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "qos/tests/qos_test_support.h"
#include "roundplay/roundplay_stand_in.h"
#include "scene/entity_factory.h"
#include "vfs/file_fixture.h"

namespace {

using KOV_CLIENT::I_Game_Instance;
using Strings = std::vector<std::string>;

// The manual clock's reading at the start of a test. It moves only when a test advances it, so
// ticks taken during init can be compared with this value exactly, and the figures measured
// between two ticks come out as 0.
constexpr std::uint32_t kStart = 500000;

// Keeps each window manager it is handed, null ones included, so a test can tell being attached
// with no window manager from not being attached at all.
class Bridge final : public KOV_CLIENT::ITuiBotBridge {
 public:
  void Attach(KOV_CLIENT::HostUI* window_manager) override { attached.push_back(window_manager); }
  std::vector<KOV_CLIENT::HostUI*> attached;
};

using Game = Released<I_Game_Instance>;

// The fixture keeps one host and one instance that is made but not initialised. Tests set options
// and answers on the host first and then call Init, because init is what reads them and picks the
// mode.
class GameDemoTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    std::filesystem::create_directories("../logs");
    OnDisk(kNoConsoleMarker, "");
    os::UseManualClock(kStart);
    // The hub's reporter has published its result before the test's sender
    // takes its place.
    ASSERT_TRUE(qos()->WaitForOpenResult(20000));
    qos()->SetSender(&sender);
    // Written after the wait for the same reason as the sender: the reporter's own result can no
    // longer arrive later and replace this one.
    qos()->SetOpenResult(0);
  }
  // The instance goes first, while the clock, the sender and the host it may still use are in
  // place. The sender is a member of this fixture but the QoS manager lives as long as the
  // process, so its pointer has to be cleared before the fixture dies.
  void TearDown() override {
    game.reset();
    qos()->SetSender(nullptr);
    qos()->SetOpenResult(-1);
    os::UseRealClock();
    static_kit::SetMissingModules({});
    FileFixture::TearDown();
  }

  // The manager belongs to the process-wide hub, so its values carry over from one instance to the
  // next. Tests that check an accumulated text read it before Init and compare with that prefix.
  static CRQosManger* qos() { return KOV_CLIENT::CTransCenter::Instance()->EnsureQosManager(); }
  // Hands back init's code instead of asserting on it, so that the failure tests can use it too.
  // The server list is null, and the host doubles as the opaque context.
  int Init(const KOV_CLIENT::AccountRecord* account = nullptr) { return game->init(&host, nullptr, account, &host); }
  // Usable only after a successful Init in net mode; in single mode GetService answers null and
  // this would dereference it.
  IApplication* App() { return game->GetService()->GetApplication(); }
  // Has to be called before Init, which chooses between the two modes.
  void SingleMode() { host.options().Set("singlemode", "1"); }
  // The texts of the info lines of the game instance's own log.
  Strings InitLines() const {
    Strings lines;
    for (const auto& t : log.Texts())
      if (t.rfind("CGameDemo::init", 0) == 0) lines.push_back(t);
    return lines;
  }
  // A missing entry has index -1, which would be smaller than the index of a real one. With the
  // first entry missing and the second at 4, -1 < 4 would hold, so both indexes are checked for
  // being found.
  bool Before(const std::string& first, const std::string& second) {
    const int a = host.journal().IndexOf(first);
    const int b = host.journal().IndexOf(second);
    return a >= 0 && b >= 0 && a < b;
  }

  qos_test::RecordingSender sender;
  corekit::LogCapture log;
  headless_host::Host host;
  // Declared last, so it is destroyed first even when TearDown did not get to reset it: the
  // instance calls into the host when it goes, and the host, the log and the sender outlive it.
  Game game{create_game_instance()};
};

// The music hub keeps the music player of the first game instance of the
// process; the tests of what reaches the player need a process of their own.
#define REQUIRE_FRESH_MUSIC_HUB()                                         \
  if (KOV_CLIENT::CTransCenter::Instance()->GetMusicManager() != nullptr) \
  GTEST_SKIP() << "needs a process of its own (run it through CTest)"

TEST_F(GameDemoTest, InitLogsItsStepsInOrderAndSucceeds) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Init(), 0);
  // The whole list is compared, so an added, dropped or moved line fails here. 1920:1200 is the
  // size used when the options name none.
  EXPECT_EQ(InitLines(), (Strings{"CGameDemo::init 0", "CGameDemo::init 1920:1200", "CGameDemo::init volume changed",
                                  "CGameDemo::init m_wndManager->SetTuiBotBridge",
                                  "CGameDemo::init pTransCenter->InitMusicDownloadMng", "CGameDemo::init done"}));
  // The + 1 demands that the window manager is created directly after the height is read, with no
  // other host call recorded between them.
  EXPECT_EQ(host.journal().IndexOf("factory.CreateWndManager(1920,1200)"),
            host.journal().IndexOf("options.GetIntAlt(options.view_height)") + 1);
  // Net mode: a logic service, no test room.
  EXPECT_NE(game->GetService(), nullptr);
  EXPECT_EQ(host.journal().IndexOf("wm.SetDisplayMode(1024,768,0)"), -1);
}

TEST_F(GameDemoTest, TheViewSizeComesFromTheOptionsSection) {
  host.options().Set("options.view_width", "1280");
  host.options().Set("options.view_height", "720");
  host.options().Set("view_height", "1");  // another section: not read
  EXPECT_EQ(Init(), 0);
  // Entry 1 is the size line, after "CGameDemo::init 0". With too few lines, at() throws instead
  // of reading past the end.
  EXPECT_EQ(InitLines().at(1), "CGameDemo::init 1280:720");
  EXPECT_NE(host.journal().IndexOf("factory.CreateWndManager(1280,720)"), -1);
}

// Volumes are percentages that reach the sound as fractions, first for channel 1 (music), then for
// channel 2 (effects). A mute does not replace its volume but follows both as a further call with
// 0: music at 80 with mute gives 0.8, then the effects' 1, then 0 for music.
TEST_F(GameDemoTest, VolumesAndMutesReachTheSound) {
  const struct {
    const char* music_volume;
    const char* music_mute;
    const char* effect_volume;
    const char* effect_mute;
    Strings sound;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, {"sound.SetVolume(1,1)", "sound.SetVolume(2,1)"}},
      {"80", "1", nullptr, nullptr, {"sound.SetVolume(1,0.8)", "sound.SetVolume(2,1)", "sound.SetVolume(1,0)"}},
      {"80", "0", "30", "0", {"sound.SetVolume(1,0.8)", "sound.SetVolume(2,0.3)"}},
      {"0", nullptr, nullptr, nullptr, {"sound.SetVolume(1,0)", "sound.SetVolume(2,1)"}},
      {nullptr, nullptr, "50", "1", {"sound.SetVolume(1,1)", "sound.SetVolume(2,0.5)", "sound.SetVolume(2,0)"}},
      // A volume of 1 is no mute.
      {"1", nullptr, "1", nullptr, {"sound.SetVolume(1,0.01)", "sound.SetVolume(2,0.01)"}},
  };
  for (const auto& c : cases) {
    headless_host::Host h;
    const auto set = [&h](const char* key, const char* value) {
      // A null leaves the option unset, which is not the same as "0": an unset music volume gives
      // 1, while "0" gives 0.
      if (value != nullptr) h.options().Set(std::string("options.") + key, value);
    };
    set("vos_musicvol", c.music_volume);
    set("vos_musicmute", c.music_mute);
    set("vos_effectvol", c.effect_volume);
    set("vos_effectmute", c.effect_mute);
    // Declared after h, so it is destroyed before it in each round; the destructor still makes
    // calls on the host.
    Game g{create_game_instance()};
    ASSERT_EQ(g->init(&h, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(h.journal().With("sound."), c.sound);
  }
}

TEST_F(GameDemoTest, TheMusicPlayerDefaultsToHalfVolume) {
  REQUIRE_FRESH_MUSIC_HUB();
  EXPECT_EQ(Init(), 0);
  EXPECT_EQ(host.journal().With("music."), Strings{"music.SetVolume(50)"});
  game.reset();
  // The journal belongs to the host and outlives the instance, so the release made by the
  // destructor can be read here.
  EXPECT_EQ(host.journal().With("music."), (Strings{"music.SetVolume(50)", "music.Release"}));
}

// The options are the ones that drive the sound, but the player takes the volume as a whole
// percentage, 40 and not 0.4, and has a mute call of its own, which leaves the volume as set.
TEST_F(GameDemoTest, TheMusicPlayerTakesVolumeAndMute) {
  REQUIRE_FRESH_MUSIC_HUB();
  host.options().Set("options.vos_musicvol", "40");
  host.options().Set("options.vos_musicmute", "1");
  EXPECT_EQ(Init(), 0);
  EXPECT_EQ(host.journal().With("music."), (Strings{"music.SetVolume(40)", "music.Mute"}));
}

TEST_F(GameDemoTest, TheMusicPlayerClosesUnlessTheNewPlayerIsUsed) {
  REQUIRE_FRESH_MUSIC_HUB();
  host.options().Set("options.vos_kvmusicclose", "1");
  EXPECT_EQ(Init(), 0);
  EXPECT_EQ(host.journal().With("music."), (Strings{"music.SetVolume(50)", "music.Stop"}));
}

// Differs from the test before only in use_new_music_player, which takes precedence over the close
// option: the volume is still set, but no Stop follows.
TEST_F(GameDemoTest, TheNewMusicPlayerIsNeverClosed) {
  REQUIRE_FRESH_MUSIC_HUB();
  host.options().Set("options.vos_kvmusicclose", "1");
  host.options().Set("options.use_new_music_player", "1");
  EXPECT_EQ(Init(), 0);
  EXPECT_EQ(host.journal().With("music."), Strings{"music.SetVolume(50)"});
}

TEST_F(GameDemoTest, AFailedWindowManagerIsReportedAndReturned) {
  host.answers().create_result = 5;
  host.answers().create_time_ms = 12;
  // Read before Init because the text grows over the life of the process. Only what this Init
  // appends is checked, here the creation time of 12 as "cwm:12,".
  const std::string timings = qos()->GetStringValue(qos::kLoginCost);
  EXPECT_EQ(Init(), 5);
  EXPECT_EQ(qos()->GetIntValue(qos::kLoginErrorStage), 0);
  EXPECT_EQ(qos()->GetIntValue(qos::kLoginErrorType), 5);
  EXPECT_EQ(qos()->GetStringValue(qos::kLoginCost), timings + "cwm:12,");
  EXPECT_EQ(sender.Count(25), 1);
  EXPECT_EQ(sender.Count(24), 1);  // SyncSharedInfo runs whatever the result
  // Exactly two sends, the failure report and the one from SyncSharedInfo; a third would mean that
  // init went on after the failure.
  ASSERT_EQ(sender.sent.size(), 2u);
  EXPECT_EQ(sender.sent[0].qos_id, 5301);
  EXPECT_EQ(sender.sent[1].qos_id, 5301);
  // Nothing of the later steps exists.
  EXPECT_EQ(host.journal().IndexOf("wm.SetAResourceManager"), -1);
  EXPECT_EQ(host.frame_object(), nullptr);
  EXPECT_EQ(InitLines(), (Strings{"CGameDemo::init 0", "CGameDemo::init 1920:1200"}));
  // Tick has to cope with an instance whose init stopped early, when there is neither a stage nor
  // a room to advance, and it still answers true.
  EXPECT_TRUE(game->Tick());
}

TEST_F(GameDemoTest, NoWindowManagerFailsWithMinusTwo) {
  host.answers().create_wnd_manager = false;
  // Here the host gives no window manager at all, so the code is init's own. It takes the same
  // path as a failure code from the host: returned to the caller and reported as the error type.
  EXPECT_EQ(Init(), -2);
  EXPECT_EQ(qos()->GetIntValue(qos::kLoginErrorType), -2);
  EXPECT_EQ(sender.Count(25), 1);
}

TEST_F(GameDemoTest, StartUpFiguresReachTheQosManager) {
  host.answers().create_time_ms = 7;
  host.answers().engine_number = 42;
  host.options().Set("Game.RunningEnv", "2");
  const std::string timings = qos()->GetStringValue(qos::kLoginCost);
  EXPECT_EQ(Init(), 0);
  // The two start ticks have different sources: this one is the tick count of the registry's
  // clock, the next one the time of the manual clock.
  EXPECT_EQ(qos()->GetIntValue(qos::kLoginStartTick), static_cast<int>(g_GetRumoRegistry()->GetClock()->tick_count));
  EXPECT_EQ(qos()->GetIntValue(qos::kLoadingStartTick), static_cast<int>(kStart));
  // Net mode adds the logic service's timings, then the stage's start-up parts inside "ue", all within "inm".
  EXPECT_EQ(qos()->GetStringValue(qos::kLoginCost), timings + "cwm:7,tci:0,cw:0,ium:0,igr:0,ue:0,inm:0,");
  // The option's 2 arrives in the QoS manager as 1, so the two numbers are not interchangeable.
  EXPECT_EQ(qos()->GetIntValue(qos::kRunningEnv), 1);
  EXPECT_FALSE(KOV_CLIENT::CTransCenter::Instance()->IsRunningEnvZero());
  EXPECT_EQ(qos()->GetIntValue(qos::kLevelOfDetail), 42);
  EXPECT_EQ(qos()->GetStringValue(qos::kAdapterName), "Headless Adapter");
  EXPECT_EQ(qos()->GetStringValue(qos::kProcessorName), "Headless Processor");
  EXPECT_EQ(qos()->GetStringValue(qos::kScreenResolution), "1920*1200");
  EXPECT_EQ(qos()->GetStringValue(qos::kOperatingSystem), "Linux");
  EXPECT_EQ(qos()->GetStringValue(qos::kAdapterExtra), "headless");
  EXPECT_EQ(qos()->GetIntValue(qos::kMemorySize), 8192);
  EXPECT_EQ(qos()->GetIntValue(qos::kNotebookStatus), 0);
}

TEST_F(GameDemoTest, AdapterTextsStayWithinTheirFields) {
  // Fills the name to its last byte and leaves no terminating zero. Init must therefore bound its
  // read by the size of the field; reading up to a zero would run on into the fields behind it.
  // The report holds exactly the 128 characters.
  std::memset(host.answers().adapter.adapter_name, 'A', sizeof host.answers().adapter.adapter_name);
  host.answers().adapter.notebook_status = 1;
  EXPECT_EQ(Init(), 0);
  EXPECT_EQ(qos()->GetStringValue(qos::kAdapterName), std::string(128, 'A'));
  EXPECT_EQ(qos()->GetIntValue(qos::kNotebookStatus), 1);
}

TEST_F(GameDemoTest, WithoutAdapterInformationInitGoesOn) {
  const struct {
    bool device;
    bool query;
  } cases[] = {{false, true}, {true, false}};
  // Adapter information can fail in two places, with no render device to ask or with a device
  // whose query fails. Both log the same line, and neither makes init fail.
  for (const auto& c : cases) {
    headless_host::Host h;
    h.answers().render_device = c.device;
    h.answers().adapter_query = c.query;
    h.answers().engine_number = 9;
    // Without this, the line logged in the first case would satisfy the check in the second.
    log.Clear();
    Game g{create_game_instance()};
    EXPECT_EQ(g->init(&h, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(log.Contains("[SetRqosHardwareInfo] failed! "));
    // The level of detail comes from the engine's number and not from the adapter, so it is
    // reported even when the adapter query failed.
    EXPECT_EQ(qos()->GetIntValue(qos::kLevelOfDetail), 9);
  }
}

TEST_F(GameDemoTest, SyncSharedInfoCountsAndReports) {
  KOV_CLIENT::AccountRecord account{};
  account.account_id = 500;
  EXPECT_EQ(Init(&account), 0);
  game->SyncSharedInfo();
  game->SyncSharedInfo();
  // Init makes the first of the three calls itself, the test the other two. Each call counts once,
  // sends once and tells the window manager once.
  EXPECT_EQ(qos()->GetIntValue(qos::kResetCount), 3);
  EXPECT_EQ(qos()->GetIntValue(qos::kProcessId), static_cast<int>(os::GetCurrentProcessId()));
  EXPECT_EQ(qos()->GetIntValue(qos::kUIStatus), g_GetUIStatus());
  EXPECT_EQ(qos()->GetIntValue(qos::kAccountId), 500);
  EXPECT_EQ(qos()->GetStringValue(qos::kAccountText), "500");
  EXPECT_EQ(sender.Count(24), 3);
  EXPECT_EQ(host.journal().With("wm.OnSharedInfoSynced").size(), 3u);
}

TEST_F(GameDemoTest, TickIsTrueBeforeInitAndInBothModes) {
  EXPECT_TRUE(game->Tick());
  EXPECT_EQ(Init(), 0);
  EXPECT_TRUE(game->Tick());
  // The net-mode instance is taken down before the single-mode one is initialised, because the
  // loading window and the UI shared state exist once per process and the destructor clears them.
  game.reset();
  headless_host::Host single;
  single.options().Set("singlemode", "1");
  Game g{create_game_instance()};
  EXPECT_TRUE(g->Tick());
  ASSERT_EQ(g->init(&single, nullptr, nullptr, nullptr), 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(g->Tick());
}

TEST_F(GameDemoTest, InitBuildsThePoolTheManagerAndTheLoadingWindow) {
  EXPECT_EQ(Init(), 0);
  EXPECT_NE(host.frame_object(), nullptr);
  EXPECT_NE(host.download_resource_manager(), nullptr);
  EXPECT_TRUE(Before("host.GetAssetUpdateContext", "wm.SetAResourceManager"));
  EXPECT_TRUE(Before("wm.SetAResourceManager", "engine.SetFrameObject(set)"));
}

TEST_F(GameDemoTest, TheManagerReadsTheHostsSettings) {
  host.options().Set("Debug.no_vfs_service", "0");
  InStore("config/client/alist/w.xml", "<alist><item><Name>w</Name><Resource>ui/W.dds</Resource></item></alist>");
  EXPECT_EQ(Init(), 0);
  ASSERT_NE(host.download_resource_manager(), nullptr);
  std::vector<std::string> files;
  host.download_resource_manager()->CollectResources("w", &files, "", "");
  // The entry is found by its name, "w", and its resource comes back in lower case: ui/W.dds is
  // listed as ui/w.dds.
  EXPECT_EQ(files, Strings{"ui/w.dds"});
  EXPECT_EQ(host.wnd_manager()->GetAResourceManager(), host.download_resource_manager());
  EXPECT_NE(KOV_CLIENT::CEntityFactory::Instance(nullptr), nullptr);
  EXPECT_NE(KOV_CLIENT::GetEngineReleaseInterface(), nullptr);
  ASSERT_NE(g_GetLoadingWnd(), nullptr);
  EXPECT_EQ(host.loading_wnd(), static_cast<KOV_CLIENT::I_LoadingWnd*>(g_GetLoadingWnd()));
  EXPECT_EQ(g_GetLoadingWnd()->GetHostUI(), host.wnd_manager());
  EXPECT_NE(g_GetUIGlobalShare(), nullptr);
  EXPECT_EQ(game->GetTransCenter(), KOV_CLIENT::CTransCenter::Instance());
}

TEST_F(GameDemoTest, TheDestructorTakesDownWhatTheInstanceOwnsInOrder) {
  REQUIRE_FRESH_MUSIC_HUB();
  SingleMode();
  EXPECT_EQ(Init(), 0);
  // Drops what init recorded, so that the first and last entries checked below are the first and
  // last calls of the destructor.
  host.journal().Clear();
  game.reset();
  // The frame object first, then the room's windows (its top-level window
  // last), then the music player.
  const Strings& entries = host.journal().Entries();
  // Guards the size() - 2 below, which would wrap around on a journal with fewer than two entries.
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries.front(), "engine.SetFrameObject(null)");
  EXPECT_EQ(entries.back(), "music.Release");
  EXPECT_EQ(entries[entries.size() - 2], "wnd1.destroyed");
  EXPECT_EQ(host.frame_object(), nullptr);
  EXPECT_EQ(g_GetLoadingWnd(), nullptr);
  EXPECT_EQ(g_GetUIGlobalShare(), nullptr);
  // With the shared state gone the status is -1; this differs from a living instance without a
  // stage, which answers CUS_Null.
  EXPECT_EQ(g_GetUIStatus(), -1);
}

TEST_F(GameDemoTest, SingleModeSetsTheDisplayThenOpensTheRoom) {
  // Single mode only loads the UI-main module and calls nothing of it.
  os::SetMissingModules({});
  const struct {
    Strings options;
    std::string display;
  } cases[] = {
      {{}, "wm.SetDisplayMode(1024,768,0)"},
      {{"options.view_width=800", "options.view_height=600", "Render.full_screen=1"}, "wm.SetDisplayMode(800,600,1)"},
  };
  for (const auto& c : cases) {
    headless_host::Host h;
    h.options().Set("singlemode", "1");
    // Splits at the first equals sign: "options.view_width=800" sets options.view_width to 800.
    for (const auto& o : c.options) h.options().Set(o.substr(0, o.find('=')), o.substr(o.find('=') + 1));
    Game g{create_game_instance()};
    ASSERT_EQ(g->init(&h, nullptr, nullptr, nullptr), 0);
    const int display = h.journal().IndexOf(c.display);
    // Without this check a missing call would go unnoticed: its index is -1, and any index found
    // for the room's step is greater. Unset options give 1024 by 768 here, not the 1920 by 1200
    // used for creating the window manager.
    EXPECT_NE(display, -1) << c.display;
    // The room's last step asks the host root for its default room address.
    EXPECT_GT(h.journal().IndexOf("options.GetNamedText(Debug.SimpleRoomDefaultRoomIp)"), display);
    EXPECT_EQ(h.journal().With("wm.SetDisplayMode").size(), 1u);
  }
  // The UI-main module stays loaded.
  const std::string uimain = os::ModuleDirectoryOf(reinterpret_cast<void*>(&create_game_instance)) + "/libuimain.so";
  // RTLD_NOLOAD loads nothing and yields a handle only if the library is already in the process.
  // Both instances are gone by now, so a handle proves that the module outlasts them.
  void* loaded = dlopen(uimain.c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr) << uimain;
  // A successful dlopen adds a reference even with RTLD_NOLOAD; this gives it back.
  if (loaded != nullptr) dlclose(loaded);
}

TEST_F(GameDemoTest, SingleModeHandsTheRoomItsInRoundInstanceAndTakesItDown) {
  os::SetMissingModules({});
  // The test holds a reference of its own, so the module and its journal stay in memory after the
  // instance has let go of it.
  const os::ModuleHandle module = os::LoadLibrary("roundplay.dll");
  ASSERT_NE(module, nullptr);
  auto journal = reinterpret_cast<RoundPlayJournalProc>(os::GetProcAddress(module, kRoundPlayJournalExport));
  // Empties the module's journal, which may hold calls from earlier users of the module in the
  // same process.
  reinterpret_cast<RoundPlayForgetProc>(os::GetProcAddress(module, kRoundPlayForgetExport))();
  InStore(
      "config/client/single_round.xml",
      "<R><Round><GameName>r</GameName><DefaultGame>true</DefaultGame><SongId>6</SongId><PlayerCount>2</PlayerCount>"
      "</Round></R>");
  SingleMode();
  ASSERT_EQ(Init(), 0);
  headless_host::NativeWindow* start =
      headless_host::ControlOf(host.wnd_manager())->FindShown(reinterpret_cast<const char*>(u8"开始游戏"));
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->Fire("ButtonData.click_callback"));
  // One frame is enough for the room to tick the round started by the click.
  game->Tick();
  game.reset();
  // Read after the reset, so that the round's end, uninit and release are in it, and before
  // FreeLibrary, after which the function may no longer be mapped. The text is copied and stays
  // valid.
  const std::string calls = journal();
  os::FreeLibrary(module);
  // Made with the engine object and no login component, given to the room,
  // started and ticked by it, ended by the room's stop, then taken down.
  std::vector<std::string> order;
  for (const char* call :
       {"create_ingame_instance engine=0x", "init ", "SetTransCenter 0x", "companion SetTransCenter 0x",
        "SetNotifier 0x", "StartRound song=6 level=0 mode=10000 players=2", "TickRound ", "EndRound", "uninit",
        "release"}) {
    // Takes the first hit. "SetTransCenter 0x" is also part of the companion's line, but if the
    // instance's own call were missing the hit would lie 10 characters into that line, behind the
    // companion's position, and the order check would fail.
    const std::size_t at = calls.find(call);
    EXPECT_NE(at, std::string::npos) << call << " in\n" << calls;
    order.push_back(std::to_string(at));
  }
  // The positions are kept as text, so they are turned back into numbers to compare; as text, "10"
  // would sort before "9".
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
    return std::stoull(a) < std::stoull(b);
  })) << calls;
  EXPECT_NE(calls.find("login=null"), std::string::npos);
}

TEST_F(GameDemoTest, ForwardersDoNothingWithoutAStage) {
  SingleMode();
  // The host would answer true for 3, so the false answers below show that the question never got
  // as far as the window manager.
  host.answers().query_answers[3] = true;
  EXPECT_FALSE(game->QueryWndManager(3));
  EXPECT_EQ(Init(), 0);
  host.journal().Clear();
  game->OnCloseRequest();
  EXPECT_FALSE(game->QueryWndManager(3));
  game->NotifyUIMain();
  game->ShowDiskFullMessage();
  game->NotifyFrameWindow();
  game->SetStageFlag(true);
  // None of the forwarders may reach the host, so the journal cleared after Init must still be
  // empty.
  EXPECT_TRUE(host.journal().Entries().empty());
  EXPECT_EQ(game->GetUIStatus(), KOV_CLIENT::CUS_Null);
  EXPECT_EQ(game->GetService(), nullptr);  // single mode has none
  EXPECT_EQ(game->Reserved(1, 2), -1);
}

TEST_F(GameDemoTest, TheBotBridgeMeetsTheWindowManager) {
  Bridge before;
  game->SetTuiBotBridge(&before);
  // One attachment with a null pointer, not an empty list: the bridge is told at once, although
  // there is no window manager before init. The instance remembers it, and init passes it on to
  // the window manager.
  EXPECT_EQ(before.attached, std::vector<KOV_CLIENT::HostUI*>{nullptr});
  EXPECT_EQ(Init(), 0);
  EXPECT_EQ(host.bot_bridge(), &before);
  Bridge after;
  game->SetTuiBotBridge(&after);
  EXPECT_EQ(after.attached, std::vector<KOV_CLIENT::HostUI*>{host.wnd_manager()});
}

TEST_F(GameDemoTest, TheFirstUserIdSwitchOfTheCommandLineIsPublished) {
  // A value that no command line here contains. It separates a switch without a usable number,
  // which publishes 0, from no switch at all, which leaves the setting alone.
  const std::int64_t kUntouched = 4242;
  const struct {
    Strings arguments;
    headless_host::EnvironmentForm form;
    std::int64_t user_id;
  } cases[] = {
      {{"a.exe", "-u:12345", "-u:9"}, headless_host::EnvironmentForm::kCommandLine, 12345},
      {{"a.exe", "x-u:77y"}, headless_host::EnvironmentForm::kCommandLine, 77},
      {{"a.exe", "-u:  -42"}, headless_host::EnvironmentForm::kCommandLine, -42},
      {{"a.exe", "--frames", "-u:"}, headless_host::EnvironmentForm::kCommandLine, 0},
      {{"a.exe", "-u:abc", "-u:5"}, headless_host::EnvironmentForm::kCommandLine, 0},
      {{"a.exe", "-x:5"}, headless_host::EnvironmentForm::kCommandLine, kUntouched},
      {{}, headless_host::EnvironmentForm::kCommandLine, kUntouched},
      {{"a.exe", "-u:5"}, headless_host::EnvironmentForm::kNoEnvironment, kUntouched},
      {{"a.exe", "-u:5"}, headless_host::EnvironmentForm::kNoCmdLineChild, kUntouched},
      {{"a.exe", "-u:5"}, headless_host::EnvironmentForm::kCmdLineOfOtherType, kUntouched},
  };
  // The search goes by text, not by whole arguments: "x-u:77y" gives 77. Blanks and a sign before
  // the digits are accepted, and the first switch decides even when it holds no number, so
  // "-u:abc" gives 0 and the later "-u:5" is not tried.
  for (const auto& c : cases) {
    // The setting is shared by the whole process, so each case must start from the untouched value
    // and not from the previous case's id.
    g_SetSharedIntSetting("UserID", kUntouched);
    headless_host::Host h;
    h.SetCommandLine(c.arguments);
    h.SetEnvironmentForm(c.form);
    Game g{create_game_instance()};
    ASSERT_EQ(g->init(&h, nullptr, nullptr, nullptr), 0);
    const std::string argument = c.arguments.size() > 1 ? c.arguments[1] : "no argument";
    EXPECT_EQ(g_GetSharedIntSetting("UserID"), c.user_id) << argument;
    // The service logs in with it; without one, with what the setting says,
    // and without either (no client.xml here), with the tick count.
    EXPECT_EQ(g->GetService()->GetUserId(), c.user_id != 0 ? c.user_id : kStart) << argument;
  }
}

TEST_F(GameDemoTest, NetModeStartsTheServiceTheStageAndTheQueue) {
  host.SetCommandLine({"kvzk2_game", "-u:10001"});
  KOV_CLIENT::AccountRecord account{};
  account.account_id = 10001;
  EXPECT_EQ(Init(&account), 0);
  ASSERT_NE(game->GetService(), nullptr);
  EXPECT_EQ(game->GetService()->GetUserId(), 10001);
  EXPECT_EQ(App(), g_GetRumoRegistry()->GetAppIdentity());

  // The login component keeps the account record.
  IComponentClient* login = App()->FindComponentClient(ILoginInterface::kComponentType);
  ASSERT_NE(login, nullptr);
  void* face = nullptr;
  ASSERT_EQ(login->QueryInterface(ILoginInterface::kInterfaceId, &face), 0);
  EXPECT_EQ(static_cast<ILoginInterface*>(face)->GetAccountInfo(), &account);

  // The queue is asked to register last.
  auto* queue = static_cast<CComponentClient*>(App()->FindComponentClient(kQueueComponentType));
  ASSERT_NE(queue, nullptr);
  // Init only sends the request off; the answer, or its timeout, is dealt with in later frames.
  EXPECT_EQ(queue->GetState(), client_state::kPending);
  EXPECT_EQ(*queue->GetServerId(), g_NamedComponentId("QUEUE"));
  const Strings texts = log.Texts();
  const auto at = [&](const std::string& prefix) {
    return std::find_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
  };
  // Must come before the order checks: a missing line yields end(), and every line that was found
  // would count as earlier than that.
  ASSERT_NE(at("ComponentClient registering: QUEUE"), texts.end());
  EXPECT_LT(at("[UpdateLoading] loading 进度 100 : "), at("ComponentClient registering: QUEUE"));
  EXPECT_LT(at("Current userid: 10001"), at("[UpdateLoading] loading 进度 100 : "));
  EXPECT_TRUE(Before("wm.SetLoadingProgress(85,正在加载UI模块...,1)", "wm.ShowLoading(1)"));
  EXPECT_EQ(qos()->GetStringValue(qos::kAccountText), "10001");
}

TEST_F(GameDemoTest, TheRoleCreationClientHasNoStageStartTiming) {
  for (const std::int64_t role_state : {1, 2}) {
    g_SetSharedIntSetting("CREATE_ROLE", role_state);
    // Starts each round with an empty text, since a "ue:" left by an earlier instance would
    // otherwise be found again.
    qos()->SetValue(qos::kLoginCost, "");
    headless_host::Host h;
    Game g{create_game_instance()};
    ASSERT_EQ(g->init(&h, nullptr, nullptr, nullptr), 0);
    // The two sides are truth values: "ue:" must be there exactly when the role state is not 1.
    // State 2 shows that it is the value 1 that matters, not merely a set value.
    EXPECT_EQ(qos()->GetStringValue(qos::kLoginCost).find("ue:") != std::string::npos, role_state != 1) << role_state;
  }
  // The setting outlives the test, so it is put back for whatever runs later in the process.
  g_SetSharedIntSetting("CREATE_ROLE", 0);
}

TEST_F(GameDemoTest, TheDistHostVariableReplacesTheGatewayAddresses) {
  InStore("config/server/server_globals.xml",
          "<s><Gateway><G ID=\"1\" INNER_IP=\"10.0.0.1\" INNER_PORT=\"7001\" OUTTER_PORT=\"7000\"/></Gateway></s>");
  ::setenv("Zk2_DIST_HOST", "127.0.0.9", 1);
  // The variable is set only around Init, so the address must be taken during init and kept; the
  // list read below still shows it after the variable is gone.
  EXPECT_EQ(Init(), 0);
  ::unsetenv("Zk2_DIST_HOST");
  std::vector<GatewayInfo> gateways;
  game->GetService()->GetGatewayList(gateways);
  // The count stays at one: the variable changes the address of the configured gateway and adds
  // none.
  ASSERT_EQ(gateways.size(), 1u);
  EXPECT_EQ(gateways[0].INNER_IP, "127.0.0.9");
}

TEST_F(GameDemoTest, WithoutTheFixtureModuleNetModeStartsWithoutAQueue) {
  static_kit::SetMissingModules({"lgc_min"});
  EXPECT_EQ(Init(), 0);
  // The service does not depend on the missing module; only the queue and login components are
  // absent, and init still succeeds.
  ASSERT_NE(game->GetService(), nullptr);
  EXPECT_EQ(App()->FindComponentClient(kQueueComponentType), nullptr);
  EXPECT_EQ(App()->FindComponentClient(ILoginInterface::kComponentType), nullptr);
  EXPECT_FALSE(log.Contains("ComponentClient registering: QUEUE res:1"));
  EXPECT_TRUE(game->Tick());
}

TEST_F(GameDemoTest, EveryFrameDrivesTheLogicServiceAndTheStageHearsTheQueue) {
  EXPECT_EQ(Init(), 0);
  auto* queue = static_cast<CComponentClient*>(App()->FindComponentClient(kQueueComponentType));
  ASSERT_NE(queue, nullptr);
  // The clock has not moved since Init, so this frame must leave the request pending. After the
  // step of 5001 below, the next frame finds it timed out, without any real waiting.
  game->Tick();
  EXPECT_EQ(queue->GetState(), client_state::kPending);
  // No server answers: the register times out in a frame's turn of the
  // selector, and the stage logs it; without a route it does not ask again.
  os::AdvanceManualClock(5001);
  game->Tick();
  EXPECT_EQ(queue->GetState(), client_state::kIdle);
  EXPECT_TRUE(log.Contains("ComponentClient register timeout: QUEUE"));
  EXPECT_TRUE(log.Contains("OnQueueClosed: 4"));
  for (int i = 0; i < 3; ++i) game->Tick();
  EXPECT_EQ(queue->GetState(), client_state::kIdle);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(GameDemoTest, InitAndReleaseLeaveNothingBehind) {
  for (const bool single : {false, true}) {
    headless_host::Host h;
    if (single) h.options().Set("singlemode", "1");
    Game g{create_game_instance()};
    ASSERT_EQ(g->init(&h, nullptr, nullptr, nullptr), 0);
    g->Tick();
  }
  // Among what init made, the first UI shared-state handle is the one that
  // nothing held any more once the second came.
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}
#endif

}  // namespace
