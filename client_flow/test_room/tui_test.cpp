/*
 * Builds the test window and takes one round at a time through the states idle, running and ended.
 * Create reads the round table, fills the lists and connects their signals, so it must come before
 * a start. OnStartClick finds the selected name in the table, completes that record in place and
 * sets the state to running. Update then ticks the round on each call, and after OnRoundEnd has
 * marked the end it winds the round up and returns to idle. StopRound is the direct way from
 * running to idle.
 */
#include "client_flow/test_room/tui_test.h"

#include <algorithm>

#include "client_flow/common/client_uistate.h"
#include "core/signal/slot.h"
#include "download/file_name_convertor.h"
#include "host/game_host.h"
#include "host/host_ui.h"
#include "music/trans_center.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "roundplay/ingame_instance.h"
#include "vfs/download.h"
#include "vfs/vfs.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kFont = "RDCY_22_white";
constexpr int kListWidth = 280;
constexpr int kListHeight = 36;

// An item's position here is the level that SetLodLevel passes to the engine, so reordering the
// names changes what each one selects.
constexpr const char* kLodItems[] = {"LOD2", "LOD1", "LOD0低", "LOD0中", "LOD0高"};
constexpr int kDefaultLod = 4;
constexpr const char* kSceneItems[] = {"zk2_epaulet_final", "winnower",  "beach001",      "zk2_palace001_final",
                                       "superdance",        "chinatown", "peachheart001", "town001"};

// The mode whose round the room keeps to itself.
constexpr std::int32_t kNewRoleMode = 400;
constexpr std::int32_t kNewRoleSongAndLevel = 20122012;
constexpr std::int32_t kNewRoleMusic = 90100001;
constexpr const char* kNewRoleLevelName = "newrole20122012.xml";
// The record's mode word, which its constructor sets to 2.
constexpr std::int32_t kSingleRoundModeWord = 4;

// The cast gives null when there is no hub or it is of another type, so callers must expect null.
CTransCenter* MusicHub() { return dynamic_cast<CTransCenter*>(g_GetTransCenter()); }

}  // namespace

Tui_test::Tui_test() = default;

// The entries' records go with the table. The store would otherwise
// convert with a deleted object.
Tui_test::~Tui_test() {
  // A room that installed no convertor leaves the store's setting alone.
  if (m_fileNameConvertor == nullptr) return;
  VFS::SetFileNameConvertor(nullptr);
  delete m_fileNameConvertor;
}

void Tui_test::InstallFileNameConvertor() {
  if (m_fileNameConvertor != nullptr) return;
  m_fileNameConvertor = new FileNameConvertor;
  // Init comes before the installation, so the store is never handed a convertor that has not been
  // initialised.
  m_fileNameConvertor->Init();
  VFS::SetFileNameConvertor(m_fileNameConvertor);
}

int Tui_test::Create(IUIWnd* parent) {
  InstallFileNameConvertor();
  m_condWndMng.SetHostUI(GetHostUI());
  SetConditionedWndMng(&m_condWndMng);
  if (WndData* data = GetWndData()) {
    SetDataName("Tui_test");
    data->value_b = 2;
    data->value_c = 2;
  }
  // When this fails the convertor stays installed, and the destructor takes it out later.
  if (const int failed = TUIFrameWnd::Create(parent); failed != 0) return failed;

  // The result is not checked: if the file gives no tree, a new room still opens, with an empty
  // round list.
  g_LoadSingleRounds(kSingleRoundFile, m_roundTable);
  g_LoadSingleRoundPlayerInfo();

  CreateList(m_roundList, 100, 100);
  CSlot<wnd_signal::kDropListSelect, Tui_test>::Connect(m_roundList, this, &Tui_test::OnRoundSelected);
  // Positions follow the map's name order, and the item text is the table key itself, which lets
  // OnStartClick find the record by the text shown.
  int position = 0;
  for (const auto& [name, entry] : m_roundTable) {
    m_roundList.AddItem(position, name.c_str(), false);
    // The last default in name order stays selected.
    if (entry.is_default) m_roundList.SetCurSel(position);
    ++position;
  }

  CreateList(m_lodList, 100, 200);
  for (int i = 0; i < static_cast<int>(std::size(kLodItems)); ++i) m_lodList.AddItem(i, kLodItems[i], false);
  CSlot<wnd_signal::kDropListSelect, Tui_test>::Connect(m_lodList, this, &Tui_test::OnLodSelected);
  // Calling the handler directly sets both the list's selection and the engine's level, here to
  // item 4, "LOD0高". The first argument is ignored.
  OnLodSelected(0, kDefaultLod);

  CreateList(m_sceneList, 100, 300);
  for (int i = 0; i < static_cast<int>(std::size(kSceneItems)); ++i) m_sceneList.AddItem(i, kSceneItems[i], false);
  m_sceneList.SetCurSel(0);
  CSlot<wnd_signal::kDropListSelect, Tui_test>::Connect(m_sceneList, this, &Tui_test::OnSceneSelected);

  if (WndData* data = m_startButton.GetWndData()) {
    data->rect = UIRect{0, 28, 100, 0};
    data->group[2] = 100;
    data->group[3] = 400;
  }
  m_startButton.SetDataFontID(kFont);
  m_startButton.CreateChild(this);
  m_startButton.SetCaption("开始游戏");
  m_startButton.SetInstanceID(kStartButtonSerial);
  m_startButton.SetResourceID("Zk2_SYS_BT_M");
  m_startButton.ShowWindow(true);
  CSlot<wnd_signal::kButtonClick, Tui_test>::Connect(m_startButton, this, &Tui_test::OnStartClick);
  return 0;
}

