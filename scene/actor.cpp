#include "scene/actor.h"

#include "scene/media_end_entity.h"

namespace KOV_CLIENT {

void Actor::AttachEntity(CMediaEndEntity* entity) {
  if (entity == nullptr) return;
  m_entities.push_back(entity);
  entity->SetActor(this);
}

bool Actor::CollectEntities(std::list<CMediaEndEntity*>* out) const {
  out->insert(out->end(), m_entities.begin(), m_entities.end());
  for (const Actor* child : m_children) child->CollectEntities(out);
  return true;
}

}  // namespace KOV_CLIENT
