#pragma once
// The named parts of a model or piece as its file's "part" lines give them,
// each with its sub-parts. A sub-part keeps the texture it is handed under
// each name in its model's state; lookups and texture sets are per-frame
// calls, counted rather than journalled.
#include <memory>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "engine_state.h"

namespace headless_engine {

class ModelPart final : public ZARO::IModelPart {
 public:
  // path: "<part>" for a part, "<part>.<sub-part>" for a sub-part.
  ModelPart(EngineState& engine, ObjectState& state, std::string path, const std::vector<std::string>& sub_parts);
  ZARO::IModelPart* GetSubPart(const char* name) override;
  void SetTextureByName(const char* name, void* shader) override;

  // The part of that name among parts (counted); null without one.
  static ModelPart* Find(EngineState& engine, const std::vector<std::unique_ptr<ModelPart>>& parts, const char* name);

 private:
  EngineState& engine_;
  ObjectState& state_;
  std::string path_;
  std::string name_;
  std::vector<std::unique_ptr<ModelPart>> sub_parts_;
};

}  // namespace headless_engine
