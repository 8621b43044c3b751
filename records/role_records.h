#pragma once
// Role records: the role between the login and role-creation windows and the
// role component of the logic side. Generic stream forms over the class
// descriptions declared in role_records.cpp, fields in declaration order.
// Fixed texts are copied whole; a text read from a peer that is longer than
// its array is cut to fit (the char[N] codec), never overflows it.
#include <cstdint>
#include <string>

#include "core/reflection/type_code.h"
#include "records/avatar_info.h"
#include "records/shared_record.h"

struct role_base_info;
struct char_info_block_a;
struct char_info_block_b;
class char_info;
class create_role_param;
class rand_role_nick_result;
class VersionKvGamePlogData;
KOV_REFLECTED_CLASS(role_base_info, 4000, 10);
KOV_REFLECTED_CLASS(char_info_block_a, 4000, 20);
KOV_REFLECTED_CLASS(char_info_block_b, 4000, 30);
KOV_REFLECTED_CLASS(char_info, 220, 60);
KOV_REFLECTED_CLASS(create_role_param, 220, 70);
KOV_REFLECTED_CLASS(rand_role_nick_result, 220, 180);
KOV_REFLECTED_CLASS(VersionKvGamePlogData, 220, 270);

// The role itself, shared by char_info and create_role_param (a plain
// struct, written as its fields).
struct role_base_info {
  long long id = 0;
  // At most 16 characters; role creation writes the typed nickname.
  char nick[17] = {};
  // 0 male, 1 female.
  std::uint8_t sex = 0;
  std::int32_t value_a = 0;
  char text_a[11] = {};
  avatar_info avatar;
  std::int32_t value_b = 0;
  std::int32_t value_c = 0;
  std::uint8_t flag_a = 1;
  char text_b[257] = {};
  char text_c[21] = {};
  char text_d[33] = {};
  std::int32_t value_d = 0;
};

// The two carried blocks of char_info: their inner layout is the module's
// own; only their size, alignment and zero defaults are fixed.
struct alignas(8) char_info_block_a {
  std::int32_t words[23] = {};
};
struct alignas(8) char_info_block_b {
  std::int32_t head = 0;
  std::int32_t words[8] = {};
};

// The whole role as the client keeps it.
class char_info : public SharedRecord<char_info, IPersistable, ISerializable> {
 public:
  long long id = 0;
  std::uint8_t flag_a = 0;
  std::int32_t value_a = 0;
  role_base_info base;
  char_info_block_a block_a;
  char_info_block_b block_b;
};

// What the role-creation window sends: nick, sex and the body parts of
// base.avatar are filled, the rest keeps its defaults.
class create_role_param final : public SharedRecord<create_role_param, ISerializable> {
 public:
  long long id = 0;
  role_base_info base;
  std::int32_t value_a = 0;
};

// The answer to a request for a random nickname.
class rand_role_nick_result final : public SharedRecord<rand_role_nick_result, ISerializable> {
 public:
  std::string nick;
};

// One line of the game's operations log, which the role-creation page sends
// through the login interface's remote object. The page puts only its own
// counters in open_key and open_id (the stay report's values and labels, as
// its log lines show them), never a credential.
class VersionKvGamePlogData final : public SharedRecord<VersionKvGamePlogData, ISerializable> {
 public:
  std::string open_key;
  std::string open_id;
  // "show_create_char", "after_create", "minigame_download_finish" or
  // "stay_in_create_char".
  std::string event_name;
  long long account_value = 0;
  std::int32_t value_a = -1;
  std::int32_t value_b = -1;
  std::int32_t value_c = 0;
  std::int32_t account_value_b = 0;
  std::int32_t account_value_c = 0;
  // The role-creation page's reports after a creation and of the stay: "0"
  // in the role-creation client, "1" in the full client; empty otherwise.
  std::string create_role_mode;
  std::string extra_text;
  std::string text_c;
};
