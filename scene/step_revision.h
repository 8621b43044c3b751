#pragma once
// A count of the changes to where an actor's Update leads: its controls,
// its children and entities, and the clips its animation controls play. A
// pass that keeps from frame to frame what the Update of an actor it knows
// comes down to may go on using it while the count stays.
#include <atomic>
#include <cstdint>

namespace KOV_CLIENT {

// Process-wide and relaxed: read once a step by the stage passes, changed
// only when something is added, removed, started or stopped.
inline std::atomic<std::uint64_t> g_stepRevision{1};

inline std::uint64_t StepRevision() { return g_stepRevision.load(std::memory_order_relaxed); }
inline void NoteStepChange() { g_stepRevision.fetch_add(1, std::memory_order_relaxed); }

}  // namespace KOV_CLIENT
