#pragma once
// Two small controls of an avatar: the holder of its effect variant
// ("cavatarchangefolloweffectcontrolname", read by the effect-change
// listener) and the base of its action controller, a control that is also
// a signal dispatcher and binds only human actors.
#include <cstdint>
#include <string>

#include "core/signal/signal_dispatcher.h"
#include "scene/actor_control.h"

namespace KOV_CLIENT {

class CHumanActorEx;

inline constexpr const char* kFollowEffectControlName = "cavatarchangefolloweffectcontrolname";

class CAvatarChangeFollowEffectControl final : public IActorControl {
 public:
  explicit CAvatarChangeFollowEffectControl(std::int32_t variant, std::string name = kFollowEffectControlName)
      : m_variant(variant), m_name(std::move(name)) {}

  // Bound to no actor.
  void setActor(Actor*) override {}
  Actor* getActor() override { return nullptr; }
  void update(float) override {}
  const char* getName() override { return m_name.c_str(); }
  void setName(const std::string& name) override { m_name = name; }
  bool isExclusive() override { return false; }

  std::int32_t getVariant() const { return m_variant; }
  void setVariant(std::int32_t variant) { m_variant = variant; }

 private:
  std::int32_t m_variant;
  std::string m_name;
};

class AvatarControlBaseEx : public IActorControl, public SignalDispatcher {
 public:
  explicit AvatarControlBaseEx(std::string name) : m_name(std::move(name)) {}

  // Always rebinds: anything but a human actor (a pet) binds null.
  void setActor(Actor* actor) override;
  Actor* getActor() override;
  const char* getName() override { return m_name.c_str(); }
  void setName(const std::string& name) override { m_name = name; }
  bool isExclusive() override { return false; }

  CHumanActorEx* getHumanActor() const { return m_humanActor; }

 protected:
  CHumanActorEx* m_humanActor = nullptr;
  std::string m_name;
};

}  // namespace KOV_CLIENT
