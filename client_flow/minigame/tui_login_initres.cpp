#include "client_flow/minigame/tui_login_initres.h"

#include <cstring>

#include "client_flow/common/app_access.h"
#include "client_flow/common/client_uistate.h"
#include "core/log/log.h"
#include "core/registry/application.h"
#include "core/registry/rumo_registry_access.h"
#include "core/task/func_closure.h"
#include "core/text/str_to_number.h"
#include "host/account_record.h"
#include "module_base/component_client.h"
#include "module_base/interface_ptr.h"
#include "module_base/login_interface.h"
#include "module_base/music_player.h"
#include "module_base/peerage_player.h"
#include "module_base/player_account.h"
#include "module_base/player_option.h"
#include "module_base/quest_player.h"
#include "module_base/record_list.h"
#include "module_base/startup_player.h"
#include "module_base/world_player.h"
#include "music/music_manager.h"
#include "music/trans_center.h"
#include "os/tick.h"
#include "records/song_menu.h"

namespace KOV_CLIENT {
namespace {

constexpr std::int32_t kRoundLogOption = 32;
constexpr std::int32_t kRecommendedMenu = 1;
constexpr std::int32_t kListKind = 1;

// After the step's own remote calls: a transport failure is logged and
// reset, so that the next step (and the login's) sees its own.
void ResetRemoteError(const char* step) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  if (registry == nullptr) return;
  const int error = registry->GetLastRemoteCallError();
  if (error == 0) return;
  g_Log<LogCat::SystemLog, LogLevel::error>("[CInitHelper] ", step, " remote call failed: ", error);
  registry->ResetLastRemoteCallError();
}

std::uint32_t Since(std::uint32_t t) { return os::GetTickCount() - t; }

// The login data of a record, read within its array whatever its length
// field says.
std::uint32_t LoginDataLength(const AccountRecord& record) {
  return record.login_data_length < sizeof record.login_data ? record.login_data_length
                                                             : static_cast<std::uint32_t>(sizeof record.login_data);
}

}  // namespace

bool LoginDataTransferFlag(const AccountRecord* record) {
  if (record == nullptr) return false;
  const std::uint32_t client = record->client_type;
  if (record->login_type == 0) return client == 0 || client == 2;
  if (record->login_type == 2) return client == 0 || client == 2 || client == 18888;
  return false;
}

std::uint64_t SongMenuListKey(const std::string& menu_id) { return static_cast<std::uint32_t>(SongMenuMark(menu_id)); }

void AppendSongMenu(const VakSongMenu& menu, const std::string& menu_id, std::vector<KvSongMusic>& list) {
  const std::uint64_t key = SongMenuListKey(menu_id);
  list.reserve(list.size() + menu.m_songs.size());
  for (const VakSongMenuSong& song : menu.m_songs) {
    KvSongMusic& record = list.emplace_back();
    VakSongMenu::FillSongMusic(record, song);
    // The key's low word is the menu's mark, its high word 0.
    record.value_c = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
    record.value_d = static_cast<std::int32_t>(key >> 32);
  }
}

void g_InitRes(TaskToken& token, bool from_role_creation) {
  g_Log<LogCat::SystemLog, LogLevel::info>("::g_InitRes start");
  IComponentClient* login = AppLoginComponent();
  static CInitHelper helper(login, from_role_creation);
  InterfacePtr<IMusicPlayer> music(login);
  InterfacePtr<IStartupPlayer> startup(music ? static_cast<IWellknown*>(music.get()) : login);
  if (startup) startup->OnStartup();
  helper.Run(token);
  const std::uint32_t t = os::GetTickCount();
  InterfacePtr<IQuestPlayer> quest(music.get());
  if (ISignalDispatcher* dispatcher = quest ? quest->GetDispatcher() : nullptr)
    dispatcher->Emit(SIG_VIEW_NOTIFY_QUEST_LOAD_COMPLETED);
  g_Log<LogCat::SystemLog, LogLevel::info>("g_InitRes SIG_VIEW_NOTIFY_QUEST_LOAD_COMPLETED use tick: ", Since(t));
  // A leading number as atoi reads it; 0 when none.
  InterfacePtr<IPlayerOption> option(music.get());
  const long long v = option ? g_LeadingNumberOrZero<long long>(option->GetOptionText(kRoundLogOption)) : 0;
  const auto low = static_cast<std::int32_t>(static_cast<std::uint64_t>(v));
  if (ITransCenter* hub = g_GetTransCenter()) hub->SetRoundLogThread(low != 0);
  g_Log<LogCat::SystemLog, LogLevel::info>("::g_InitRes end round log thread: ", low);
}

