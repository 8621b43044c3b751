// The scene's picking: what lies under the pointer, kept in the hover
// record and announced on the scene's own dispatcher when it changes.
//
// The actors' and entities' picks take their view as left, top and height;
// the scene's rectangle is x, y, width, height, so it is handed on as
// (x, y, height): the same flip, y + height - point y, inside it.
#include "actor/chair_actor.h"
#include "actor/chr_actor.h"
#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "host/host_ui.h"
#include "scene/actor_manager.h"
#include "scene/entity3d.h"
#include "scene/entity_kinds.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {
namespace {

// The lower layers' view of a scene rectangle; null stays null.
class PickView {
 public:
  explicit PickView(const float* rect) {
    if (rect == nullptr) return;
    m_view[0] = rect[0];
    m_view[1] = rect[1];
    m_view[2] = rect[3];
    m_given = true;
  }
  const float* get() const { return m_given ? m_view : nullptr; }

 private:
  float m_view[3] = {0, 0, 0};
  bool m_given = false;
};

}  // namespace

void TUIScene::PickAt(void*, const float* viewport) {
  if (m_mousePoints.empty()) return;
  const auto [x, y] = m_mousePoints.back();
  float avatarDistance = kScenePickNone;
  float petDistance = kScenePickNone;
  Actor* avatar = PickAvatar(x, y, avatarDistance, viewport);
  m_lastPetHitKind = 0;
  Actor* pet = PickPet(x, y, petDistance, viewport, m_lastPetHitKind);
  Actor* chosen = petDistance > avatarDistance ? avatar : pet;

  // Compared in place: a pointer that stays over the same thing costs no
  // copy of its names.
  const auto* uiPet = dynamic_cast<TUIPetActorEx*>(chosen);
  const std::string* boxName = uiPet != nullptr ? &uiPet->getPickResult() : nullptr;
  const bool mainBox = uiPet != nullptr && uiPet->isHeadBoxHit();
  const bool same = chosen == m_hover.actor && mainBox == m_hover.mainBox &&
                    (boxName != nullptr ? *boxName == m_hover.boxName : m_hover.boxName.empty()) &&
                    (chosen != nullptr ? chosen->GetName() == m_hover.name : m_hover.name.empty());
  if (same) return;

  SceneHoverRecord found;
  if (chosen != nullptr) {
    found.actor = chosen;
    found.name = chosen->GetName();
    if (boxName != nullptr) found.boxName = *boxName;
    found.mainBox = mainBox;
  }
  // A listener may pick again from its handler: the record is the new one
  // before the new one is announced.
  const SceneHoverRecord left = std::exchange(m_hover, found);
  EmitHover(left, 0);
  EmitHover(found, 1);
}

void TUIScene::EmitHover(const SceneHoverRecord& record, std::int32_t state) {
  if (record.name.empty()) return;
  if (record.mainBox) {
    Emit(kSignalHoverPetMainBox, record.name, state);
  } else if (!record.boxName.empty()) {
    Emit(kSignalHoverPetBox, record.name, record.boxName, state);
  } else {
    Emit(kSignalHoverActor, record.name, state);
  }
}

Actor* TUIScene::PickAvatar(std::int32_t x, std::int32_t y, float& distance, const float* viewport) {
  float best = kScenePickNone;
  Actor* result = nullptr;
  HostUI* host = GetHostUI();
  if (m_pAvatarMgr != nullptr && host != nullptr) {
    const std::int32_t width = host->GetViewWidth();
    const std::int32_t height = host->GetViewHeight();
    const PickView view(viewport);
    const std::int32_t point[2] = {x, y};
    for (Actor* actor : m_pAvatarMgr->GetActiveActors()) {
      if (!actor->IsVisible() || !IsPickable(actor->GetName().c_str())) continue;
      float d = kScenePickNone;
      // An avatar is no character, so the common case costs one cast.
      if (auto* avatar = dynamic_cast<TUIAvatarActorEx*>(actor)) {
        if (avatar->pickAtScreenPoint(width, height, point, &d, view.get()) && d < best) {
          best = d;
          result = avatar;
        }
        continue;
      }
      auto* character = dynamic_cast<CChrActor*>(actor);
      // Chairs are never picked.
      if (character == nullptr || character->GetActorManager() == nullptr ||
          dynamic_cast<CTUIChairChrActor*>(character) != nullptr)
        continue;
      const ActorScreenPoint at{x, y};
      if (character->hitTest(height, &at, &d, view.get()) && d < best) {
        best = d;
        result = character;
      }
    }
  }
  distance = best;
  return result;
}

