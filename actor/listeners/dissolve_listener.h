#pragma once
// CActionHumanDissolveControlListener (kind 1): while the action time lies
// in one of its items' periods the avatar dissolves (a copy fades while the
// avatar changes its parts, CHumanActorEx::beginDissolve), advanced by the
// fraction of the entered item that has passed, and the item's sub-parts are
// hidden. The item entered is kept until the time has left every period, so
// running on into an adjacent period neither restarts the dissolve nor takes
// that period's values: the fraction then grows beyond 1.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"
#include "actor/human_actor_ex.h"

namespace KOV_CLIENT {

class CActionHumanDissolveControlListener final : public ActionPeriodBaseListener {
 public:
  // Copies data when it is an ActionControlHumanDissolveData.
  explicit CActionHumanDissolveControlListener(ActionPeriodEventBaseData* data);

  // The base step, then the dissolve's fraction while handled.
  void setCurAction(const std::string& actionName, std::int32_t timeMs) override;
  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  // The standard form; the item entered becomes the current item.
  bool needHandle(const std::string& actionName, std::int32_t timeMs) override;
  bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) override;
  // Begins the dissolve with the current item and hides its sub-parts.
  void doHandle() override;
  // Ends the dissolve with the to-parts and shows the sub-parts again.
  void undoHandle() override;
  bool isActionMatch(std::string actionName) override;
  bool isInPeriod(std::int32_t timeMs) override;
  // The first item holding t copied into out; false (out unchanged) when none.
  virtual bool findPeriodItem(std::int32_t timeMs, ActionPeriodDissolveItem& out);

  // The item's values as the avatar takes them: (flag, p3, p1, p2) and
  // (p4, p5, p6).
  static DissolveValues blocksOf(const ActionPeriodDissolveItem& item);
  const ActionControlHumanDissolveData& data() const { return m_data; }
  const ActionPeriodDissolveItem& currentItem() const { return m_currentItem; }

 private:
  void showSubParts(bool visible);

  ActionControlHumanDissolveData m_data;
  ActionPeriodDissolveItem m_currentItem;
};

}  // namespace KOV_CLIENT
