#pragma once
// TUIPetControllerEx: keeps a UI scene's pet playing its idle action. The
// pet owns it and calls update at the start of each of its frames; it is no
// actor control and hears no signals. The scene writes idleAction and then
// calls applyActions.
//
// The first update starts the idle action looped (before anything plays the
// pet's action time has reached its length); from then on the controller
// only drops the blend time to 0 at each wrap, so that the loop restarts
// without blending. A non-looping action it started gives way to the idle
// action once it has played its length.
#include <string>

namespace KOV_CLIENT {

class TUIPetActorEx;

// The blend time into an action the controller starts, seconds.
inline constexpr float kPetStartBlendTime = 0.3f;

class TUIPetControllerEx {
 public:
  // pet is not owned.
  explicit TUIPetControllerEx(TUIPetActorEx* pet);
  virtual ~TUIPetControllerEx();
  TUIPetControllerEx(const TUIPetControllerEx&) = delete;
  TUIPetControllerEx& operator=(const TUIPetControllerEx&) = delete;

  // Milliseconds.
  virtual void update(float elapsedMs);

  // On channel 0 with the start blend time; nothing for a null name.
  void playAction(const char* name, bool loop);
  void applyActions();

  TUIPetActorEx* getPet() const { return m_pet; }
  const std::string& getCurrentAction() const { return m_currentAction; }
  bool isCurrentLooped() const { return m_currentLoops; }
  // Seconds since the current action started, counted while it does not loop.
  float getElapsed() const { return m_elapsed; }

 private:
  TUIPetActorEx* m_pet;
  std::string m_currentAction;
  bool m_currentLoops = false;
  float m_elapsed = 0;

 public:
  // Empty until the scene sets it.
  std::string idleAction;
};

}  // namespace KOV_CLIENT
