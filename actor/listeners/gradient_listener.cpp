/*
 * Plays a property clip and a highlighted effect on the avatar while an action is inside one of
 * its periods. isInPeriod loads the property file if the clip is missing and stores the item's
 * index, doHandle plays the clip and adds the effect for that index, and undoHandle replays the
 * start of the first item's clip and removes the effect group. The index links the three:
 * isInPeriod must set it before doHandle, and undoHandle puts it back to -1.
 */
#include "actor/listeners/gradient_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "core/log/log.h"
#include "core/text/str_to_number.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/animation_control.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Create(ActionPeriodEventBaseData* data) { return new CActionHumanGradientControlListener(data); }
[[maybe_unused]] const bool kInstalled =
    (g_SetActionPeriodListenerCreator(action_period_kind::kGradient, &Create), true);

// A clip shorter than this counts as missing.
constexpr float kNoLength = 0.000001f;

}  // namespace

CActionHumanGradientControlListener::CActionHumanGradientControlListener(ActionPeriodEventBaseData* data) {
  m_kind = action_period_kind::kGradient;
  if (const auto* own = dynamic_cast<const ActionControlHumanGradientData*>(data)) m_data = *own;
}

void CActionHumanGradientControlListener::onActionChange(const std::string& oldAction, const std::string& newAction) {
  if (m_humanActor == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("action_animation:destructor", " m_actor is null");
    return;
  }
  standardOnActionChange(oldAction, newAction, m_data.actionName);
}

bool CActionHumanGradientControlListener::needHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedHandle(actionName, timeMs, m_data.actionName);
}

bool CActionHumanGradientControlListener::needUndoHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedUndoHandle(actionName, timeMs, m_data.actionName);
}

void CActionHumanGradientControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled || m_handled || m_currentIndex < 0 ||
      m_currentIndex >= static_cast<std::int32_t>(m_data.items.size()))
    return;
  const ActionControlHumanGradientDataItem& item = m_data.items[m_currentIndex];
  ActorPropertyControl* control = propertyControl();
  // The clip and the effect are independent: without a property control or clip name the effect
  // can still be added, and skipEffect does not stop the clip.
  if (!item.clipName.empty() && control != nullptr)
    control->PlayClip(true, g_LeadingNumberOrZero<int>(item.startFrame.c_str()), item.clipName.c_str());
  DancerEffectsMng* manager = m_humanActor->getDancerEffects();
  if (manager != nullptr && !m_data.skipEffect) {
    const std::string& name = effectOf(item);
    if (!name.empty()) {
      manager->addEffect(name.c_str(), kEffectGroup, -1.0f, 0, 0, 0, nullptr, false, false, true, true, 1, 1, 1);
      manager->setEffectHighLight(name.c_str(), true);
    }
  }
  // Set even when neither clip nor effect was there, so undoHandle still runs its course for this
  // period.
  m_handled = true;
}

void CActionHumanGradientControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled || m_currentIndex < 0 ||
      m_currentIndex >= static_cast<std::int32_t>(m_data.items.size()))
    return;
  applyInitial();
  if (DancerEffectsMng* manager = m_humanActor->getDancerEffects()) {
    const std::string& name = effectOf(m_data.items[m_currentIndex]);
    // The highlight goes off before the effect's group is removed. skipEffect is not consulted
    // here, so the group is removed either way.
    if (!name.empty()) manager->setEffectHighLight(name.c_str(), false);
    manager->removeEffectGroup(kEffectGroup);
  }
  m_currentIndex = -1;
  m_handled = false;
}

bool CActionHumanGradientControlListener::isActionMatch(std::string actionName) {
  return standardIsActionMatch(actionName, m_data.actionName);
}

bool CActionHumanGradientControlListener::isInPeriod(std::int32_t timeMs) {
  if (m_data.items.empty() || m_humanActor == nullptr) return false;
  const int index = FindActionPeriod(m_data.items, timeMs);
  if (index < 0) return false;
  const ActionControlHumanGradientDataItem& item = m_data.items[index];
  // Once m_fileLoaded is set this is skipped for every item, whichever file it names. While it is
  // unset and the clip is there, the length is asked again on each call that finds such an item.
  if (!item.propertyFile.empty() && !item.clipName.empty() && !m_fileLoaded) {
    ActorPropertyControl* control = propertyControl();
    if (control != nullptr) {
      const float length = control->GetClipLength(item.clipName.c_str());
      // A length of 0 falls inside the band and triggers the load; a length of 0.5 does not.
      if (length > -kNoLength && length < kNoLength) {
        // A file that does not load still counts: it is not tried again.
        (void)control->LoadPropertyFile(item.propertyFile.c_str());
        m_fileLoaded = true;
      }
    }
  }
  m_currentIndex = index;
  return true;
}

void CActionHumanGradientControlListener::applyInitial() {
  if (m_data.items.empty() || m_humanActor == nullptr) return;
  const ActionControlHumanGradientDataItem& first = m_data.items.front();
  ActorPropertyControl* control = propertyControl();
  if (first.propertyFile.empty() || first.clipName.empty() || control == nullptr) return;
  // The deletion comes last because the clip has to exist while it is played and updated. The
  // first item's clip is used, whichever item was handled.
  control->PlayClip(true, 0, first.clipName.c_str());
  control->update(0);
  control->DeleteClip(first.clipName.c_str());
}

ActorPropertyControl* CActionHumanGradientControlListener::propertyControl() const {
  // Null both when no control is found and when it has another type, so callers test the result.
  // They also check m_humanActor beforehand, as it is used here untested.
  return dynamic_cast<ActorPropertyControl*>(m_humanActor->FindControl(ActorPropertyControl::kName));
}

// Returns a reference into the item, valid while m_data.items is unchanged. The name may be empty,
// and callers then skip the calls that need it.
const std::string& CActionHumanGradientControlListener::effectOf(const ActionControlHumanGradientDataItem& item) const {
  return m_humanActor->isMale() ? item.maleEffect : item.femaleEffect;
}

}  // namespace KOV_CLIENT
