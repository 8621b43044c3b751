#include "light.h"

namespace headless_engine {

Light::Light(EngineState& engine, int kind) : MoveObjectT(engine, "light", "") { state_.light_kind = kind; }

void Light::SetColor(const KOVColor* colour) {
  if (colour == nullptr) return;
  Record("SetColor", colour->r, colour->g, colour->b, colour->a);
  light_.colour = *colour;
}

void Light::SetIntensity(float intensity, float specular) {
  Record("SetIntensity", intensity, specular);
  light_.intensity = intensity;
  if (specular != -1.0f) light_.specular = specular;
}

void Light::EnableShadow(bool on) {
  Record("EnableShadow", on);
  light_.shadow = on;
}

void Light::SetShadowColor(const KOVColor* colour) {
  if (colour == nullptr) return;
  Record("SetShadowColor", colour->r, colour->g, colour->b, colour->a);
  light_.shadow_colour = *colour;
}

void Light::GetRange(float* near_range, float* far_range) {
  if (near_range != nullptr) *near_range = light_.near_range;
  if (far_range != nullptr) *far_range = light_.far_range;
}

void Light::SetRange(float near_range, float far_range) {
  Record("SetRange", near_range, far_range);
  light_.near_range = near_range;
  light_.far_range = far_range;
}

void Light::SetAffectParam(int param) {
  Record("SetAffectParam", param);
  light_.affect = param;
}

void Light::SetPriority(int priority) {
  Record("SetPriority", priority);
  light_.priority = priority;
}

void Light::SetShaftEnable(bool on) {
  Record("SetShaftEnable", on);
  light_.shaft = on;
}

void Light::SetShaftColor(const KOVColor* colour) {
  if (colour == nullptr) return;
  Record("SetShaftColor", colour->r, colour->g, colour->b, colour->a);
  light_.shaft_colour = *colour;
}

void Light::SetShaftIntensity(float intensity) {
  Record("SetShaftIntensity", intensity);
  light_.shaft_intensity = intensity;
}

void Light::SetShaftThreshold(float threshold) {
  Record("SetShaftThreshold", threshold);
  light_.shaft_threshold = threshold;
}

void Light::SetShaftDepth(float depth) {
  Record("SetShaftDepth", depth);
  light_.shaft_depth = depth;
}

void Light::SetFakeLightSpot(bool on) {
  Record("SetFakeLightSpot", on);
  light_.fake_light_spot = on;
}

void Light::SetRealLight(bool on) {
  Record("SetRealLight", on);
  light_.real_light = on;
}

void Light::GetAngles(float* inner, float* outer) {
  if (inner != nullptr) *inner = light_.inner_angle;
  if (outer != nullptr) *outer = light_.outer_angle;
}

void Light::SetAngles(float inner, float outer) {
  Record("SetAngles", inner, outer);
  light_.inner_angle = inner;
  light_.outer_angle = outer;
}

void Light::EnableProjTexture(bool on) {
  Record("EnableProjTexture", on);
  light_.proj_texture_enabled = on;
}

void Light::SetProjTexture(const char* name) {
  Record("SetProjTexture", name);
  light_.proj_texture = name != nullptr ? name : "";
}

void Light::SetShapeTexture(const char* name) {
  Record("SetShapeTexture", name);
  light_.shape_texture = name != nullptr ? name : "";
}

void Light::SetWidth(float width) {
  Record("SetWidth", width);
  light_.width = width;
}

void Light::SetHeight(float height) {
  Record("SetHeight", height);
  light_.height = height;
}

KOVVec3 Light::GetPosition() {
  const KOVMat4& m = state_.location;
  return {m.m[3], m.m[7], m.m[11]};
}

void Light::SetPosition(const KOVVec3& position) {
  Record("SetPosition", position.x, position.y, position.z);
  state_.location.m[3] = position.x;
  state_.location.m[7] = position.y;
  state_.location.m[11] = position.z;
}

void Light::SetAuxName(const char* name) {
  Record("SetAuxName", name);
  light_.aux_name = name != nullptr ? name : "";
}

void Light::FillRenderDesc(int /*word*/, ZARO::LightRenderDesc* desc) {
  if (desc == nullptr) return;
  desc->kind = state_.light_kind;
  desc->colour = light_.colour;
  desc->intensity = light_.intensity;
  desc->range[0] = light_.near_range;
  desc->range[1] = light_.far_range;
  desc->position = GetPosition();
}

void Light::CreateBeam() {
  Record("CreateBeam");
  light_.beam.created = true;
}

void Light::DestroyBeam() {
  Record("DestroyBeam");
  light_.beam = BeamState{};
}

void Light::SetBeamType(int type) {
  if (!light_.beam.created) return;
  Record("SetBeamType", type);
  // The engine rebuilds the light for the new beam: what the entity layer
  // set is gone until it sets it again.
  const LightState fresh;
  light_.colour = fresh.colour;
  light_.intensity = fresh.intensity;
  light_.specular = fresh.specular;
  light_.near_range = fresh.near_range;
  light_.far_range = fresh.far_range;
  light_.affect = fresh.affect;
  light_.priority = fresh.priority;
  light_.inner_angle = fresh.inner_angle;
  light_.outer_angle = fresh.outer_angle;
  const float blur = light_.beam.blur;
  light_.beam = fresh.beam;
  light_.beam.created = true;
  light_.beam.type = type;
  light_.beam.blur = blur;
  state_.location = Identity();
  ++light_.beam_type_changes;
}

void Light::SetBeamMatrix(const float* matrix16) {
  if (!light_.beam.created || matrix16 == nullptr) return;
  Record("SetBeamMatrix");
  for (int i = 0; i < 16; ++i) light_.beam.matrix[i] = matrix16[i];
}

void Light::SetBeamVisible(bool visible) {
  if (!light_.beam.created) return;
  Record("SetBeamVisible", visible);
  light_.beam.visible = visible;
}

void Light::SetBeamBrightness(float brightness) {
  if (!light_.beam.created) return;
  Record("SetBeamBrightness", brightness);
  light_.beam.brightness = brightness;
}

void Light::SetBeamInnerRadius(float radius) {
  if (!light_.beam.created) return;
  Record("SetBeamInnerRadius", radius);
  light_.beam.inner_radius = radius;
}

void Light::SetPostBeamBlurCoeff(float coeff) {
  if (!light_.beam.created) return;
  Record("SetPostBeamBlurCoeff", coeff);
  light_.beam.blur = coeff;
}

void Light::GetBeamRange(float* near_range, float* far_range) {
  if (near_range != nullptr) *near_range = light_.beam.range[0];
  if (far_range != nullptr) *far_range = light_.beam.range[1];
}

void Light::SetBeamRange(float near_range, float far_range) {
  if (!light_.beam.created) return;
  Record("SetBeamRange", near_range, far_range);
  light_.beam.range[0] = near_range;
  light_.beam.range[1] = far_range;
}

void Light::GetBeamAngles(float* inner, float* outer) {
  if (inner != nullptr) *inner = light_.beam.angles[0];
  if (outer != nullptr) *outer = light_.beam.angles[1];
}

void Light::SetBeamAngles(float inner, float outer) {
  if (!light_.beam.created) return;
  Record("SetBeamAngles", inner, outer);
  light_.beam.angles[0] = inner;
  light_.beam.angles[1] = outer;
}

const LightState* LightStateOf(const ZARO::IMoveObject* object) {
  const auto* light = dynamic_cast<const Light*>(object);
  return light != nullptr ? &light->light() : nullptr;
}

}  // namespace headless_engine
