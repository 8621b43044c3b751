/*
 * Keeps a light's values and its beam's, and gives engine code the full light interface over them.
 * The getters written out here read the stored fields directly and leave no journal entry. The
 * private helpers pair a journal call with a store, so the journal and the fields tell the same
 * story. Location, update, release and the journal itself come from MoveObjectT and ObjectCore.
 */
#pragma once
// A pre-pass light: its values (engine/light_stand_in.h) and its beam.
#include "engine/light_stand_in.h"
#include "object_base.h"

namespace headless_engine {

// The inherited Release ends in delete this, so a Light has to come from new and must not be
// touched after that call.
class Light final : public MoveObjectT<ZARO::IPrePassLight> {
 public:
  Light(EngineState& engine, int kind);
  using MoveObjectT::SetAngles;

  // The kind sits in the common ObjectState, not in light_, so it can also be read through
  // ObjectCore::state().
  int GetKind() override { return state_.light_kind; }
  // The pointer leads into this light: it shows later changes of the colour and is valid only
  // while the light lives.
  const KOVColor* GetColor() override { return &light_.colour; }
  void SetColor(const KOVColor* colour) override;
  // Only 1 selects the specular value; 0, 2 or a negative number all answer the plain intensity.
  float GetIntensity(int which) override { return which == 1 ? light_.specular : light_.intensity; }
  void SetIntensity(float intensity, float specular) override;
  bool IsShadowEnabled() override { return light_.shadow; }
  void EnableShadow(bool on) override;
  const KOVColor* GetShadowColor() override { return &light_.shadow_colour; }
  void SetShadowColor(const KOVColor* colour) override;
  void GetRange(float* near_range, float* far_range) override;
  void SetRange(float near_range, float far_range) override;
  int GetAffectParam() override { return light_.affect; }
  void SetAffectParam(int param) override;
  int GetPriority() override { return light_.priority; }
  void SetPriority(int priority) override;
  void SetShaftEnable(bool on) override;
  const KOVColor* GetShaftColor() override { return &light_.shaft_colour; }
  void SetShaftColor(const KOVColor* colour) override;
  float GetShaftIntensity() override { return light_.shaft_intensity; }
  void SetShaftIntensity(float intensity) override;
  float GetShaftThreshold() override { return light_.shaft_threshold; }
  void SetShaftThreshold(float threshold) override;
  float GetShaftDepth() override { return light_.shaft_depth; }
  void SetShaftDepth(float depth) override;
  void SetFakeLightSpot(bool on) override;
  void SetRealLight(bool on) override;
  void GetAngles(float* inner, float* outer) override;
  // Declaring this overload would hide the base's three-angle SetAngles; the using declaration
  // above keeps both callable on a Light.
  void SetAngles(float inner, float outer) override;
  void EnableProjTexture(bool on) override;
  void SetProjTexture(const char* name) override;
  void SetShapeTexture(const char* name) override;
  void SetWidth(float width) override;
  void SetHeight(float height) override;
  KOVVec3 GetPosition() override;
  void SetPosition(const KOVVec3& position) override;
  void SetAuxName(const char* name) override;
  void FillRenderDesc(int word, ZARO::LightRenderDesc* desc) override;

  void CreateBeam() override;
  void DestroyBeam() override;
  void SetBeamType(int type) override;
  void SetBeamMatrix(const float* matrix16) override;
  void SetBeamVisible(bool visible) override;
  void SetBeamBrightness(float brightness) override;
  void SetBeamInnerRadius(float radius) override;
  void SetPostBeamBlurCoeff(float coeff) override;
  void GetBeamRange(float* near_range, float* far_range) override;
  void SetBeamRange(float near_range, float far_range) override;
  void GetBeamAngles(float* inner, float* outer) override;
  void SetBeamAngles(float inner, float outer) override;

  const LightState& light() const { return light_; }

 private:
  // A setter's call into the journal, then its values into the fields.
  template <class T, class V>
  void Set(const char* operation, T& field, const V& value) {
    // Record writes only while the engine is recording, but the field is stored either way.
    Record(operation, value);
    field = value;
  }
  template <class T, class V>
  void Set(const char* operation, T& first, T& second, const V& a, const V& b) {
    // Both values go into a single entry, so a range of 1 to 50 is one call in the journal, not
    // two.
    Record(operation, a, b);
    first = a;
    second = b;
  }
  // A null colour is no call at all: neither journalled nor kept.
  void SetColour(const char* operation, KOVColor& field, const KOVColor* colour);
  // A null name is kept as "".
  void SetName(const char* operation, std::string& field, const char* name);

  // Colour getters hand out addresses inside this member, so it has to stay in place for the
  // light's whole life.
  LightState light_;
};

}  // namespace headless_engine
