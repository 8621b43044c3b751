/*
 * Scripted answers replace the server behind the login component: a test fills in the data, the
 * client code queries an interface by id, and the face for it works on the same lobby. Remote
 * calls go through one function that journals the name, can suspend the current task, and then
 * returns the scripted result. The data can be reset on its own, while the faces and the signal
 * dispatchers keep their addresses. An application object registers itself, makes the lobby
 * findable as component 52, and restores the previously active application when it ends.
 */
#pragma once
// Test support: the application's login component (52) as a scripted lobby,
// active in the registry while it lives. It offers every interface the login
// chain and the start-up initialisation ask for; each remote call is
// journalled by name and answers its scripted result (0 by default), or
// fails in transport as the framework's calls do (the registry's last
// remote-call error set, rmi::kTransportFailure answered). The records it
// hands out (the role, the song menus, the player's texts) are its fields.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "core/tests/registry/null_application.h"
#include "corekit/rumo_registry.h"
#include "host/account_record.h"
#include "module_base/channel_manager.h"
#include "module_base/channel_player.h"
#include "module_base/char_player.h"
#include "module_base/component_client.h"
#include "module_base/login_interface.h"
#include "module_base/music_player.h"
#include "module_base/peerage_player.h"
#include "module_base/player_account.h"
#include "module_base/player_option.h"
#include "module_base/quest_player.h"
#include "module_base/record_list.h"
#include "module_base/remote_call.h"
#include "module_base/startup_player.h"
#include "module_base/text_options.h"
#include "module_base/ui_status_report.h"
#include "module_base/world_player.h"
#include "records/channel_records.h"
#include "records/global_community_records.h"
#include "records/role_records.h"
#include "records/song_menu.h"

namespace stage_test {

class ScriptedLobby;

// What the lobby answers and keeps; Reset puts it back.
struct ScriptedLobbyData {
  // How a remote call answers.
  struct Answer {
    std::int32_t result = 0;
    // When set, result is ignored and the caller gets the transport failure instead.
    bool transport_failure = false;
  };
  // The defaults agree with each other: account id 10001 stands both in this record and in
  // account, and "nick" both in the role and in nickname. A test that changes one of a pair should
  // consider the other.
  ScriptedLobbyData() {
    record.size = 844;
    record.account_id = 10001;
    role.id = 77;
    std::strcpy(role.base.nick, "nick");
  }

