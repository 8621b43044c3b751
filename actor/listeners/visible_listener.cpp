/*
 * Hides the avatar during periods of an action and switches effects and avatar marks by the entry
 * of the current period. isInPeriod is more than a test: it records the period in m_iCurPeriod and
 * applies the change between two entries, while doHandle and undoHandle read that index for the
 * entry to start or end. Effects missing at doHandle wait in m_pendingEffects until setCurAction
 * finds them attached. setCurAction also stores the action and time that onPlayStateChanged needs
 * to decide on a resume.
 */
#include "actor/listeners/visible_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "core/log/log.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Create(ActionPeriodEventBaseData* data) { return new CActionHumanVisibleControlListener(data); }
// The comma expression registers Create while this constant is initialised; its value is not read.
[[maybe_unused]] const bool kInstalled =
    (g_SetActionPeriodListenerCreator(action_period_kind::kVisible, &Create), true);

std::int32_t SizeOf(const std::vector<ActionControlHumanVisibleExtraDataItem>& entries) {
  return static_cast<std::int32_t>(entries.size());
}

}  // namespace

CActionHumanVisibleControlListener::CActionHumanVisibleControlListener(ActionPeriodEventBaseData* data) {
  m_kind = action_period_kind::kVisible;
  if (const auto* own = dynamic_cast<const ActionControlHumanVisibleData*>(data)) m_data = *own;
}

CActionHumanVisibleControlListener::~CActionHumanVisibleControlListener() = default;

void CActionHumanVisibleControlListener::setCurAction(const std::string& actionName, std::int32_t timeMs) {
  if (m_humanActor == nullptr) return;
  m_actionName = actionName;
  m_lastTimeMs = timeMs;
  if (m_data.pendingFirstFrame) {
    // Cleared before the handled test, so the first call with an actor uses up the first frame
    // even when the listener is not handled.
    m_data.pendingFirstFrame = false;
    if (!m_handled) return;
    if (!m_data.actorWasVisible)
      if (DancerEffectsMng* effects = m_humanActor->getDancerEffects()) effects->removeEffectGroup(kEffectGroup);
  }
  if (!m_handled) return;
  for (auto it = m_pendingEffects.begin(); it != m_pendingEffects.end();) {
    DancerEffectsMng* effects = m_humanActor->getDancerEffects();
    // The names left in the list stay pending and are tried again on the next call.
    if (effects == nullptr) return;
    if (!effects->hasEffect(it->c_str())) {
      ++it;
      continue;
    }
    effects->setEffectHighLight(it->c_str(), true);
    showEffect(*it);
    // erase returns the following element, so the loop goes on without touching the removed one.
    it = m_pendingEffects.erase(it);
  }
}

void CActionHumanVisibleControlListener::onActionChange(const std::string& oldAction, const std::string& newAction) {
  standardOnActionChange(oldAction, newAction, m_data.actionName);
}

// isInPeriod comes last because it switches settings and moves m_iCurPeriod; an action that does
// not match, or a hidden avatar, must not cause that.
bool CActionHumanVisibleControlListener::needHandle(const std::string& actionName, std::int32_t timeMs) {
  return m_humanActor != nullptr && m_enabled && m_humanActor->IsVisible() && !m_handled &&
         actionName == m_data.actionName && isInPeriod(timeMs);
}

bool CActionHumanVisibleControlListener::needUndoHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedUndoHandle(actionName, timeMs, m_data.actionName);
}

void CActionHumanVisibleControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled) return;
  bool touched = false;
  if (!m_data.effectNames.empty()) {
    touched = true;
    highlightEffects(true);
  }
  // Entries are optional. Without them, or with an index beyond them, only a log line is written
  // and the avatar is still hidden below.
  const auto& entries = m_data.m_extra_event_data_vector;
  if (entries.empty()) {
    g_Log<LogCat::SystemLog, LogLevel::info>(
        "CActionHumanVisibleControlListener::doHandle [ActionVisibleListenerExtend] m_extra_event_data_vector is "
        "empty!");
  } else if (!validEntry(m_iCurPeriod)) {
    g_Log<LogCat::SystemLog, LogLevel::error>(
        "CActionHumanVisibleControlListener::doHandle [ActionVisibleListenerExtend] m_iCurPeriod = ", m_iCurPeriod,
        ", m_extra_event_data_vector.size() = ", SizeOf(entries));
  } else {
    const ActionControlHumanVisibleExtraDataItem& cur = entries[static_cast<std::size_t>(m_iCurPeriod)];
    // The highlight was switched on above for all names; an entry with the effects off takes it
    // back.
    if (!cur.effectsOn && !m_data.effectNames.empty()) {
      touched = true;
      highlightEffects(false);
    }
    if (!cur.startEffect.empty()) {
      if (!m_data.skipEffect) addEffect(cur.startEffect);
      // The highlight is asked for by the file's name, also when skipEffect kept the effect from
      // being added here.
      if (DancerEffectsMng* effects = m_humanActor->getDancerEffects())
        effects->setEffectHighLight(cur.startEffect.c_str(), true);
    }
    if (!cur.keepAvatarState) markAvatar(true);
  }
  // Names not attached yet cannot be highlighted now, so they are kept for setCurAction to finish.
  if (touched)
    if (DancerEffectsMng* effects = m_humanActor->getDancerEffects())
      for (const std::string& name : m_data.effectNames)
        if (!effects->hasEffect(name.c_str())) m_pendingEffects.push_back(name);
  m_humanActor->SetVisible(false);
  m_handled = true;
}

