/*
 * Turns the login component's interface calls into remote calls and keeps what the answers carry.
 * A calling method writes its arguments in order, sends them through the lobby's Caller and, where
 * more than a result comes back, passes a function that reads the rest before the call returns.
 * Those functions fill the shared PlayerState and the item services, and the plain getters answer
 * from that state without a call. Attach gives the Caller its user and enters the interfaces in
 * the centre; Detach undoes both, after which calls fail unsent.
 */
#include "lobby.h"

#include <algorithm>

#include "corekit/rumo_registry.h"
#include "module_base/login_calls.h"
#include "module_base/record_list.h"
#include "module_base/remote_call.h"
#include "records/serializable.h"
#include "records/song_menu.h"

namespace lgc {
namespace {

namespace call = login_call;

using Rest = std::function<void(std::int32_t, Reader&)>;

// The player block, when the server sent one.
Rest PlayerBlock(PlayerState& state) {
  // The result is not looked at: a block is read whenever bytes follow it. A block that cannot be
  // read throws, which leaves the state as it was and fails the call.
  return [&state](std::int32_t, Reader& in) {
    if (!in.AtEnd()) ReadPlayerBlock(in, state);
  };
}

// A record that a successful answer carries.
Rest RecordOnSuccess(ISerializable& record) {
  // With a nonzero result the record keeps what the caller put in it.
  return [&record](std::int32_t result, Reader& in) {
    if (result == 0) in.Record(record);
  };
}

// A role record that a successful answer carries, whose id, sex and look
// the account keeps; the player's item services answer with the look.
Rest RoleOnSuccess(ISerializable& record, PlayerState& state, items::StandIn& items) {
  return [&record, &state, &items](std::int32_t result, Reader& in) {
    if (result != 0) return;
    const std::uint32_t n = in.Remaining();
    // The same bytes are read twice: ReadRoleOf picks out what the account keeps, and a second
    // reader over a copy fills the caller's record.
    const std::uint8_t* bytes = in.Raw(n);
    PlayerRoleInfo role;
    // When the bytes are refused, role and has_role keep their former values, and the caller's
    // record is still read below.
    if (ReadRoleOf(bytes, n, role, &state.look)) {
      state.role = role;
      state.has_role = true;
      // SetEquipment takes a pointer to a whole table, so the look is copied into one. The look
      // must not have more than kPositions entries, as std::copy checks no bound.
      long long table[items::kPositions];
      std::copy(state.look.begin(), state.look.end(), table);
      items.SetEquipment(&table);
    }
    Bytes form;
    form.Assign(bytes, n);
    CIStream again(form);
    Reader(again).Record(record);
  };
}

// The pet a successful LoadPet answers with, which the player's item
// services answer with too.
Rest PetOnSuccess(PlayerState& state, items::StandIn& items) {
  return [&state, &items](std::int32_t result, Reader& in) {
    // A successful answer may hold no pet; the one kept before then stays.
    if (result != 0 || in.AtEnd()) return;
    // Read into a local, so that an answer that ends early throws before the state's pet or
    // has_pet changes.
    PetLook pet;
    pet.id = static_cast<std::uint64_t>(in.I64());
    pet.nickname = in.Text();
    // Any nonzero byte becomes 1, so a 2 in the answer is kept as 1.
    pet.sex = in.U8() != 0 ? 1 : 0;
    for (std::uint64_t& item : pet.items) item = static_cast<std::uint64_t>(in.I64());
    state.pet = pet;
    state.has_pet = true;
    // Points at the state's own pet, which stays after this function has ended, unlike the local.
    items.SetPet(&state.pet);
  };
}

// The position record that ends the channel answers of 0 and 1006.
void KeepPosition(std::int32_t result, Reader& in, PlayerState& state) {
  // Any other code leaves the last kept position in place.
  if (result != 0 && result != channel_result::kOtherServer) return;
  const std::uint32_t n = in.Remaining();
  // Kept as bytes, because the record type to read them into is known only when GetChannelPosition
  // is called. Everything left is taken, so a caller must read its own fields first.
  state.position.Assign(in.Raw(n), n);
}

// The in-global flag that ends the global-community answers.
Rest InGlobal(PlayerState& state) {
  return [&state](std::int32_t, Reader& in) {
    // Read whatever the result is, so a failing answer can change the flag too. An answer without
    // it leaves in_global as it was.
    if (!in.AtEnd()) state.in_global = in.U8() != 0;
  };
}

// Fields are told apart by their place alone, so these reads must stay in this order; two swapped
// texts would be taken without an error.
VakSongMenuSong ReadSong(Reader& in) {
  VakSongMenuSong song;
  song.m_id = in.I64();
  song.m_name = in.Text();
  song.m_singer = in.Text();
  song.m_text = in.Text();
  song.m_text_2 = in.Text();
  song.m_duration = in.I32();
  song.m_local_id = in.I32();
  song.m_url = in.Text();
  song.m_url_2 = in.Text();
  return song;
}

// Writes straight into menu, so an answer that ends early leaves it half filled. Both users
// therefore read into a menu of their own and move it out when done.
void ReadMenu(Reader& in, VakSongMenu& menu) {
  menu.m_kind = in.I32();
  menu.m_menu_id = in.Text();
  menu.m_name = in.Text();
  menu.m_value_1 = in.I64();
  menu.m_value_2 = in.I32();
  menu.m_value_3 = in.I64();
  // The loop below appends, so songs the menu already held have to go first.
  menu.m_songs.clear();
  for (std::uint32_t n = in.Count(); n > 0; --n) menu.m_songs.push_back(ReadSong(in));
}

}  // namespace

// The login interface.

std::int32_t LoginInterface::AccountLogin(TaskToken& token, std::uint64_t user_id, const CBasicStreamBuf& payload) {
  Bytes arguments;
  // The length goes before the bytes to mark where the payload ends: one of 5 bytes is written as
  // the user id, 5, then the 5 bytes.
  Writer(arguments).U64(user_id).U32(payload.Size()).Raw(payload.Data(), payload.Size());
  return lobby_.Calls().Call(token, call::kAccountLogin, arguments, PlayerBlock(lobby_.State()));
}

std::int32_t LoginInterface::EnterServer(TaskToken& token, std::int64_t entry_number) {
  Bytes arguments;
  Writer(arguments).I64(entry_number);
  // A block in the answer is in the state before this returns, so the getters are up to date when
  // the task goes on.
  return lobby_.Calls().Call(token, call::kEnterServer, arguments, PlayerBlock(lobby_.State()));
}

void LoginInterface::SendPlogReport(const ISerializable& record) {
  Bytes arguments;
  Writer(arguments).Record(record);
  // Whether the report went out is not passed on to the caller.
  lobby_.Calls().Send(call::kPlogReport, arguments);
}

// char_player.

std::int32_t CharPlayer::LoadRole(TaskToken& token, ISerializable& role) {
  // One answer fills the caller's role, the account's role and look, and the equipment of the item
  // services.
  return lobby_.Calls().Call(token, call::kLoadRole, Bytes(), RoleOnSuccess(role, lobby_.State(), lobby_.Items()));
}

std::int32_t CharPlayer::ChooseRole(TaskToken& token, std::int64_t role_id) {
  Bytes arguments;
  Writer(arguments).I64(role_id);
  return lobby_.Calls().Call(token, call::kChooseRole, arguments, PlayerBlock(lobby_.State()));
}

std::int32_t CharPlayer::LoadPet(TaskToken& token) {
  return lobby_.Calls().Call(token, call::kLoadPet, Bytes(), PetOnSuccess(lobby_.State(), lobby_.Items()));
}

std::int32_t CharPlayer::RandomNick(TaskToken& token, ISerializable& result) {
  return lobby_.Calls().Call(token, call::kRandomNick, Bytes(), RecordOnSuccess(result));
}

std::int32_t CharPlayer::CreateRole(TaskToken& token, const ISerializable& param, ISerializable& role) {
  Bytes arguments;
  Writer(arguments).Record(param);
  // Uses the same reader as LoadRole, so a created role is the current one without a further load.
  return lobby_.Calls().Call(token, call::kCreateRole, arguments, RoleOnSuccess(role, lobby_.State(), lobby_.Items()));
}

std::int32_t CharPlayer::CreatePet(TaskToken& token, bool female) {
  Bytes arguments;
  Writer(arguments).U8(female ? 1 : 0);
  // Only the result is used here; the state has the new pet once LoadPet answers with it.
  return lobby_.Calls().Call(token, call::kCreatePet, arguments);
}

// The player information.

std::int64_t PlayerAccount::GetPlayerID() { return lobby_.State().player_id; }
const WorldTable& PlayerAccount::GetWorldTable() { return lobby_.State().worlds; }
void PlayerAccount::GetAccountId(std::int64_t& account_id) { account_id = lobby_.State().account_id; }
const char* PlayerAccount::GetNickname() {
  // Null tells that there is no nickname. Otherwise the pointer is into the state's own string, so
  // a caller that keeps it past the next player block must copy it.
  return lobby_.State().has_nickname ? lobby_.State().nickname.c_str() : nullptr;
}
const PlayerRoleInfo* PlayerAccount::GetRoleInfo() { return lobby_.State().has_role ? &lobby_.State().role : nullptr; }
// -1 means that no role has been read yet.
std::int32_t PlayerAccount::GetCurrentSex() { return lobby_.State().has_role ? lobby_.State().role.sex : -1; }
std::int32_t PlayerAccount::GetPeerageLevel() { return lobby_.State().peerage_level; }
const char* PlayerAccount::GetNoticeText() { return lobby_.State().notice.c_str(); }
std::int32_t PlayerAccount::GetLoginTypeValue() { return lobby_.State().login_type_value; }
std::int32_t PlayerAccount::GetClientTypeValue() { return lobby_.State().client_type_value; }
// Only kept in the state; nothing is sent.
void PlayerAccount::SetClientNetType(std::int32_t net_type) { lobby_.State().client_net_type = net_type; }
std::int32_t PlayerAccount::GetClientNetType() { return lobby_.State().client_net_type; }
std::int32_t PlayerAccount::GetClientValue() { return lobby_.State().client_value; }

// Peerage.

void PeeragePlayer::SendReport(std::int32_t type) {
  // Each list goes out behind its count. Type 4 with the text (3, "a") and the value (7, 10) is
  // written as 4, 1, 3, "a", 1, 7, 10.
  Bytes arguments;
  Writer out(arguments);
  out.I32(type).U32(static_cast<std::uint32_t>(texts_.size()));
  for (const auto& [key, text] : texts_) out.I32(key).Text(text.c_str());
  out.U32(static_cast<std::uint32_t>(values_.size()));
  for (const auto& [key, value] : values_) out.I32(key).I32(value);
  lobby_.Calls().Send(call::kPeerageReport, arguments);
  // Emptied whether or not the report could be sent, so the next one holds only what was added
  // after this.
  texts_.clear();
  values_.clear();
}

std::int32_t PeeragePlayer::InitPeerageLevel(TaskToken& token) {
  // No reader is passed, so only the result counts and the state's peerage level is not changed by
  // the call.
  return lobby_.Calls().Call(token, call::kInitPeerageLevel, Bytes());
}
std::int32_t PeeragePlayer::InitPeerageDecs(TaskToken& token) {
  return lobby_.Calls().Call(token, call::kInitPeerageDecs, Bytes());
}
std::int32_t PeeragePlayer::GetPeerageDetailList(TaskToken& token) {
  return lobby_.Calls().Call(token, call::kGetPeerageDetailList, Bytes());
}

// Channel.

void ChannelPlayer::GetChannelPosition(ISerializable& position) {
  Bytes& kept = lobby_.State().position;
  // Before the first kept position the caller's record is left untouched.
  if (kept.Size() == 0) return;
  // A new stream for each call, so that asking again gives the same position.
  CIStream in(kept);
  try {
    position.Read(in);
  } catch (...) {
    // What a bad answer left stays; the fields read before it keep theirs.
  }
}

std::int32_t ChannelPlayer::EnterChannel(TaskToken& token, std::int32_t mode) {
  Bytes arguments;
  Writer(arguments).I32(mode);
  PlayerState& state = lobby_.State();
  // The position is kept while the answer is read, so GetChannelPosition has the new one as soon
  // as this returns 0 or kOtherServer.
  return lobby_.Calls().Call(token, call::kEnterChannel, arguments,
                             [&state](std::int32_t result, Reader& in) { KeepPosition(result, in, state); });
}

std::int32_t ChannelPlayer::SwitchChannel(TaskToken& token, const ComponentUserID& server, std::int32_t channel) {
  Bytes arguments;
  Writer(arguments).Id(server).I32(channel);
  PlayerState& state = lobby_.State();
  return lobby_.Calls().Call(token, call::kSwitchChannel, arguments,
                             [&state](std::int32_t result, Reader& in) { KeepPosition(result, in, state); });
}

std::int32_t ChannelPlayer::QuickSwitch(TaskToken& token, ISerializable& result, std::int32_t mode) {
  Bytes arguments;
  Writer(arguments).I32(mode);
  PlayerState& state = lobby_.State();
  return lobby_.Calls().Call(token, call::kQuickSwitch, arguments, [&](std::int32_t code, Reader& in) {
    if (code != 0 && code != channel_result::kOtherServer) return;
    // The record stands before the position, and reading it brings the stream to where
    // KeepPosition has to start.
    in.Record(result);
    KeepPosition(code, in, state);
  });
}

// Music player.

void MusicPlayer::SetLoginInfo(const void* data, std::uint32_t length) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // Null data counts as empty whatever the length, so the range below is null to null.
  if (bytes == nullptr) length = 0;
  login_info_.assign(bytes, bytes + length);
}
// This and the next two getters point into the state's strings. LoadMusicUrl replaces them, so a
// caller that needs the text past that call must copy it.
const char* MusicPlayer::GetSongInfoHttpUrl() { return lobby_.State().song_info_http_url.c_str(); }
const char* MusicPlayer::GetSongInfoP2PUrl() { return lobby_.State().song_info_p2p_url.c_str(); }
const char* MusicPlayer::GetOggFolder() { return lobby_.State().ogg_folder.c_str(); }
std::int32_t MusicPlayer::GetHttpSpeed() { return lobby_.State().http_speed; }

