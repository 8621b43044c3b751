#pragma once
// The two event records that the avatar's action controller keeps per dress
// action and turns into period data itself: dissolves (kind 1) and music
// (kind 3). They are the module's own; the records of an action's data are
// the engine's (engine/action_period_events.h).
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/action_period_events.h"

namespace KOV_CLIENT {

struct ActionPeriodDissolveItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  float p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0;
  std::uint8_t flag = 0;
  std::list<std::int32_t> partSlots;
};

class ActionPeriodHumanDissolveEventInfo : public ZARO::ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 1;
  ActionPeriodHumanDissolveEventInfo() : ActionPeriodBaseEventInfo(kType) {}

  std::vector<ActionPeriodDissolveItem> items;
};

struct ActionPeriodMusicItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::string music;  // a music resource name
  std::uint32_t value = 0;
};

class ActionPeriodHumanMusicEventInfo : public ZARO::ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 3;
  ActionPeriodHumanMusicEventInfo() : ActionPeriodBaseEventInfo(kType) {}

  std::vector<ActionPeriodMusicItem> items;
};

}  // namespace KOV_CLIENT
