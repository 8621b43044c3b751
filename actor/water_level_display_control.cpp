/*
 * Turns a fraction of the model's height into a water line and hands it to the model's shaders on
 * every update; an actor, once held, is kept.
 */
#include "actor/water_level_display_control.h"

#include "actor/human_actor_ex.h"
#include "core/log/log.h"
#include "engine/objects.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

CAvatarWaterLevelDisplayControl::CAvatarWaterLevelDisplayControl(CHumanActorEx* actor, float ratio)
    : m_actor(actor), m_ratio(ratio), m_level(ratio) {}

void CAvatarWaterLevelDisplayControl::setActor(Actor* actor) {
  // Passing null does not release a held actor either.
  if (m_actor != nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::info>(
        "CAvatarWaterLevelDisplayControl::set_actor [WaterLevelDisplay] there's already an actor.");
    return;
  }
  m_actor = dynamic_cast<CHumanActorEx*>(actor);
}

Actor* CAvatarWaterLevelDisplayControl::getActor() { return m_actor; }

void CAvatarWaterLevelDisplayControl::update(float /*elapsedMs*/) {
  if (m_actor == nullptr) return;
  C3DEntity* entity = m_actor->getEntity();
  if (entity == nullptr) return;
  auto* model = dynamic_cast<ZARO::IModel*>(entity->GetEngineObject());
  if (model == nullptr) return;
  float box[7];
  model->GetBoundingBox(box);
  // With y from 0.2 to 1.8 and a level of 0.25, the line lies at 0.2 + 1.6 x 0.25 = 0.6. The level
  // is not clamped, so a value outside 0 to 1 puts the line outside the box.
  m_waterLevel = box[1] + (box[4] - box[1]) * m_level;
  // The count is asked again each round: a shader call may change the model.
  for (int i = 0; i < model->GetShaderCount(); ++i) {
    ZARO::INewShader* shader = model->GetShader(i);
    if (shader == nullptr) {
      g_Log<LogCat::SystemLog, LogLevel::error>(
          "CAvatarWaterLevelDisplayControl::update [WaterLevelDisplay] cannot get the INewShader of idx ",
          static_cast<unsigned>(i), "!");
      return;
    }
    shader->SetFloat("waterLevel", m_waterLevel);
  }
}

}  // namespace KOV_CLIENT
