#include "player_state.h"

namespace lgc {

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
