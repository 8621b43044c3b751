#pragma once
// The run's summary lines per subsystem, in the words kvzk2_game prints
// them ("appearance: 2 actors built, 14 items, 3 strategies"), from what the
// host saw: the UI-main module's journal (what its home page put in its
// scene and heard of it), the scene's count of the action periods its
// avatars applied, by listener kind, and the host's own journal (what
// reached the engine and the windows).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/headless_ui.h"

namespace kvzk2_game {

std::vector<std::string> SubsystemSummary(const std::vector<std::string>& ui_main_journal,
                                          const std::map<std::int32_t, int>& action_periods,
                                          const headless_host::Journal& journal);

}  // namespace kvzk2_game
