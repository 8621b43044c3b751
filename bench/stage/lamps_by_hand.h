#pragma once
// The anchor side of the clip loads: a light of the engine's for each of a
// LampStage's objects, found by the object's id as the files name it, and
// the file read as the module reads it and parsed in place by pugixml.
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "bench/file_by_hand.h"
#include "bench/stage/lamp_stage.h"

namespace bench_stage {

struct LampsByHand {
  explicit LampsByHand(LampStage& scene) {
    for (int o = 0; o < static_cast<int>(scene.everyObject.size()); ++o)
      lights.emplace("obj" + std::to_string(o), scene.engine.renderer()->CreatePrePassLight(1));
  }
  ~LampsByHand() {
    for (auto& [name, light] : lights) light->Release();
  }
  LampsByHand(const LampsByHand&) = delete;
  LampsByHand& operator=(const LampsByHand&) = delete;

  // False when the file cannot be read whole or does not parse.
  bool Parse(const std::string& path, pugi::xml_document& document) {
    return bench::ReadFileByHand(path, bytes) && document.load_buffer_inplace(bytes.data(), bytes.size());
  }
  // The light of an object element's id; null for an id of no object.
  ZARO::IPrePassLight* LightOf(const pugi::xml_node object) const {
    const auto found = lights.find(object.attribute("id").value());
    return found != lights.end() ? found->second : nullptr;
  }
  // Each constant of an entity's PropertyInfo set on light.
  static void SetConstants(ZARO::IPrePassLight* light, const pugi::xml_node entity) {
    for (const pugi::xml_node property : entity.child("PropertyInfo").children("Property"))
      SetLightByKey(light, property.attribute("key").value(), Number(property.attribute("value").value()));
  }

  std::unordered_map<std::string, ZARO::IPrePassLight*> lights;
  std::vector<char> bytes;
};

}  // namespace bench_stage