  // Keyed by the name passed to Call, without arguments: script["LoadRole"].result = 5 makes each
  // LoadRole answer 5 until the entry is changed.
  std::map<std::string, Answer> script;
  // The remote call whose task suspends before it answers, as a call that
  // waits for the server does; the suspended task's id while it waits.
  std::string suspend_at;
  // Non-zero only while a call is suspended, so a test can poll it to learn that the call was
  // reached and which task to wake.
  std::uint32_t suspended_task = 0;
  // Holds the remote calls and many of the local notifications in one order. Some of the latter
  // carry their arguments in the text, such as "SendReport(3)".
  std::vector<std::string> journal;
  // The presence of an id is what hides the interface, whatever its bool: an entry set to false
  // hides it too. Erase the entry to offer the interface again.
  std::map<std::uint32_t, bool> hidden;  // interface ids not offered
  bool quest_dispatcher = true;
  ComponentUserID server;
  std::vector<ComponentUserID> registered;
  bool has_record = true;
  KOV_CLIENT::AccountRecord record{};
  std::uint64_t login_user = 0;
  std::vector<std::uint8_t> sent_payload;
  char_info role;
  std::int64_t player_id = 5005;
  std::int64_t account = 10001;
  std::string nickname = "nick";
  std::int32_t peerage_level = 1;
  std::string notice;
  std::int32_t login_type_value = 31;
  std::int32_t client_type_value = 32;
  std::int32_t client_net_type = 0;
  std::int32_t world_id = 7;
  WorldTable worlds;
  std::vector<VakSongMenu> menus;
  VakSongMenu menu;
  std::string asked_menu;
  std::vector<KvSongMusic> songs;
  std::map<std::int32_t, std::string> options;
  std::map<std::string, std::string> texts;
  std::string login_info;
  // What ApplyLoginContext was last given. Of the data block only its presence and length are
  // kept, not its bytes or address.
  struct Context {
    std::int64_t player = 0, account = 0;
    std::int32_t world = 0;
    bool data = false;
    std::uint32_t length = 0;
    bool transfer = false;
  } context;
  // Statuses in the order reported. They are kept here and not in the journal.
  std::vector<int> reports;
  // The role creation: the random nickname handed out, the last role and pet
  // asked for, the operations-log records received.
  std::string random_nick = "random_nick";
  create_role_param created;
  bool pet_female = false;
  std::vector<VersionKvGamePlogData> plogs;
  // The channel switch: the server QuickSwitch chooses, the entry number of
  // the start-up's record (none when 0), the channel manager's answers.
  ComponentUserID quick_target{52, 0, 2};
  // Non-zero makes GetEntryRecord hand out a record that carries this number.
  std::int64_t entry_number = 0;
  bool in_global = false;
  std::vector<KOV_CLIENT::GatewayInfo> gateways;
  EnterGlobalCommResult gcom_result;
};

// The IWellknown part of every face: queries go to the lobby.
#define KOV_SCRIPTED_FACE(Name)                                       \
  explicit Name(ScriptedLobby& lobby) : l(lobby) {}                   \
  std::int32_t QueryInterface(std::uint32_t id, void** out) override; \
  std::int32_t AddRef() override { return 1; }                        \
  std::int32_t Release() override { return 0; }                       \
  ScriptedLobby& l

// One object plays the component client and several of the interfaces; the others are nested faces
// that refer back to it. Reference counts are constants, so AddRef and Release have no effect on
// its lifetime.
class ScriptedLobby final : public ScriptedLobbyData,
                            public IComponentClient,
                            public IPlayerAccount,
                            public IClientInfoSink,
                            public IStartupPlayer,
                            public IQuestPlayer,
                            public IPlayerOption,
                            public ITextOptions {
 public:
  // The data back to its defaults, every connection let go.
  void Reset() {
    // Assigns the base part only. The faces hold references to the lobby and must stay as they
    // are. Fields declared in ScriptedLobby itself, such as gcom_param and interact, are not part
    // of this and keep their last values.
    static_cast<ScriptedLobbyData&>(*this) = ScriptedLobbyData();
    // The dispatchers are emptied, not replaced, so pointers to them that were handed out earlier
    // remain valid.
    signals.DisconnectAll();
    quest.DisconnectAll();
  }

  std::int32_t QueryInterface(std::uint32_t id, void** out) override {
    // A hidden id is treated just like an unknown one. In both cases the out pointer is not
    // written, so the caller has to go by the result.
    void* face = hidden.count(id) == 0 ? Face(id) : nullptr;
    if (face == nullptr) return kWellknownFail;
    *out = face;
    return 0;
  }
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }

  // The component client.
  void Update() override {}
  void Destroy() override {}
  std::int32_t GetType() override { return 52; }
  IComponentImpl* GetImpl() override { return nullptr; }
  // Answers -1 immediately, without suspending the task or leaving an entry.
  std::int32_t RegisterAndWait(TaskToken&, const ComponentUserID&) override { return -1; }
  // Only notes the request. No result signal is raised from here, so a test that needs one raises
  // it through signals.
  void Register(const ComponentUserID& id) override {
    journal.push_back("Register");
    registered.push_back(id);
  }
  // Completes at once: the task is not suspended and suspend_at has no influence, because this
  // does not go through Call.
  std::int32_t UnregisterAndWait(TaskToken&) override {
    journal.push_back("UnregisterAndWait");
    return 0;
  }
  // The flag becomes part of the entry, so Count needs the full text, for example
  // "Unregister(true)".
  std::int32_t Unregister(bool notify) override {
    journal.push_back(notify ? "Unregister(true)" : "Unregister(false)");
    return -1;
  }
  void OnRegisterResult(const ComponentUserID&, std::uint32_t, std::uint32_t) override {}
  void OnUnregisterResult(const ComponentUserID&, std::uint32_t, std::uint32_t) override {}
  SignalDispatcher* GetSignals() override { return &signals; }
  std::int32_t Send(IEvent*) override { return -1; }
  const ComponentUserID* GetServerId() override { return &server; }
  void Bind(const ComponentUserID&) override {}
  void OnBindResult(const ComponentUserID&, std::uint32_t, std::uint32_t) override {}

