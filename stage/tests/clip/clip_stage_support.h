#pragma once
// Clips over a stage of the tests' own (test_stage.h): an object manager of
// the headless engine, dynamic effect objects of every class, and clip files
// written to a folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "scene/media_end_entity.h"
#include "scene/tests/scene_test_support.h"
#include "stage/clip/property_part_reader.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/property/streamable_modifier.h"
#include "stage/tests/clip/clip_test_support.h"
#include "stage/tests/clip/test_stage.h"
#include "xml/xml_document_cache.h"

namespace KOV_CLIENT::clip_test {

// A "StageEffect" document around its objects.
inline std::string Effect(const std::string& objects, const std::string& attributes = R"(id="wave" len="160")") {
  return "<StageEffect " + attributes + ">" + objects + "</StageEffect>";
}
inline std::string Constant(const char* key, const char* value) {
  return std::string("<Property key=\"") + key + "\" value=\"" + value + "\"/>";
}
inline std::string LightObject(const char* id, const std::string& lightProperties,
                               const std::string& ownProperties = "") {
  return std::string("<DynamicEffectObject id=\"") + id + "\">" + ownProperties +
         "<EntityList><SubEntity name=\"point_prepass_light\">" + lightProperties +
         "</SubEntity></EntityList></DynamicEffectObject>";
}

class ClipStageTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    objects = std::make_unique<DynEffectObjectManager>();
    ASSERT_TRUE(objects->Init(renderer(), nullptr, 0, true));
    stage = std::make_unique<TestStage>(objects.get());
    clips = std::make_unique<StageAnimationClipMng>(stage.get());
    // The process id keeps runs of other worktrees at the same time out of it.
    folder = std::filesystem::path(testing::TempDir()) /
             ("clip_" + std::to_string(::getpid()) + "_" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    ReleaseCachedXmlDocuments();
    clips.reset();
    stage.reset();
    objects.reset();
    std::filesystem::remove_all(folder);
    SceneTest::TearDown();
  }

  // A dynamic effect object of the manager (T its class) with one entity of
  // each type, named by its type.
  template <class T = DynamicEffectObject>
  T* Add(const char* name, const char* definedType = "zk2_light",
         std::initializer_list<const char*> entities = {kLight}) {
    auto* object = new T(objects.get(), name, definedType);
    for (const char* type : entities) {
      CMediaEndEntity* entity = objects->CreateEntityByType(type, type, 0);
      EXPECT_NE(entity, nullptr) << type;
      if (entity != nullptr) object->AttachEntity(entity);
    }
    EXPECT_TRUE(objects->AddActor(object)) << name;
    return object;
  }
  // A child object of parent, linked when link is set.
  DynamicEffectObject* AddChild(DynamicEffectObject* parent, const char* name, bool link) {
    auto* child = new DynamicEffectObject(objects.get(), name, "zk2_light");
    child->AttachEntity(objects->CreateEntityByType(kLight, kLight, 0));
    if (link) {
      EXPECT_TRUE(parent->LinkObject(child));
    } else {
      EXPECT_TRUE(parent->AddChildActor(child));
    }
    return child;
  }

  // The light's intensity as a resting value of the object.
  bool ReadIntoResting(DynamicEffectObject* object, const char* clip, const char* intensity) {
    Xml xml(LightObject("", "<PropertyInfo>" + Constant("Light_intensity", intensity) + "</PropertyInfo>"));
    return ReadObjectProperties(objects->GetPropertyModifierFactory(), xml.root(), object, "", EntryOf(object, clip),
                                clip);
  }

  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::unique_ptr<StageAnimationClip> Loaded(const std::string& text, bool* ok = nullptr,
                                             const std::string& name = "clip.xml") {
    auto clip = std::make_unique<StageAnimationClip>(clips.get());
    const bool loaded = clip->Load(Write(name, text).c_str());
    if (ok != nullptr) *ok = loaded;
    return clip;
  }

  // The entry an object holds under a clip's name, and the text of one of
  // its modifiers (null when there is none).
  static ActorAnimationClip* EntryOf(DynamicEffectObject* object, const char* clip) {
    return object->GetMainControl()->GetClip(clip);
  }
  static const char* TextOf(ActorAnimationClip* entry, const StageClipRecord& record) {
    auto* modifier =
        entry != nullptr ? dynamic_cast<IPropertyModifierStreamable*>(entry->GetModifier(record)) : nullptr;
    return modifier != nullptr ? modifier->ToString() : nullptr;
  }

  std::unique_ptr<DynEffectObjectManager> objects;
  std::unique_ptr<TestStage> stage;
  std::unique_ptr<StageAnimationClipMng> clips;
  std::filesystem::path folder;
};

}  // namespace KOV_CLIENT::clip_test