void Tui_test::CreateList(TUIDropList& list, int x, int y) {
  list.SetDataFontID(kFont);
  list.CreateChild(this);
  list.SetFrameS(12, 12, 220);
  list.MoveAndResize(x, y, kListWidth, kListHeight);
}

bool Tui_test::GetGameResult(GameResult& out) {
  out = m_gameResult;
  return true;
}

// This only marks the end. EndRound is called later from Update, and so not from inside the
// instance's own notification.
void Tui_test::OnRoundEnd(std::int32_t, std::int32_t) { m_roundState = kEnded; }

void Tui_test::SetInGameInstance(I_InGame_Instance_Client* instance, I_InGame_Companion* companion) {
  if (instance != nullptr) m_inGameInstance = instance;
  if (companion != nullptr) m_companion = companion;
}

void Tui_test::SetHostRoot(I_Game_Host* host) {
  m_hostRoot = host;
  IHostOptions* options = host != nullptr ? host->GetOptions() : nullptr;
  if (options != nullptr) options->GetNamedText("Debug.SimpleRoomDefaultRoomIp");
}

// Replaces the record's players with locally made ones. The record is reused between starts, so
// without the clear a second start would add to the first one's players. The appearance file is
// read again each time, and look i goes to player i.
void Tui_test::BuildPlayers(GameInfo& round) {
  round.m_players.clear();
  std::vector<SingleAppearance> looks;
  g_LoadSingleRoundAppearances(looks);
  // A count of 100 builds 64 players; zero or a negative count builds none.
  const int count = std::min(round.m_player_count, Tui_test::kMaxPlayers);
  for (int i = 0; i < count; ++i) {
    SingleRoundPlayerInfo player;
    // Ids and names count from 1 while the index counts from 0. Index 2 gives id 3, name "T_3",
    // pet "T_3_Pet" and pet id 23.
    player.m_player_id = i + 1;
    // A player beyond the appearance file has no look: not male.
    const bool male = static_cast<std::size_t>(i) < looks.size() && looks[i].is_male;
    player.m_sex = male ? 0 : 1;
    player.m_pose[0] = "ingame_enter_01";
    player.m_name = i == 0 ? std::string("本地名字有八个啊") : "T_" + std::to_string(i + 1);
    player.m_pet.m_nick = i == 0 ? std::string("本地_Pet") : player.m_name + "_Pet";
    player.m_pet.m_appearance.m_values[0] = 302003001;
    player.m_pet.m_appearance.m_values[1] = 304003001;
    // Teams alternate, so five players split into three on team 0 and two on team 1. Without a
    // team fight the index keeps its initial value.
    if (round.m_team_fight) player.m_team_index = i % 2;
    player.m_pet.m_pet_id = i + 21;
    if (i == 0) {
      for (long long item : {10000050LL, 10000051LL}) {
        PropNode equip;
        equip.m_item_id = item;
        equip.m_item_count = 10;
        player.m_equips.m_props.push_back(equip);
      }
    }
    player.AddFlags(1);
    round.m_players.push_back(std::move(player));
  }
}

