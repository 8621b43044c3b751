#pragma once
// The host's account record, handed to the game instance's init and sent
// unchanged as the payload of the account login. It belongs to the host.
#include <cstddef>
#include <cstdint>

namespace KOV_CLIENT {

// 844 bytes, little-endian; the bytes marked reserved are the host's.
struct AccountRecord {
  std::uint32_t size;  // 844
  std::uint32_t account_id;
  std::uint8_t reserved_a[36];
  // The bytes of login_data in use: at most its size (a reader bounds it).
  std::uint32_t login_data_length;
  std::uint8_t login_data[776];
  std::uint32_t login_type;
  std::uint32_t client_type;
  std::uint8_t reserved_b[12];
};
static_assert(sizeof(AccountRecord) == 844);
static_assert(offsetof(AccountRecord, login_data_length) == 44 && offsetof(AccountRecord, login_data) == 48);
static_assert(offsetof(AccountRecord, login_type) == 824 && offsetof(AccountRecord, client_type) == 828);

}  // namespace KOV_CLIENT
