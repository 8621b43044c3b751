/*
 * A Lobby owns one player state, one caller, the item services and a set of small face objects,
 * one for each interface it answers. Each face holds a reference back to its lobby, so the faces
 * share what the lobby keeps and hold only a few values themselves. A QueryInterface on a face
 * goes to Lobby::Find, whichever face was asked. Faces with remote calls implement the Remote part
 * on the same object and hand it out through GetRemote. The faces are plain members without a real
 * reference count, so pointers to them last as long as the lobby does.
 */
#pragma once
// The login fixture's interfaces (the component client of type 52): each
// answers its local accessors from what the login server's answers left in
// the player state, and makes its remote calls through the component's
// user (module_base/login_calls.h). They live inside the lobby, which
// enters them in the user's centre; a query of any of them finds the others.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "caller.h"
#include "dispatcher.h"
#include "items/stand_in.h"
#include "module_base/channel_manager.h"
#include "module_base/channel_player.h"
#include "module_base/char_player.h"
#include "module_base/interface_center.h"
#include "module_base/login_interface.h"
#include "module_base/music_player.h"
#include "module_base/peerage_player.h"
#include "module_base/player_account.h"
#include "module_base/player_option.h"
#include "module_base/quest_player.h"
#include "module_base/start_interface.h"
#include "module_base/startup_player.h"
#include "module_base/text_options.h"
#include "module_base/ui_status_report.h"
#include "module_base/world_player.h"
#include "player_state.h"

namespace lgc {

// Declared ahead because LobbyFace stores a reference to it, while Lobby itself needs the finished
// face classes for its members.
class Lobby;

// The IWellknown part every interface of the lobby shares.
template <class Face>
class LobbyFace : public Face {
 public:
  // Only binds the reference. The faces are built while the lobby is still being constructed, so a
  // face's constructor must not call into it.
  explicit LobbyFace(Lobby& lobby) : lobby_(lobby) {}
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override;
  // The counts are fixed because a face is a member of the lobby: Release frees nothing, and
  // holding a reference does not extend the lobby's life.
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }

 protected:
  // Protected, so that nobody can delete a face through a LobbyFace pointer; faces end with the
  // lobby that contains them.
  ~LobbyFace() = default;

  Lobby& lobby_;
};

// The local part and the Remote part are two bases of one object. GetRemote lets the compiler
// convert this to the right base, whose address may differ, so a caller must not cast one
// interface pointer to the other by force.
class LoginInterface final : public LobbyFace<ILoginInterface>, public ILoginInterface::Remote {
 public:
  using LobbyFace::LobbyFace;
  // Keeps the pointer and copies nothing, so the record has to outlive its use through
  // GetAccountInfo. A later call replaces it, and null puts back the initial state.
  void ApplyAccountInfo(const KOV_CLIENT::AccountRecord* account) override { account_ = account; }
  const KOV_CLIENT::AccountRecord* GetAccountInfo() override { return account_; }
  ILoginInterface::Remote* GetRemote() override { return this; }
  std::int32_t AccountLogin(TaskToken& token, std::uint64_t user_id, const CBasicStreamBuf& payload) override;
  std::int32_t EnterServer(TaskToken& token, std::int64_t entry_number) override;
  void SendPlogReport(const ISerializable& record) override;

 private:
  const KOV_CLIENT::AccountRecord* account_ = nullptr;
};

// Has no fields beyond the lobby reference, so whatever must outlast a call, such as a loaded role
// or pet, belongs in the shared player state.
class CharPlayer final : public LobbyFace<char_player>, public char_player::Remote {
 public:
  using LobbyFace::LobbyFace;
  char_player::Remote* GetRemote() override { return this; }
  std::int32_t LoadRole(TaskToken& token, ISerializable& role) override;
  std::int32_t ChooseRole(TaskToken& token, std::int64_t role_id) override;
  std::int32_t LoadPet(TaskToken& token) override;
  std::int32_t RandomNick(TaskToken& token, ISerializable& result) override;
  std::int32_t CreateRole(TaskToken& token, const ISerializable& param, ISerializable& role) override;
  std::int32_t CreatePet(TaskToken& token, bool female) override;
};

