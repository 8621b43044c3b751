#pragma once
// A special effect: its descriptor's length and sub-objects (objects of
// their own, gone with the effect; a silhouette component where the
// descriptor gives one, parameter targets by sub-object index), what it
// follows, and its values (engine/effect_stand_in.h).
#include <memory>
#include <string>
#include <vector>

#include "descriptor.h"
#include "engine/effect_stand_in.h"
#include "object_base.h"

namespace headless_engine {

class EffectPart;

class Effect final : public MoveObjectT<ZARO::ISpecialEffect> {
 public:
  Effect(EngineState& engine, std::string resource, const Descriptor& effect);
  ~Effect() override;
  using MoveObjectT::Update;

  float GetAnimationLength() override { return length_; }
  void AttachToParent(const ZARO::ParentLink* parent, int mode, int reserved) override;
  void DetachFromParent() override;
  void Initialize() override;
  void Restart() override;
  void Update(float seconds, bool flag) override;
  void SetFlags(std::uint32_t flags) override;
  void SetTransparence(float transparence) override;
  void SetCastShadow(bool on) override;
  void SetScale(float x, float y, float z) override;
  void SetLayerFlag(bool on) override;
  void SetLodLevel(int level) override;
  // A target for each sub-object index a and b from 0 to 3; null otherwise.
  ZARO::IEffectParameter* GetParameterTarget(int a, int b) override;
  ZARO::IMoveObject* FindSubObject(const char* name) override;
  void SetValue(float value) override;
  void SetParams7(float a, float b, float c, float d, float e, float f, float g) override;
  // The slots are the sub-objects.
  bool BindMaterial(const char* slot, ZARO::IMaterial* material) override;
  void Forget(ZARO::IMoveObject* gone) override;

  const EffectState& effect() const { return effect_; }
  EffectState& effect_state() { return effect_; }

 protected:
  void Advance(float seconds) override { effect_.played += seconds; }

 private:
  float length_;
  std::vector<std::unique_ptr<EffectPart>> parts_;
  const ZARO::IMoveObject* parent_ = nullptr;
  EffectState effect_;
};

}  // namespace headless_engine
