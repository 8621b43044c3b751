#pragma once
// CActionPeriodEffect (kind 13): effect files attached to a dancer for as
// long as it plays one of a set of actions; the whole action is the period.
// The actor merges further actions into the registered listener
// (appendEventData) rather than making another. It never matches an action
// by name, so the control keeps it across actions; on every frame of an
// action other than the current mapped one the whole effect group goes,
// other users' effects of the group included.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class CActionPeriodEffect final : public ActionPeriodBaseListener {
 public:
  // Copies data of its own class; any other logs "CActionPeriodEffect
  // created by wrong data" and leaves the map empty.
  explicit CActionPeriodEffect(ActionPeriodEventBaseData* data);
  ~CActionPeriodEffect() override;

  // Leaving a mapped action undoes a handled listener; entering one marks
  // it for the next frame's handling.
  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  // The first mapped action seen, then each change into one; neither the
  // actor, the enabled switch nor the handled flag is consulted.
  bool needHandle(const std::string& name, std::int32_t t) override;
  // Every frame of an action other than the current mapped one.
  bool needUndoHandle(const std::string& name, std::int32_t t) override;
  void doHandle() override;
  void undoHandle() override;
  // Actions not mapped yet are added; a mapped one keeps its list.
  void appendEventData(ActionPeriodEventBaseData* data) override;

  const ActionPeriodEffectData& data() const { return m_data; }
  const std::string& currentAction() const { return m_data.actionName; }

 private:
  ActionPeriodEffectData m_data;  // its action name is the current mapped action
  bool m_actionChanged = false;
  bool m_firstCheck = true;
};

}  // namespace KOV_CLIENT
