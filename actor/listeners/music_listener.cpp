/*
 * Plays music in step with a timed action, on a sound event made by the skeleton model of the
 * data's sound actor. needHandle finds the period and copies it into m_current, doHandle creates
 * the sound from that copy, setCurAction corrects its position, and undoHandle gives it back. The
 * sound belongs to its model and can vanish with it, so setCurAction and releaseSound reach it
 * through liveSound.
 */
#include "actor/listeners/music_listener.h"

#include <algorithm>
#include <limits>

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "core/log/log.h"
#include "engine/skeleton.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Create(ActionPeriodEventBaseData* data) { return new CActionHumanMusicControlListener(data); }
[[maybe_unused]] const bool kInstalled = (g_SetActionPeriodListenerCreator(action_period_kind::kMusic, &Create), true);

// Narrows a 64-bit offset without wrapping: time -2147483648 less begin 1 lies one below the
// 32-bit range and becomes -2147483648.
std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

CActionHumanMusicControlListener::CActionHumanMusicControlListener(ActionPeriodEventBaseData* data) {
  m_kind = action_period_kind::kMusic;
  if (const auto* own = dynamic_cast<const ActionControlHumanMusicData*>(data)) m_data = *own;
}

CActionHumanMusicControlListener::~CActionHumanMusicControlListener() {
  if (m_handled) undoHandle();
}

void CActionHumanMusicControlListener::setCurAction(const std::string& actionName, std::int32_t timeMs) {
  ActionPeriodBaseListener::setCurAction(actionName, timeMs);
  ZARO::ISoundEvent* sound = liveSound();
  if (sound == nullptr) return;
  const std::int64_t offset = std::int64_t{timeMs} - m_current.begin;
  // A positive drift means that the music lags behind the action. With begin 1000, time 1500 and
  // position 380 the offset is 500 and the drift 120, so the music is moved to 500; a drift of
  // exactly 100 either way is left alone.
  const std::int64_t drift = offset - sound->GetPosition();
  if (drift <= kMaxDriftMs && drift >= -kMaxDriftMs) return;
  sound->Stop();
  sound->SetPosition(ClampToInt32(offset));
  sound->Play();
  if (m_humanActor != nullptr)
    g_Log<LogCat::SystemLog, LogLevel::info>("CActionHumanMusicControlListener::notifyActionTime,actor:",
                                             m_humanActor->GetName());
}

void CActionHumanMusicControlListener::onActionChange(const std::string& oldAction, const std::string& newAction) {
  standardOnActionChange(oldAction, newAction, m_data.musicActionName);
}

// findPeriod stands last because it overwrites m_current. While the listener is handled the test
// stops earlier, so the begin that setCurAction measures from stays that of the playing music.
bool CActionHumanMusicControlListener::needHandle(const std::string& actionName, std::int32_t timeMs) {
  // The flags first: a playing listener is asked every frame.
  return m_humanActor != nullptr && m_enabled && !m_handled && m_allowed && actionName == m_data.musicActionName &&
         m_humanActor->IsVisible() && findPeriod(timeMs, m_current);
}

bool CActionHumanMusicControlListener::needUndoHandle(const std::string& actionName, std::int32_t timeMs) {
  if (m_humanActor == nullptr || !m_enabled || actionName != m_data.musicActionName) return false;
  // Comes before the handled test, so a listener that is not allowed answers true even with
  // nothing playing; undoHandle then returns at its own handled test.
  if (!m_allowed) return true;
  if (!m_handled) return false;
  if (!isInPeriod(timeMs)) return true;
  return !m_humanActor->IsVisible();
}

void CActionHumanMusicControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled || m_handled || m_data.soundActor == nullptr) return;
  releaseSound();
  if (ZARO::ISkeletonModel* model = m_data.soundActor->getSkeletonModel()) {
    m_sound = model->GetSoundEvents()->CreateSoundEvent(kEventName, m_current.music.c_str(), 2, 1);
    m_soundModel = model;
    if (m_sound != nullptr) m_sound->Play();
  }
  // Set even when there was no model or no sound, so that needHandle does not ask for another
  // attempt on the next frame.
  m_handled = true;
  g_Log<LogCat::SystemLog, LogLevel::info>("CActionHumanMusicControlListener::doHandle,actor:",
                                           m_humanActor->GetName());
}

void CActionHumanMusicControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled || m_data.soundActor == nullptr) return;
  releaseSound();
  m_handled = false;
  g_Log<LogCat::SystemLog, LogLevel::info>("CActionHumanMusicControlListener::undoHandle,actor:",
                                           m_humanActor->GetName());
}

bool CActionHumanMusicControlListener::isActionMatch(std::string actionName) {
  return standardIsActionMatch(actionName, m_data.musicActionName);
}

void CActionHumanMusicControlListener::stopHandle() { standardStopHandle(); }

void CActionHumanMusicControlListener::setAllowed(bool allowed) { m_allowed = allowed; }

bool CActionHumanMusicControlListener::isInPeriod(std::int32_t timeMs) {
  return FindActionPeriod(m_data.items, timeMs) >= 0;
}

bool CActionHumanMusicControlListener::findPeriod(std::int32_t timeMs, ActionPeriodMusicItem& out) {
  const int index = FindActionPeriod(m_data.items, timeMs);
  if (index < 0) return false;
  out = m_data.items[index];
  return true;
}

ZARO::ISoundEvent* CActionHumanMusicControlListener::liveSound() {
  if (m_sound == nullptr) return nullptr;
  // Compares only the model's address. After a change both pointers are dropped without any call
  // on the old sound or model.
  if (m_data.soundActor == nullptr || m_data.soundActor->getSkeletonModel() != m_soundModel) {
    m_sound = nullptr;
    m_soundModel = nullptr;
  }
  return m_sound;
}

void CActionHumanMusicControlListener::releaseSound() {
  if (ZARO::ISoundEvent* sound = liveSound()) {
    sound->Stop();
    // The sound goes back to the model that made it, which liveSound has just found to be still
    // the actor's. Both pointers are cleared below in either case.
    m_soundModel->GetSoundEvents()->ReleaseSoundEvent(sound);
  }
  m_sound = nullptr;
  m_soundModel = nullptr;
}

}  // namespace KOV_CLIENT
