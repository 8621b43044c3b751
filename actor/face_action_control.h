#pragma once
// CAvatarFaceActionControl ("InteractActorFaceActionControl"): while it is
// attached, plays the face action on channel 1 for `duration` with its
// effects shown in kFaceActionGroup, then waits until more than `interval`
// has passed, and again. Both counters are truncated to whole units at
// every step: frames shorter than 1 never advance the wait, and take one
// unit each off a running face action. Without an actor or entity, a face
// action, or a positive duration it does nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/actor_control.h"

namespace KOV_CLIENT {

class CSkeletonActorEx;
class CSkeletonModelEntity;

inline constexpr const char* kFaceActionControlName = "InteractActorFaceActionControl";
inline constexpr const char* kFaceActionGroup = "FACE_ACTION_GROUP_NROMAL";
inline constexpr int kFaceActionChannel = 1;

// What the avatar copies in as a whole.
struct FaceActionConfig {
  std::string faceAction;
  std::vector<std::string> faceEffects;
  std::int32_t duration = 0;
};

class CAvatarFaceActionControl final : public IActorControl {
 public:
  // actor binds only when it is a skeleton actor.
  CAvatarFaceActionControl(CSkeletonModelEntity* entity, Actor* actor);

  // Only while no actor is bound.
  void setActor(Actor* actor) override;
  Actor* getActor() override;
  void update(float elapsedMs) override;
  const char* getName() override { return m_name.c_str(); }
  void setName(const std::string& name) override { m_name = name; }
  bool isExclusive() override { return false; }

  void setConfig(const FaceActionConfig& config);
  void setInterval(std::int32_t interval) { m_interval = interval; }
  // The face action stops (action and effects) when one is running; the
  // counters go back to 0.
  void stopFaceAction();
  bool isPlaying() const { return m_remaining > 0; }
  std::int32_t getRemaining() const { return m_remaining; }
  std::int32_t getElapsed() const { return m_elapsed; }

 private:
  bool isReady() const;
  void start();
  void stop();

  CSkeletonModelEntity* m_entity;
  CSkeletonActorEx* m_actor = nullptr;
  std::string m_faceAction;
  std::vector<std::string> m_faceEffects;
  std::int32_t m_duration = 0;
  std::int32_t m_interval = 0;
  std::string m_name = kFaceActionControlName;
  std::int32_t m_remaining = 0;
  std::int32_t m_elapsed = 0;
};

}  // namespace KOV_CLIENT
