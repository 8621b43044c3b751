// The loading progress of the queued scene objects, by load mode: mode 0
// waits for the first stage of resources only, mode 1 for both.
#include <cstddef>

#include "stage/player/stage_animation_player.h"

namespace KOV_CLIENT {

int StageAnimationPlayer::GetLoadingProgress(int* count) {
  const auto add = [count](std::size_t n) {
    if (count != nullptr) *count += static_cast<int>(n);
  };
  if (immediateLoad) return -1;
  if (loadMode == 0) {
    if (!firstStageFailed && firstStageDone) return 0;
    add(loadPending.size() + resourcePending.size());
    return firstStageFailed ? -1 : 1;
  }
  if (loadMode == 1) {
    const bool failed = firstStageFailed || secondStageFailed;
    if (!failed && firstStageDone && secondStageDone) return 0;
    add(lod2Loading.size() + lod2Pending.size() + replacements.size() + lod1Pending.size() + loadPending.size() +
        resourcePending.size());
    return failed ? -1 : 1;
  }
  return 1;
}

}  // namespace KOV_CLIENT
