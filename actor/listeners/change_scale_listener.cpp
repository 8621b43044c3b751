/*
 * Scales an avatar by the factor of the current period and counter-scales its ring effects so that
 * they keep their size. needHandle picks the item, doHandle applies it, and the reset listener
 * registered in the first period of a span holds what undoHandle needs to restore. m_savedOffset
 * belongs to the whole span, so consecutive periods all work from the same unscaled height.
 */
#include "actor/listeners/change_scale_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/effect_entity.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Make(ActionPeriodEventBaseData* data) {
  return new CActionHumanChangeActorScaleActionControlListener(data);
}

const bool kInstalled = (g_SetActionPeriodListenerCreator(action_period_kind::kChangeActorScale, &Make), true);

}  // namespace

const std::set<std::string>& CActionHumanChangeActorScaleActionControlListener::ringEffectFiles() {
  // Built once, on the first call, and shared by all listeners of this class.
  static const std::set<std::string> files{
      "../resources/art/role/link/ring/20000983/20000983_start_mm_zm.spe",
      "../resources/art/role/link/ring/20000983/20000983_start_mf_zm.spe",
      "../resources/art/role/link/ring/20000983/20000983_start_mf_bm.spe",
      "../resources/art/role/link/ring/20000983/20000983_start_nvnv_zm.spe",
  };
  return files;
}

CActionHumanChangeActorScaleActionControlListener::CActionHumanChangeActorScaleActionControlListener(
    ActionPeriodEventBaseData* data) {
  static_cast<void>(kInstalled);
  m_kind = action_period_kind::kChangeActorScale;
  if (auto* own = dynamic_cast<ActionControlHumanChangeActorScalePeriodEventBaseData*>(data)) m_data = *own;
}

CActionHumanChangeActorScaleActionControlListener::~CActionHumanChangeActorScaleActionControlListener() = default;

bool CActionHumanChangeActorScaleActionControlListener::findPeriodItem(
    std::int32_t t, ActionControlHumanChangeActorScaleDataItem& out) const {
  const int index = FindActionPeriod(m_data.items, t);
  if (index < 0) return false;
  out = m_data.items[static_cast<std::size_t>(index)];
  return true;
}

bool CActionHumanChangeActorScaleActionControlListener::needHandle(const std::string& name, std::int32_t t) {
  if (m_humanActor == nullptr || !m_enabled || name != m_data.actionName) return false;
  // Both ends are inclusive. With items 0 to 500 and 501 to 900, times up to 500 need no new
  // handling; at 501 the second item is looked up and doHandle runs again without an undo between.
  if (m_handled && m_currentItem.sequence != -1 && m_currentItem.begin <= t && t <= m_currentItem.end) return false;
  return findPeriodItem(t, m_currentItem);
}

void CActionHumanChangeActorScaleActionControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled) return;
  // Only the first period of a span saves the offset. With an offset of 10, a factor of 2 gives 20
  // and a following 1.5 gives 15; saving again would give 30. The reset listener must also
  // register before the scale changes, or it would record the scaled values.
  if (!m_handled) {
    m_savedOffset = m_humanActor->GetZOffset();
    // The reset listener records the scale and offset as it registers.
    m_humanActor->createResetListener(kResetKind);
    m_humanActor->setResetListenerValue(kResetKind, true);
  }
  const float s = m_currentItem.scale;
  const KOVVec3 scale{s, s, s};
  m_humanActor->setScaleDirect(&scale);
  // A factor of 2 gives the rings a size of 0.5, and 0.5 * 2 = 1 keeps them as they looked. The
  // test also avoids dividing by zero.
  scaleRings(s > 0 ? 1.0f / s : 0.0f, s);
  m_humanActor->setHeightOffsetDirect(m_savedOffset * s);
  m_humanActor->setScaleResetFactor(kResetKind, s);
  m_handled = true;
}

void CActionHumanChangeActorScaleActionControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled) return;
  m_humanActor->removeResetListener(kResetKind);
  // -1 marks that no item is in force, so needHandle cannot take the old item's range for a
  // current one.
  m_currentItem.sequence = -1;
  m_handled = false;
  // A size and divisor of 1 end the counter-scaling for held rings and later ones alike.
  scaleRings(1.0f, 1.0f);
}

// Uses m_humanActor unchecked, so callers test it first. Rings the dancer does not hold are
// skipped.
void CActionHumanChangeActorScaleActionControlListener::scaleRings(float size, float divisor) {
  DancerEffectsMng* effects = m_humanActor->getDancerEffects();
  if (effects == nullptr) return;
  const std::set<std::string>& rings = ringEffectFiles();
  // A size of 0 stands for none: the rings held stay as they are.
  if (size > 0) {
    for (const std::string& ring : rings)
      if (CEffectEntity* effect = effects->findEffect(ring)) effect->SetVec3Param(size, size, size);
  }
  effects->setScaleCompensation(divisor, rings);
}

}  // namespace KOV_CLIENT