std::int32_t MusicPlayer::InitSongList(TaskToken& token, std::int64_t player_id) {
  Bytes arguments;
  Writer(arguments).I64(player_id);
  return lobby_.Calls().Call(token, call::kInitSongList, arguments);
}

std::int32_t MusicPlayer::LoadMusicUrl(TaskToken& token) {
  PlayerState& state = lobby_.State();
  return lobby_.Calls().Call(token, call::kLoadMusicUrl, Bytes(), [&state](std::int32_t result, Reader& in) {
    if (result != 0) return;
    // All four fields are read before the first is stored, so an answer that ends early leaves the
    // old addresses and speed together. The three texts are read from left to right, in the order
    // of the answer.
    std::string http = in.Text(), p2p = in.Text(), ogg = in.Text();
    const std::int32_t speed = in.I32();
    state.song_info_http_url = std::move(http);
    state.song_info_p2p_url = std::move(p2p);
    state.ogg_folder = std::move(ogg);
    state.http_speed = speed;
  });
}

std::int32_t MusicPlayer::GetSongMenuList(TaskToken& token, std::vector<VakSongMenu>& menus) {
  return lobby_.Calls().Call(token, call::kGetSongMenuList, Bytes(), [&menus](std::int32_t result, Reader& in) {
    if (result != 0) return;
    // Gathered apart from the caller's list: if the third of five menus cannot be read, menus
    // still holds all it had before.
    std::vector<VakSongMenu> read(in.Count());
    for (VakSongMenu& menu : read) ReadMenu(in, menu);
    menus = std::move(read);
  });
}

