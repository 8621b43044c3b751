#pragma once
// What the login fixture keeps of the login server's answers: the player
// block (module_base/login_calls.h), the music settings and the last
// channel position, which its interfaces answer locally.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "items/item_services.h"
#include "module_base/channel_manager.h"
#include "module_base/player_account.h"
#include "wire.h"

namespace lgc {

// The item of each body-part slot of a role (0 for none).
using RoleLook = std::array<long long, 64>;

struct PlayerState {
  std::int64_t account_id = 0;
  std::int64_t player_id = 0;
  bool has_nickname = false;
  std::string nickname;
  std::int32_t peerage_level = 0;
  std::string notice;
  std::int32_t login_type_value = 0;
  std::int32_t client_type_value = 0;
  std::int32_t client_value = 0;
  std::int32_t world_id = 0;
  std::int32_t client_net_type = 0;
  std::map<std::int32_t, std::string> options;
  std::map<std::string, std::string> text_options;
  bool in_global = false;
  std::vector<KOV_CLIENT::GatewayInfo> gateways;
  std::vector<std::uint8_t> entry_record;
  WorldTable worlds;

  // LoadMusicUrl's answer.
  std::string song_info_http_url, song_info_p2p_url, ogg_folder;
  std::int32_t http_speed = 0;

  // The ChannelPosition record of the last channel answer; empty before.
  Bytes position;

  // The role of the last successful role answer, and what it wears.
  bool has_role = false;
  PlayerRoleInfo role;
  RoleLook look{};

  // The pet of the last successful LoadPet.
  bool has_pet = false;
  PetLook pet;
};

// The role's id and sex from the stream form of a char_info (its id, a
// flag, a value, then the role: its id, its nickname text, its sex), and
// into look, when given, the items of its avatar table; false, role and
// look untouched, when the bytes are cut short.
bool ReadRoleOf(const std::uint8_t* bytes, std::uint32_t size, PlayerRoleInfo& role, RoleLook* look = nullptr);

// Replaces the block's part of state with what the reader gives; state is
// unchanged when the block is cut short.
void ReadPlayerBlock(Reader& in, PlayerState& state);

}  // namespace lgc
