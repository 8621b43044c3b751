/*
 * Turns serialized answers into player state in two ways. ReadRoleOf walks raw bytes with a
 * bounded cursor and reports short input by returning false, while ReadPlayerBlock uses a Reader,
 * which throws WireError. Both read into locals first and store only once everything has been
 * read, so failed input never leaves a half-updated result.
 */
#include "player_state.h"

#include <cstring>

namespace lgc {

namespace {

// A bounded cursor over a record's bytes.
class Cursor {
 public:
  Cursor(const std::uint8_t* bytes, std::uint32_t size) : p_(bytes), left_(size) {}
  template <class T>
  bool Take(T& out) {
    // Checked before the copy, so a failed Take moves nothing and leaves out as it was. memcpy is
    // used because the fields may be unaligned.
    if (left_ < sizeof(T)) return false;
    std::memcpy(&out, p_, sizeof(T));
    Skip(sizeof(T));
    return true;
  }
  // A text's length, its bytes and its 0.
  bool SkipText() {
    std::uint32_t n = 0;
    // The sum is made in 64 bits because a length of 0xFFFFFFFF plus 1 would wrap to 0 in 32. A
    // text of 5 bytes takes 4 + 5 + 1 = 10 in all.
    if (!Take(n) || left_ < std::uint64_t{n} + 1) return false;
    Skip(std::size_t{n} + 1);
    return true;
  }
  // Does no check itself; the caller must have made sure that n bytes are left.
  void Skip(std::size_t n) {
    p_ += n;
    left_ -= static_cast<std::uint32_t>(n);
  }

 private:
  const std::uint8_t* p_;
  std::uint32_t left_;
};

}  // namespace

bool ReadRoleOf(const std::uint8_t* bytes, std::uint32_t size, PlayerRoleInfo& role, RoleLook* look) {
  // char_info's id, flag_a and value_a, then role_base_info's id,
  // nickname, sex, counter, text and avatar_info.
  Cursor in(bytes, size);
  PlayerRoleInfo read;
  std::int64_t char_id = 0;
  std::uint8_t flag = 0, sex = 0;
  std::int32_t value = 0;
  if (!in.Take(char_id) || !in.Take(flag) || !in.Take(value) || !in.Take(read.role_id) || !in.SkipText() ||
      !in.Take(sex))
    return false;
  read.sex = static_cast<std::int8_t>(sex);
  if (look != nullptr) {
    // The avatar's versioned table: the entries of its version, then as
    // many second values, of which the look keeps none.
    std::int32_t counter = 0, version = 0;
    if (!in.Take(counter) || !in.SkipText() || !in.Take(version)) return false;
    // No version gives more entries than the 64 slots of RoleLook. With version 2, slots 0 to 52
    // are read and 53 to 63 stay 0.
    const int entries = version == 2 ? 53 : version == 3 ? 56 : version == 4 ? 64 : 48;
    RoleLook items{};
    for (int i = 0; i < entries; ++i)
      if (!in.Take(items[static_cast<std::size_t>(i)])) return false;
    *look = items;
  }
  role = read;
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
    // Read in a statement of its own: in an assignment the right side is evaluated first, which
    // would take the text before its number. A repeated number keeps the last text.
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

  // Copied field by field, so that parts outside the block, such as the role, the pet and the
  // channel position, survive.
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