std::int32_t MusicPlayer::GetSongMenu(TaskToken& token, std::int32_t kind, const char* menu_id, VakSongMenu& menu) {
  Bytes arguments;
  Writer(arguments).I32(kind).Text(menu_id);
  return lobby_.Calls().Call(token, call::kGetSongMenu, arguments, [&menu](std::int32_t result, Reader& in) {
    if (result != 0) return;
    // As with the list, the caller's menu changes only when the whole answer has been read.
    VakSongMenu read;
    ReadMenu(in, read);
    menu = std::move(read);
  });
}

std::int32_t MusicPlayer::GetSongList(TaskToken& token, std::int32_t kind, IRecordList& songs) {
  Bytes arguments;
  Writer(arguments).I32(kind);
  return lobby_.Calls().Call(token, call::kGetSongList, arguments, [&songs](std::int32_t result, Reader& in) {
    if (result != 0) return;
    // Appended as they are read, behind whatever songs already holds. If a later record fails, the
    // earlier ones stay in the list although the call returns kTransportFailure.
    for (std::uint32_t n = in.Count(); n > 0; --n) in.Record(songs.Append());
  });
}

namespace {

// The task of one song-address request: the call, then the answer to the
// callback.
class SongUrlRequest final : public IFuncClosure {
 public:
  // Owns neither the caller nor the callback; both have to live until Run has ended.
  SongUrlRequest(Caller& calls, std::int64_t song_id, IMusicUrlRedirectCallBack* callback)
      : calls_(calls), song_id_(song_id), callback_(callback) {}
  void Run(TaskToken& token) override {
    Bytes arguments;
    Writer(arguments).I64(song_id_);
    std::string url;
    const std::int32_t result = calls_.Call(token, call::kGetSongUrl, arguments, [&url](std::int32_t code, Reader& in) {
      if (code == 0) url = in.Text();
    });
    // Failures are reported too, with their code and an empty address. The id goes as decimal
    // text, 42 as "42". Both texts end with this call, so a callback that needs them later must
    // copy them.
    callback_->OnUrlRedirect(result, std::to_string(song_id_).c_str(), result == 0 ? url.c_str() : "");
  }
  // The answer has already gone to the callback, so there is nothing to hand back.
  void GetResult(void*) override {}

