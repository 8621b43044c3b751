#pragma once
// A clip's look-up by name that its caller keeps from frame to frame
// (StageAnimationClipMng::GetClip with a KeptClipLookup): the manager
// answers it again without a search while its table is unchanged since and
// the name is still the one found.
#include <cstdint>
#include <string>

namespace KOV_CLIENT {

class StageAnimationClip;

struct KeptClipLookup {
  std::uint64_t revision = 0;  // 0: nothing kept
  // The name found, a copy beside the caller's own: checking it each frame
  // reads no line of the manager's table.
  std::string name;
  StageAnimationClip* clip = nullptr;
};

}  // namespace KOV_CLIENT