  // The player information.
  std::int64_t GetPlayerID() override { return player_id; }
  const WorldTable& GetWorldTable() override { return worlds; }
  void GetAccountId(std::int64_t& account_id) override { account_id = account; }
  // An empty nickname is answered as null, unlike the notice text, which is an empty string when
  // there is none.
  const char* GetNickname() override { return nickname.empty() ? nullptr : nickname.c_str(); }
  std::int32_t GetPeerageLevel() override { return peerage_level; }
  const char* GetNoticeText() override { return notice.c_str(); }
  std::int32_t GetLoginTypeValue() override { return login_type_value; }
  std::int32_t GetClientTypeValue() override { return client_type_value; }
  void SetClientNetType(std::int32_t net_type) override { client_net_type = net_type; }
  std::int32_t GetClientNetType() override { return client_net_type; }
  std::int32_t GetClientValue() override { return 0; }
  IClientInfoSink* GetInfoSink() override { return this; }
  void SubmitClientInfo(const RoundEndClientInfo&) override {}
  const PlayerRoleInfo* GetRoleInfo() override { return nullptr; }
  std::int32_t GetCurrentSex() override { return -1; }

  // Start-up, quest, options.
  void OnStartup() override { journal.push_back("OnStartup"); }
  void NotifyServerChangeBegin() override { journal.push_back("NotifyServerChangeBegin"); }
  void NotifyServerChangeEnd() override { journal.push_back("NotifyServerChangeEnd"); }
  // The size must be a valid pointer, as it is written in both cases: 12 with a record, 0 with the
  // null answer.
  const std::uint8_t* GetEntryRecord(std::uint32_t* size) override {
    *size = entry_number != 0 ? sizeof entry_record : 0;
    // The eight bytes of the number go to offset 4 and so fill the 12-byte buffer exactly; the
    // first four bytes stay zero. Copying with memcpy avoids an unaligned write. The buffer is
    // shared, so the next call overwrites what an earlier pointer shows.
    std::memcpy(entry_record + 4, &entry_number, sizeof entry_number);
    return entry_number != 0 ? entry_record : nullptr;
  }
  ISignalDispatcher* GetDispatcher() override { return quest_dispatcher ? &quest : nullptr; }
  // An unknown number gives an empty string, not null. A found text points into the map and is
  // valid until that entry changes or the lobby is reset.
  const char* GetOptionText(std::int32_t number) override {
    auto it = options.find(number);
    return it != options.end() ? it->second.c_str() : "";
  }
  // The second argument makes no difference to the answer, and the key must not be null because it
  // is turned into a std::string.
  const char* GetText(const char* key, bool) override {
    auto it = texts.find(key);
    return it != texts.end() ? it->second.c_str() : "";
  }
  void SetSettingsReader(KOV_CLIENT::SettingsReader*) override {}

  // The journal's count of an entry.
  int Count(const std::string& name) const {
    // Counts exact matches, so entries with arguments must be given in full.
    int n = 0;
    for (const std::string& call : journal) n += call == name ? 1 : 0;
    return n;
  }
  // A remote call: journalled, then its scripted answer.
  std::int32_t Call(const char* name) {
    // Written before any suspension or failure: an entry shows that the call was made, not that it
    // has been answered.
    journal.push_back(name);
    // The scheduler is asked only when the name matches. Outside a task there is nothing to
    // suspend and the call answers directly. suspend_at is not cleared here, so each further call
    // of that name suspends again.
    if (ITask* task = suspend_at == name ? g_GetRumoRegistry()->GetTaskScheduler()->GetCurrentTask() : nullptr) {
      // The id must be published before Suspend, because other code can run only while this task
      // waits. It goes back to 0 once the task continues.
      suspended_task = task->GetId();
      TaskToken token(task);
      task->Suspend(token);
      suspended_task = 0;
    }
    // Looked up after the suspension, so a test can decide the answer while the call is waiting.
    // An unscripted name gets the default Answer: result 0 and no transport failure.
    const Answer answer = script.count(name) != 0 ? script.at(name) : Answer{};
    if (!answer.transport_failure) return answer.result;
    // The error is set before returning, so a caller that sees kTransportFailure can read the
    // reason from the registry straight away.
    g_GetRumoRegistry()->SetLastRemoteCallError(rmi::kErrorTimeout);
    return rmi::kTransportFailure;
  }

