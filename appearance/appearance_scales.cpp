// The builder's steps after the positions: the astrolabe effects, the
// scales a dress gives the avatar and its bones, the marker control of
// follow effects and the water line of a wading dress.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "actor/avatar_controls.h"
#include "actor/human_actor_ex.h"
#include "actor/water_level_display_control.h"
#include "appearance/avatar_appearance_helper.h"
#include "engine/skeleton.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/avatar_entity.h"
#include "scene/owned_control.h"

namespace KOV_CLIENT {
namespace {

// The model's flag that a dress's bone scales and height offset clear.
constexpr std::uint32_t kScaledBonesFlag = 0x100000;
// A height offset at or below this counts as none.
constexpr float kHeightOffsetEpsilon = 0.0001f;

// Null when there is no avatar, when it has no entity, or when the engine object is not an avatar
// model; callers must test the result before use.
ZARO::IAvatarModel* AvatarModelOf(CHumanActorEx* avatar) {
  AvatarEntity* entity = avatar != nullptr ? avatar->getAvatarEntity() : nullptr;
  return entity != nullptr ? dynamic_cast<ZARO::IAvatarModel*>(entity->GetEngineObject()) : nullptr;
}

// Masks out the one bit and writes the rest back: 0x100003 becomes 0x3. The model must not be
// null; both uses in ApplyScales have checked it.
void ClearScaledBonesFlag(ZARO::IAvatarModel* model) {
  model->SetRenderFlags(model->GetRenderFlags() & ~kScaledBonesFlag);
}

}  // namespace

void AvatarAppearanceHelperImpl::AttachAstrolabeEffects(const AppearanceBuildRecord& record) {
  if (m_exceptOnly != 0 || record.m_astrolabe_levels.empty()) return;
  InterfacePtr<IAstrolabeTable> table(m_wellknown);
  if (!table) return;
  DancerEffectsMng* effects = m_avatar != nullptr ? m_avatar->getDancerEffects() : nullptr;
  std::string file;
  for (const std::int32_t key : record.m_astrolabe_levels) {
    // The lookup stands first in the condition, so it runs for each key even when the avatar has
    // no effects manager. A key the table does not know is skipped and the next is tried.
    if (!table->GetEffect(static_cast<std::uint32_t>(key), file) || effects == nullptr) continue;
    effects->addEffect(file.c_str(), "ASTROLABE_EFF_GROUP", -1.0f, 0, 0, 0.0f, nullptr, false, true, true, true, 1.0f,
                       1.0f, 1.0f);
  }
}

// Undoes what an earlier build left before it looks at the record, so taking off a scaling dress
// also clears its bone scales and height offset.
void AvatarAppearanceHelperImpl::ApplyScales(const AppearanceBuildRecord& record) {
  if (m_avatar == nullptr) return;
  ZARO::IAvatarModel* model = AvatarModelOf(m_avatar);
  if (model != nullptr) {
    model->SetBoneScale("", 1.0f, 1.0f, 1.0f);
    // The absolute value lets a negative offset count too: -0.5 is reset, 0.00005 is left. Without
    // a model the offset is not touched here.
    if (std::fabs(m_avatar->GetZOffset()) > kHeightOffsetEpsilon) {
      ClearScaledBonesFlag(model);
      m_avatar->SetZOffset(0);
    }
  }
  // Comes after the reset, so a record with cloth scale 0 still loses old bone scales, while the
  // avatar's overall scale and display mode stay as they were.
  if (record.m_cloth_scale == 0) return;

  bool scaleFound = false;
  std::string value;
  // Does not stop at the first match: where several items carry a scale or a height offset, the
  // one at the highest position is set last.
  for (std::int32_t position = 0; position < kBodyPartPositions; ++position) {
    const IItem* item = FindItem(record.Items()[position]);
    if (item == nullptr) continue;
    if (item->GetSubType() == items::kSuitSubType && item->GetAttribute("scale", value)) {
      // One number serves all three axes: "1.5" gives 1.5, 1.5, 1.5. An attribute that is present
      // but empty sets no scale, yet still counts as found and so holds back the fallback to 1
      // below.
      if (!value.empty()) {
        // The leading number, as the standard conversion reads it: no number is 0.
        const float s = std::strtof(value.c_str(), nullptr);
        const KOVVec3 scale{s, s, s};
        m_avatar->SetScale(&scale);
        m_avatar->setEntityDisplayMode(0);
      }
      scaleFound = true;
    }
    const IDressInfo* dress = item->GetDressInfo();
    // The height offset hangs on the bone scales: a dress without them, or an avatar without a
    // model, gets no offset either.
    if (dress == nullptr || model == nullptr || dress->GetBoneScales().empty()) continue;
    for (const auto& [bone, scale] : dress->GetBoneScales())
      model->SetBoneScale(bone.c_str(), scale.x, scale.y, scale.z);
    ClearScaledBonesFlag(model);
    m_avatar->SetZOffset(dress->GetHeightOffset());
  }
  if (!scaleFound) {
    const KOVVec3 one{1.0f, 1.0f, 1.0f};
    m_avatar->SetScale(&one);
    m_avatar->setEntityDisplayMode(1);
  }
}

void AvatarAppearanceHelperImpl::SetupFollowEffectControl(const AppearanceBuildRecord& record) {
  if (m_avatar == nullptr) return;
  if (auto* old = dynamic_cast<CAvatarChangeFollowEffectControl*>(m_avatar->FindControl(kFollowEffectControlName))) {
    if (DancerEffectsMng* effects = m_avatar->getDancerEffects())
      effects->removeEffectGroup("action_moving_eff_groupName");
    // Taken out of the avatar and destroyed at once, so the pointer must not be used after this
    // line. This happens whether or not a new control follows.
    TakeOwnedControl(*m_avatar, old).reset();
  }
  for (std::int32_t position = 0; position < kBodyPartPositions; ++position) {
    const IItem* item = FindItem(record.Items()[position]);
    const IDressInfo* dress = item != nullptr ? item->GetDressInfo() : nullptr;
    if (dress == nullptr || dress->GetFollowStandEffects().empty()) continue;
    // One control is enough for the avatar, however many dresses have such effects; it is given
    // the sex and not the dress, so the search ends at the first.
    AddOwnedControl(*m_avatar, std::make_unique<CAvatarChangeFollowEffectControl>(record.m_sex));
    return;
  }
}

// Removes the old control first, so a false answer still means that an earlier water line is gone.
bool AvatarAppearanceHelperImpl::ApplyWaterLevelControl(const AppearanceBuildRecord& record) {
  if (m_avatar == nullptr) return false;
  if (auto* old = dynamic_cast<CAvatarWaterLevelDisplayControl*>(
          m_avatar->FindControl(CAvatarWaterLevelDisplayControl::kName))) {
    TakeOwnedControl(*m_avatar, old).reset();
  }
  float ratio = 0;
  for (std::int32_t position = 0; position < kBodyPartPositions; ++position) {
    const IItem* item = FindItem(record.Items()[position]);
    const IDressInfo* dress = item != nullptr ? item->GetDressInfo() : nullptr;
    if (dress == nullptr || !dress->GetWaterLevelRatio(ratio)) continue;
    // The first dress in position order that gives a ratio decides. The answer is that of adding
    // the control, and no later position is tried if it is false.
    return AddOwnedControl(*m_avatar, std::make_unique<CAvatarWaterLevelDisplayControl>(m_avatar, ratio));
  }
  return false;
}

}  // namespace KOV_CLIENT
