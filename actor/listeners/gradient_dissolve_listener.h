#pragma once
// CActionHumanGradientDissolveControlListener (kind 12): while the action's
// time lies in a period, the avatar model dissolves along a coloured edge
// (mode 0) or comes back (mode 1), the period's sub-parts are hidden and the
// dress-attached and eighteen fixed effects with them; leaving the periods
// shows them again. A mode-1 item never begins a dissolve, and a begun one
// stays begun for the action, so that a later mode-1 period plays it back.
// Contiguous periods are one handled span.
#include <cstdint>
#include <map>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class CActionHumanGradientDissolveControlListener final : public ActionPeriodBaseListener {
 public:
  // Copies data of its own class; any other leaves the listener empty.
  explicit CActionHumanGradientDissolveControlListener(ActionPeriodEventBaseData* data);
  ~CActionHumanGradientDissolveControlListener() override;

  // Without a human actor only the line "action_animation:destructor m_actor
  // is null". A change to another action resets the begun dissolve and the
  // hidden parts even outside the periods.
  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  bool needHandle(const std::string& name, std::int32_t t) override {
    return standardNeedHandle(name, t, m_data.actionName);
  }
  bool needUndoHandle(const std::string& name, std::int32_t t) override {
    return standardNeedUndoHandle(name, t, m_data.actionName);
  }
  void doHandle() override;
  void undoHandle() override;
  bool isActionMatch(std::string name) override { return standardIsActionMatch(name, m_data.actionName); }
  // Also sends the progress of the period found once a dissolve is begun:
  // p for mode 0, 1 - p for mode 1. A period whose begin equals its end
  // gives 0 up to the begin and 1 after it.
  bool isInPeriod(std::int32_t t) override;

  const ActionControlHumanGradientDissolveData& data() const { return m_data; }

 private:
  // The item's sub-parts whose saved visibility is true, then the effects.
  void showParts(const ActionControlHumanGradientDissolveDataItem& item);
  void showEffects(bool visible);

  ActionControlHumanGradientDissolveData m_data;
  std::int32_t m_currentIndex = -1;
  bool m_dissolveBegun = false;
  bool m_partsHidden = false;
  std::map<std::int32_t, bool> m_savedVisibility;  // sub-part index -> visible before
};

}  // namespace KOV_CLIENT
