#pragma once
// What a special effect of the headless engine keeps, for tests: the module
// never includes this. Every setter of engine/objects.h's ISpecialEffect is
// also a journal entry "effect2.<Operation>(<values>)"; the per-frame
// Update(seconds, flag) is counted as IMoveObject::Update is.
#include <cstdint>
#include <map>
#include <string>

namespace ZARO {
class IMaterial;
class IMoveObject;
}  // namespace ZARO

namespace headless_engine {

struct EffectState {
  int initializations = 0;
  int restarts = 0;
  std::uint32_t flags = 0;
  float transparence = 1.0f;
  bool cast_shadow = false;
  float scale[3] = {1, 1, 1};
  bool layer_flag = false;
  int lod_level = 0;
  // Seconds advanced by both Update forms, and the flag of the last
  // Update(seconds, flag).
  double played = 0;
  bool last_update_flag = false;
  // What the parameter targets were given: "<a>,<b>" to "<c>,<x>,<y>,<z>,<w>".
  std::map<std::string, std::string> parameters;
  // The sub-objects' silhouettes by sub-object name: true while active.
  std::map<std::string, bool> silhouettes;
  // What each silhouette was last given: its corners "ru;lu;lb;rb", each
  // "x,y,z", and the journal name of its model ("null" for none).
  std::map<std::string, std::string> silhouette_corners;
  std::map<std::string, std::string> silhouette_models;
  // SetValue's and SetParams7's last values.
  float value = 0;
  float params7[7] = {0, 0, 0, 0, 0, 0, 0};
  // The materials bound by slot; the effect holds a reference on each.
  std::map<std::string, ZARO::IMaterial*> materials;
};

// Null for anything but an effect of a headless engine.
const EffectState* EffectStateOf(const ZARO::IMoveObject* object);

}  // namespace headless_engine
