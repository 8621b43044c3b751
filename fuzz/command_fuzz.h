#pragma once
// What the game command fuzz targets share: the row an input's first byte
// picks, the failure check, a start with every description declared and
// the log quiet (reads that fail log; formatting the lines is not tested),
// and commands and events released with their holders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/registry/rumo_registry_access.h"
#include "core/released.h"
#include "corekit/logger.h"
#include "game_command/command_event.h"
#include "game_command/command_table.h"
#include "records/registration.h"

namespace command_fuzz {

inline constexpr int kIds[] = {
#define KOV_FUZZ_COMMAND_ID(id, name, cls, base) id,
    KOV_GAME_COMMAND_TABLE(KOV_FUZZ_COMMAND_ID)
#undef KOV_FUZZ_COMMAND_ID
};

// The command id of the table row that byte picks.
inline int PickId(std::uint8_t byte) { return kIds[byte % (sizeof kIds / sizeof kIds[0])]; }

inline void Check(bool ok) {
  if (!ok) std::abort();
}

[[maybe_unused]] inline const bool kStarted = [] {
  if (IRumoRegistry* registry = g_GetRumoRegistry()) {
    registry->ObtainLogger()->SetLevel(LogCat::SystemLog, LogLevel::fatal);
  }
  g_RegisterSharedRecords();
  return true;
}();

using HeldCommand = Released<KOV_CLIENT::I_GameCommand>;
using HeldEvent = Released<KOV_CLIENT::GLEvent_GameCommand>;

}  // namespace command_fuzz
