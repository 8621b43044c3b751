/*
 * Turns a screen point into a pixel counted from the bottom of the view, then has the renderer at
 * the end of the owner's manager chain make the ray; a missing link ends the pick before anything
 * is written.
 */
#include "actor/pick_ray.h"

#include "engine/renderer.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {

// With viewHeight 600 and y 100 the result is 500 without a rectangle. A rectangle of top 20 and
// height 300 leaves 280 below it, so y becomes 600 - 280 - 100 = 220.
void ScreenPointToPixel(int x, int y, int viewHeight, const float* view, int* outX, int* outY) {
  *outX = x;
  *outY = viewHeight - y;
  if (view == nullptr) return;
  *outX = static_cast<int>(static_cast<float>(x) - view[0]);
  *outY = viewHeight - static_cast<int>(static_cast<float>(viewHeight) - view[1] - view[2]) - y;
}

bool MakePickRay(ActorManager* owner, int x, int y, int viewHeight, const float* view, KOVVec3* origin,
                 KOVVec3* direction) {
  CGraphicsResMng* graphics = owner != nullptr ? owner->GetGraphicsResMng() : nullptr;
  CRenderSystem* system = graphics != nullptr ? graphics->GetRenderSystem() : nullptr;
  ZARO::IRenderer* renderer = system != nullptr ? system->GetRenderer() : nullptr;
  if (renderer == nullptr) return false;
  int px = 0, py = 0;
  ScreenPointToPixel(x, y, viewHeight, view, &px, &py);
  renderer->ScreenPointToRay(px, py, origin, direction);
  return true;
}

}  // namespace KOV_CLIENT