  // Like the other faces, it is both the interface and its own remote part, so GetRemote returns
  // the same object.
  struct LoginFace final : ILoginInterface, ILoginInterface::Remote {
    // The macro ends in the reference member without a semicolon, so the one written here is
    // needed. It only declares QueryInterface; the definition comes from KOV_FACE_QUERY below.
    KOV_SCRIPTED_FACE(LoginFace);
    void ApplyAccountInfo(const KOV_CLIENT::AccountRecord* account) override;
    const KOV_CLIENT::AccountRecord* GetAccountInfo() override;
    ILoginInterface::Remote* GetRemote() override { return this; }
    std::int32_t AccountLogin(TaskToken&, std::uint64_t user_id, const CBasicStreamBuf& payload) override;
    std::int32_t EnterServer(TaskToken&, std::int64_t) override;
    void SendPlogReport(const ISerializable& record) override {
      // The cast is unchecked, so the record passed must really be a VersionKvGamePlogData. A copy
      // is kept, and the journal gets no entry.
      l.plogs.push_back(static_cast<const VersionKvGamePlogData&>(record));
    }
  };
  struct CharFace final : char_player, char_player::Remote {
    KOV_SCRIPTED_FACE(CharFace);
    char_player::Remote* GetRemote() override { return this; }
    std::int32_t LoadRole(TaskToken&, ISerializable& out) override;
    std::int32_t ChooseRole(TaskToken&, std::int64_t) override;
    std::int32_t LoadPet(TaskToken&) override;
    std::int32_t RandomNick(TaskToken&, ISerializable&) override;
    std::int32_t CreateRole(TaskToken&, const ISerializable&, ISerializable&) override;
    std::int32_t CreatePet(TaskToken&, bool) override;
  };
  struct PeerageFace final : IPeeragePlayer, IPeeragePlayer::Remote {
    KOV_SCRIPTED_FACE(PeerageFace);
    // The key alone is recorded; the text is dropped.
    void SetReportText(std::int32_t key, const char*) override {
      l.journal.push_back("SetReportText(" + std::to_string(key) + ")");
    }
    void SetReportValue(std::int32_t key, std::int32_t value) override {
      // For key 48 the value is replaced by the text "ms", so the entry is the same whatever
      // number was reported: (48, 120) gives "SetReportValue(48,ms)", while (5, 120) gives
      // "SetReportValue(5,120)".
      l.journal.push_back("SetReportValue(" + std::to_string(key) + "," + (key == 48 ? "ms" : std::to_string(value)) +
                          ")");
    }
    void SendReport(std::int32_t type) override { l.journal.push_back("SendReport(" + std::to_string(type) + ")"); }
    IPeeragePlayer::Remote* GetRemote() override { return this; }
    std::int32_t InitPeerageLevel(TaskToken&) override;
    std::int32_t InitPeerageDecs(TaskToken&) override;
    std::int32_t GetPeerageDetailList(TaskToken&) override;
  };
  struct ChannelFace final : IChannelPlayer, IChannelPlayer::Remote {
    KOV_SCRIPTED_FACE(ChannelFace);
    IChannelPlayer::Remote* GetRemote() override { return this; }
    std::int32_t EnterChannel(TaskToken&, std::int32_t) override;
    std::int32_t SwitchChannel(TaskToken&, const ComponentUserID&, std::int32_t) override;
    std::int32_t QuickSwitch(TaskToken&, ISerializable&, std::int32_t) override;
    // Leaves the caller's record unchanged and makes no entry.
    void GetChannelPosition(ISerializable&) override {}
  };
  struct ChannelManagerFace final : chnl_mng_player, chnl_mng_player::Remote {
    KOV_SCRIPTED_FACE(ChannelManagerFace);
    // A local notification: it is journalled directly, so neither script nor suspend_at applies to
    // it.
    void BeforeGComSwitch() override { l.journal.push_back("BeforeGComSwitch"); }
    bool IsInGlobalCommunity() override { return l.in_global; }
    const std::vector<KOV_CLIENT::GatewayInfo>& GetGatewayList() override { return l.gateways; }
    chnl_mng_player::Remote* GetRemote() override { return this; }
    std::int32_t SwitchToGlobalCommunityChannel(TaskToken&, const ISerializable& param,
                                                ISerializable& result) override {
      // Kept before the call, so a test can read the parameters while the task is suspended and
      // also after a failure.
      l.gcom_param = static_cast<const EnterGlobalCommParam&>(param);
      const std::int32_t r = l.Call("SwitchToGlobalCommunityChannel");
      // Both 0 and 1 hand out a result. With a scripted 2, or another value, the caller's record
      // stays as it was.
      if (r == 0 || r == 1) static_cast<EnterGlobalCommResult&>(result) = l.gcom_result;
      return r;
    }
    std::int32_t EnterGlobalCommunityChannel(TaskToken&, const ISerializable& param) override {
      l.gcom_channel = static_cast<const EnterGCommChannelParam&>(param);
      return l.Call("EnterGlobalCommunityChannel");
    }
    std::int32_t LeaveGlobalCommunityChannel(TaskToken&) override { return l.Call("LeaveGlobalCommunityChannel"); }
    // Only the second record is kept; the first is ignored.
    std::int32_t EnterGCommInteract(TaskToken&, const ISerializable&, const ISerializable& interact_param) override {
      l.interact = static_cast<const EnterInteractParam&>(interact_param);
      return l.Call("EnterGCommInteract");
    }
    std::int32_t EnterGlobalInteract(TaskToken&) override { return l.Call("EnterGlobalInteract"); }
    void NotifyGComLeave(std::int32_t value, const ComponentUserID&) override {
      l.journal.push_back("NotifyGComLeave(" + std::to_string(value) + ")");
    }
  };
  // The login context sink is this same object, so a context applied through it ends up in the
  // lobby's context field.
  struct WorldFace final : IWorldPlayer, IWorldPlayer::Remote, ILoginContextSink {
    KOV_SCRIPTED_FACE(WorldFace);
    ILoginContextSink* GetLoginContextSink() override { return this; }
    IWorldPlayer::Remote* GetRemote() override { return this; }
    std::int32_t LoadWorld(TaskToken&) override;
    std::int32_t GetWorldId(TaskToken&) override;
    void ApplyLoginContext(std::int64_t player, std::int64_t account_id, std::int32_t world, const void* data,
                           std::uint32_t length, bool transfer) override;
  };
  struct MusicFace final : IMusicPlayer, IMusicPlayer::Remote, ISongListSource {
    KOV_SCRIPTED_FACE(MusicFace);
    void SetLoginInfo(const void* data, std::uint32_t length) override;
    const char* GetSongInfoHttpUrl() override { return "https://songs.example/info/"; }
    const char* GetSongInfoP2PUrl() override { return "https://songs.example/p2p/"; }
    const char* GetOggFolder() override { return "../resources/audio/Music/"; }
    std::int32_t GetHttpSpeed() override { return 1234; }
    ISongListSource* GetSongListSource() override { return this; }
    void OnMusicReady() override;
    IMusicPlayer::Remote* GetRemote() override { return this; }
    // The callback is not called, so code that waits for a redirected address gets no answer from
    // this face.
    void RequestSongUrl(std::int64_t, IMusicUrlRedirectCallBack*) override {}
    std::int32_t InitSongList(TaskToken&, std::int64_t) override;
    std::int32_t LoadMusicUrl(TaskToken&) override;
    std::int32_t GetSongMenuList(TaskToken&, std::vector<VakSongMenu>& out) override;
    std::int32_t GetSongMenu(TaskToken&, std::int32_t, const char* id, VakSongMenu& out) override;
    void OnListTaken() override;
    std::int32_t GetSongList(TaskToken&, std::int32_t, IRecordList& out) override;
  };
  struct StatusFace final : IUIStatusReport, IUIStatusReport::Remote {
    KOV_SCRIPTED_FACE(StatusFace);
    IUIStatusReport::Remote* GetRemote() override { return this; }
    void ReportUIStatus(std::int32_t status, const char*, std::int32_t) override;
  };

