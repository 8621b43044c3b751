#pragma once
// CActionPeriodUIEffectLis (kind 5): plays a UI effect window during its
// one period and hides it after. The window is not owned and may be null:
// the listener then only keeps its handled flag. A handled listener hides
// its window when it is stopped or destroyed.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class CActionPeriodUIEffectLis final : public ActionPeriodBaseListener {
 public:
  // Copies data when it is an ActionPeriodUIEffectData; other data is
  // logged as wrong and leaves it empty, matching no action.
  explicit CActionPeriodUIEffectLis(ActionPeriodEventBaseData* data);
  ~CActionPeriodUIEffectLis() override;
  CActionPeriodUIEffectLis(const CActionPeriodUIEffectLis&) = delete;
  CActionPeriodUIEffectLis& operator=(const CActionPeriodUIEffectLis&) = delete;

  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  bool needHandle(const std::string& actionName, std::int32_t timeMs) override;
  bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) override;
  // The window started from its path, looping, and shown; then the base.
  void doHandle() override;
  // The window started once more and hidden; then the base.
  void undoHandle() override;
  bool isActionMatch(std::string actionName) override;
  void stopHandle() override;
  bool isInPeriod(std::int32_t timeMs) override;

  const ActionPeriodUIEffectData& data() const { return m_data; }

 private:
  ActionPeriodUIEffectData m_data;
};

}  // namespace KOV_CLIENT
