#pragma once
// CAvatarWaterLevelDisplayControl: the water line of an avatar that wears a
// wading dress. Every frame the height min.y + (max.y - min.y) x level of
// the engine model's bounding box goes to every material's shader as
// "waterLevel". The level is the dress's ratio until the water-level
// listener moves it along an action's periods (setLevel).
#include <cstdint>
#include <string>

#include "scene/actor_control.h"

namespace KOV_CLIENT {

class CHumanActorEx;

class CAvatarWaterLevelDisplayControl final : public IActorControl {
 public:
  static constexpr const char* kName = "CAvatarWaterLevelDisplayControl";

  // Holds actor (not owned; may be null) and the ratio; the water level is 0.
  CAvatarWaterLevelDisplayControl(CHumanActorEx* actor, float ratio);

  // With an actor held already, an info line, and that one stays; else it
  // holds actor when that is a human actor, none otherwise.
  void setActor(Actor* actor) override;
  Actor* getActor() override;
  // Nothing without the actor, its entity or the entity's engine model. At
  // the first material without a shader: one error line with its index, and
  // the materials after it get nothing. Allocates nothing.
  void update(float elapsedMs) override;
  const char* getName() override { return m_name.c_str(); }
  void setName(const std::string& name) override { m_name = name; }
  bool isExclusive() override { return false; }

  float getRatio() const { return m_ratio; }
  // The level update applies, a fraction of the model's height.
  float getLevel() const { return m_level; }
  void setLevel(float level) { m_level = level; }
  // The height the last update computed; 0 before.
  float getWaterLevel() const { return m_waterLevel; }
  // Which of an action's two water effects the listener attaches.
  std::int32_t getVariant() const { return m_variant; }
  void setVariant(std::int32_t variant) { m_variant = variant; }

 private:
  CHumanActorEx* m_actor;  // not owned
  std::string m_name = kName;
  float m_ratio;
  float m_waterLevel = 0;
  float m_level;
  std::int32_t m_variant = 0;
};

}  // namespace KOV_CLIENT
