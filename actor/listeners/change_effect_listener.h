#pragma once
// CActionHumanChangeEffectActionControlListener (kind 7): while the time
// lies in any of its periods the dancer's effects are swapped: by the
// variant of the avatar's follow-effect control, every item's hide list is
// hidden and its add list attached under "action_moving_eff_groupName";
// afterwards the hidden ones are shown again and the group removed, once
// per item. All items apply at once, not only the one holding the time.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class CActionHumanChangeEffectActionControlListener final : public ActionPeriodBaseListener {
 public:
  static constexpr const char* kEffectGroup = "action_moving_eff_groupName";

  // Copies data when it is an ActionControlHumanChangeEffectPeriodEventBaseData.
  explicit CActionHumanChangeEffectActionControlListener(ActionPeriodEventBaseData* data);

  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  bool needHandle(const std::string& actionName, std::int32_t timeMs) override;
  bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) override;
  // Handled once applyChange (true) succeeds; a failure retries next frame.
  void doHandle() override;
  void undoHandle() override;
  bool isActionMatch(std::string actionName) override;
  bool isInPeriod(std::int32_t timeMs) override;
  // False without the effect manager or the follow-effect control. With
  // skipEffect, or a variant other than 0 and 1, true and nothing done.
  virtual bool applyChange(bool on);

  const ActionControlHumanChangeEffectPeriodEventBaseData& data() const { return m_data; }

 private:
  ActionControlHumanChangeEffectPeriodEventBaseData m_data;
};

}  // namespace KOV_CLIENT
