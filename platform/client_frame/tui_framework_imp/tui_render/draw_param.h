#pragma once
// The draw parameter record of render-to-texture: the windows a renderer
// draws, and the content's size and place where the caller fixes them.
#include <cstdint>
#include <vector>

#include "engine/kov_types.h"

namespace KOV_CLIENT {

class TUIWnd;

struct TUIDrawParam {
  // -1: derived from the windows' bounds.
  int width = -1;
  int height = -1;
  int x = -1;  // the content's left
  int y = -1;  // the content's bottom
  KOVColor clear_colour;
  std::uint16_t reserved[4] = {0, 0, 0, 0};
  // Drawn in this order; not owned.
  std::vector<TUIWnd*> windows;

  // Appends window unless the list holds it; window must not be null.
  void AddWindow(TUIWnd* window);
};

}  // namespace KOV_CLIENT
