#pragma once
// CActionHumanMusicControlListener (kind 3): plays a period's music through
// the sound events of the sound actor's skeleton model while the action time
// lies in the period and the avatar is visible and allowed, and keeps it in
// step with the action: a music more than kMaxDriftMs away from the time
// since the period's begin is moved there. The period is the one found when
// the music started, even when a later frame also lies in another one.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace ZARO {
class ISkeletonModel;
class ISoundEvent;
}  // namespace ZARO

namespace KOV_CLIENT {

class CActionHumanMusicControlListener final : public ActionPeriodBaseListener {
 public:
  static constexpr std::int32_t kMaxDriftMs = 100;
  static constexpr const char* kEventName = "ACTION_EVENT_MUSIC";

  // Copies data when it is an ActionControlHumanMusicData.
  explicit CActionHumanMusicControlListener(ActionPeriodEventBaseData* data);
  // A handled listener stops its music.
  ~CActionHumanMusicControlListener() override;
  CActionHumanMusicControlListener(const CActionHumanMusicControlListener&) = delete;
  CActionHumanMusicControlListener& operator=(const CActionHumanMusicControlListener&) = delete;

  // The base step, then the music moved to the action time when it drifted
  // more than kMaxDriftMs (stopped, moved, played, one info line).
  void setCurAction(const std::string& actionName, std::int32_t timeMs) override;
  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  // The standard form, and the avatar visible and allowed; the period
  // found becomes the current one.
  bool needHandle(const std::string& actionName, std::int32_t timeMs) override;
  // For the music's action: when not allowed; else when handled and out of
  // every period or the avatar is hidden.
  bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) override;
  // Without a sound actor nothing changes. A new sound of the current
  // period's music played (handled even when none could be made).
  void doHandle() override;
  // The sound stopped and released.
  void undoHandle() override;
  bool isActionMatch(std::string actionName) override;
  void stopHandle() override;
  void setAllowed(bool allowed) override;
  bool isInPeriod(std::int32_t timeMs) override;
  // The first period holding t copied into out; false (out unchanged) when none.
  virtual bool findPeriod(std::int32_t timeMs, ActionPeriodMusicItem& out);

  const ActionControlHumanMusicData& data() const { return m_data; }
  const ActionPeriodMusicItem& currentPeriod() const { return m_current; }
  ZARO::ISoundEvent* sound() const { return m_sound; }

 private:
  // The sound while the model that made it is still the sound actor's;
  // else null, the sound having gone with its model.
  ZARO::ISoundEvent* liveSound();
  void releaseSound();

  ActionControlHumanMusicData m_data;
  ActionPeriodMusicItem m_current;
  ZARO::ISoundEvent* m_sound = nullptr;          // the model's
  ZARO::ISkeletonModel* m_soundModel = nullptr;  // the model that made it
  bool m_allowed = true;
};

}  // namespace KOV_CLIENT
