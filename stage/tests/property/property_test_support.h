/*
 * Builds the scene that the property tests run in and takes it down again. SetUp starts the base
 * scene, then the actor manager on its renderer, then the owner with its entities; TearDown goes
 * the other way.
 */
#pragma once
// An actor manager over the headless engine with an owner actor holding one
// entity of every class the property table drives, named by its type.
#include <memory>
#include <string>

#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/media_end_entity.h"
#include "scene/tests/scene_test_support.h"

namespace KOV_CLIENT::property_test {

// Each word is both the type to create and the name to find the entity by, so it must be unique.
inline constexpr const char* kEntityTypes[] = {"camera",
                                               "effect",
                                               "point_prepass_light",
                                               "wimble_prepass_light",
                                               "direction_prepass_light",
                                               "area_prepass_light",
                                               "model",
                                               "system",
                                               "avatar",
                                               "npc",
                                               "system_lightmap"};

class PropertyTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    actors = std::make_unique<ActorManager>();
    ASSERT_TRUE(actors->Init(renderer(), nullptr, 0, true));
    owner = std::make_unique<Actor>(actors.get(), "owner");
    for (const char* type : kEntityTypes) {
      CMediaEndEntity* entity = actors->CreateEntityByType(type, type, 0);
      ASSERT_NE(entity, nullptr) << type;
      owner->AttachEntity(entity);
    }
  }
  void TearDown() override {
    // The owner was built on the manager's pointer, so it has to go first.
    owner.reset();
    actors.reset();
    SceneTest::TearDown();
  }
  // Null when no entity has that name or when it is not an E.
  template <class E = CMediaEndEntity>
  E* Entity(const std::string& type) {
    return dynamic_cast<E*>(owner->FindEntity(type));
  }

  std::unique_ptr<ActorManager> actors;
  std::unique_ptr<Actor> owner;
};

}  // namespace KOV_CLIENT::property_test