void CInitHelper::Run(TaskToken& token) {
  if (!m_as_task) {
    InitTask(token);
    return;
  }
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  if (IRumoRegistry* registry = g_GetRumoRegistry())
    registry->GetTaskScheduler()->StartTask(
        new CFuncClosure<void (CInitHelper::*)(TaskToken&), 0>(this, &CInitHelper::InitTask));
}

void CInitHelper::InitTask(TaskToken& token) {
  InitMusicTask(token);
  g_Log<LogCat::SystemLog, LogLevel::info>("[CInitHelper] InitSomeInfoTask end ");
  InitPeerageTask(token);
  PrepareLoginInfoTask(token);
}

void CInitHelper::InitMusicTask(TaskToken& token) {
  const std::uint32_t t0 = os::GetTickCount();
  InterfacePtr<IMusicPlayer> music(m_login);
  IMusicPlayer::Remote* remote = music ? music->GetRemote() : nullptr;
  if (remote == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[CInitHelper] pMusicPlayer is null ");
    return;
  }
  InterfacePtr<IPlayerAccount> account(music.get());
  remote->InitSongList(token, account ? account->GetPlayerID() : 0);
  ResetRemoteError("InitSongList");
  g_Log<LogCat::SystemLog, LogLevel::info>("g_InitRes InitSongList use tick: ", Since(t0));
  const std::uint32_t t1 = os::GetTickCount();
  remote->LoadMusicUrl(token);
  ResetRemoteError("LoadMusicUrl");
  g_Log<LogCat::SystemLog, LogLevel::info>("[CInitHelper] LoadMusicUrl end! ");
  const std::uint32_t t2 = os::GetTickCount();
  ITransCenter* hub = g_GetTransCenter();
  if (hub != nullptr) {
    hub->SetSongInfoHttpUrl(music->GetSongInfoHttpUrl());
    g_Log<LogCat::SystemLog, LogLevel::info>("[CInitHelper] SetSongInfoHttpUrl, uir = ", music->GetSongInfoHttpUrl());
    hub->SetSongInfoP2PUrl(music->GetSongInfoP2PUrl());
    g_Log<LogCat::SystemLog, LogLevel::info>("[CInitHelper] SetSongInfoP2PUrl, uir = ", music->GetSongInfoP2PUrl());
    hub->SetOggFolder(music->GetOggFolder());
    g_Log<LogCat::SystemLog, LogLevel::info>("[CInitHelper] SetOggFolder, uir = ", music->GetOggFolder());
    hub->SetHttpSpeed(music->GetHttpSpeed());
    g_Log<LogCat::SystemLog, LogLevel::info>("[CInitHelper] SetHttpSpeed, Speed = ", music->GetHttpSpeed());
  }
  MusicManager* manager = hub != nullptr ? hub->GetMusicManager() : nullptr;
  std::vector<KvSongMusic> list;
  if (manager != nullptr && manager->IsNewMusicPlayer()) {
    GetNewRecomSongListTask(token, music.get(), list);
  } else {
    GetSongListTask(token, music.get(), list);
  }
  if (manager != nullptr) manager->SetMusicList(list, 0, false);
  g_Log<LogCat::SystemLog, LogLevel::info>("[CInitHelper] GetMusicManager");
  music->OnMusicReady();
  g_Log<LogCat::SystemLog, LogLevel::info>("KOV_CLIENT::g_GetTransCenter() init success");
  g_Log<LogCat::SystemLog, LogLevel::info>("g_InitRes LoadMusicUrl use tick: ", t2 - t1);
}

void CInitHelper::GetSongListTask(TaskToken& token, IMusicPlayer* player, std::vector<KvSongMusic>& list) {
  list.clear();
  ISongListSource* source = player != nullptr ? player->GetSongListSource() : nullptr;
  if (source == nullptr) return;
  RecordVector<KvSongMusic> songs(list);
  source->GetSongList(token, kListKind, songs);
  ResetRemoteError("GetSongList");
  source->OnListTaken();
}