  // Each face stores a reference to the lobby being constructed. The lobby must therefore stay at
  // its address and not be replaced by a copy, whose faces would still refer to the first one.
  LoginFace login_face{l_()};
  CharFace char_face{l_()};
  PeerageFace peerage_face{l_()};
  ChannelFace channel_face{l_()};
  ChannelManagerFace channel_manager_face{l_()};
  // What the channel manager was handed last.
  EnterGlobalCommParam gcom_param;
  EnterGCommChannelParam gcom_channel;
  EnterInteractParam interact;
  std::uint8_t entry_record[12] = {};
  WorldFace world_face{l_()};
  MusicFace music_face{l_()};
  StatusFace status_face{l_()};
  // Two separate dispatchers: signals belongs to the component client and quest to the quest
  // player.
  SignalDispatcher signals;
  SignalDispatcher quest;

 private:
  ScriptedLobby& l_() { return *this; }
  // Each case casts to the exact interface asked for before the pointer becomes void*. With
  // several base classes those addresses differ, and the caller casts back without any adjustment,
  // so returning a plain this would give it the wrong base. A new interface needs its own case
  // here.
  void* Face(std::uint32_t id) {
    switch (id) {
      // The common base exists several times in this class, so its id is answered with one fixed
      // base, the component client.
      case IWellknown::kInterfaceId: return static_cast<IComponentClient*>(this);
      case ILoginInterface::kInterfaceId: return static_cast<ILoginInterface*>(&login_face);
      case char_player::kInterfaceId: return static_cast<char_player*>(&char_face);
      case IPlayerAccount::kInterfaceId: return static_cast<IPlayerAccount*>(this);
      case IPeeragePlayer::kInterfaceId: return static_cast<IPeeragePlayer*>(&peerage_face);
      case IChannelPlayer::kInterfaceId: return static_cast<IChannelPlayer*>(&channel_face);
      case chnl_mng_player::kInterfaceId: return static_cast<chnl_mng_player*>(&channel_manager_face);
      case IWorldPlayer::kInterfaceId: return static_cast<IWorldPlayer*>(&world_face);
      case IMusicPlayer::kInterfaceId: return static_cast<IMusicPlayer*>(&music_face);
      case IStartupPlayer::kInterfaceId: return static_cast<IStartupPlayer*>(this);
      case IQuestPlayer::kInterfaceId: return static_cast<IQuestPlayer*>(this);
      case IPlayerOption::kInterfaceId: return static_cast<IPlayerOption*>(this);
      case ITextOptions::kInterfaceId: return static_cast<ITextOptions*>(this);
      case IUIStatusReport::kInterfaceId: return static_cast<IUIStatusReport*>(&status_face);
      default: return nullptr;
    }
  }
};
#undef KOV_SCRIPTED_FACE

