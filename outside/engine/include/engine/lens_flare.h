#pragma once
// The lens flare as the renderer reads it (IRenderer::SetLensFlare): the
// settings' leading fields and the sprites, in this order, without gaps.
#include <cstdint>

namespace ZARO {

struct LensFlareElement {
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 0;
  float size = 0;
  float distance = 0;
  const char* type = "Halo_Default";
  const char* material = "../resources/media/shaders/halo_default.xml";
};

struct LensFlareSettings {
  float minAngle = 0;
  float maxAngle = 0;
  std::int32_t maxRange = 10000;
  float rangeDamping = 0;
  float angleDamping = 0;
  float sunPosition[3] = {0, 0, 0};
  LensFlareElement* elements = nullptr;
};

}  // namespace ZARO
