/*
 * Shows a looping effect in a UI window while an action's time lies in one period. The decisions
 * go to the base's standard forms with this data's action name, and isInPeriod supplies the time
 * test. doHandle and undoHandle drive the window first and then call the base's versions, as this
 * class does not write the handled flag itself.
 */
#include "actor/listeners/ui_effect_listener.h"

#include "actor/action_period_listener_factory.h"
#include "core/log/log.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Create(ActionPeriodEventBaseData* data) { return new CActionPeriodUIEffectLis(data); }
[[maybe_unused]] const bool kInstalled =
    (g_SetActionPeriodListenerCreator(action_period_kind::kUIEffect, &Create), true);

}  // namespace

CActionPeriodUIEffectLis::CActionPeriodUIEffectLis(ActionPeriodEventBaseData* data) {
  m_kind = action_period_kind::kUIEffect;
  // The cast also yields null for null data, which therefore takes the error branch too.
  if (const auto* own = dynamic_cast<const ActionPeriodUIEffectData*>(data)) {
    m_data = *own;
  } else {
    g_Log<LogCat::SystemLog, LogLevel::error>("CActionPeriodUIEffectLis created by wrong data");
  }
}

CActionPeriodUIEffectLis::~CActionPeriodUIEffectLis() {
  // A virtual call in a destructor runs this class's own undoHandle, and m_data is still alive
  // here, so the window pointer can be read. The window must outlive a handled listener.
  if (m_handled) undoHandle();
}

void CActionPeriodUIEffectLis::onActionChange(const std::string& oldAction, const std::string& newAction) {
  standardOnActionChange(oldAction, newAction, m_data.actionName);
}

bool CActionPeriodUIEffectLis::needHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedHandle(actionName, timeMs, m_data.actionName);
}

bool CActionPeriodUIEffectLis::needUndoHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedUndoHandle(actionName, timeMs, m_data.actionName);
}

// The window's Start, SetEffectPath and SetLoop are the effect's three host
// calls, in that order.
void CActionPeriodUIEffectLis::doHandle() {
  if (TUIEffectRes* window = m_data.effectWindow) {
    window->Start();
    window->SetEffectPath(m_data.effectPath.c_str());
    window->SetLoop(1);
    window->ShowWindow(true);
  }
  // Runs with or without a window, so that a null window does not keep the base step from
  // happening.
  ActionPeriodBaseListener::doHandle();
}

void CActionPeriodUIEffectLis::undoHandle() {
  if (TUIEffectRes* window = m_data.effectWindow) {
    window->Start();
    window->ShowWindow(false);
  }
  ActionPeriodBaseListener::undoHandle();
}

bool CActionPeriodUIEffectLis::isActionMatch(std::string actionName) {
  return standardIsActionMatch(actionName, m_data.actionName);
}

void CActionPeriodUIEffectLis::stopHandle() { standardStopHandle(); }

bool CActionPeriodUIEffectLis::isInPeriod(std::int32_t timeMs) {
  // Both ends belong to the period: with begin 1000 and end 1500, time 1500 is inside and 1501
  // outside. A begin after the end holds no time.
  return m_data.begin <= timeMs && timeMs <= m_data.end;
}

}  // namespace KOV_CLIENT
