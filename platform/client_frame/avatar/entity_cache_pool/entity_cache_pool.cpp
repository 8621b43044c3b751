#include "platform/client_frame/avatar/entity_cache_pool/entity_cache_pool.h"

namespace KOV_CLIENT {

void CEntityCachePool::Release() { delete this; }

// No entity can be in the pool yet; loading entities are stepped here once
// the entity kinds exist.
void CEntityCachePool::Update() {}

}  // namespace KOV_CLIENT