class PlayerAccount final : public LobbyFace<IPlayerAccount>, public IClientInfoSink {
 public:
  using LobbyFace::LobbyFace;
  std::int64_t GetPlayerID() override;
  const WorldTable& GetWorldTable() override;
  void GetAccountId(std::int64_t& account_id) override;
  const char* GetNickname() override;
  std::int32_t GetPeerageLevel() override;
  const char* GetNoticeText() override;
  std::int32_t GetLoginTypeValue() override;
  std::int32_t GetClientTypeValue() override;
  void SetClientNetType(std::int32_t net_type) override;
  std::int32_t GetClientNetType() override;
  std::int32_t GetClientValue() override;
  IClientInfoSink* GetInfoSink() override { return this; }
  // Stores a copy at the end of the list, so repeated reports are all kept in the order they came.
  void SubmitClientInfo(const RoundEndClientInfo& info) override { submitted_.push_back(info); }
  const PlayerRoleInfo* GetRoleInfo() override;
  std::int32_t GetCurrentSex() override;

 private:
  std::vector<RoundEndClientInfo> submitted_;
};

// A report is built up by key before it is sent: the two setters only store, and make no remote
// call.
class PeeragePlayer final : public LobbyFace<IPeeragePlayer>, public IPeeragePlayer::Remote {
 public:
  using LobbyFace::LobbyFace;
  // Null is stored as an empty text, since assigning a null pointer to a std::string is undefined.
  // Setting a key again replaces its text.
  void SetReportText(std::int32_t key, const char* text) override { texts_[key] = text != nullptr ? text : ""; }
  void SetReportValue(std::int32_t key, std::int32_t value) override { values_[key] = value; }
  void SendReport(std::int32_t type) override;
  IPeeragePlayer::Remote* GetRemote() override { return this; }
  std::int32_t InitPeerageLevel(TaskToken& token) override;
  std::int32_t InitPeerageDecs(TaskToken& token) override;
  std::int32_t GetPeerageDetailList(TaskToken& token) override;

 private:
  // Texts and values have separate maps, so key 3 can hold a text and a number at once without
  // either replacing the other.
  std::map<std::int32_t, std::string> texts_;
  std::map<std::int32_t, std::int32_t> values_;
};

class ChannelPlayer final : public LobbyFace<IChannelPlayer>, public IChannelPlayer::Remote {
 public:
  using LobbyFace::LobbyFace;
  void GetChannelPosition(ISerializable& position) override;
  IChannelPlayer::Remote* GetRemote() override { return this; }
  std::int32_t EnterChannel(TaskToken& token, std::int32_t mode) override;
  std::int32_t SwitchChannel(TaskToken& token, const ComponentUserID& server, std::int32_t channel) override;
  std::int32_t QuickSwitch(TaskToken& token, ISerializable& result, std::int32_t mode) override;
};

// One object stands behind three interfaces. GetRemote and GetSongListSource each return this as
// another base, so both stay valid exactly as long as the lobby.
class MusicPlayer final : public LobbyFace<IMusicPlayer>, public IMusicPlayer::Remote, public ISongListSource {
 public:
  using LobbyFace::LobbyFace;
  void SetLoginInfo(const void* data, std::uint32_t length) override;
  const char* GetSongInfoHttpUrl() override;
  const char* GetSongInfoP2PUrl() override;
  const char* GetOggFolder() override;
  std::int32_t GetHttpSpeed() override;
  ISongListSource* GetSongListSource() override { return this; }
  void OnMusicReady() override { ready_ = true; }
  IMusicPlayer::Remote* GetRemote() override { return this; }
  void RequestSongUrl(std::int64_t song_id, IMusicUrlRedirectCallBack* callback) override;
  std::int32_t InitSongList(TaskToken& token, std::int64_t player_id) override;
  std::int32_t LoadMusicUrl(TaskToken& token) override;
  std::int32_t GetSongMenuList(TaskToken& token, std::vector<VakSongMenu>& menus) override;
  std::int32_t GetSongMenu(TaskToken& token, std::int32_t kind, const char* menu_id, VakSongMenu& menu) override;
  void OnListTaken() override { list_taken_ = true; }
  std::int32_t GetSongList(TaskToken& token, std::int32_t kind, IRecordList& songs) override;