 private:
  Caller& calls_;
  std::int64_t song_id_;
  IMusicUrlRedirectCallBack* callback_;
};

}  // namespace

void MusicPlayer::RequestSongUrl(std::int64_t song_id, IMusicUrlRedirectCallBack* callback) {
  if (callback == nullptr) return;
  // Call suspends the task it runs in, and this method has no token to wait with, so the request
  // gets a task of its own and the address arrives through the callback.
  _GetRumoRegistry()->GetTaskScheduler()->StartTask(new SongUrlRequest(lobby_.Calls(), song_id, callback));
}

// World.

std::int32_t WorldPlayer::LoadWorld(TaskToken& token) { return lobby_.Calls().Call(token, call::kLoadWorld, Bytes()); }
std::int32_t WorldPlayer::GetWorldId(TaskToken& token) {
  return lobby_.Calls().Call(token, call::kGetWorldId, Bytes());
}

void WorldPlayer::ApplyLoginContext(std::int64_t player_id, std::int64_t account_id, std::int32_t world_id,
                                    const void* data, std::uint32_t length, bool transfer) {
  // The context is only stored here; no call is made.
  context_.player_id = player_id;
  context_.account_id = account_id;
  context_.world_id = world_id;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // With null data both ends are null, which gives an empty range, and length is ignored.
  context_.data.assign(bytes, bytes != nullptr ? bytes + length : bytes);
  context_.transfer = transfer;
}

