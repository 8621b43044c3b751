/*
 * Adds picking to the pet: a screen point becomes a normalised ray, which is tested against a head
 * box or against named click boxes. The head box follows the bone and the camera and is brought up
 * to date before each head pick, while click boxes are used as they were handed in. Update runs
 * the controller before the pet's own frame.
 */
#include "actor/ui_pet_actor.h"

#include <cstring>

#include "actor/pick_ray.h"
#include "actor/ui_pet_controller.h"
#include "core/math/fast_inv_sqrt.h"
#include "core/same_bits.h"
#include "engine/renderer.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {
namespace {

const KOVVec3 kHeadBoxOffset{0.2f, 0.0f, 0.8f};

ZARO::IRenderer* RendererOf(ActorManager* owner) {
  CGraphicsResMng* graphics = owner != nullptr ? owner->GetGraphicsResMng() : nullptr;
  CRenderSystem* system = graphics != nullptr ? graphics->GetRenderSystem() : nullptr;
  return system != nullptr ? system->GetRenderer() : nullptr;
}

}  // namespace

TUIPetActorEx::TUIPetActorEx(ActorManager* owner, const char* name, bool female, HostUI* hostUI, CLevelEntity* level)
    : CCommonPetActorEx(owner, name, female, hostUI, level), m_owner(owner) {
  m_controller = std::make_unique<TUIPetControllerEx>(this);
  CCommonPetActorEx::SetVisible(true);
  setEyeBlinkActionName("pet_blink");
  setHighLight(true);
}

TUIPetActorEx::~TUIPetActorEx() {
  m_clickBoxes.clear();
  m_controller.reset();
}

void TUIPetActorEx::Update(float elapsedMs) {
  m_controller->update(elapsedMs);
  CCommonPetActorEx::Update(elapsedMs);
}

void TUIPetActorEx::addClickBox(const std::string& name, CInteract_OBB* box) {
  std::unique_ptr<CInteract_OBB>& slot = m_clickBoxes[name];
  // The map owns the box and deletes it. Resetting to the pointer already held would delete it and
  // leave the slot dangling. box must not be null, since pickObbPart dereferences every entry.
  if (slot.get() != box) slot.reset(box);
}

void TUIPetActorEx::updateHeadBox() {
  const KOVMat4* head = getHeadBoneMatrix();
  ZARO::IRenderer* renderer = RendererOf(m_owner);
  if (head == nullptr || renderer == nullptr) return;
  // Every mouse move asks again: the same bone under the same camera gives
  // the same box.
  const KOVMat4* view = renderer->GetViewMatrix();
  // m_headBoxBuilt guards the first call, when the saved matrices describe no build yet.
  if (m_headBoxBuilt && SameBits(*head, m_headBoxBone) && SameBits(*view, m_headBoxView)) return;
  m_headBox.Build(renderer, &kHeadBoxOffset.x, *head);
  m_headBoxBone = *head;
  m_headBoxView = *view;
  m_headBoxBuilt = true;
}

bool TUIPetActorEx::intersectClickBox(const CInteract_OBB& box, int x, int y, int viewHeight, float* outDistance,
                                      const float* view) {
  float ray[6];
  makeRay(x, y, viewHeight, view, ray);
  return testBox(box, ray, outDistance);
}

void TUIPetActorEx::makeRay(int x, int y, int viewHeight, const float* view, float ray[6]) const {
  KOVVec3 origin{0, 0, 0}, direction{0, 0, 0};
  MakePickRay(m_owner, x, y, viewHeight, view, &origin, &direction);
  // A direction of (0, 3, 4) sums to 25 and makes n about 0.2, so roughly (0, 0.6, 0.8) goes into
  // the ray.
  const float n = FastInvSqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  ray[0] = origin.x;
  ray[1] = origin.y;
  ray[2] = origin.z;
  ray[3] = direction.x * n;
  ray[4] = direction.y * n;
  ray[5] = direction.z * n;
}

bool TUIPetActorEx::testBox(const CInteract_OBB& box, const float ray[6], float* outDistance) {
  float hit[3] = {0, 0, 0};
  float value = 0;
  // 2 is the miss code; any other result counts as a hit. With the origin at 0 and a hit at (0, 3,
  // 4), the distance answered is 25.
  if (box.IntersectRay(ray, hit, &value) == 2) return false;
  const float dx = hit[0] - ray[0], dy = hit[1] - ray[1], dz = hit[2] - ray[2];
  *outDistance = dx * dx + dy * dy + dz * dz;
  return true;
}

bool TUIPetActorEx::intersectObb(int x, int y, int viewHeight, float* outDistance, const float* view) {
  updateHeadBox();
  m_headBoxHit = intersectClickBox(m_headBox, x, y, viewHeight, outDistance, view);
  return m_headBoxHit;
}

// The pointer returned belongs to m_pickResult, so it holds only until the next call.
const char* TUIPetActorEx::pickObbPart(int x, int y, int viewHeight, float* outDistance, const float* view) {
  m_pickResult.clear();
  if (m_clickBoxes.empty()) return m_pickResult.c_str();
  // One ray serves every box: the point and the camera stay.
  float ray[6];
  makeRay(x, y, viewHeight, view, ray);
  for (const auto& [name, box] : m_clickBoxes) {
    *outDistance = kNoClickBoxDistance;
    // A later hit replaces an earlier one even when it is farther: "a" at 4 and "b" at 9 answer
    // "b". Squared distances from 9999999 up, about 3162 units, count as no hit.
    if (testBox(*box, ray, outDistance) && *outDistance < kNoClickBoxDistance) m_pickResult = name;
  }
  return m_pickResult.c_str();
}

}  // namespace KOV_CLIENT
