/*
 * Runs each blink control as a two-state timer. With open eyes, update adds up elapsed time until
 * the drawn interval is reached; during a blink, the channel's own time against its length decides
 * the end. The base class holds the timer and the derived classes supply the interval limits, the
 * action name and the channel. An interval must be drawn before the start state is chosen, which
 * the constructors see to.
 */
#include "scene/eye_blink_control.h"

#include "engine/skeleton.h"
#include "os/random.h"
#include "scene/entity_kinds.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

// The generator's range is the C library's: 0..32767, divided by 32768.
static float Draw() { return static_cast<float>(os::Rand15()) / 32768.0f; }

EyeBlinkControl::EyeBlinkControl(const std::string& name) : m_name(name) {}

void EyeBlinkControl::ScheduleNextBlink() {
  const float low = GetMinInterval();
  // A draw of 16384 gives 0.5, so limits of 4000.5 and 6000.5 yield 5000.5 ms.
  m_interval = low + Draw() * (GetMaxInterval() - low);
}

void EyeBlinkControl::RandomizeStart() { StartBlink(Draw() >= 0.5f); }

void EyeBlinkControl::StartBlink(bool on) {
  // The interval is left as it is, so it must have been drawn before open eyes start counting.
  SetBlink(on);
  m_elapsed = 0;
  m_blinking = on;
}

void EyeBlinkControl::update(float elapsedMs) {
  m_elapsed += elapsedMs;
  if (m_blinking) {
    // Without a channel both values are 0, so the blink ends on the next update instead of
    // hanging.
    if (GetBlinkTime() >= GetBlinkLength()) {
      ScheduleNextBlink();
      SetBlink(false);
      m_blinking = false;
      m_elapsed = 0;
    }
    return;
  }
  if (m_elapsed >= m_interval) {
    SetBlink(true);
    m_blinking = true;
    // Time beyond the interval is dropped, not carried over, and one update makes at most one
    // switch.
    m_elapsed = 0;
  }
}

ZARO::IActionChannel* SkeletonBlinkChannel::Channel() const {
  // The model is looked up on each call and not kept, so a changed entity or engine model is
  // picked up at once.
  ZARO::ISkeletonModel* model = m_entity != nullptr ? m_entity->GetSkeletonModel() : nullptr;
  return model != nullptr ? model->GetChannel(1) : nullptr;
}

float SkeletonBlinkChannel::Length() const {
  ZARO::IActionChannel* channel = Channel();
  return channel != nullptr ? channel->GetLength() : 0.0f;
}

float SkeletonBlinkChannel::Time() const {
  ZARO::IActionChannel* channel = Channel();
  return channel != nullptr ? channel->GetTime() : 0.0f;
}

void SkeletonBlinkChannel::Play(const char* action) const {
  if (ZARO::IActionChannel* channel = Channel()) channel->PlayAction(action, false);
}

AvatarEyeBlinkControl::AvatarEyeBlinkControl(Actor* actor, CSkeletonModelEntity* entity)
    : EyeBlinkControl("TUIAvatarEyeActionControl"), m_channel(entity) {
  setActor(actor);
  // The interval comes first: left at 0, a control starting with open eyes would blink on its
  // first update. These calls reach the pure virtual functions of the base, so they belong in this
  // constructor and not in the base one. Swapping them would also change which random number
  // serves which purpose for a given seed.
  ScheduleNextBlink();
  RandomizeStart();
}

void AvatarEyeBlinkControl::setActor(Actor* actor) {
  // A null actor does not count as the first one, so a later call can still set it.
  if (getActor() == nullptr) EyeBlinkControl::setActor(actor);
}

void AvatarEyeBlinkControl::SetBlink(bool on) { m_channel.Play(on ? getActionName() : ""); }

void TeachAvatarEyeBlinkControl::update(float elapsedMs) {
  // Switching off in mid-blink does not stop the channel; the control stays in its blinking state
  // until updates resume.
  if (m_enabled) AvatarEyeBlinkControl::update(elapsedMs);
}

SkeletonModelEyeBlinkActionControl::SkeletonModelEyeBlinkActionControl(Actor* actor, CSkeletonModelEntity* entity)
    : EyeBlinkControl("eye_blink_control"), m_channel(entity) {
  setActor(actor);
  ScheduleNextBlink();
  RandomizeStart();
}

void SkeletonModelEyeBlinkActionControl::setActor(Actor* actor) {
  if (getActor() == nullptr) EyeBlinkControl::setActor(actor);
}

const char* SkeletonModelEyeBlinkActionControl::getActionName() {
  CSkeletonModelEntity* entity = m_channel.entity();
  // The kind is tested on each call, so SetEntity can change the name used for the next blink. For
  // a pet, a name given to setActionName has no effect.
  if (entity != nullptr && entity->IsKindOf(entity_kind::kAvatarSkeletonModel)) return m_petActionName.c_str();
  return EyeBlinkControl::getActionName();
}

void SkeletonModelEyeBlinkActionControl::SetBlink(bool on) { m_channel.Play(on ? getActionName() : ""); }

}  // namespace KOV_CLIENT
