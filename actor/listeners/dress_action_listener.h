#pragma once
// CActionHumanDressActionControlListener (kind 4): during its periods the
// avatar's dress parts play their own actions, and go back to "idle" after.
// Its period test looks one frame ahead: a period counts as left on the
// frame after which the next one, at the same step, would pass its end.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class CActionHumanDressActionControlListener final : public ActionPeriodBaseListener {
 public:
  // The blend value of every dress call.
  static constexpr float kBlend = 0.3f;

  // Copies data when it is an ActionControlHumanDressActionData.
  explicit CActionHumanDressActionControlListener(ActionPeriodEventBaseData* data);

  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  bool needHandle(const std::string& actionName, std::int32_t timeMs) override;
  bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) override;
  // Every item's parts play their actions with the item's flag, in item and
  // ascending part order.
  void doHandle() override;
  // Every item's parts back to "idle", flag 1.
  void undoHandle() override;
  bool isActionMatch(std::string actionName) override;
  // Some item with begin <= t and t + step <= end, the step being t minus
  // the time of the previous call (none right after a dress call).
  bool isInPeriod(std::int32_t timeMs) override;

  const ActionControlHumanDressActionData& data() const { return m_data; }

 private:
  ActionControlHumanDressActionData m_data;
  std::int32_t m_lastTime = 0;  // of the previous isInPeriod; 0: none
};

}  // namespace KOV_CLIENT