// Queries on a face go back to the lobby, so every face reaches the same set of interfaces and
// hidden applies to all of them alike.
#define KOV_FACE_QUERY(Face)                                                              \
  inline std::int32_t ScriptedLobby::Face::QueryInterface(std::uint32_t id, void** out) { \
    return l.QueryInterface(id, out);                                                     \
  }
// Each face declared with KOV_SCRIPTED_FACE needs its line here; without it the declared
// QueryInterface would have no definition.
KOV_FACE_QUERY(LoginFace)
KOV_FACE_QUERY(CharFace)
KOV_FACE_QUERY(PeerageFace)
KOV_FACE_QUERY(ChannelFace)
KOV_FACE_QUERY(ChannelManagerFace)
KOV_FACE_QUERY(WorldFace)
KOV_FACE_QUERY(MusicFace)
KOV_FACE_QUERY(StatusFace)
#undef KOV_FACE_QUERY

inline void ScriptedLobby::LoginFace::ApplyAccountInfo(const KOV_CLIENT::AccountRecord* account) {
  // Copies the record, so the caller's may go away afterwards; the pointer must not be null.
  // has_record is not touched: if a test has cleared it, GetAccountInfo goes on answering null.
  l.record = *account;
}
inline const KOV_CLIENT::AccountRecord* ScriptedLobby::LoginFace::GetAccountInfo() {
  // Points at the lobby's own record, so a later ApplyAccountInfo or Reset shows through a pointer
  // obtained earlier.
  return l.has_record ? &l.record : nullptr;
}
inline std::int32_t ScriptedLobby::LoginFace::AccountLogin(TaskToken&, std::uint64_t user_id,
                                                           const CBasicStreamBuf& payload) {
  // The user and a copy of the payload bytes are stored before the call, so they can be checked
  // even if the login is suspended or fails.
  l.login_user = user_id;
  l.sent_payload.assign(payload.Data(), payload.Data() + payload.Size());
  return l.Call("AccountLogin");
}
inline std::int32_t ScriptedLobby::LoginFace::EnterServer(TaskToken&, std::int64_t) { return l.Call("EnterServer"); }
inline std::int32_t ScriptedLobby::CharFace::LoadRole(TaskToken&, ISerializable& out) {
  const std::int32_t r = l.Call("LoadRole");
  // The role is handed out on result 0 only, and is read after the call, so a change made during a
  // suspension still counts. The caller's record must be a char_info, since the cast is unchecked.
  if (r == 0) static_cast<char_info&>(out) = l.role;
  return r;
}
inline std::int32_t ScriptedLobby::CharFace::ChooseRole(TaskToken&, std::int64_t) { return l.Call("ChooseRole"); }
inline std::int32_t ScriptedLobby::CharFace::LoadPet(TaskToken&) { return l.Call("LoadPet"); }
inline std::int32_t ScriptedLobby::CharFace::RandomNick(TaskToken&, ISerializable& result) {
  const std::int32_t r = l.Call("RandomNick");
  // With any other result the caller's nickname stays untouched.
  if (r == 0) static_cast<rand_role_nick_result&>(result).nick = l.random_nick;
  return r;
}
inline std::int32_t ScriptedLobby::CharFace::CreateRole(TaskToken&, const ISerializable& param, ISerializable&) {
  // Remembers what was asked for whether or not the creation succeeds. The result record is not
  // filled.
  l.created = static_cast<const create_role_param&>(param);
  return l.Call("CreateRole");
}
inline std::int32_t ScriptedLobby::CharFace::CreatePet(TaskToken&, bool female) {
  // Stored before the call, like the role, so it reflects the request and not its success.
  l.pet_female = female;
  return l.Call("CreatePet");
}
inline std::int32_t ScriptedLobby::PeerageFace::InitPeerageLevel(TaskToken&) { return l.Call("InitPeerageLevel"); }
inline std::int32_t ScriptedLobby::PeerageFace::InitPeerageDecs(TaskToken&) { return l.Call("InitPeerageDecs"); }
inline std::int32_t ScriptedLobby::PeerageFace::GetPeerageDetailList(TaskToken&) {
  return l.Call("GetPeerageDetailList");
}
inline std::int32_t ScriptedLobby::ChannelFace::EnterChannel(TaskToken&, std::int32_t) {
  return l.Call("EnterChannel");
}
inline std::int32_t ScriptedLobby::ChannelFace::SwitchChannel(TaskToken&, const ComponentUserID&, std::int32_t) {
  return l.Call("SwitchChannel");
}
inline std::int32_t ScriptedLobby::ChannelFace::QuickSwitch(TaskToken&, ISerializable& result, std::int32_t) {
  // The target is written before the call, in contrast to the calls that fill their result on
  // success: it is there even when the scripted answer is a failure.
  static_cast<QuickSwitchResult&>(result).m_target = l.quick_target;
  return l.Call("QuickSwitch");
}
inline std::int32_t ScriptedLobby::WorldFace::LoadWorld(TaskToken&) { return l.Call("LoadWorld"); }
inline std::int32_t ScriptedLobby::WorldFace::GetWorldId(TaskToken&) {
  const std::int32_t r = l.Call("GetWorldId");
  // The return value carries the id itself. A scripted 0 becomes world_id, 7 by default, and any
  // other scripted result is passed on: scripting 3 makes the caller see 3.
  return r == 0 ? l.world_id : r;
}
inline void ScriptedLobby::WorldFace::ApplyLoginContext(std::int64_t player, std::int64_t account_id,
                                                        std::int32_t world, const void* data, std::uint32_t length,
                                                        bool transfer) {
  l.journal.push_back("ApplyLoginContext");
  // The pointer is reduced to whether it was given, so the lobby does not depend on the data after
  // the call.
  l.context = {player, account_id, world, data != nullptr, length, transfer};
}
inline void ScriptedLobby::MusicFace::SetLoginInfo(const void* data, std::uint32_t length) {
  l.journal.push_back("SetLoginInfo");
  // The length decides how much is copied, so zero bytes inside the data are kept.
  l.login_info.assign(static_cast<const char*>(data), length);
}
inline void ScriptedLobby::MusicFace::OnMusicReady() { l.journal.push_back("OnMusicReady"); }
inline std::int32_t ScriptedLobby::MusicFace::InitSongList(TaskToken&, std::int64_t) { return l.Call("InitSongList"); }
inline std::int32_t ScriptedLobby::MusicFace::LoadMusicUrl(TaskToken&) { return l.Call("LoadMusicUrl"); }
inline std::int32_t ScriptedLobby::MusicFace::GetSongMenuList(TaskToken&, std::vector<VakSongMenu>& out) {
  const std::int32_t r = l.Call("GetSongMenuList");
  // The caller's list is replaced, not extended, and only on result 0.
  if (r == 0) out = l.menus;
  return r;
}
inline std::int32_t ScriptedLobby::MusicFace::GetSongMenu(TaskToken&, std::int32_t, const char* id, VakSongMenu& out) {
  // A null id is kept as an empty string, because a std::string cannot be assigned from null. It
  // is stored before the call and so is known even on failure.
  l.asked_menu = id != nullptr ? id : "";
  const std::int32_t r = l.Call("GetSongMenu");
  if (r == 0) out = l.menu;
  return r;
}
inline void ScriptedLobby::MusicFace::OnListTaken() { l.journal.push_back("OnListTaken"); }
inline std::int32_t ScriptedLobby::MusicFace::GetSongList(TaskToken&, std::int32_t, IRecordList& out) {
  const std::int32_t r = l.Call("GetSongList");
  // The songs are appended whatever the result is, and records already in the list stay. Append
  // must supply a KvSongMusic, as the cast is unchecked.
  for (const KvSongMusic& song : l.songs) static_cast<KvSongMusic&>(out.Append()) = song;
  return r;
}
inline void ScriptedLobby::StatusFace::ReportUIStatus(std::int32_t status, const char*, std::int32_t) {
  l.reports.push_back(status);
}

