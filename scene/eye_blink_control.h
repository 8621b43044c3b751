#pragma once
// Eye blinking: an actor control that waits a random interval with open
// eyes, then plays a short blink action on action channel 1 of a skeleton
// model until the channel reports it has played its length, and draws the
// next interval. The intervals come from the seedable 15-bit generator
// (os/random.h), so a seed replays a run exactly.
#include <string>

#include "scene/actor_control.h"

namespace ZARO {
class IActionChannel;
}

namespace KOV_CLIENT {

class CSkeletonModelEntity;

class EyeBlinkControl : public IActorControl {
 public:
  explicit EyeBlinkControl(const std::string& name);

  void setActor(Actor* actor) override { m_actor = actor; }
  Actor* getActor() override { return m_actor; }
  // Open eyes blink once the interval has passed; a blink that has played
  // its length stops and draws the next interval.
  void update(float elapsedMs) override;
  const char* getName() override { return m_name.c_str(); }
  void setName(const std::string& name) override { m_name = name; }
  bool isExclusive() override { return false; }

  virtual void setActionName(const std::string& name) { m_actionName = name; }
  virtual const char* getActionName() { return m_actionName.c_str(); }
  virtual float GetBlinkLength() = 0;
  virtual float GetBlinkTime() = 0;
  // Starts (true) or stops (false) the blink action.
  virtual void SetBlink(bool on) = 0;
  virtual float GetMaxInterval() = 0;
  virtual float GetMinInterval() = 0;

  // interval := min + rand/32768 x (max - min): [min, max).
  void ScheduleNextBlink();
  // About half the controls start with a blink under way.
  void RandomizeStart();
  void StartBlink(bool on);

  float GetElapsed() const { return m_elapsed; }
  float GetInterval() const { return m_interval; }
  bool IsBlinking() const { return m_blinking; }

 private:
  float m_elapsed = 0;   // ms since the last switch
  float m_interval = 0;  // ms of open eyes before the next blink
  bool m_blinking = false;
  std::string m_name;
  Actor* m_actor = nullptr;
  std::string m_actionName = "blink";
};

// Channel 1 of an entity's skeleton model; every call does nothing (or
// answers 0) while the entity has no engine skeleton model.
class SkeletonBlinkChannel {
 public:
  explicit SkeletonBlinkChannel(CSkeletonModelEntity* entity) : m_entity(entity) {}
  float Length() const;
  float Time() const;
  // The action once (not looping); "" stops it.
  void Play(const char* action) const;
  CSkeletonModelEntity* entity() const { return m_entity; }
  void set_entity(CSkeletonModelEntity* entity) { m_entity = entity; }

 private:
  ZARO::IActionChannel* Channel() const;
  CSkeletonModelEntity* m_entity;
};

inline constexpr float kMinBlinkInterval = 4000.5f;  // ms
inline constexpr float kMaxBlinkInterval = 6000.5f;  // ms

// The UI avatar's blinking, found on its actor as "TUIAvatarEyeActionControl".
class AvatarEyeBlinkControl : public EyeBlinkControl {
 public:
  AvatarEyeBlinkControl(Actor* actor, CSkeletonModelEntity* entity);

  // Keeps the first actor.
  void setActor(Actor* actor) override;
  float GetBlinkLength() override { return m_channel.Length(); }
  float GetBlinkTime() override { return m_channel.Time(); }
  void SetBlink(bool on) override;
  float GetMaxInterval() override { return m_maxInterval; }
  float GetMinInterval() override { return m_minInterval; }

 private:
  SkeletonBlinkChannel m_channel;
  float m_minInterval = kMinBlinkInterval;
  float m_maxInterval = kMaxBlinkInterval;
};

// An avatar's blinking that can be switched off. It starts enabled, as
// the avatar control it extends; while disabled its time stands still.
class TeachAvatarEyeBlinkControl : public AvatarEyeBlinkControl {
 public:
  using AvatarEyeBlinkControl::AvatarEyeBlinkControl;

  void update(float elapsedMs) override;
  virtual void SetEnabled(bool on) { m_enabled = on; }
  bool IsEnabled() const { return m_enabled; }

 private:
  bool m_enabled = true;
};

// A pet's blinking, found on its actor as "eye_blink_control": the pet
// model (an avatar skeleton model) plays "pet_blink", any other skeleton
// model the plain action name.
class SkeletonModelEyeBlinkActionControl : public EyeBlinkControl {
 public:
  SkeletonModelEyeBlinkActionControl(Actor* actor, CSkeletonModelEntity* entity);

  // Keeps the first actor.
  void setActor(Actor* actor) override;
  const char* getActionName() override;
  float GetBlinkLength() override { return m_channel.Length(); }
  float GetBlinkTime() override { return m_channel.Time(); }
  void SetBlink(bool on) override;
  float GetMaxInterval() override { return m_maxInterval; }
  float GetMinInterval() override { return m_minInterval; }
  virtual void SetEntity(CSkeletonModelEntity* entity) { m_channel.set_entity(entity); }

 private:
  SkeletonBlinkChannel m_channel;
  float m_minInterval = kMinBlinkInterval;
  float m_maxInterval = kMaxBlinkInterval;
  std::string m_petActionName = "pet_blink";
};

}  // namespace KOV_CLIENT
