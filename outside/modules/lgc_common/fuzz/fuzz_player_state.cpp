// Random bytes as the login server's answers the login fixture reads by
// hand: the player block (its texts, its option lists, its gateways and the
// entry record) and the role of a role answer. A block that reads holds
// what its bounds allow; one that does not leaves the state as it was. No
// read outside the bytes, no crash, no leak.
#include <cstdint>
#include <cstdlib>

#include "module_base/login_calls.h"
#include "player_state.h"
#include "wire.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Copied into a buffer of its own size, so that a read past it is caught.
  lgc::Bytes bytes;
  bytes.Assign(data, static_cast<std::uint32_t>(size));
  CIStream in(bytes);
  lgc::Reader reader(in);
  lgc::PlayerState state;
  state.account_id = 7;
  state.nickname = "kept";
  state.has_nickname = true;
  try {
    lgc::ReadPlayerBlock(reader, state);
    Check(state.has_nickname == !state.nickname.empty());
    Check(state.nickname.size() <= login_call::kMaxText && state.notice.size() <= login_call::kMaxText);
    Check(state.options.size() <= login_call::kMaxCount && state.text_options.size() <= login_call::kMaxCount);
    Check(state.gateways.size() <= login_call::kMaxCount && state.entry_record.size() <= size);
  } catch (const lgc::WireError&) {
    Check(state.account_id == 7 && state.nickname == "kept" && state.gateways.empty() && state.options.empty());
  }
  PlayerRoleInfo role;
  role.role_id = 5;
  if (!lgc::ReadRoleOf(bytes.Data(), static_cast<std::uint32_t>(size), role)) Check(role.role_id == 5);
  return 0;
}
