#include "player_state.h"

#include <cstring>

namespace lgc {

bool ReadRoleOf(const std::uint8_t* bytes, std::uint32_t size, PlayerRoleInfo& role) {
  // char_info's id, flag_a and value_a, then role_base_info's id.
  constexpr std::uint32_t kRoleId = 8 + 1 + 4;
  constexpr std::uint32_t kNick = kRoleId + 8;
  std::uint32_t nick = 0;
  if (size < kNick + 4) return false;
  std::memcpy(&nick, bytes + kNick, 4);
  // The text's bytes and its 0, then the sex.
  const std::uint64_t sex_at = std::uint64_t{kNick} + 4 + nick + 1;
  if (sex_at >= size) return false;
  std::memcpy(&role.role_id, bytes + kRoleId, 8);
  role.sex = static_cast<std::int8_t>(bytes[sex_at]);
  return true;
}

void ReadPlayerBlock(Reader& in, PlayerState& state) {
  PlayerState read;
  read.account_id = in.I64();
  read.player_id = in.I64();
  read.nickname = in.Text();
  read.has_nickname = !read.nickname.empty();
  read.peerage_level = in.I32();
  read.notice = in.Text();
  read.login_type_value = in.I32();
  read.client_type_value = in.I32();
  read.client_value = in.I32();
  read.world_id = in.I32();
  for (std::uint32_t n = in.Count(); n > 0; --n) {
    const std::int32_t number = in.I32();
    read.options[number] = in.Text();
  }
  for (std::uint32_t n = in.Count(); n > 0; --n) {
    std::string key = in.Text();
    read.text_options[std::move(key)] = in.Text();
  }
  read.in_global = in.U8() != 0;
  for (std::uint32_t n = in.Count(); n > 0; --n) {
    KOV_CLIENT::GatewayInfo gateway;
    gateway.host = in.Text();
    gateway.port = in.U32();
    gateway.net_type = in.U32();
    read.gateways.push_back(std::move(gateway));
  }
  const std::uint32_t entry = in.Count();
  const std::uint8_t* bytes = in.Raw(entry);
  read.entry_record.assign(bytes, bytes + entry);

  state.account_id = read.account_id;
  state.player_id = read.player_id;
  state.nickname = std::move(read.nickname);
  state.has_nickname = read.has_nickname;
  state.peerage_level = read.peerage_level;
  state.notice = std::move(read.notice);
  state.login_type_value = read.login_type_value;
  state.client_type_value = read.client_type_value;
  state.client_value = read.client_value;
  state.world_id = read.world_id;
  state.options = std::move(read.options);
  state.text_options = std::move(read.text_options);
  state.in_global = read.in_global;
  state.gateways = std::move(read.gateways);
  state.entry_record = std::move(read.entry_record);
}

}  // namespace lgc
