#pragma once
// What a light of the headless engine keeps, for tests: the module never
// includes this. Every setter of engine/objects.h's IPrePassLight is also a
// journal entry "light2.<Operation>(<values>)"; the getters are not.
#include <string>

#include "engine/kov_types.h"

namespace ZARO {
class IMoveObject;
}

namespace headless_engine {

struct BeamState {
  bool created = false;
  int type = 0;
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  bool visible = false;
  float brightness = 1.0f;
  float inner_radius = 0;
  float blur = 0;
  float range[2] = {0, 0};
  float angles[2] = {0, 0};
};

// A new light's values are the engine's defaults below; a beam type change
// puts back those it names.
struct LightState {
  // Put back by a beam type change: the light's colour, intensities, ranges,
  // affect parameter, priority and cone angles, the beam's matrix,
  // visibility, brightness, inner radius, range and angles, and the location
  // (the position with it).
  KOVColor colour{1, 1, 1, 1};
  float intensity = 1.5f;
  float specular = 1.0f;
  float near_range = 0.5f, far_range = 20.0f;
  int affect = 0;
  int priority = 1;
  float inner_angle = 30.0f, outer_angle = 45.0f;
  BeamState beam;
  // Kept through a beam type change.
  bool shadow = false;
  KOVColor shadow_colour{0, 0, 0, 1};
  bool shaft = false;
  KOVColor shaft_colour{1, 0.9f, 0.8f, 1};
  float shaft_intensity = 0.75f, shaft_threshold = 0.5f, shaft_depth = 2.5f;
  bool fake_light_spot = false, real_light = true;
  bool proj_texture_enabled = false;
  std::string proj_texture, shape_texture;
  float width = 0, height = 0;
  std::string aux_name;
  int beam_type_changes = 0;
};

// Null for anything but a light of a headless engine.
const LightState* LightStateOf(const ZARO::IMoveObject* object);

}  // namespace headless_engine
