#pragma once
// CActionHumanGradientControlListener (kind 8): during its periods a
// property clip plays on the avatar (its "_PropertyControl_") from the
// item's start frame and a gradient effect ("gradient_eff", the male or the
// female file by the avatar's sex) is attached and highlighted; afterwards
// the first item's clip is put to frame 0 for one update and deleted, and
// the effect removed. The property file is loaded at most once in the
// listener's life, so a later entry finds no clip to play.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class ActorPropertyControl;

class CActionHumanGradientControlListener final : public ActionPeriodBaseListener {
 public:
  static constexpr const char* kEffectGroup = "gradient_eff";

  // Copies data when it is an ActionControlHumanGradientData.
  explicit CActionHumanGradientControlListener(ActionPeriodEventBaseData* data);

  // The standard form; without a human actor an error line.
  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  bool needHandle(const std::string& actionName, std::int32_t timeMs) override;
  bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) override;
  // The current item's clip from its start frame (the leading number of
  // the text, 0 for none), then its effect attached and highlighted.
  void doHandle() override;
  // applyInitial, the effect unhighlighted and its group removed. With no
  // current item nothing happens and the listener stays handled.
  void undoHandle() override;
  bool isActionMatch(std::string actionName) override;
  // The first item holding t becomes current, its property file loaded
  // when the clip has no length and no file was loaded before.
  bool isInPeriod(std::int32_t timeMs) override;
  // The first item's clip played at frame 0, updated once and deleted.
  void applyInitial() override;

  const ActionControlHumanGradientData& data() const { return m_data; }
  std::int32_t currentIndex() const { return m_currentIndex; }

 private:
  ActorPropertyControl* propertyControl() const;
  const std::string& effectOf(const ActionControlHumanGradientDataItem& item) const;

  std::int32_t m_currentIndex = -1;
  ActionControlHumanGradientData m_data;
  bool m_fileLoaded = false;
};

}  // namespace KOV_CLIENT
