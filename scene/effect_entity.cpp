#include "scene/effect_entity.h"

#include "engine/objects.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/model_entity.h"

namespace KOV_CLIENT {

CEffectEntity::CEffectEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName,
                             int lodLevel, bool checkForUpdates)
    : C3DEntity(resMng, name, resourceName, lodLevel, checkForUpdates) {
  m_renderLayer = 4;
}

CEffectEntity::~CEffectEntity() {
  if (m_parentModel != nullptr) m_parentModel->DetachChild(this);
  CEntityFactory* factory = m_resMng != nullptr ? m_resMng->GetEntityFactory() : nullptr;
  for (auto& [name, effect] : m_cache) {
    if (effect == nullptr || effect == m_engineObject) continue;
    if (factory != nullptr) {
      factory->ReleaseEngineObject(effect);
    } else {
      effect->Release();
    }
  }
}

int CEffectEntity::GetKind() const { return entity_kind::kEffect; }
bool CEffectEntity::IsKindOf(int kind) const { return kind == entity_kind::kEffect || C3DEntity::IsKindOf(kind); }

bool CEffectEntity::AddCachedEffect(const std::string& name, ZARO::IMoveObject* object) {
  const auto it = m_cache.find(name);
  if (it == m_cache.end() || it->second != nullptr || dynamic_cast<ZARO::ISpecialEffect*>(object) == nullptr)
    return false;
  it->second = object;
  return true;
}

ZARO::IMoveObject* CEffectEntity::FindCachedEffect(const std::string& name) const {
  const auto it = m_cache.find(name);
  return it != m_cache.end() ? it->second : nullptr;
}

bool CEffectEntity::IsCachePending(const std::string& name) const {
  const auto it = m_cache.find(name);
  return it != m_cache.end() && it->second == nullptr;
}

}  // namespace KOV_CLIENT
