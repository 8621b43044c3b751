#pragma once
// What the stage's fuzz targets share: a headless engine the entity factory
// renders through, a small stage of the target's own over an object manager
// with objects of every class, and the input written as a stage file in its
// text and .xm6 forms.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "engine/stand_in.h"
#include "fuzz/fuzz_input.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/object/follow_light_object.h"
#include "stage/tests/clip/test_stage.h"

namespace KOV_CLIENT::fuzz {

// A name in the scratch folder no other run of the target shares.
inline std::string TempStem(const char* target) {
  return (ScratchFolder() / (std::string(target) + "_" + std::to_string(::getpid()))).string();
}

// The engine and the render system every stage object draws through; the
// logger is quietened, since bad input makes it speak on every run.
class StageEngine {
 public:
  StageEngine() {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    engine.SetViewport(800, 600);
    CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
  }

  headless_engine::Engine engine;
};

// An object manager over the engine and a test stage at level of detail 1.
class StageWorld : public StageEngine {
 public:
  StageWorld() {
    Check(objects.Init(engine.renderer(), nullptr, 1, true));
    stage.lodLevel = 1;
  }

  template <class T>
  T* Add(const char* name, const char* type, std::initializer_list<const char*> entities) {
    auto* object = new T(&objects, name, type);
    for (const char* entity : entities) object->AttachEntity(objects.CreateEntityByType(entity, entity, 0));
    everyObject.push_back(object);
    Check(objects.AddActor(object));
    return object;
  }

  // A light (with a child light when asked) and its linked light, a camera,
  // a follow light, an effect, two level-of-detail variants of which the
  // second's group is off, and the system object.
  void AddObjectsOfEveryClass(bool childLight) {
    auto* light = Add<DynamicEffectObject>("light", "zk2_light", {"point_prepass_light", "model"});
    if (childLight) {
      auto* child = new DynamicEffectObject(&objects, "child", "zk2_light");
      child->AttachEntity(objects.CreateEntityByType("wimble_prepass_light", "spot", 0));
      light->AddChildActor(child);
    }
    auto* linked = new DynamicEffectObject(&objects, "linked", "zk2_light");
    linked->AttachEntity(objects.CreateEntityByType("direction_prepass_light", "sun", 0));
    light->LinkObject(linked);
    Add<CameraEffectObject>("cam", "zk2_Camera", {"camera"});
    Add<FollowLightDynamicEffectObject>("follow", "zk2_Follow", {"wimble_prepass_light"});
    Add<DynamicEffectObject>("sparks", "zk2_effect", {"effect"});
    Add<DynamicEffectObject>("lamp_lod1", "zk2_light", {"point_prepass_light"});
    Add<DynamicEffectObject>("lamp_LOD2", "zk2_light", {"point_prepass_light"});
    Add<DynamicEffectObject>("zk2_system_config", "zk2_system", {"system"});
    objects.DeactivateLodGroup(2);
  }

  DynEffectObjectManager objects;
  clip_test::TestStage stage{&objects};
  std::vector<DynamicEffectObject*> everyObject;
};

// The input as a stage file: `text` always holds it; an input that is not
// text (it does not start with '<') is also held by `binaryTwin`, the .xm6
// file a load of `binary` prefers.
class StageForms {
 public:
  explicit StageForms(const std::string& stem)
      : text(stem + "_t.xml"), binaryTwin(stem + "_b.xm6"), binary(stem + "_b.xml") {}
  StageForms(const StageForms&) = delete;
  StageForms& operator=(const StageForms&) = delete;
  ~StageForms() {
    std::error_code ignored;
    for (const std::string* file : {&text, &binaryTwin}) std::filesystem::remove(*file, ignored);
  }

  // Writes the input and hands `run` the path of each form it has.
  template <class Run>
  void Feed(const std::uint8_t* data, std::size_t size, Run&& run) const {
    const bool isText = size > 0 && data[0] == '<';
    for (const std::string* file : {&text, &binaryTwin}) {
      if (isText && file == &binaryTwin) continue;
      std::ofstream(*file, std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    run(text);
    if (!isText) run(binary);
  }

  const std::string text, binaryTwin, binary;
};

}  // namespace KOV_CLIENT::fuzz