// The application whose component 52 is the lobby above, active while it
// lives.
class LobbyApplication final : public test_support::NullApplication {
 public:
  LobbyApplication() {
    g_GetRumoRegistry()->RegisterApplication(this);
    // Has to be read before the activation below; afterwards it would be this application, and the
    // destructor could not restore the earlier one.
    previous_ = g_GetRumoRegistry()->GetAppIdentity();
    g_GetRumoRegistry()->ActivateApplication(this);
  }
  ~LobbyApplication() override {
    // The earlier application is made active first, so the registry is not left with an active
    // application that has just been unregistered. Nested applications must end in the reverse
    // order of their creation.
    g_GetRumoRegistry()->ActivateApplication(previous_);
    g_GetRumoRegistry()->UnregisterApplication(this);
  }
  IComponentClient* FindComponentClient(int type) override {
    // Types 52 and 156 are settled before the list is searched, so an entry of either type in
    // others is never found. While global_community is null, 156 answers null. Among further
    // components the first with the type wins.
    if (type == 52) return &lobby;
    if (type == 156) return global_community;
    for (IComponentClient* other : others)
      if (other->GetType() == type) return other;
    return nullptr;
  }

  // One lobby for the process, as the login component is (the start-up
  // initialisation keeps the first it finds), reset for each application.
  ScriptedLobby& lobby = Shared();
  // The global-community component (156) and further ones; none at first.
  IComponentClient* global_community = nullptr;
  // Not owned, and each entry must be non-null, because the search calls GetType on it.
  std::vector<IComponentClient*> others;

 private:
  static ScriptedLobby& Shared() {
    // Created on first use and never deleted, so pointers that other code keeps to the lobby stay
    // valid until the process ends.
    static ScriptedLobby* lobby = new ScriptedLobby;
    // Runs for each new application. If two are alive at once, they share this lobby, and creating
    // the second wipes what was scripted for the first.
    lobby->Reset();
    return *lobby;
  }

  IApplication* previous_ = nullptr;
};

}  // namespace stage_test
