/*
 * Attaches the effect files mapped to a dancer's current action and takes them off again as one
 * group. The copied data holds both the map and the current action's name: onActionChange and
 * needHandle set that name, and doHandle looks up the files by it. needHandle must therefore have
 * accepted an action before doHandle can find its files.
 */
#include "actor/listeners/action_effect_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/skeleton_actor_ex.h"
#include "core/log/log.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kEffectGroup = "action_period_eff_group";

IActionPeriodListener* Make(ActionPeriodEventBaseData* data) { return new CActionPeriodEffect(data); }

// Registers Make while the program's static objects are initialised; the comma expression then
// gives the constant its value, true.
const bool kInstalled = (g_SetActionPeriodListenerCreator(action_period_kind::kPeriodEffect, &Make), true);

}  // namespace

CActionPeriodEffect::CActionPeriodEffect(ActionPeriodEventBaseData* data) {
  static_cast<void>(kInstalled);
  if (auto* own = dynamic_cast<ActionPeriodEffectData*>(data)) {
    m_data = *own;
  } else {
    g_Log<LogCat::SystemLog, LogLevel::error>("CActionPeriodEffect created by wrong data");
  }
  m_kind = m_data.kind;
}

CActionPeriodEffect::~CActionPeriodEffect() = default;

void CActionPeriodEffect::onActionChange(const std::string& oldAction, const std::string& newAction) {
  // The old action's group is removed before the new one is marked, so going from one mapped
  // action to another does not mix their files.
  if (m_data.effects.count(oldAction) != 0 && m_handled) undoHandle();
  if (m_data.effects.count(newAction) != 0) {
    m_actionChanged = true;
    m_data.actionName = newAction;
  }
}

bool CActionPeriodEffect::needHandle(const std::string& name, std::int32_t) {
  if (m_firstCheck) {
    // An unmapped action leaves m_firstCheck set, so the wait for the first mapped one goes on.
    if (m_data.effects.count(name) == 0) return false;
    m_firstCheck = false;
    m_data.actionName = name;
    return true;
  }
  if (!m_actionChanged) return false;
  // Cleared as it is read, so the mark left by onActionChange is used up by one true answer.
  m_actionChanged = false;
  return true;
}

bool CActionPeriodEffect::needUndoHandle(const std::string& name, std::int32_t) { return name != m_data.actionName; }

// Only a missing actor skips the base's doHandle; it runs even when no files are mapped or the
// dancer has no effects manager.
void CActionPeriodEffect::doHandle() {
  if (m_actor == nullptr) return;
  const auto entry = m_data.effects.find(m_data.actionName);
  DancerEffectsMng* effects = m_actor->getDancerEffects();
  if (entry != m_data.effects.end() && effects != nullptr) {
    for (const std::string& file : entry->second)
      effects->addEffect(file.c_str(), kEffectGroup, -1.0f, 0, 0, 0, nullptr, false, true, true, true, 1, 1, 1);
  }
  ActionPeriodBaseListener::doHandle();
}

void CActionPeriodEffect::undoHandle() {
  if (m_actor == nullptr) return;
  if (DancerEffectsMng* effects = m_actor->getDancerEffects()) effects->removeEffectGroup(kEffectGroup);
  ActionPeriodBaseListener::undoHandle();
}

// Copies the entries and neither keeps nor frees data; a record of another class changes nothing.
void CActionPeriodEffect::appendEventData(ActionPeriodEventBaseData* data) {
  auto* more = dynamic_cast<ActionPeriodEffectData*>(data);
  if (more == nullptr) return;
  // insert keeps the list of a key already held.
  m_data.effects.insert(more->effects.begin(), more->effects.end());
}

}  // namespace KOV_CLIENT