// Options, start-up and reports.

const char* PlayerOption::GetOptionText(std::int32_t number) {
  const auto& options = lobby_.State().options;
  auto it = options.find(number);
  // An unknown number gives an empty text and not null, so it looks the same as an option whose
  // text is empty.
  return it != options.end() ? it->second.c_str() : "";
}

const std::uint8_t* StartupPlayer::GetEntryRecord(std::uint32_t* size) {
  const std::vector<std::uint8_t>& record = lobby_.State().entry_record;
  // Written before the empty check, so a null return comes with a size of 0. The size pointer
  // itself may be null.
  if (size != nullptr) *size = static_cast<std::uint32_t>(record.size());
  return record.empty() ? nullptr : record.data();
}

const char* TextOptions::GetText(const char* key, bool) {
  const auto& options = lobby_.State().text_options;
  // A null key goes straight to end(), so find is not given it and the answer is the empty text.
  auto it = key != nullptr ? options.find(key) : options.end();
  return it != options.end() ? it->second.c_str() : "";
}

void UIStatusReport::ReportUIStatus(std::int32_t status, const char* text, std::int32_t value) {
  Bytes arguments;
  Writer(arguments).I32(status).Text(text).I32(value);
  lobby_.Calls().Send(call::kReportUIStatus, arguments);
}

