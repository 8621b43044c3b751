#pragma once
// The compressed kinds of the round result, in the order of their blocks
// (ids 1, 14, 65, 51, 109, 2, 111), for the grouping's reader and writer.
#include <array>
#include <cstdint>
#include <type_traits>

#include "game_command/command_registry.h"
#include "game_command/note_result_commands.h"

namespace KOV_CLIENT::compressed_kinds {

inline constexpr std::size_t kCount = 7;

// The block of a command id, or -1: a jump table where a round files tens
// of thousands of commands.
constexpr int KindIndex(std::int32_t command_id) {
  switch (command_id) {
    case CommandInfo<NoteResultCmd>::id: return 0;
    case CommandInfo<DjNoteResultCmd>::id: return 1;
    case CommandInfo<ParkourNoteResultCmd>::id: return 2;
    case CommandInfo<DrumNoteResultCmd>::id: return 3;
    case CommandInfo<TrackNoteResultCmd>::id: return 4;
    case CommandInfo<NoteBarResultCmd>::id: return 5;
    case CommandInfo<ImpactNoteResultCmd>::id: return 6;
    default: return -1;
  }
}

// visit(std::type_identity<T>{}) for the class T of block kind (0 to 6).
template <class Visit>
constexpr decltype(auto) WithClass(std::size_t kind, Visit&& visit) {
  switch (kind) {
    case 0: return visit(std::type_identity<NoteResultCmd>{});
    case 1: return visit(std::type_identity<DjNoteResultCmd>{});
    case 2: return visit(std::type_identity<ParkourNoteResultCmd>{});
    case 3: return visit(std::type_identity<DrumNoteResultCmd>{});
    case 4: return visit(std::type_identity<TrackNoteResultCmd>{});
    case 5: return visit(std::type_identity<NoteBarResultCmd>{});
    default: return visit(std::type_identity<ImpactNoteResultCmd>{});
  }
}

// The command ids of the blocks.
inline constexpr std::array<std::int32_t, kCount> kIds = [] {
  std::array<std::int32_t, kCount> ids{};
  for (std::size_t k = 0; k < kCount; ++k)
    ids[k] = WithClass(k, []<class T>(std::type_identity<T>) { return CommandInfo<T>::id; });
  return ids;
}();

constexpr bool KindIndexMatchesIds() {
  for (std::size_t k = 0; k < kCount; ++k)
    if (KindIndex(kIds[k]) != static_cast<int>(k)) return false;
  return KindIndex(0) == -1;
}
static_assert(KindIndexMatchesIds());

}  // namespace KOV_CLIENT::compressed_kinds
