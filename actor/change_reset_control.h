#pragma once
// Change reset: a listener remembers something about an actor before a
// period listener changes it, and puts it back when fired. The control
// ("ActorChangeResetController") keeps one listener per kind; the one kind
// so far is the scale reset (scale and position offset). A listener
// restores only while armed, and is disarmed by every reset. Destroying
// the control deletes its listeners without firing them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/kov_types.h"
#include "scene/actor_control.h"

namespace KOV_CLIENT {

class CHumanActorEx;
class CSkeletonActorEx;

inline constexpr const char* kActorChangeResetControlName = "ActorChangeResetController";

class IActorChangeResetListener {
 public:
  explicit IActorChangeResetListener(std::int32_t kind) : m_kind(kind) {}
  virtual ~IActorChangeResetListener() = default;
  virtual std::int32_t getKind() { return m_kind; }
  virtual std::int32_t getId() { return m_id; }
  virtual void setId(std::int32_t id) { m_id = id; }
  virtual void setActor(Actor* actor) = 0;
  virtual void setArmed(bool armed) { m_armed = armed ? 1 : 0; }
  virtual bool isArmed() { return m_armed != 0; }
  virtual void reset() = 0;

 protected:
  std::int32_t m_id = -1;
  std::int32_t m_kind;
  std::uint8_t m_armed = 0;
};

class CActorChangeScaleResetListener final : public IActorChangeResetListener {
 public:
  static constexpr std::int32_t kKind = 1;
  CActorChangeScaleResetListener() : IActorChangeResetListener(kKind) {}

  // A human actor's scale and offset are recorded; any other binds null.
  void setActor(Actor* actor) override;
  // Armed with an actor: the recorded scale and offset back through the
  // plain actor setters. Then disarmed.
  void reset() override;

  CHumanActorEx* getHumanActor() const { return m_humanActor; }
  const KOVVec3& getSavedScale() const { return m_savedScale; }
  float getSavedOffset() const { return m_savedOffset; }
  // The avatar's own setters record what is asked while armed.
  void setSavedScale(const KOVVec3& scale) { m_savedScale = scale; }
  void setSavedOffset(float offset) { m_savedOffset = offset; }
  // Written by the avatar; the listener does not read it.
  float currentFactor = 1.0f;

 private:
  KOVVec3 m_savedScale{1, 1, 1};
  float m_savedOffset = 0;
  CHumanActorEx* m_humanActor = nullptr;
};

class CActorChangeResetControl final : public IActorControl {
 public:
  explicit CActorChangeResetControl(Actor* actor, std::string name = kActorChangeResetControlName);
  ~CActorChangeResetControl() override;
  CActorChangeResetControl(const CActorChangeResetControl&) = delete;
  CActorChangeResetControl& operator=(const CActorChangeResetControl&) = delete;

  // Only while no actor is bound.
  void setActor(Actor* actor) override;
  Actor* getActor() override;
  void update(float elapsedMs) override;
  const char* getName() override { return m_name.c_str(); }
  void setName(const std::string& name) override { m_name = name; }
  bool isExclusive() override { return false; }

  // Takes the listener (null is ignored); one of its kind already kept is
  // fired and deleted first. The new one is bound to the control's actor.
  void addResetListener(IActorChangeResetListener* listener);
  // The first listener (by kind) of that id is fired and deleted.
  void resetAndRemove(std::int32_t id);
  // The first listener (by kind) of that id is fired and kept.
  void resetListener(std::int32_t id);
  void setArmed(std::int32_t id, bool armed);
  // Null when none of that kind is kept.
  IActorChangeResetListener* findListener(std::int32_t kind) const;

 private:
  using Listeners = std::map<std::int32_t, std::unique_ptr<IActorChangeResetListener>>;
  IActorChangeResetListener* findById(std::int32_t id, Listeners::iterator* at);

  Listeners m_resetListeners;
  CSkeletonActorEx* m_actor = nullptr;
  std::string m_name;
};

}  // namespace KOV_CLIENT
