#pragma once
// A control attached to an actor under a name and updated by it every frame
// before its children and entities. An exclusive control is the only thing
// its actor updates that frame.

#include <string>

namespace KOV_CLIENT {

class Actor;

class IActorControl {
 public:
  virtual ~IActorControl() = default;
  // The owning actor (null when taken off).
  virtual void setActor(Actor* actor) = 0;
  virtual Actor* getActor() = 0;
  virtual void update(float elapsedMs) = 0;
  virtual const char* getName() = 0;
  virtual void setName(const std::string& name) = 0;
  virtual bool isExclusive() = 0;
};

}  // namespace KOV_CLIENT