void Tui_test::OnStartClick(int) {
  // Text that matches no key, as with an empty table, ends the start before anything is changed.
  const auto found = m_roundTable.find(m_roundList.GetCurText());
  if (found == m_roundTable.end()) return;
  // This refers to the table's own record, not a copy, so whatever is written below is still there
  // when the same round is started again.
  GameInfo& round = *found->second.round;
  round.m_touch_level = 0;
  // The name is cut to 259 characters, the same limit as in g_GetGameModeName. It is made from the
  // configured level id; mode 400 replaces both further down.
  round.m_level_name = LevelFileName(round.m_game_mode, round.m_level_id).substr(0, 259);
  BuildPlayers(round);
  CTransCenter* hub = MusicHub();
  if (m_inGameInstance != nullptr) m_inGameInstance->SetTransCenter(hub);
  if (m_companion != nullptr) m_companion->SetTransCenter(hub);
  round.m_value_c = kSingleRoundModeWord;
  ShowControls(false);
  if (round.m_game_mode == kNewRoleMode) {
    round.m_song_id = round.m_level_id = kNewRoleSongAndLevel;
    round.m_ogg_id = kNewRoleMusic;
    round.m_level_name = kNewRoleLevelName;
  } else if (m_inGameInstance != nullptr) {
    // The notifier is set before the round starts, so notices raised during the start already have
    // a receiver.
    m_inGameInstance->SetNotifier(this);
    m_inGameInstance->StartRound(round);
  }
  m_roundState = kRunning;
  Refresh();
}

// Any missing link between the window and the frame source gives 0, so callers need no checks of
// their own.
std::uint32_t Tui_test::FrameValue() const {
  HostUI* host = GetHostUI();
  IEngineObject* engine = host != nullptr ? host->GetEngine() : nullptr;
  IFrameSource* source = engine != nullptr ? engine->GetFrameSource() : nullptr;
  return source != nullptr ? source->GetFrameValue() : 0;
}

bool Tui_test::Update() {
  const std::uint32_t now = os::GetTickCount();
  // Zero stands for no earlier update, so the first step is 0 ms. The unsigned subtraction stays
  // right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives 32.
  const std::uint32_t since_last_update = m_lastUpdateTick != 0 ? now - m_lastUpdateTick : 0;
  m_lastUpdateTick = now;
  HostUI* host = GetHostUI();
  if (host != nullptr)
    // Its time-out counts the milliseconds it is given, not the host's clock.
    if (IDownloadResourceManager* downloads = host->GetAResourceManager()) downloads->Update(since_last_update);
  VFS::Update(FrameValue(), 0);
  if (ITransCenter* hub = g_GetTransCenter()) hub->Update();
  m_condWndMng.Update(static_cast<std::int32_t>(since_last_update));
  // The end is handled before the tick below. Because the state is idle by then, an ended round is
  // not ticked again, and the winding up runs once per end.
  if (m_roundState == kEnded) {
    if (m_inGameInstance != nullptr) m_inGameInstance->EndRound();
    if (IUIResourceRegistry* registry = host != nullptr ? host->GetUIResourceRegistry() : nullptr) {
      registry->OnRoundEndA();
      registry->OnRoundEndB(1);
      registry->OnRoundEndC();
    }
    m_roundState = kIdle;
    ShowControls(true);
    ShowWindow(true);
  }
  if (m_roundState == kRunning && m_inGameInstance != nullptr) m_inGameInstance->TickRound(FrameValue());
  return true;
}

void Tui_test::StopRound() {
  // A round already marked as ended is left to Update, which calls EndRound for it; acting here as
  // well would end it twice.
  if (m_roundState != kRunning) return;
  if (m_inGameInstance != nullptr) m_inGameInstance->EndRound();
  m_roundState = kIdle;
  ShowWindow(false);
}

void Tui_test::ShowControls(bool show) {
  bool always = false;
  HostUI* host = GetHostUI();
  IEngineObject* engine = host != nullptr ? host->GetEngine() : nullptr;
  if (SettingsReader* settings = engine != nullptr ? engine->GetSettingsReader() : nullptr)
    settings->ReadBool(&always, "SingleRoundTest.AlwaysShowBtn");
  // The setting blocks hiding only. With it on, the call at a round's start returns here, while
  // the call after its end still shows the lists.
  if (always && !show) return;
  m_roundList.ShowWindow(show);
  m_lodList.ShowWindow(show);
  m_sceneList.ShowWindow(show);
}

// OnStartClick reads the list's current text, so the choice has to be stored as the selection to
// take effect.
void Tui_test::OnRoundSelected(int, int index) { m_roundList.SetCurSel(index); }

void Tui_test::OnSceneSelected(int, int index) { m_sceneList.SetCurSel(index); }

void Tui_test::OnLodSelected(int, int index) {
  m_lodList.SetCurSel(index);
  SetLodLevel(index);
}

void Tui_test::SetLodLevel(int index) {
  HostUI* host = GetHostUI();
  if (IEngineObject* engine = host != nullptr ? host->GetEngine() : nullptr) engine->SetRenderLod(index);
}

}  // namespace KOV_CLIENT