void CInitHelper::GetNewRecomSongListTask(TaskToken& token, IMusicPlayer* player, std::vector<KvSongMusic>& list) {
  IMusicPlayer::Remote* remote = player != nullptr ? player->GetRemote() : nullptr;
  if (remote == nullptr) return;
  std::vector<VakSongMenu> menus;
  std::int32_t r = remote->GetSongMenuList(token, menus);
  ResetRemoteError("GetSongMenuList");
  if (r != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CInitHelper::GetNewRecomSongListTask ret = ", r);
    return;
  }
  std::string id;
  for (const VakSongMenu& menu : menus) {
    if (menu.m_kind != kRecommendedMenu) continue;
    id = menu.m_menu_id;
    break;
  }
  if (id.empty()) return;
  VakSongMenu menu;
  r = remote->GetSongMenu(token, kListKind, id.c_str(), menu);
  ResetRemoteError("GetSongMenu");
  if (r != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CInitHelper::GetNewRecomSongListTask ret = ", r, " id=", id.c_str());
    return;
  }
  AppendSongMenu(menu, id, list);
}

void CInitHelper::InitPeerageTask(TaskToken& token) {
  const std::uint32_t t0 = os::GetTickCount();
  InterfacePtr<IPeeragePlayer> peerage(m_login);
  IPeeragePlayer::Remote* remote = peerage ? peerage->GetRemote() : nullptr;
  if (remote != nullptr) remote->InitPeerageDecs(token);
  ResetRemoteError("InitPeerageDecs");
  g_Log<LogCat::SystemLog, LogLevel::info>("g_InitRes InitPeerageDecs use tick: ", Since(t0));
  const std::uint32_t t1 = os::GetTickCount();
  if (remote != nullptr) remote->GetPeerageDetailList(token);
  ResetRemoteError("GetPeerageDetailList");
  g_Log<LogCat::SystemLog, LogLevel::info>("g_InitRes GetPeerageDetailList use tick: ", Since(t1));
  g_Log<LogCat::SystemLog, LogLevel::info>("pPeeragePlayer->GetPeerageDetailList success");
}

void CInitHelper::PrepareLoginInfoTask(TaskToken& token) {
  const std::uint32_t t0 = os::GetTickCount();
  InterfacePtr<IMusicPlayer> music(m_login);
  InterfacePtr<IWorldPlayer> world(music ? static_cast<IWellknown*>(music.get()) : m_login);
  IWorldPlayer::Remote* world_remote = world ? world->GetRemote() : nullptr;
  std::int32_t world_id = 0;
  if (world_remote != nullptr) {
    world_remote->LoadWorld(token);
    world_id = world_remote->GetWorldId(token);
  }
  ResetRemoteError("world");
  const std::uint32_t t1 = os::GetTickCount();
  InterfacePtr<IPlayerAccount> account(music ? static_cast<IWellknown*>(music.get()) : m_login);
  std::int64_t account_id = 0;
  if (account) account->GetAccountId(account_id);
  const std::int64_t player_id = account ? account->GetPlayerID() : 0;
  InterfacePtr<ILoginInterface> login(m_login);
  const AccountRecord* record = login ? login->GetAccountInfo() : nullptr;
  const void* data = nullptr;
  std::uint32_t length = 0;
  bool transfer = false;
  if (record != nullptr) {
    data = record->login_data;
    length = LoginDataLength(*record);
    transfer = LoginDataTransferFlag(record);
    if (music) music->SetLoginInfo(data, length);
    g_Log<LogCat::SystemLog, LogLevel::info>("pMusicPlayer SetLoginInfo Success len:", length,
                                             " sig_need_tansfer: ", transfer ? "true" : "false");
  } else {
    ITransCenter* hub = g_GetTransCenter();
    const AccountRecord* stored = hub != nullptr ? hub->GetUserInfo() : nullptr;
    if (stored != nullptr) {
      data = stored->login_data;
      length = LoginDataLength(*stored);
      transfer = LoginDataTransferFlag(stored);
      if (music) music->SetLoginInfo(data, length);
    }
    g_Log<LogCat::SystemLog, LogLevel::error>("pMusicPlayer SetLoginInfo  len:", length,
                                              " sig_need_tansfer: ", transfer ? "true" : "false");
  }
  if (account) account->SetClientNetType(static_cast<std::int32_t>(g_GetSharedIntSetting("client_net_type")));
  if (ILoginContextSink* sink = world ? world->GetLoginContextSink() : nullptr)
    sink->ApplyLoginContext(player_id, account_id, world_id, data, length, transfer);
  g_Log<LogCat::SystemLog, LogLevel::info>("g_InitRes WorldId use tick: ", t1 - t0);
}

}  // namespace KOV_CLIENT