Actor* TUIScene::PickPet(std::int32_t x, std::int32_t y, float& distance, const float* viewport, std::uint8_t& kind) {
  float best = kScenePickNone;
  Actor* result = nullptr;
  std::uint8_t resultKind = 0;
  HostUI* host = GetHostUI();
  if (m_pPetMgr != nullptr && host != nullptr) {
    const std::int32_t width = host->GetViewWidth();
    const std::int32_t height = host->GetViewHeight();
    const PickView view(viewport);
    for (Actor* actor : m_pPetMgr->GetActiveActors()) {
      auto* pet = dynamic_cast<TUIPetActorEx*>(actor);
      if (pet == nullptr || !pet->IsVisible() || !IsPickable(pet->GetName().c_str())) continue;
      // The three tests share one distance: each hit writes it.
      float t = kScenePickNone;
      if (pet->PickByRay(x, y, height, width, &t, view.get()) && t < best) {
        best = t;
        result = pet;
        resultKind = 0;
      }
      if (pet->isHeadBoxEnabled()) {
        if (pet->intersectObb(x, y, height, &t, view.get()) && t < best) {
          best = t;
          result = pet;
          resultKind = 1;
        }
      } else {
        pet->setHeadBoxHit(false);
      }
      if (*pet->pickObbPart(x, y, height, &t, view.get()) != '\0' && t < best) {
        best = t;
        result = pet;
        resultKind = 0;
      }
    }
  }
  distance = best;
  kind = resultKind;
  return result;
}

C3DEntity* TUIScene::PickStageObject(std::int32_t x, std::int32_t y, float& distance, const float* viewport) {
  float best = kScenePickNone;
  C3DEntity* result = nullptr;
  StageAnimationPlayer* player =
      m_pickableStageObjects.empty() || m_stage == nullptr ? nullptr : m_stage->GetAnimationPlayer();
  DynamicEffectObject* objects = player != nullptr ? player->GetStaticObject() : nullptr;
  HostUI* host = GetHostUI();
  if (objects != nullptr && host != nullptr) {
    const std::int32_t height = host->GetViewHeight();
    const PickView view(viewport);
    for (const std::string& name : m_pickableStageObjects) {
      CMediaEndEntity* entity = objects->FindEntity(name);
      if (entity == nullptr || !entity->IsKindOf(entity_kind::k3D)) continue;
      auto* model = static_cast<C3DEntity*>(entity);
      float d = kScenePickNone;
      if (model->PickByRay(x, y, height, &d, view.get()) && d < best) {
        best = d;
        result = model;
      }
    }
  }
  distance = best;
  return result;
}

void TUIScene::HoverStageObject(std::int32_t, const float* viewport) {
  if (m_mousePoints.empty()) return;
  const auto [x, y] = m_mousePoints.back();
  float distance = kScenePickNone;
  C3DEntity* found = PickStageObject(x, y, distance, viewport);
  if (found != nullptr) {
    if (found->GetName() == m_hoverStageObject) return;
    if (!m_hoverStageObject.empty()) Emit(kSignalHoverStageObject, m_hoverStageObject, std::int32_t{0});
    m_hoverStageObject = found->GetName();
    Emit(kSignalHoverStageObject, m_hoverStageObject, std::int32_t{1});
  } else if (!m_hoverStageObject.empty()) {
    const std::string left = std::move(m_hoverStageObject);
    m_hoverStageObject.clear();
    Emit(kSignalHoverStageObject, left, std::int32_t{0});
  }
}

void TUIScene::NotifyMouseLeave() {
  m_hover = SceneHoverRecord{};
  TUICustomDrawWnd::NotifyMouseLeave();
}

}  // namespace KOV_CLIENT
