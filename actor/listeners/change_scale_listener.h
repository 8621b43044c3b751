#pragma once
// CActionHumanChangeActorScaleActionControlListener (kind 15): during its
// periods the avatar is scaled by each period's factor, its height offset
// with it, and the four ring link effects are kept at their own size by the
// inverse factor. The restore is the scale-reset listener's: the first
// period of a span registers and arms it (it records the avatar's scale and
// offset, and takes the scale requests of other code meanwhile), the undo
// fires and removes it. A period running straight into another rescales
// from the same saved offset.
#include <cstdint>
#include <set>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class CActionHumanChangeActorScaleActionControlListener final : public ActionPeriodBaseListener {
 public:
  // The reset listener's kind (and id).
  static constexpr std::int32_t kResetKind = 1;
  // The ring link effects whose size the avatar's scale must not change.
  static const std::set<std::string>& ringEffectFiles();

  // Copies data of its own class; any other leaves the listener empty.
  explicit CActionHumanChangeActorScaleActionControlListener(ActionPeriodEventBaseData* data);
  ~CActionHumanChangeActorScaleActionControlListener() override;

  void onActionChange(const std::string& oldAction, const std::string& newAction) override {
    standardOnActionChange(oldAction, newAction, m_data.actionName);
  }
  // Also while handled, once the time has left the item in force for another.
  bool needHandle(const std::string& name, std::int32_t t) override;
  bool needUndoHandle(const std::string& name, std::int32_t t) override {
    return standardNeedUndoHandle(name, t, m_data.actionName);
  }
  // A factor of 0 or below scales the avatar but leaves the rings alone.
  void doHandle() override;
  void undoHandle() override;
  void setActor(CSkeletonActorEx* actor) override { ActionPeriodBaseListener::setActor(actor); }
  bool isActionMatch(std::string name) override { return standardIsActionMatch(name, m_data.actionName); }
  bool isInPeriod(std::int32_t t) override { return FindActionPeriod(m_data.items, t) >= 0; }
  // The first item holding t copied into out; false (out untouched) for none.
  bool findPeriodItem(std::int32_t t, ActionControlHumanChangeActorScaleDataItem& out) const;

  const ActionControlHumanChangeActorScaleDataItem& currentItem() const { return m_currentItem; }

 private:
  // The ring effects the dancer holds get the size, and the later ones the divisor.
  void scaleRings(float size, float divisor);

  ActionControlHumanChangeActorScalePeriodEventBaseData m_data;
  ActionControlHumanChangeActorScaleDataItem m_currentItem;
  float m_savedOffset = 0;
};

}  // namespace KOV_CLIENT
