#pragma once
// What the game command fuzz targets share: the row an input's first byte
// picks, the failure check, a start with every description declared and
// the log quiet (reads that fail log; formatting the lines is not tested),
// and commands and events released with their holders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/registry/rumo_registry_access.h"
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

// Released with its holder (none: nothing to release).
template <class T>
struct Held {
  explicit Held(T* held) : object(held) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (object != nullptr) object->Release();
  }
  T* object;
};
using HeldCommand = Held<KOV_CLIENT::I_GameCommand>;
using HeldEvent = Held<KOV_CLIENT::GLEvent_GameCommand>;

}  // namespace command_fuzz
