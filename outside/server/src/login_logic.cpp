/*
 * Answers the client's calls to one login server. The constructor registers a handler per
 * operation with Serve; a handler reads its arguments from In, writes its answer to Out and
 * returns a result code. What lasts between calls is in the account's state: AccountLogin or
 * EnterServer puts the server name and an entry number there, and Entered tests both for the
 * operations that need a login. Channel and global community choices are kept there too, so they
 * follow the account from one server to another. Names, role ids and entry numbers come from the
 * shared World.
 */
#include "login_logic.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "module_base/channel_player.h"
#include "module_base/login_calls.h"
#include "nickname.h"
#include "server_ids.h"

namespace kvzk2_server {
namespace {

namespace call = login_call;

// The account record's fields the server reads (the host's record).
constexpr std::size_t kRecordSize = 844;
constexpr std::size_t kAccountIdOffset = 4;
constexpr std::size_t kDataLengthOffset = 44;
constexpr std::size_t kDataOffset = 48;
// The login data may fill the record from byte 48 up to the login type at 824, which is 776 bytes.
constexpr std::size_t kDataCapacity = 824 - kDataOffset;
constexpr std::size_t kLoginTypeOffset = 824;
constexpr std::size_t kClientTypeOffset = 828;

// Copying the bytes avoids an unaligned read, as the record starts wherever it falls in the
// message. Nothing is checked here, so the caller must first know that the record reaches offset +
// 4.
std::uint32_t Word(const std::uint8_t* record, std::size_t offset) {
  std::uint32_t word;
  std::memcpy(&word, record + offset, 4);
  return word;
}

}  // namespace

// server has to be the very element of the world's login_servers and not a copy of it, because
// SwitchChannel and QuickSwitch compare its address to tell this server from the others.
LoginLogic::LoginLogic(World& world, const LoginServerConfig& server)
    : ServedLogic(world, server.name, ILoginInterface::kComponentType), server_(server) {
  ServeLogin();
  ServeRoles();
  ServeChannels();
  ServeMusic();
  ServeOthers();
}

// Logging in at another server overwrites the name in the state, so from then on this server
// refuses the account until it enters here again.
bool LoginLogic::Entered(const Call& call, const char* operation) {
  if (call.state.server == server_.name && call.state.entry_number != 0) return true;
  Log(LogLevel::warning, std::string("refused ") + operation + " of " + std::to_string(call.account) +
                             ": the account has not logged in here");
  return false;
}

// The player record is shared by the answers of AccountLogin, EnterServer and ChooseRole. An
// account without a role is sent with role id 0 and an empty nickname. The peerage level comes
// from the state, which InitPeerageLevel may have raised, and not from the configuration.
void LoginLogic::WritePlayer(Out& out, const AccountState& state) const {
  const AccountConfig& account = *state.config;
  out.I64(account.id).I64(state.role ? state.role->id : 0).Text(state.role ? state.role->nickname : "");
  out.I32(state.peerage_level).Text(account.notice).I32(account.login_type_value).I32(account.client_type_value);
  out.I32(account.client_value).I32(account.world_id);
  out.U32(static_cast<std::uint32_t>(account.options.size()));
  for (const auto& [number, text] : account.options) out.I32(number).Text(text);
  out.U32(static_cast<std::uint32_t>(account.text_options.size()));
  for (const auto& [key, text] : account.text_options) out.Text(key).Text(text);
  out.U8(state.in_global ? 1 : 0);
  out.U32(static_cast<std::uint32_t>(server_.gateways.size()));
  for (const GatewayConfig& gateway : server_.gateways) {
    // A gateway configured without a port gets the one its server is listening on, looked up at
    // each call.
    const std::uint32_t port = gateway.port != 0 ? gateway.port : world_.ListeningPort(gateway.server);
    out.Text(gateway.host).U32(port).U32(gateway.net_type);
  }
  // The entry record: its size, then the entry number at bytes 4 to 11.
  out.U32(12).U32(12).I64(state.entry_number);
}

// Needs an account that has a role, as it is not tested here. Fields not set below keep their
// WireRole defaults.
WireRole LoginLogic::RoleOf(const AccountState& state) const {
  WireRole role;
  role.id = state.role->id;
  role.base.id = state.role->id;
  role.base.nick = state.role->nickname;
  role.base.sex = state.role->sex;
  role.base.value_a = state.role->counter;
  role.base.avatar.parts = state.role->outfit;
  return role;
}

// Describes a channel as one of this server's; QuickSwitch replaces the server's part when it
// sends the account elsewhere.
WirePosition LoginLogic::PositionOf(const AccountState&, const ChannelConfig& channel) const {
  WirePosition position;
  position.component = LoginServerId(server_.name);
  position.names[0] = server_.name;
  position.names[1] = channel.name;
  position.index = channel.id;
  return position;
}

// Servers are searched in the order of the configuration, so if two of them use the same channel
// id the first one is found.
const LoginServerConfig* LoginLogic::ServerOfChannel(std::int32_t channel) const {
  for (const LoginServerConfig& server : world_.Config().login_servers)
    for (const ChannelConfig& c : server.channels)
      if (c.id == channel) return &server;
  return nullptr;
}

void LoginLogic::ServeLogin() {
  Serve(call::kAccountLogin, "AccountLogin", [this](Call& c, In& in, Out& rest) {
    const std::uint64_t user = in.U64();
    const std::uint32_t length = in.U32();
    // Raw throws if the message is shorter than the length it states. The exact size is checked
    // below, before Word reads at fixed offsets.
    const std::uint8_t* record = in.Raw(length);
    const std::string who = std::to_string(c.account);
    if (static_cast<std::int64_t>(user) != c.account) {
      Log(LogLevel::warning, "refused the AccountLogin of " + who + " for account " + std::to_string(user) +
                                 ": a link logs in the account it proved only");
      return 10;
    }
    if (length != kRecordSize) {
      Log(LogLevel::warning, "refused the AccountLogin of " + who + ": the account record has " +
                                 std::to_string(length) + " bytes, not 844");
      return 10;
    }
    // The record has room for only 32 bits of the id, so only the low half is compared: account
    // 4294967301 matches a record that says 5. A record with 0 names no account and passes.
    const std::uint32_t named = Word(record, kAccountIdOffset);
    if (named != 0 && named != static_cast<std::uint32_t>(c.account)) {
      Log(LogLevel::warning,
          "refused the AccountLogin of " + who + ": its record names account " + std::to_string(named));
      return 10;
    }
    // The login data is the account's credential: only its length is told.
    const std::uint32_t data = Word(record, kDataLengthOffset);
    Log(LogLevel::info, "AccountLogin of " + who + ": login data " +
                            (data <= kDataCapacity ? std::to_string(data) + " bytes" : std::string("too long")) +
                            ", login type " + std::to_string(Word(record, kLoginTypeOffset)) + ", client type " +
                            std::to_string(Word(record, kClientTypeOffset)));
    // Nothing in the state changes before this point, so a refused login leaves an earlier one in
    // force.
    c.state.server = server_.name;
    c.state.entry_number = world_.NextEntryNumber();
    WritePlayer(rest, c.state);
    return 0;
  });
  Serve(call::kEnterServer, "EnterServer", [this](Call& c, In& in, Out& rest) {
    const std::int64_t entry = in.I64();
    // The entry number handed out by the last login or entry is what lets an account move to this
    // server without logging in again. Zero is refused because it stands for an account that has
    // not entered anywhere.
    if (entry == 0 || entry != c.state.entry_number) {
      Log(LogLevel::warning, "refused the EnterServer of " + std::to_string(c.account) + ": entry " +
                                 std::to_string(entry) + " is not the account's");
      return -1;
    }
    c.state.server = server_.name;
    // A new number replaces the one just used, and the client learns it from the player record
    // that follows.
    c.state.entry_number = world_.NextEntryNumber();
    WritePlayer(rest, c.state);
    return 0;
  });
  Serve(call::kPlogReport, "PlogReport", [this](Call& c, In& in, Out&) {
    WirePlog plog;
    Read(in, plog);
    // open_key may be a credential of the login platform: never logged.
    Log(LogLevel::info, "operations log of " + std::to_string(c.account) + ": " + plog.event_name + " " +
                            plog.create_role_mode + " " + plog.extra_text);
    return 0;
  });
}

void LoginLogic::ServeRoles() {
  Serve(call::kLoadRole, "LoadRole", [this](Call& c, In&, Out& rest) {
    if (!Entered(c, "LoadRole")) return -1;
    // 1 tells a logged-in account that it has no role yet, as opposed to the -1 of a refusal.
    if (!c.state.role) return 1;
    Write(rest, RoleOf(c.state));
    return 0;
  });
  Serve(call::kChooseRole, "ChooseRole", [this](Call& c, In& in, Out& rest) {
    const std::int64_t role = in.I64();
    if (!Entered(c, "ChooseRole")) return -1;
    // An account has one role at most, so 0 is accepted as that role; any other number must be its
    // id.
    if (!c.state.role || (role != 0 && role != c.state.role->id)) return -1;
    WritePlayer(rest, c.state);
    return 0;
  });
  Serve(call::kLoadPet, "LoadPet", [this](Call& c, In&, Out& rest) {
    if (!Entered(c, "LoadPet")) return -1;
    // Both are needed: the pet's look is stored in the role, but the flag in the state says
    // whether there is a pet.
    if (!c.state.role || !c.state.pet) return -1;
    const PetConfig& pet = c.state.role->pet_look;
    rest.I64(pet.id).Text(pet.nickname, bounds::kNick).U8(pet.sex);
    // Every slot is sent in order, empty ones as 0, with no count in front.
    for (std::int64_t item : pet.look) rest.I64(item);
    return 0;
  });
  Serve(call::kRandomNick, "RandomNick", [this](Call& c, In&, Out& rest) {
    if (!Entered(c, "RandomNick")) return -2;
    // The pool is tried in its order and the first free name is offered. The name is not reserved
    // here, so two accounts can be offered the same one, and CreateRole decides who gets it. -1
    // means that the pool has no free name.
    for (const std::string& nick : server_.nick_pool) {
      if (world_.NameTaken(server_, nick)) continue;
      WriteNick(rest, nick);
      return 0;
    }
    return -1;
  });
  Serve(call::kCreateRole, "CreateRole", [this](Call& c, In& in, Out& rest) {
    WireCreateRole param;
    Read(in, param);
    if (!Entered(c, "CreateRole")) return -1;
    if (c.state.role) {
      Log(LogLevel::warning, "refused the CreateRole of " + std::to_string(c.account) + ": it has a role");
      return -1;
    }
    // An empty text means that the nickname is fine. The form is checked before the name is looked
    // up, so a malformed name gets -7 and a taken one -2.
    if (const char* fault = NicknameFault(param.base.nick); *fault != '\0') {
      // A fault text that begins with "a " names something inside the nickname and is logged after
      // "holds"; any other describes the nickname and follows "is".
      const bool holds = std::strncmp(fault, "a ", 2) == 0;
      Log(LogLevel::warning, "refused the CreateRole of " + std::to_string(c.account) + ": the nickname " +
                                 (holds ? "holds " : "is ") + fault);
      return -7;
    }
    if (world_.NameTaken(server_, param.base.nick)) return -2;
    RoleConfig role;
    role.id = world_.NextRoleId(c.account);
    role.nickname = param.base.nick;
    role.sex = param.base.sex != 0 ? 1 : 0;
    role.pet = false;
    role.outfit = param.base.avatar.parts;
    c.state.role = role;
    c.state.pet = false;
    // From here on NameTaken is to report the name, which is what keeps a second account from
    // creating a role with it.
    world_.TakeName(role.nickname);
    std::string outfit;
    for (std::size_t position = 0; position < role.outfit.size(); ++position)
      if (role.outfit[position] != 0)
        outfit += " " + std::to_string(position) + ":" + std::to_string(role.outfit[position]);
    Log(LogLevel::info, "created role " + std::to_string(role.id) + " of " + std::to_string(c.account) + ", " +
                            (role.sex != 0 ? "female" : "male") + ", wearing" + (outfit.empty() ? " nothing" : outfit));
    // RoleOf reads the state, so the role must have been stored there first.
    WireRole made = RoleOf(c.state);
    // RoleOf fills in only the avatar's parts; this returns the whole avatar the client sent, with
    // its version and extra table.
    made.base.avatar = param.base.avatar;
    Write(rest, made);
    return 0;
  });
  Serve(call::kCreatePet, "CreatePet", [this](Call& c, In& in, Out&) {
    const bool female = in.U8() != 0;
    // An existing pet is no obstacle: it is replaced by the new one. A role is required because
    // the pet's look is stored in it.
    if (!Entered(c, "CreatePet") || !c.state.role) return -1;
    c.state.pet = true;
    // A new pet, as yet unnamed and wearing nothing.
    c.state.role->pet_look = PetConfig{};
    // The pet takes its role's id, so no separate number is drawn for it.
    c.state.role->pet_look.id = c.state.role->id;
    c.state.role->pet_look.sex = female ? 1 : 0;
    return 0;
  });
}

void LoginLogic::ServeChannels() {
  Serve(call::kEnterChannel, "EnterChannel", [this](Call& c, In& in, Out& rest) {
    // The argument is read only to move past it; the channel comes from the state.
    in.I32();
    if (!Entered(c, "EnterChannel")) return -1;
    const ChannelConfig* channel = &server_.channels.front();
    // SwitchChannel and QuickSwitch may have stored a channel while the account was on another
    // server. If it is one of this server's it is used now, otherwise the first channel stands.
    for (const ChannelConfig& known : server_.channels)
      if (known.id == c.state.channel) channel = &known;
    c.state.channel = channel->id;
    Write(rest, PositionOf(c.state, *channel));
    return 0;
  });
  Serve(call::kSwitchChannel, "SwitchChannel", [this](Call& c, In& in, Out& rest) {
    // The id is not used, but it has to be read to get to the channel number behind it.
    in.Id();
    const std::int32_t channel = in.I32();
    if (!Entered(c, "SwitchChannel")) return -1;
    const LoginServerConfig* holder = ServerOfChannel(channel);
    if (holder == nullptr) return -1;
    // The choice is stored even when another server holds the channel, so that server's
    // EnterChannel finds it once the account arrives.
    c.state.channel = channel;
    for (const ChannelConfig& known : holder->channels)
      if (known.id == channel) Write(rest, PositionOf(c.state, known));
    // Comparing addresses tells the client whether to stay or to go to another server.
    return holder == &server_ ? 0 : channel_result::kOtherServer;
  });
  Serve(call::kQuickSwitch, "QuickSwitch", [this](Call& c, In& in, Out& rest) {
    in.I32();
    if (!Entered(c, "QuickSwitch")) return -1;
    // The first login server that is not this one, else this one.
    const LoginServerConfig* target = &server_;
    for (const LoginServerConfig& server : world_.Config().login_servers)
      if (&server != &server_) {
        target = &server;
        break;
      }
    WriteQuickSwitch(rest, LoginServerId(target->name));
    // Stored for the target's EnterChannel. Each login server has at least one channel, as LoginOf
    // refuses one without.
    c.state.channel = target->channels.front().id;
    WirePosition position = PositionOf(c.state, target->channels.front());
    // PositionOf filled in this server's id and name, so both are replaced with the target's.
    position.component = LoginServerId(target->name);
    position.names[0] = target->name;
    Write(rest, position);
    return target == &server_ ? 0 : channel_result::kOtherServer;
  });
}

void LoginLogic::ServeMusic() {
  Serve(call::kInitSongList, "InitSongList", [this](Call& c, In& in, Out&) {
    const std::int64_t player = in.I64();
    if (!Entered(c, "InitSongList")) return -1;
    // The player id sent must be that of the account's role; an account without one is refused.
    return c.state.role && player == c.state.role->id ? 0 : -1;
  });
  Serve(call::kLoadMusicUrl, "LoadMusicUrl", [this](Call& c, In&, Out& rest) {
    if (!Entered(c, "LoadMusicUrl")) return -1;
    rest.Text(server_.song_info_http_url).Text(server_.song_info_p2p_url).Text(server_.ogg_folder);
    rest.I32(server_.http_speed);
    return 0;
  });
  // The two menu operations share this layout and each keeps its own copy, as the handlers outlive
  // this method. Zeros and empty texts fill the places for which the configuration has no value,
  // and leaving one out would shift everything behind it. A song here has another layout than the
  // one Write gives it in GetSongList.
  auto write_menu = [](Out& out, const SongMenuConfig& menu) {
    out.I32(menu.kind).Text(menu.id).Text(menu.name).I64(0).I32(0).I64(0);
    out.U32(static_cast<std::uint32_t>(menu.songs.size()));
    for (const WireSong& song : menu.songs) {
      out.I64(song.song_id).Text(song.song_name).Text(song.singer_name).Text("").Text("");
      out.I32(song.duration).I32(0).Text(song.url).Text("");
    }
  };
  Serve(call::kGetSongMenuList, "GetSongMenuList", [this, write_menu](Call& c, In&, Out& rest) {
    if (!Entered(c, "GetSongMenuList")) return -1;
    rest.U32(static_cast<std::uint32_t>(server_.song_menus.size()));
    for (const SongMenuConfig& menu : server_.song_menus) write_menu(rest, menu);
    return 0;
  });
  Serve(call::kGetSongMenu, "GetSongMenu", [this, write_menu](Call& c, In& in, Out& rest) {
    const std::int32_t kind = in.I32();
    const std::string id = in.Text();
    if (!Entered(c, "GetSongMenu")) return -1;
    for (const SongMenuConfig& menu : server_.song_menus)
      if (menu.kind == kind && menu.id == id) {
        write_menu(rest, menu);
        return 0;
      }
    return -1;
  });
  Serve(call::kGetSongList, "GetSongList", [this](Call& c, In& in, Out& rest) {
    in.I32();
    if (!Entered(c, "GetSongList")) return -1;
    rest.U32(static_cast<std::uint32_t>(server_.songs.size()));
    for (const WireSong& song : server_.songs) Write(rest, song);
    return 0;
  });
  // The address of a song of the menus or the list: 1 for a song without one.
  Serve(call::kGetSongUrl, "GetSongUrl", [this](Call& c, In& in, Out& rest) {
    const std::int64_t id = in.I64();
    if (!Entered(c, "GetSongUrl")) return -1;
    const auto answer = [&rest](const WireSong& song) {
      if (song.url.empty()) return false;
      rest.Text(song.url);
      return true;
    };
    // The menus are searched before the list, and the first song with the id settles the answer.
    // If that one has no address the result is 1, even if a later song with the same id has one.
    for (const SongMenuConfig& menu : server_.song_menus)
      for (const WireSong& song : menu.songs)
        if (song.song_id == id) return answer(song) ? 0 : 1;
    for (const WireSong& song : server_.songs)
      if (song.song_id == id) return answer(song) ? 0 : 1;
    // An unknown id gets the same answer as a song without an address.
    return 1;
  });
}

void LoginLogic::ServeOthers() {
  for (auto [sig, name] :
       {std::pair{call::kInitPeerageLevel, "InitPeerageLevel"}, std::pair{call::kInitPeerageDecs, "InitPeerageDecs"},
        std::pair{call::kGetPeerageDetailList, "GetPeerageDetailList"}}) {
    // Three operations share one handler, and this picks out the one that touches the level. The
    // flag and the name are captured by value, because the loop variables are gone when the
    // handler runs.
    const bool level = sig == call::kInitPeerageLevel;
    Serve(sig, name, [this, level, operation = name](Call& c, In&, Out&) {
      if (!Entered(c, operation)) return -1;
      // A level below 1 is raised to 1, and a higher one is kept.
      if (level && c.state.peerage_level < 1) c.state.peerage_level = 1;
      return 0;
    });
  }
  Serve(kEchoCall, "Echo", [](Call&, In& in, Out& rest) {
    const std::uint32_t count = in.U32();
    // The size is checked before the buffer is allocated, so a huge count costs no memory. Echo
    // needs no login.
    if (count > kMaxEcho) return 1;
    const std::vector<std::uint8_t> bytes(count, 0x45);
    rest.Raw(bytes.data(), bytes.size());
    return 0;
  });
  Serve(call::kPeerageReport, "PeerageReport", [this](Call& c, In& in, Out&) {
    const std::int32_t type = in.I32();
    std::string text = "report " + std::to_string(type) + " of " + std::to_string(c.account) + ":";
    // The first list pairs a 4-byte key with a text of at least 5 bytes, hence 9; the second pairs
    // two 4-byte numbers, hence 8.
    for (std::uint32_t n = in.Count(9); n > 0; --n) {
      // The key is read in its own statement, since the operands of + may be evaluated in any
      // order and the key comes first in the bytes.
      const std::int32_t key = in.I32();
      text += " " + std::to_string(key) + "=" + in.Text(256);
    }
    for (std::uint32_t n = in.Count(8); n > 0; --n) {
      const std::int32_t key = in.I32();
      text += " " + std::to_string(key) + "=" + std::to_string(in.I32());
    }
    Log(LogLevel::info, text);
    return 0;
  });
  Serve(call::kLoadWorld, "LoadWorld", [this](Call& c, In&, Out&) { return Entered(c, "LoadWorld") ? 0 : -1; });
  // The world id travels as the result code itself, with nothing written to the answer.
  Serve(call::kGetWorldId, "GetWorldId",
        [this](Call& c, In&, Out&) { return Entered(c, "GetWorldId") ? c.state.config->world_id : -1; });
  Serve(call::kReportUIStatus, "ReportUIStatus", [this](Call& c, In& in, Out&) {
    const std::int32_t status = in.I32();
    in.Text();
    in.I32();
    Log(LogLevel::info, std::to_string(c.account) + " entered UI status " + std::to_string(status));
    return 0;
  });
  Serve(call::kSwitchToGlobalCommunityChannel, "SwitchToGlobalCommunityChannel", [this](Call& c, In& in, Out& rest) {
    WireGcomParam param;
    Read(in, param);
    if (!Entered(c, "SwitchToGlobalCommunityChannel")) return -1;
    const GcomServerConfig* target = nullptr;
    for (const GcomServerConfig& gcom : world_.Config().gcom_servers)
      if (GcomServerId(gcom.name) == param.server) target = &gcom;
    if (target == nullptr) return -1;
    // This has to be worked out before the next line overwrites the name. Only an account already
    // inside this same global server gets 0; one that must still connect gets 1.
    const bool stay = c.state.in_global && c.state.gcom == target->name;
    // GcomLogic accepts an InitClient only from an account whose state names it, so this has to be
    // set before the client connects there.
    c.state.gcom = target->name;
    WireGcomResult result;
    result.component_1 = GcomServerId(target->name);
    result.component_2 = LoginServerId(server_.name);
    // The channel and the texts go back just as the client sent them.
    result.value_1 = param.channel;
    result.names = param.texts;
    Write(rest, result);
    return stay ? 0 : 1;
  });
  Serve(call::kEnterGlobalCommunityChannel, "EnterGlobalCommunityChannel", [this](Call& c, In& in, Out& rest) {
    WireGcomChannel param;
    Read(in, param);
    // An account has to be assigned a global server by SwitchToGlobalCommunityChannel before it
    // can enter a channel there.
    if (!Entered(c, "EnterGlobalCommunityChannel") || c.state.gcom.empty()) return -1;
    c.state.in_global = true;
    rest.U8(1);
    return 0;
  });
  Serve(call::kLeaveGlobalCommunityChannel, "LeaveGlobalCommunityChannel", [this](Call& c, In&, Out& rest) {
    if (!Entered(c, "LeaveGlobalCommunityChannel")) return -1;
    // Only the flag is cleared. The assigned server stays in the state, so EnterGlobalInteract can
    // bring the account back without another switch.
    c.state.in_global = false;
    rest.U8(0);
    return 0;
  });
  Serve(call::kEnterGCommInteract, "EnterGCommInteract", [this](Call& c, In& in, Out& rest) {
    WireGcomChannel param;
    Read(in, param);
    WireInteract interact;
    Read(in, interact);
    // Stricter than EnterGlobalInteract: the account must already be inside the global community,
    // not just assigned to a server of it.
    if (!Entered(c, "EnterGCommInteract") || !c.state.in_global) return -1;
    rest.U8(1);
    return 0;
  });
  Serve(call::kEnterGlobalInteract, "EnterGlobalInteract", [this](Call& c, In&, Out& rest) {
    if (!Entered(c, "EnterGlobalInteract") || c.state.gcom.empty()) return -1;
    c.state.in_global = true;
    rest.U8(1);
    return 0;
  });
  Serve(call::kNotifyGComLeave, "NotifyGComLeave", [this](Call& c, In& in, Out&) {
    const std::int32_t value = in.I32();
    in.Id();
    Log(LogLevel::info, std::to_string(c.account) + " left the global community (" + std::to_string(value) + ")");
    // As with LeaveGlobalCommunityChannel, the assigned server is kept and only the flag is
    // dropped, which WritePlayer then reports as 0.
    c.state.in_global = false;
    return 0;
  });
}

}  // namespace kvzk2_server
