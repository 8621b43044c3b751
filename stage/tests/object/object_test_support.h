#pragma once
// An actor manager over the headless engine whose factory holds the
// property table and records every modifier it is asked to destroy, and
// a modifier that counts how often it is applied.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scene/actor_manager.h"
#include "scene/property_modifier.h"
#include "scene/tests/scene_test_support.h"
#include "stage/property/property_table.h"

namespace KOV_CLIENT::object_test {

class RecordingFactory : public PropertyModifierFactory {
 public:
  RecordingFactory() { RegisterPropertyTable(*this); }
  bool DestroyModifier(IPropertyModifier* modifier) override {
    destroyed.push_back(modifier);
    return PropertyModifierFactory::DestroyModifier(modifier);
  }
  long TimesDestroyed(const IPropertyModifier* modifier) const {
    return std::count(destroyed.begin(), destroyed.end(), modifier);
  }
  std::vector<const IPropertyModifier*> destroyed;
};

class RecordingManager : public ActorManager {
 public:
  PropertyModifierFactory* CreatePropertyModifierFactory() override { return new RecordingFactory(); }
  RecordingFactory* Recorder() { return static_cast<RecordingFactory*>(GetPropertyModifierFactory()); }
};

// Known to no factory: a clip's end deletes it.
class CountingModifier : public IPropertyModifier {
 public:
  void Apply(bool play, int) override { applied += play ? 1 : 0; }
  void Update(float) override {}
  int GetPropertyType() override { return -7; }
  void SetFrameLength(float) override {}
  int applied = 0;
};

inline StageClipRecord Record(const std::string& key, const std::string& entity = "", const std::string& path = "") {
  StageClipRecord record;
  record.actorPath = path;
  record.entityName = entity;
  record.key = key;
  return record;
}

class ObjectTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    actors = std::make_unique<RecordingManager>();
    ASSERT_TRUE(actors->Init(renderer(), nullptr, 0, true));
  }
  void TearDown() override {
    actors.reset();
    SceneTest::TearDown();
  }

  std::unique_ptr<RecordingManager> actors;
};

}  // namespace KOV_CLIENT::object_test