// Channel manager.

bool ChannelManager::IsInGlobalCommunity() { return lobby_.State().in_global; }
// The state's own list, so a caller holding the reference sees it change when a later player block
// is read.
const std::vector<KOV_CLIENT::GatewayInfo>& ChannelManager::GetGatewayList() { return lobby_.State().gateways; }

std::int32_t ChannelManager::SwitchToGlobalCommunityChannel(TaskToken& token, const ISerializable& param,
                                                            ISerializable& result) {
  Bytes arguments;
  Writer(arguments).Record(param);
  return lobby_.Calls().Call(token, call::kSwitchToGlobalCommunityChannel, arguments,
                             [&result](std::int32_t code, Reader& in) {
                               // Only these two codes carry the record; with any other, result
                               // keeps what the caller put in it.
                               if (code == gcom_result::kStay || code == gcom_result::kChangeServer) in.Record(result);
                             });
}

std::int32_t ChannelManager::EnterGlobalCommunityChannel(TaskToken& token, const ISerializable& param) {
  Bytes arguments;
  Writer(arguments).Record(param);
  // The flag in the answer, not the result code, decides what IsInGlobalCommunity says afterwards.
  return lobby_.Calls().Call(token, call::kEnterGlobalCommunityChannel, arguments, InGlobal(lobby_.State()));
}

std::int32_t ChannelManager::LeaveGlobalCommunityChannel(TaskToken& token) {
  return lobby_.Calls().Call(token, call::kLeaveGlobalCommunityChannel, Bytes(), InGlobal(lobby_.State()));
}

std::int32_t ChannelManager::EnterGCommInteract(TaskToken& token, const ISerializable& param,
                                                const ISerializable& interact) {
  Bytes arguments;
  Writer(arguments).Record(param).Record(interact);
  return lobby_.Calls().Call(token, call::kEnterGCommInteract, arguments, InGlobal(lobby_.State()));
}

std::int32_t ChannelManager::EnterGlobalInteract(TaskToken& token) {
  return lobby_.Calls().Call(token, call::kEnterGlobalInteract, Bytes(), InGlobal(lobby_.State()));
}

void ChannelManager::NotifyGComLeave(std::int32_t value, const ComponentUserID& server) {
  Bytes arguments;
  Writer(arguments).I32(value).Id(server);
  lobby_.Calls().Send(call::kNotifyGComLeave, arguments);
  // This call waits for no answer that could bring the flag, so it is cleared here, even when the
  // send fails.
  lobby_.State().in_global = false;
}

// The lobby.

// Beside the other configuration files of the runnable tree.
constexpr const char* kItemCatalogue = "../resources/config/lgc/item_catalogue.xml";

Lobby::Lobby() {
  items_.CountReferences(false);
  items_.SetFallback(&own_faces_);
  (void)items_.LoadFile(kItemCatalogue);  // refused: an empty catalogue, with its line
}

