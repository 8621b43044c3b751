#pragma once
// A pet's skill in a match: the request to use it and its cast. Members are
// named after the keys of their named-field form and declared in its order.
#include <cstdint>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

struct PetSkillRequestInfo;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::PetSkillRequestInfo, 4000, 1030);

namespace KOV_CLIENT {

struct PetSkillRequestInfo {
  friend bool operator==(const PetSkillRequestInfo&, const PetSkillRequestInfo&) = default;

  long long pet_id = 0;
  std::int32_t buff_type = 0;
  long long skill_id = 0;
  long long target_id = 0;
  std::int32_t sequence_id = 0;
};

class PetSkillRequestCmd : public GameCommandImpl<PetSkillRequestCmd, GameCommandBase> {
 public:
  bool operator==(const PetSkillRequestCmd&) const = default;

  PetSkillRequestInfo req_info;
};

// The cast of a requested skill, from the bar at which it starts.
class PetSkillCastCmd : public GameCommandImpl<PetSkillCastCmd, GameCommandBase> {
 public:
  bool operator==(const PetSkillCastCmd&) const = default;

  std::int32_t start_bar_index = 0;
  PetSkillRequestInfo req_info;
};

}  // namespace KOV_CLIENT
