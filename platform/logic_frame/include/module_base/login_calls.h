#pragma once
// The wire form of the login component's remote calls, between the logic
// fixtures (the client side of the interfaces in char_player.h,
// login_interface.h and their neighbours) and the login servers. The
// module's code never sees it; both ends write it by hand.
//
// A call's SigID is its interface id shifted left by 8 and the number of
// the operation. Values are little-endian; a text is a u32 length, its bytes
// and a 0 byte; an id is a ComponentUserID's 12 bytes (the kind-and-zone
// word, then the value); a record is its stream form; a list is a u32 count
// and its entries. Every answer starts with the call's i32 result; the
// rest of an answer, when the server sends it, follows the result.
// Operations without an answer are sent as call number 0.
#include <cstdint>

namespace login_call {

constexpr std::uint32_t Sig(std::uint32_t interface_id, std::uint32_t operation) {
  return interface_id << 8 | operation;
}

// Longest text and largest count either end takes from the other.
constexpr std::uint32_t kMaxText = 4096;
constexpr std::uint32_t kMaxCount = 4096;

// The player block, the rest of the answers of AccountLogin, EnterServer and
// ChooseRole, from which the fixture keeps the player's information: i64
// account id, i64 player id, text nickname, i32 peerage level, text notice,
// i32 login-type value, i32 client-type value, i32 client value, i32 world
// id, list of options (i32 number, text), list of text options (text key,
// text value), u8 in the global community, list of gateways (text host, u32
// port, u32 net type), u32 length and the bytes of the entry record.

// Login interface (0x1601).
// u64 user id, u32 length, the account record's bytes -> player block.
constexpr std::uint32_t kAccountLogin = Sig(0x1601, 1);
// i64 entry number -> player block.
constexpr std::uint32_t kEnterServer = Sig(0x1601, 2);
// record VersionKvGamePlogData; no answer.
constexpr std::uint32_t kPlogReport = Sig(0x1601, 3);

// char_player (0x1604).
// -> record char_info, when the result is 0.
constexpr std::uint32_t kLoadRole = Sig(0x1604, 1);
// i64 role id -> player block.
constexpr std::uint32_t kChooseRole = Sig(0x1604, 2);
// -> i64 pet id, text nickname, u8 sex (1 female), the 8 i64 items of its
// slots, when the result is 0.
constexpr std::uint32_t kLoadPet = Sig(0x1604, 3);
// -> record rand_role_nick_result, when the result is 0.
constexpr std::uint32_t kRandomNick = Sig(0x1604, 4);
// record create_role_param -> record char_info, when the result is 0.
constexpr std::uint32_t kCreateRole = Sig(0x1604, 5);
// u8 female.
constexpr std::uint32_t kCreatePet = Sig(0x1604, 6);

// Peerage (0x7903).
constexpr std::uint32_t kInitPeerageLevel = Sig(0x7903, 1);
constexpr std::uint32_t kInitPeerageDecs = Sig(0x7903, 2);
constexpr std::uint32_t kGetPeerageDetailList = Sig(0x7903, 3);
// i32 type, list of texts (i32 key, text), list of values (i32 key, i32
// value); no answer.
constexpr std::uint32_t kPeerageReport = Sig(0x7903, 4);

// Channel (0x30B); each answer of result 0 or 1006 ends with the position
// record ChannelPosition (the rest of the answer after what is named below).
// i32 mode.
constexpr std::uint32_t kEnterChannel = Sig(0x30B, 1);
// id server, i32 channel.
constexpr std::uint32_t kSwitchChannel = Sig(0x30B, 2);
// i32 mode -> record QuickSwitchResult, then the position.
constexpr std::uint32_t kQuickSwitch = Sig(0x30B, 3);

// Music player (26891).
// i64 player id.
constexpr std::uint32_t kInitSongList = Sig(26891, 1);
// -> text song-info HTTP address, text song-info P2P address, text ogg
// folder, i32 HTTP speed.
constexpr std::uint32_t kLoadMusicUrl = Sig(26891, 2);
// -> list of song menus: i32 kind, text id, text name, i64, i32, i64, list
// of songs (i64 id, text name, text singer, text, text, i32 duration, i32
// local id, text url, text second url).
constexpr std::uint32_t kGetSongMenuList = Sig(26891, 3);
// i32 kind, text menu id -> one song menu.
constexpr std::uint32_t kGetSongMenu = Sig(26891, 4);
// i32 kind -> list of records KvSongMusic.
constexpr std::uint32_t kGetSongList = Sig(26891, 5);
// i64 song id -> text https address (result 0), or an unknown song (1).
constexpr std::uint32_t kGetSongUrl = Sig(26891, 6);

// World (0x8201). GetWorldId's result is the world id.
constexpr std::uint32_t kLoadWorld = Sig(0x8201, 1);
constexpr std::uint32_t kGetWorldId = Sig(0x8201, 2);

// UI-status report (0x7003): i32 status, text, i32 value; no answer.
constexpr std::uint32_t kReportUIStatus = Sig(0x7003, 1);

// Channel manager (0xA301).
// record EnterGlobalCommParam -> record EnterGlobalCommResult, when the
// result is 0 or 1.
constexpr std::uint32_t kSwitchToGlobalCommunityChannel = Sig(0xA301, 1);
// record EnterGCommChannelParam.
constexpr std::uint32_t kEnterGlobalCommunityChannel = Sig(0xA301, 2);
constexpr std::uint32_t kLeaveGlobalCommunityChannel = Sig(0xA301, 3);
// record EnterGCommChannelParam, record EnterInteractParam.
constexpr std::uint32_t kEnterGCommInteract = Sig(0xA301, 4);
constexpr std::uint32_t kEnterGlobalInteract = Sig(0xA301, 5);
// i32 value, id server; no answer.
constexpr std::uint32_t kNotifyGComLeave = Sig(0xA301, 6);
// The answers of the entries and the leave continue with u8 in the global
// community.

// Queue (0x1201 of component 51): u64 user number; no answer. The queue's
// own calls to the client carry the signals of queue_interface.h: 0x130003
// (id of the login server) and 0x130001 (nothing).
constexpr std::uint32_t kEnqueue = Sig(0x1201, 1);

// Gateway (0xA365 of component 156): i64 player id.
constexpr std::uint32_t kInitClient = Sig(0xA365, 1);

}  // namespace login_call
