#pragma once
// CActionHumanVisibleControlListener (kind 0): while the time lies in one of
// its periods the avatar is hidden, with the dancer's effects of effectNames
// highlighted; each period's extra entry (the n-th for the n-th period) may
// keep the effects off, play a start effect on entering and an end effect
// on leaving, and hide an adornment with the model's highlight. Moving from
// one period into the next switches those settings without hiding again.
// An avatar that is already hidden is left alone. Effects it adds go into
// kEffectGroup.
#include <cstdint>
#include <list>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class CActionHumanVisibleControlListener final : public ActionPeriodBaseListener {
 public:
  static constexpr const char* kEffectGroup = "action_human_visible_eff";

  // Copies data when it is an ActionControlHumanVisibleData.
  explicit CActionHumanVisibleControlListener(ActionPeriodEventBaseData* data);
  ~CActionHumanVisibleControlListener() override;

  // With the first frame pending and handled, an avatar that was hidden
  // when the data was made loses the group; then pending effects that are
  // attached now are switched on.
  void setCurAction(const std::string& actionName, std::int32_t timeMs) override;
  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  // The standard decision, and only while the avatar is visible.
  bool needHandle(const std::string& actionName, std::int32_t timeMs) override;
  bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) override;
  void doHandle() override;
  void undoHandle() override;
  // Off shows the avatar (when handled); on hides it again inside a period.
  void onPlayStateChanged(bool playing) override;
  bool isActionMatch(std::string actionName) override;
  // Finds the period; entering another one switches the extra settings
  // from the previous period's entry to its own.
  bool isInPeriod(std::int32_t timeMs) override;
  // The dancer effect of that name made visible.
  virtual void showEffect(const std::string& name);

  std::int32_t currentPeriod() const { return m_iCurPeriod; }
  const ActionControlHumanVisibleData& data() const { return m_data; }
  const std::list<std::string>& pendingEffects() const { return m_pendingEffects; }

 private:
  bool validEntry(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_data.m_extra_event_data_vector.size();
  }
  void highlightEffects(bool on);
  void addEffect(const std::string& file);
  void markAvatar(bool on);

  std::int32_t m_iCurPeriod = 0;
  ActionControlHumanVisibleData m_data;
  std::list<std::string> m_pendingEffects;
};

}  // namespace KOV_CLIENT
