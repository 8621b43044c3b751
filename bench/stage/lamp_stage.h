#pragma once
// The stage of the clip benchmarks: a test stage over the headless engine
// (its journal off, since it would count its own texts) whose objects obj0,
// obj1, ... each carry one point light "lamp", and the benchmark's file in
// the temporary folder, removed again with the stage.
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/objects.h"
#include "engine/stand_in.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/tests/clip/test_stage.h"

namespace bench_stage {

struct LampStage {
  LampStage(int objectCount, const std::string& fileName, std::string fileText) : text(std::move(fileText)) {
    engine.journal().SetEnabled(false);
    engine.SetViewport(800, 600);
    KOV_CLIENT::CEntityFactory::Instance(engine.renderer())
        ->GetGraphicsResMng()
        ->GetRenderSystem()
        ->SetRenderer(engine.renderer());
    objects.Init(engine.renderer(), nullptr, 0, true);
    for (int o = 0; o < objectCount; ++o) {
      auto* object = new KOV_CLIENT::DynamicEffectObject(&objects, ("obj" + std::to_string(o)).c_str(), "zk2_light");
      object->AttachEntity(objects.CreateEntityByType("point_prepass_light", "lamp", 0));
      objects.AddActor(object);
      everyObject.push_back(object);
    }
    // The process's own file, so that two runs at once do not remove each other's.
    path = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + fileName)).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  ~LampStage() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  LampStage(const LampStage&) = delete;
  LampStage& operator=(const LampStage&) = delete;

  headless_engine::Engine engine;
  KOV_CLIENT::DynEffectObjectManager objects;
  KOV_CLIENT::clip_test::TestStage stage{&objects};
  std::vector<KOV_CLIENT::DynamicEffectObject*> everyObject;
  std::string text;
  std::string path;
};

// The leading number of a text, 0 without one.
inline float Number(const char* text) {
  float value = 0;
  std::from_chars(text, text + std::strlen(text), value);
  return value;
}

// A light property of the files set as the property modifiers set it: the
// engine calls of its key, nothing for a key that makes none.
inline void SetLightByKey(ZARO::IPrePassLight* light, const char* key, float value) {
  float near_range, far_range;
  if (std::strcmp(key, "Light_intensity") == 0) {
    light->SetIntensity(value, value);
  } else if (std::strcmp(key, "Near_Range") == 0 || std::strcmp(key, "Far_Range") == 0) {
    light->GetRange(&near_range, &far_range);
    const bool near_end = key[0] == 'N';
    light->SetRange(near_end ? value : near_range, near_end ? far_range : value);
  } else if (std::strcmp(key, "Light_Shaft_Intensity") == 0) {
    light->SetShaftIntensity(value);
  } else if (std::strcmp(key, "Light_Shaft_Threshold") == 0) {
    light->SetShaftThreshold(value);
  } else if (std::strcmp(key, "Light_Shaft_Depth") == 0) {
    light->SetShaftDepth(value);
  }
}

}  // namespace bench_stage
