/*
 * Builds a two-level tree of named parts, finds parts by name and stores the textures set on them
 * in the shared ObjectState. Every part refers to the same engine and state, so both must outlive
 * the tree.
 */
#include "model_part.h"

#include <utility>

namespace headless_engine {

ModelPart::ModelPart(EngineState& engine, ObjectState& state, std::string path,
                     const std::vector<std::string>& sub_parts)
    : engine_(engine), state_(state), path_(std::move(path)) {
  // The name is what follows the last dot: "body.glass" gives "glass", and a path without a dot is
  // its own name.
  const std::size_t dot = path_.rfind('.');
  name_ = dot == std::string::npos ? path_ : path_.substr(dot + 1);
  // The empty list ends the recursion after one level.
  for (const std::string& sub : sub_parts)
    sub_parts_.push_back(std::make_unique<ModelPart>(engine, state, path_ + "." + sub, std::vector<std::string>{}));
}

ModelPart* ModelPart::Find(EngineState& engine, const std::vector<std::unique_ptr<ModelPart>>& parts,
                           const char* name) {
  // Counted before the null check, so a null name or a miss is a lookup too.
  if (engine.Recording()) ++engine.counts.part_lookups;
  if (name == nullptr) return nullptr;
  for (const std::unique_ptr<ModelPart>& part : parts)
    if (part->name_ == name) return part.get();
  return nullptr;
}

ZARO::IModelPart* ModelPart::GetSubPart(const char* name) { return Find(engine_, sub_parts_, name); }

void ModelPart::SetTextureByName(const char* name, void* shader) {
  if (engine_.Recording()) ++engine_.counts.texture_sets;
  const std::string key = path_ + "." + (name != nullptr ? name : "");
  // Null removes the entry, so the map holds no null textures.
  if (shader == nullptr) {
    state_.part_textures.erase(key);
  } else {
    state_.part_textures[key] = shader;
  }
}

}  // namespace headless_engine
