#pragma once
// The host's account record, handed to the game instance's init and sent
// unchanged as the payload of the account login. It belongs to the host.
#include <cstdint>

namespace KOV_CLIENT {

struct AccountRecord {
  std::uint32_t size;
  std::uint32_t account_id;
  std::uint32_t login_data_length;
  std::uint8_t login_data[824];
  std::uint32_t login_type;
  std::uint32_t client_type;
};
static_assert(sizeof(AccountRecord) == 844);

}  // namespace KOV_CLIENT