 private:
  std::vector<std::uint8_t> login_info_;
  bool ready_ = false;
  bool list_taken_ = false;
};

class QuestPlayer final : public LobbyFace<IQuestPlayer> {
 public:
  using LobbyFace::LobbyFace;
  // The dispatcher is a member, so the result is never null and the caller must not free it.
  ISignalDispatcher* GetDispatcher() override { return &dispatcher_; }

 private:
  Dispatcher dispatcher_;
};

class WorldPlayer final : public LobbyFace<IWorldPlayer>, public IWorldPlayer::Remote, public ILoginContextSink {
 public:
  using LobbyFace::LobbyFace;
  ILoginContextSink* GetLoginContextSink() override { return this; }
  IWorldPlayer::Remote* GetRemote() override { return this; }
  std::int32_t LoadWorld(TaskToken& token) override;
  std::int32_t GetWorldId(TaskToken& token) override;
  void ApplyLoginContext(std::int64_t player_id, std::int64_t account_id, std::int32_t world_id, const void* data,
                         std::uint32_t length, bool transfer) override;

 private:
  // Has a field for each argument of ApplyLoginContext, with the pointer and length joined in one
  // vector that owns its bytes. Until it is filled, the numbers are 0, the data is empty and
  // transfer is false.
  struct Context {
    std::int64_t player_id = 0, account_id = 0;
    std::int32_t world_id = 0;
    std::vector<std::uint8_t> data;
    bool transfer = false;
  } context_;
};

class PlayerOption final : public LobbyFace<IPlayerOption> {
 public:
  using LobbyFace::LobbyFace;
  const char* GetOptionText(std::int32_t number) override;
};

class StartupPlayer final : public LobbyFace<IStartupPlayer> {
 public:
  using LobbyFace::LobbyFace;
  void OnStartup() override { ++startups_; }
  // A flag and not a depth: after two Begins a single End already clears it, and an End without a
  // Begin changes nothing.
  void NotifyServerChangeBegin() override { changing_ = true; }
  void NotifyServerChangeEnd() override { changing_ = false; }
  const std::uint8_t* GetEntryRecord(std::uint32_t* size) override;

 private:
  int startups_ = 0;
  bool changing_ = false;
};

class TextOptions final : public LobbyFace<ITextOptions> {
 public:
  using LobbyFace::LobbyFace;
  const char* GetText(const char* key, bool flag) override;
  // Borrows the reader, which stays the caller's to free and must live while it is set here. It is
  // null until the first call.
  void SetSettingsReader(KOV_CLIENT::SettingsReader* reader) override { reader_ = reader; }

 private:
  KOV_CLIENT::SettingsReader* reader_ = nullptr;
};

class UIStatusReport final : public LobbyFace<IUIStatusReport>, public IUIStatusReport::Remote {
 public:
  using LobbyFace::LobbyFace;
  IUIStatusReport::Remote* GetRemote() override { return this; }
  void ReportUIStatus(std::int32_t status, const char* text, std::int32_t value) override;
};

class StartInterface final : public LobbyFace<IStartInterface> {
 public:
  using LobbyFace::LobbyFace;
  void Start() override { started_ = true; }

 private:
  bool started_ = false;
};

