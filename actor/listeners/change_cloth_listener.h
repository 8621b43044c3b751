#pragma once
// CActionHumanChangeClothActionControlListener (kind 14): during its periods
// the avatar wears other body parts, some of its attached effects are swapped
// for others, the dress-attached effects may be hidden and the avatar is
// scaled (through its own SetScale, which a scale change in force defers).
// The undo puts back the former parts, cosmetics, effects and scale unless
// the look drifted meanwhile (a part the change put on is no longer worn);
// while the change is in force, a look rebuilt to the former parts gets the
// change again. Paths compare with slashes for backslashes, ASCII letters
// in lower case. The item current when a span began stays in force for it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

// Whether two resource paths name one file: equal once every backslash is a
// slash and every ASCII letter lower case. Compares in place.
bool SameResourcePath(std::string_view a, std::string_view b);

class CActionHumanChangeClothActionControlListener final : public ActionPeriodBaseListener {
 public:
  // Copies data of its own class; any other leaves the listener empty.
  explicit CActionHumanChangeClothActionControlListener(ActionPeriodEventBaseData* data);
  ~CActionHumanChangeClothActionControlListener() override;

  // The base's, then the re-apply check while handled.
  void setCurAction(const std::string& actionName, std::int32_t timeMs) override;
  void onActionChange(const std::string& oldAction, const std::string& newAction) override {
    standardOnActionChange(oldAction, newAction, m_data.actionName);
  }
  // The item found becomes the current item.
  bool needHandle(const std::string& name, std::int32_t t) override {
    return m_humanActor != nullptr && m_enabled && !m_handled && name == m_data.actionName &&
           findPeriodItem(t, m_currentItem);
  }
  bool needUndoHandle(const std::string& name, std::int32_t t) override {
    return standardNeedUndoHandle(name, t, m_data.actionName);
  }
  // Without dancer effects the change is not made (and handled stays false).
  void doHandle() override;
  void undoHandle() override;
  bool isActionMatch(std::string name) override { return standardIsActionMatch(name, m_data.actionName); }
  bool isInPeriod(std::int32_t t) override { return FindActionPeriod(m_data.items, t) >= 0; }
  bool findPeriodItem(std::int32_t t, ActionControlHumanChangeClothDataItem& out) const;

  const ActionControlHumanChangeClothDataItem& currentItem() const { return m_currentItem; }
  const std::map<std::int32_t, std::string>& savedParts() const { return m_savedParts; }

 private:
  // The current item's side of the avatar's sex.
  const std::map<std::int32_t, std::string>& chosenParts() const;
  const std::vector<std::string>& chosenRemove() const;
  const std::vector<std::string>& chosenAdd() const;
  // Positions 0 to 63 that hold no sub-part; the others are skipped.
  void applyPart(std::int32_t position, const std::string& name);
  // Whether the avatar wears every part of the map (paths compared as above).
  bool wears(const std::map<std::int32_t, std::string>& parts) const;
  // The model refreshed and its entity brought up to date.
  void refreshLook();

  ActionControlHumanChangeClothPeriodEventBaseData m_data;
  ActionControlHumanChangeClothDataItem m_currentItem;
  std::map<std::int32_t, std::string> m_savedParts;
  float m_savedScale[3] = {1, 1, 1};
  std::vector<std::string> m_savedCosmeticFirst;
  std::vector<std::string> m_savedCosmeticSecond;
};

}  // namespace KOV_CLIENT
