#pragma once
// LensFlareSettings: the stage's lens flare, read from the "Halo" element of
// its settings file and handed to the renderer, whose record
// (engine/lens_flare.h) leads it. The elements' type and material always
// point into the name vectors here; a stage file cannot size the array
// beyond kMaxLensFlareElements.
#include <memory>
#include <string>
#include <vector>

#include "engine/lens_flare.h"

class RuXmlElement;

namespace KOV_CLIENT {

inline constexpr int kMaxLensFlareElements = 64;

struct LensFlareSettings : ZARO::LensFlareSettings {
  LensFlareSettings() = default;
  LensFlareSettings(const LensFlareSettings&) = delete;
  LensFlareSettings& operator=(const LensFlareSettings&) = delete;

  // Fills the settings from halo: false, valid false and the previous
  // elements kept, without "LensPara" or with fewer than one element.
  bool ReadHalo(RuXmlElement* halo);

  float sunPositionRead[3] = {0, 0, 0};
  std::vector<std::string> materialNames;
  std::vector<std::string> typeNames;
  int count = 0;
  bool valid = false;
  // What elements points at.
  std::unique_ptr<ZARO::LensFlareElement[]> ownedElements;
};

}  // namespace KOV_CLIENT