class ChannelManager final : public LobbyFace<chnl_mng_player>, public chnl_mng_player::Remote {
 public:
  using LobbyFace::LobbyFace;
  // Empty on purpose of the interface's contract: the call must exist for the class to be
  // concrete, and this face keeps nothing that a switch would affect.
  void BeforeGComSwitch() override {}
  bool IsInGlobalCommunity() override;
  const std::vector<KOV_CLIENT::GatewayInfo>& GetGatewayList() override;
  chnl_mng_player::Remote* GetRemote() override { return this; }
  std::int32_t SwitchToGlobalCommunityChannel(TaskToken& token, const ISerializable& param,
                                              ISerializable& result) override;
  std::int32_t EnterGlobalCommunityChannel(TaskToken& token, const ISerializable& param) override;
  std::int32_t LeaveGlobalCommunityChannel(TaskToken& token) override;
  std::int32_t EnterGCommInteract(TaskToken& token, const ISerializable& param, const ISerializable& interact) override;
  std::int32_t EnterGlobalInteract(TaskToken& token) override;
  void NotifyGComLeave(std::int32_t value, const ComponentUserID& server) override;
};

// Every interface of the login component, over one player state and one
// caller, and the player's item services over the shipped catalogue.
class Lobby {
 public:
  Lobby();
  // A copy's faces would need references to the copy, while copied ones would still refer to the
  // original lobby, so copying is ruled out.
  Lobby(const Lobby&) = delete;
  Lobby& operator=(const Lobby&) = delete;

  // Enters every interface in the user's centre; the calls go out as user.
  void Attach(IComponentUser* user, IInterfaceCenter* centre);
  // Takes them out again.
  void Detach(IInterfaceCenter* centre);
  // Any interface of the component by id.
  std::int32_t Find(std::uint32_t interface_id, void** out);

  // Gives out the one state itself and not a snapshot: a change made through it is seen by every
  // face at its next read.
  PlayerState& State() { return state_; }
  items::StandIn& Items() { return items_; }
  Caller& Calls() { return caller_; }

 private:
  // The pairs hold an interface id and a borrowed pointer to a member; the vector is the caller's
  // own, the faces are not.
  std::vector<std::pair<std::uint32_t, IWellknown*>> Faces();
  std::vector<std::pair<std::uint32_t, IWellknown*>> ItemFaces();
  std::int32_t FindFace(std::uint32_t interface_id, void** out);

  // What the item faces ask for the other ids: the lobby's own faces.
  class OwnFaces final : public IWellknown {
   public:
    explicit OwnFaces(Lobby& lobby) : lobby_(lobby) {}
    std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override {
      // Asks FindFace and not Find, which keeps this lookup to the lobby's own faces and does not
      // send the id back to the item faces that asked.
      return lobby_.FindFace(interface_id, out);
    }
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 0; }

   private:
    Lobby& lobby_;
  };

  // Members are built in this order and destroyed in reverse. State, caller and item services come
  // before the faces, so they exist before the first face and are still there when the last one
  // goes.
  PlayerState state_;
  Caller caller_;
  items::StandIn items_;
  // The lobby is unfinished when *this is passed here and below, which is fine only because the
  // constructors store the reference without using it.
  OwnFaces own_faces_{*this};
  LoginInterface login_{*this};
  CharPlayer char_player_{*this};
  PlayerAccount account_{*this};
  PeeragePlayer peerage_{*this};
  ChannelPlayer channel_{*this};
  MusicPlayer music_{*this};
  QuestPlayer quest_{*this};
  WorldPlayer world_{*this};
  PlayerOption options_{*this};
  StartupPlayer startup_{*this};
  TextOptions text_options_{*this};
  UIStatusReport status_report_{*this};
  StartInterface start_{*this};
  ChannelManager channel_manager_{*this};
};

// Defined down here because the call to Find needs the complete Lobby. The result and out are
// passed through as Find leaves them.
template <class Face>
std::int32_t LobbyFace<Face>::QueryInterface(std::uint32_t interface_id, void** out) {
  return lobby_.Find(interface_id, out);
}

}  // namespace lgc
