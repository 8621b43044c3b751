// The player's own actors for a module that reaches the scene through its
// face: the avatar dressed by the appearance builder from what the
// player's services say the player wears, the pet with its items, and the
// name labels over their heads.
#include <algorithm>
#include <bit>
#include <iterator>

#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "appearance/avatar_appearance_helper.h"
#include "appearance/pet_appearance_helper.h"
#include "appearance/strategy/appearance_strategy.h"
#include "core/log/log.h"
#include "host/host_ui.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "module_base/player_account.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "records/appearance_records.h"
#include "scene/actor_manager.h"
#include "stage/object/follow_light_object.h"
#include "stage/property/target_position.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {
namespace {

// The player's services: the host UI's action data source.
IWellknown* PlayerServicesOf(HostUI* host) { return host != nullptr ? host->HostUICall15() : nullptr; }

// The stage's follow lights whose target names the avatar follow it: the
// stage's own actors hold no actor of that name.
void AimFollowLights(LoopScene* stage, Actor* avatar) {
  ActorManager* objects = stage != nullptr ? stage->GetActorManager() : nullptr;
  if (objects == nullptr) return;
  for (Actor* actor : objects->GetActiveActors()) {
    auto* light = dynamic_cast<FollowLightDynamicEffectObject*>(actor);
    const auto* target = light != nullptr ? dynamic_cast<BaseTargetPosition*>(light->GetTargetPosition()) : nullptr;
    const std::string* named = target != nullptr ? target->FindParam("target") : nullptr;
    if (named != nullptr && *named == avatar->GetName()) light->SetTargetActor(avatar);
  }
}

void Missing(const char* name, const char* what) {
  g_Log<LogCat::SystemLog, LogLevel::warning>("[TUIScene] no player's ", name != nullptr ? name : "actor", ": ", what);
}

}  // namespace

TUIAvatarActorEx* TUIScene::AddPlayerAvatar(const char* name, const KOVVec3& position, std::uint32_t strategyMask,
                                            ScenePlayerLook* look) {
  HostUI* host = GetHostUI();
  IWellknown* player = PlayerServicesOf(host);
  InterfacePtr<IPlayerAccount> account(player);
  InterfacePtr<IZkItemPlayer> items(player);
  if (!account || !items) {
    Missing(name, "the player's services answer no account or items");
    return nullptr;
  }
  const std::int32_t sex = account->GetCurrentSex();
  EquipmentConfigInfo equipment;
  if (sex < 0 || !items->GetCurrentEquipment(equipment)) {
    Missing(name, "the player has no role yet");
    return nullptr;
  }
  TUIAvatarActorEx* avatar = AddAvatarActor(name, sex == 0, position);
  if (avatar == nullptr) return nullptr;

  PlayerFullInfo info;
  info.m_player_id = account->GetPlayerID();
  info.m_sex = sex;
  if (const char* nickname = account->GetNickname()) info.m_name = nickname;
  std::copy(std::begin(equipment.equipment_typeid), std::end(equipment.equipment_typeid),
            std::begin(info.m_avatar.avatar.body_parts));
  if (const auto* params = items->GetExquisiteParams()) info.m_exquisite_params = *params;
  if (const auto* texts = items->GetCustomTexts()) info.m_id_texts = *texts;
  // The look the avatar returns to when an action has dressed it otherwise.
  avatar->setContexts(player, host);
  avatar->setBagAppearance(0, ActionPeriodAppearanceEntry{info, static_cast<std::int32_t>(strategyMask), 0});

  int dressed = 0;
  {
    // The batch a fresh look takes: its parts load as they come, and one
    // that is still downloading shows the default outfit's until then.
    AvatarAppearanceHelperEx builder(avatar, player, host, 0);
    if (builder.m_pImpl != nullptr) {
      builder.m_pImpl->ApplyChangedAppearance(info, strategyMask);
      dressed = static_cast<int>(builder.m_pImpl->m_appliedIds.size());
    }
  }
  const int strategies = std::popcount(strategyMask & strategy_bit::kAll);
  g_Log<LogCat::SystemLog, LogLevel::info>("[TUIScene] ", name, " dressed by the appearance builder: ", dressed,
                                           " items, ", strategies, " strategies");
  if (look != nullptr) *look = ScenePlayerLook{info.m_name, dressed, strategies};
  AimFollowLights(m_stage, avatar);
  return avatar;
}

TUIPetActorEx* TUIScene::AddPlayerPet(const char* name, const KOVVec3& position, ScenePlayerLook* look) {
  IWellknown* player = PlayerServicesOf(GetHostUI());
  InterfacePtr<IZkItemPlayer> items(player);
  PetLook shown;
  if (!items || !items->GetCurrentPet(shown)) {
    Missing(name, "the player shows no pet");
    return nullptr;
  }
  TUIPetActorEx* pet = AddPetActor(name, shown.sex == 0, position);
  if (pet == nullptr) return nullptr;
  int dressed = 0;
  // Synchronously, as the downloads put a pet's item on when its files came.
  PetAppearanceHelperNewEx builder(pet, player, 1);
  for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(std::size(shown.items)); ++slot) {
    const std::uint64_t id = shown.items[slot];
    if (id == 0) continue;
    builder.ApplyAppearance(id, slot);
    ++dressed;
  }
  g_Log<LogCat::SystemLog, LogLevel::info>("[TUIScene] ", name, " wears ", dressed, " pet items");
  if (look != nullptr) *look = ScenePlayerLook{shown.nickname, dressed, 0};
  return pet;
}

bool TUIScene::SetActorLabel(const char* name, const char* text, ZARO::IFont* font) {
  Actor* actor = FindAvatarActor(name);
  if (actor == nullptr) actor = FindPetActor(name);
  auto* dancer = dynamic_cast<CSkeletonActorEx*>(actor);
  DancerTextMng* texts = dancer != nullptr ? dancer->getDancerTexts() : nullptr;
  if (texts == nullptr) return false;
  DancerTextItem label;
  label.text = text != nullptr ? text : "";
  label.font = font;
  texts->setTextItem(kPlayerNameId, label);
  return true;
}

}  // namespace KOV_CLIENT