// Does not test the handled flag: a call on an unhandled listener would still show the avatar and
// play the end effect, so onPlayStateChanged tests the flag first.
void CActionHumanVisibleControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled) return;
  highlightEffects(false);
  // Without this, names left over from this period would be switched on in the next handled one.
  m_pendingEffects.clear();
  m_humanActor->SetVisible(true);
  const auto& entries = m_data.m_extra_event_data_vector;
  if (entries.empty()) {
    g_Log<LogCat::SystemLog, LogLevel::info>(
        "CActionHumanVisibleControlListener::undoHandle [ActionVisibleListenerExtend] m_extra_event_data_vector is "
        "empty!");
  } else if (!validEntry(m_iCurPeriod)) {
    g_Log<LogCat::SystemLog, LogLevel::error>(
        "CActionHumanVisibleControlListener::undoHandle [ActionVisibleListenerExtend] iLastPeriod = ", m_iCurPeriod,
        ", m_extra_event_data_vector.size() = ", SizeOf(entries));
  } else {
    // m_iCurPeriod still names the period just left, because isInPeriod returns before changing it
    // when no period holds the time.
    const ActionControlHumanVisibleExtraDataItem& last = entries[static_cast<std::size_t>(m_iCurPeriod)];
    if (!last.endEffect.empty() && !m_data.skipEffect) addEffect(last.endEffect);
    if (!last.keepAvatarState) markAvatar(false);
  }
  m_handled = false;
}

void CActionHumanVisibleControlListener::onPlayStateChanged(bool playing) {
  if (!playing) {
    if (m_handled) undoHandle();
  } else if (needHandle(m_actionName, m_lastTimeMs)) {
    doHandle();
  }
}

bool CActionHumanVisibleControlListener::isActionMatch(std::string actionName) {
  return standardIsActionMatch(actionName, m_data.actionName);
}

// Moving from period 0 to 1, with the effects on in entry 0 and off in entry 1, switches the
// highlight off; the avatar marks follow in the same way. Start and end effects are not played
// here, only in doHandle and undoHandle. The index starts at 0, so first entering period 0 is no
// change and its entry is left to doHandle.
bool CActionHumanVisibleControlListener::isInPeriod(std::int32_t timeMs) {
  const std::int32_t i = FindActionPeriod(m_data.periods, timeMs);
  if (i < 0) return false;
  const std::int32_t prev = m_iCurPeriod;
  const auto& entries = m_data.m_extra_event_data_vector;
  if (i != prev && !entries.empty()) {
    if (!validEntry(i)) {
      g_Log<LogCat::SystemLog, LogLevel::error>(
          "CActionHumanVisibleControlListener::isInPeriod [ActionVisibleListenerExtend] iCurPeriod = ", i,
          ", m_extra_event_data_vector.size() = ", SizeOf(entries));
    } else {
      const ActionControlHumanVisibleExtraDataItem& cur = entries[static_cast<std::size_t>(i)];
      // Null when the previous index has no entry; there is then nothing to switch off.
      const ActionControlHumanVisibleExtraDataItem* before =
          validEntry(prev) ? &entries[static_cast<std::size_t>(prev)] : nullptr;
      if (cur.effectsOn) {
        highlightEffects(true);
      } else if (before != nullptr && before->effectsOn) {
        highlightEffects(false);
      }
      if (!cur.keepAvatarState) {
        markAvatar(true);
      } else if (before != nullptr && !before->keepAvatarState) {
        markAvatar(false);
      }
    }
  }
  // Stored even when the entry is missing, so the error above is logged on the change and not
  // again while the same period lasts.
  m_iCurPeriod = i;
  return true;
}

void CActionHumanVisibleControlListener::showEffect(const std::string& name) {
  if (m_humanActor == nullptr) return;
  if (DancerEffectsMng* effects = m_humanActor->getDancerEffects()) effects->setEffectVisible(name.c_str(), true);
}

void CActionHumanVisibleControlListener::highlightEffects(bool on) {
  DancerEffectsMng* effects = m_humanActor != nullptr ? m_humanActor->getDancerEffects() : nullptr;
  if (effects == nullptr) return;
  for (const std::string& name : m_data.effectNames) effects->setEffectHighLight(name.c_str(), on);
}

// Needs a human actor, which both callers have tested. No key is given, so these effects are
// removed through their group.
void CActionHumanVisibleControlListener::addEffect(const std::string& file) {
  if (DancerEffectsMng* effects = m_humanActor->getDancerEffects())
    effects->addEffect(file.c_str(), kEffectGroup, -1.0f, 0, 0, 0, nullptr, false, false, true, true, 1, 1, 1);
}

// The adornment switch and the model's highlight go together.
void CActionHumanVisibleControlListener::markAvatar(bool on) {
  if (m_humanActor == nullptr) return;
  m_humanActor->setAvatarIdFlag(on);
  m_humanActor->setHighLight(on);
}

}  // namespace KOV_CLIENT