// Attach, Detach and FindFace all walk this list, so an interface added here is registered,
// removed and found alike. The cast picks the base each IWellknown pointer is made from; the
// object has to be seen as the interface its id names before it becomes an IWellknown.
std::vector<std::pair<std::uint32_t, IWellknown*>> Lobby::Faces() {
  return {{ILoginInterface::kInterfaceId, static_cast<ILoginInterface*>(&login_)},
          {char_player::kInterfaceId, static_cast<char_player*>(&char_player_)},
          {IPlayerAccount::kInterfaceId, static_cast<IPlayerAccount*>(&account_)},
          {IPeeragePlayer::kInterfaceId, static_cast<IPeeragePlayer*>(&peerage_)},
          {IChannelPlayer::kInterfaceId, static_cast<IChannelPlayer*>(&channel_)},
          {IMusicPlayer::kInterfaceId, static_cast<IMusicPlayer*>(&music_)},
          {IQuestPlayer::kInterfaceId, static_cast<IQuestPlayer*>(&quest_)},
          {IWorldPlayer::kInterfaceId, static_cast<IWorldPlayer*>(&world_)},
          {IPlayerOption::kInterfaceId, static_cast<IPlayerOption*>(&options_)},
          {IStartupPlayer::kInterfaceId, static_cast<IStartupPlayer*>(&startup_)},
          {ITextOptions::kInterfaceId, static_cast<ITextOptions*>(&text_options_)},
          {IUIStatusReport::kInterfaceId, static_cast<IUIStatusReport*>(&status_report_)},
          {IStartInterface::kInterfaceId, static_cast<IStartInterface*>(&start_)},
          {chnl_mng_player::kInterfaceId, static_cast<chnl_mng_player*>(&channel_manager_)}};
}

std::vector<std::pair<std::uint32_t, IWellknown*>> Lobby::ItemFaces() {
  std::vector<std::pair<std::uint32_t, IWellknown*>> faces;
  for (const std::uint32_t id :
       {IZkItemPlayer::kInterfaceId, IGameDataService::kInterfaceId, IAstrolabeTable::kInterfaceId}) {
    void* face = nullptr;
    // An id the item services refuse is left out, so the list can be shorter than the three asked
    // for.
    if (items_.Query(id, &face) == 0) faces.emplace_back(id, static_cast<IWellknown*>(face));
  }
  return faces;
}

void Lobby::Attach(IComponentUser* user, IInterfaceCenter* centre) {
  // Set before the centre is checked, so that calls can go out even when nothing could be
  // registered.
  caller_.SetUser(user);
  if (centre == nullptr) return;
  for (auto& [id, face] : Faces()) centre->Register(id, face);
  for (auto& [id, face] : ItemFaces()) centre->Register(id, face);
}

void Lobby::Detach(IInterfaceCenter* centre) {
  // From here on a waited call returns kTransportFailure without being sent, and Send returns
  // false.
  caller_.SetUser(nullptr);
  if (centre == nullptr) return;
  for (auto& [id, face] : Faces()) centre->Unregister(id);
  for (auto& [id, face] : ItemFaces()) centre->Unregister(id);
}

std::int32_t Lobby::Find(std::uint32_t interface_id, void** out) {
  const std::int32_t found = FindFace(interface_id, out);
  // The lobby's own interfaces win; only an id they lack goes to the item services, whose code is
  // then returned.
  return found == 0 ? 0 : items_.Query(interface_id, out);
}

// Looks through the lobby's own interfaces alone and, unlike Find, does not ask the item services.
std::int32_t Lobby::FindFace(std::uint32_t interface_id, void** out) {
  // Every interface in the list is an IWellknown, so the general id is tied to the login interface
  // to give the same pointer each time.
  if (interface_id == IWellknown::kInterfaceId) interface_id = ILoginInterface::kInterfaceId;
  for (auto& [id, face] : Faces()) {
    if (id != interface_id) continue;
    *out = face;
    return 0;
  }
  // out is not written when the id is unknown.
  return kWellknownFail;
}

}  // namespace lgc
