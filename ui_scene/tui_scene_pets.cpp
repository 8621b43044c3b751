// The scene's pet operations, an avatar's refreshed look, and where the
// first pet's head stands on the screen (for what a window shows over it).
#include <cmath>

#include "actor/ui_actor_controller.h"
#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "actor/ui_pet_controller.h"
#include "core/log/log.h"
#include "engine/objects.h"
#include "host/host_ui.h"
#include "scene/actor_manager.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

namespace {

// p through the row-major m with the perspective divide; w of 0 gives
// zeros.
KOVVec3 Project(const KOVMat4& m, const KOVVec3& p) {
  // The bottom row gives w. The point counts as a column vector, so the translation sits in
  // elements 3, 7 and 11.
  const float w = m.m[12] * p.x + m.m[13] * p.y + m.m[14] * p.z + m.m[15];
  if (w == 0.0f) return {0.0f, 0.0f, 0.0f};
  KOVVec3 q{m.m[0] * p.x + m.m[1] * p.y + m.m[2] * p.z + m.m[3], m.m[4] * p.x + m.m[5] * p.y + m.m[6] * p.z + m.m[7],
            m.m[8] * p.x + m.m[9] * p.y + m.m[10] * p.z + m.m[11]};
  // A w of 1, as an affine view matrix gives, needs no division.
  if (w != 1.0f) q = {q.x / w, q.y / w, q.z / w};
  return q;
}

// First means first in the manager's active list; actors of other types are passed over, and null
// means there is no such pet.
TUIPetActorEx* FirstPet(ActorManager* manager) {
  if (manager == nullptr) return nullptr;
  for (Actor* actor : manager->GetActiveActors())
    if (auto* pet = dynamic_cast<TUIPetActorEx*>(actor)) return pet;
  return nullptr;
}

}  // namespace

void TUIScene::ClearPetActors() {
  if (m_pPetMgr != nullptr) m_pPetMgr->DeleteAllActors();
}

void TUIScene::PlayPetAction(const char* name, const char* action, std::int32_t loop) {
  auto* pet = dynamic_cast<TUIPetActorEx*>(FindPetActor(name));
  if (pet != nullptr && pet->getController() != nullptr) pet->getController()->playAction(action, loop != 0);
}

void TUIScene::SetPetPart(const char* name, std::int32_t index, const char* file) {
  if (auto* pet = dynamic_cast<TUIPetActorEx*>(FindPetActor(name))) {
    // The entity is refreshed only when setBodyPart reports success.
    if (pet->setBodyPart(index, file, false)) pet->refreshEntity();
  }
}

void TUIScene::updateDoncerAppearance(const char* name) {
  g_Log<LogCat::SystemLog, LogLevel::info>("$HI_CYAN$[TUIScene] updateDoncerAppearance[", name != nullptr ? name : "",
                                           "]");
  auto* avatar = dynamic_cast<TUIAvatarActorEx*>(FindAvatarActor(name));
  if (avatar == nullptr) return;
  // The controller is looked up under the avatar's own name, and the refresh goes to the actor
  // that controller holds, not directly to the avatar found above.
  TUIActorControllerEx* controller = avatar->getActorController(avatar->GetName().c_str());
  if (controller != nullptr && controller->getControlledActor() != nullptr)
    controller->getControlledActor()->refreshEntity();
}

// Each early return leaves the stored head position as it was, so GetPetScreenPos keeps answering
// from the last one computed.
void TUIScene::UpdatePetHeadPosition() {
  TUIPetActorEx* pet = FirstPet(m_pPetMgr);
  HostUI* host = GetHostUI();
  IEngineObject* engine = host != nullptr ? host->GetEngine() : nullptr;
  ZARO::ICamera* camera = pet != nullptr && engine != nullptr ? engine->GetEngineCamera() : nullptr;
  if (camera == nullptr) return;
  const KOVMat4* head = pet->getHeadBoneMatrix();
  if (head == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("[tuiscene] not find pet bone Bip01 Head ", pet->GetName().c_str());
    return;
  }
  const KOVMat4* view = camera->GetViewMatrix();
  const KOVMat4* projection = camera->GetProjectionMatrix();
  if (view == nullptr || projection == nullptr) return;
  // The head's position is the translation column of its bone matrix. It goes through the view
  // first and then the projection, whose divide brings visible points into -1 to 1.
  const KOVVec3 ndc = Project(*projection, Project(*view, {head->m[3], head->m[7], head->m[11]}));
  m_petHeadNdc[0] = ndc.x;
  m_petHeadNdc[1] = ndc.y;
}

// The name decides only whether there is an answer. On false neither output is written; on true
// each output that is not null is.
bool TUIScene::GetPetScreenPos(const char* name, std::int32_t* x, std::int32_t* y, bool onlyVisible) {
  Actor* pet = FindPetActor(name);
  if (pet == nullptr || (onlyVisible && !pet->IsVisible())) return false;
  IUIWnd* native = GetNativeWnd();
  if (native == nullptr) return false;
  UIRect rect;
  native->CopyRect(&rect);
  // The 1 counts both edge pixels: left 0 and right 799 make a width of 800. With that width and a
  // stored x of 0, the result below is 200, a quarter width left of the centre at 400.
  const float width = static_cast<float>(rect.right - rect.left + 1);
  const float height = static_cast<float>(rect.top - rect.bottom + 1);
  // Callers place their bubbles by the first pet's head a quarter width to
  // the left, whichever pet they name.
  if (x != nullptr) *x = static_cast<std::int32_t>(width * ((m_petHeadNdc[0] - 0.5f + 1.0f) * 0.5f));
  // The height has no such shift: a stored y of 0.5 in a height of 600 gives 450, and larger
  // values mean higher up, matching a rectangle whose top exceeds its bottom.
  if (y != nullptr) *y = static_cast<std::int32_t>(height * ((m_petHeadNdc[1] + 1.0f) * 0.5f));
  return true;
}

}  // namespace KOV_CLIENT
