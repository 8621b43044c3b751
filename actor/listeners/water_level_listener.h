#pragma once
// CActionHumanWaterLevelControlListener (kind 6): moves the water line of
// the avatar's CAvatarWaterLevelDisplayControl along its items' periods and
// attaches a water effect ("water_level_eff") that rides on the line. The
// item the time is in is the current one: while current, its two levels
// hold absolute levels (its relative levels plus the control's base level),
// and when it stops being current it gets its relative levels back exactly.
// Items are switched in isInPeriod, so running from one period straight
// into the next swaps the shift and the effect without an undo.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class CAvatarWaterLevelDisplayControl;
class DancerEffectsMng;

class CActionHumanWaterLevelControlListener final : public ActionPeriodBaseListener {
 public:
  static constexpr const char* kEffectGroup = "water_level_eff";

  // Copies data when it is an ActionControlHumanWaterLevelData.
  explicit CActionHumanWaterLevelControlListener(ActionPeriodEventBaseData* data);

  // The base step, then while handled the control's level along the current
  // item, and the effect moved to that height of the model's box.
  void setCurAction(const std::string& actionName, std::int32_t timeMs) override;
  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  bool needHandle(const std::string& actionName, std::int32_t timeMs) override;
  bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) override;
  // The current item's effect attached; without the control or the effect
  // manager an error line and no change.
  void doHandle() override;
  // The control back at its base level, the item's levels relative again,
  // the effects removed. Without the effect manager an error line and the
  // listener stays handled.
  void undoHandle() override;
  bool isActionMatch(std::string actionName) override;
  // The first item holding t for which the control exists becomes current
  // (an info line for each holding item while there is no control).
  bool isInPeriod(std::int32_t timeMs) override;

  const ActionControlHumanWaterLevelData& data() const { return m_data; }
  std::int32_t currentIndex() const { return m_currentIndex; }

 private:
  // The actor's control, looked up again only once its controls changed:
  // the line moves every frame.
  CAvatarWaterLevelDisplayControl* findControl();
  DancerEffectsMng* effects() const;
  const std::string& effectName(const ActionControlHumanWaterLevelDataItem& item,
                                const CAvatarWaterLevelDisplayControl* control) const;
  void addEffect(DancerEffectsMng* manager, const std::string& name) const;
  // The current item's relative levels put back.
  void restoreCurrent();

  std::int32_t m_currentIndex = -1;
  ActionControlHumanWaterLevelData m_data;
  // The current item's levels before the base was added.
  float m_relativeStart = 0;
  float m_relativeEnd = 0;
  CAvatarWaterLevelDisplayControl* m_control = nullptr;
  const CHumanActorEx* m_controlOwner = nullptr;
  std::uint64_t m_controlStamp = 0;
};

}  // namespace KOV_CLIENT
