#pragma once
// Every record of the library filled with a value other than its default in
// every field, for the round-trip table, the fuzz target's seeds and the
// benchmarks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/released.h"
#include "records/appearance_records.h"
#include "records/avatar_info.h"
#include "records/channel_records.h"
#include "records/contact_records.h"
#include "records/global_community_records.h"
#include "records/match_result_records.h"
#include "records/reward_info.h"
#include "records/role_records.h"
#include "records/social_records.h"
#include "records/song_music.h"

namespace record_samples {

using RecordPtr = Released<ISerializable>;

struct Sample {
  // The type name and type id of the record table.
  const char* name;
  std::uint32_t type_id;
  std::function<RecordPtr()> make_default;
  std::function<RecordPtr()> make_filled;
};

// One row per record type, in the order of the type table.
const std::vector<Sample>& Samples();

avatar_info FilledAvatar(long long seed);
role_base_info FilledRoleBase();
TProcessParam FilledProcessParam(int seed);
GameResultPlayerEntry FilledEntry(long long player_id);
// A result with players entries of six filled items each.
GameResult FilledGameResult(int players);
// Every member of the reward away from its default.
RewardInfo FilledReward(int seed);
ContactData FilledContact();
// An extended avatar with entries process parameters.
avatar_info_ex FilledAvatarEx(int entries);

}  // namespace record_samples
