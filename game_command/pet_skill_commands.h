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

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PetSkillRequestInfo;
    return Keys<C>(Key("pet_id", &C::pet_id), Key("buff_type", &C::buff_type), Key("skill_id", &C::skill_id),
                   Key("target_id", &C::target_id), Key("sequence_id", &C::sequence_id));
  }

  long long pet_id = 0;
  std::int32_t buff_type = 0;
  long long skill_id = 0;
  long long target_id = 0;
  std::int32_t sequence_id = 0;
};

class PetSkillRequestCmd : public GameCommandImpl<PetSkillRequestCmd, GameCommandBase> {
 public:
  bool operator==(const PetSkillRequestCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PetSkillRequestCmd;
    return Keys<C>(Key("req_info", &C::req_info).Required());
  }

  PetSkillRequestInfo req_info;
};

// The cast of a requested skill, from the bar at which it starts.
class PetSkillCastCmd : public GameCommandImpl<PetSkillCastCmd, GameCommandBase> {
 public:
  bool operator==(const PetSkillCastCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PetSkillCastCmd;
    return Keys<C>(Key("start_bar_index", &C::start_bar_index), Key("req_info", &C::req_info).Required());
  }

  std::int32_t start_bar_index = 0;
  PetSkillRequestInfo req_info;
};

}  // namespace KOV_CLIENT
