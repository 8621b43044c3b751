/*
 * Implements a light as a set of stored values that are journalled as they change. Most setters
 * hand a field and its new value to Set; colours and names have helpers of their own for null
 * input. The position lives in the object's location matrix and not in the light's state. Beam
 * setters take effect only between CreateBeam and DestroyBeam, and a change of beam type puts much
 * of the light back to its defaults.
 */
#include "light.h"

namespace headless_engine {
namespace {

// A getter's two values, into whichever of the two places is given.
void Give(float* first, float* second, float a, float b) {
  if (first != nullptr) *first = a;
  if (second != nullptr) *second = b;
}

}  // namespace

Light::Light(EngineState& engine, int kind) : MoveObjectT(engine, "light", "") { state_.light_kind = kind; }

// A null colour is ignored entirely: no journal entry, and the field keeps its value.
void Light::SetColour(const char* operation, KOVColor& field, const KOVColor* colour) {
  if (colour == nullptr) return;
  Record(operation, colour->r, colour->g, colour->b, colour->a);
  field = *colour;
}

// Unlike a null colour, a null name is a real change: it is journalled and empties the field.
void Light::SetName(const char* operation, std::string& field, const char* name) {
  Record(operation, name);
  field = name != nullptr ? name : "";
}

void Light::SetColor(const KOVColor* colour) { SetColour("SetColor", light_.colour, colour); }

void Light::SetIntensity(float intensity, float specular) {
  Record("SetIntensity", intensity, specular);
  light_.intensity = intensity;
  // -1 means "leave the specular value": SetIntensity(2, -1) changes the intensity to 2 and
  // nothing else, while other negative values are stored.
  if (specular != -1.0f) light_.specular = specular;
}

void Light::EnableShadow(bool on) { Set("EnableShadow", light_.shadow, on); }

void Light::SetShadowColor(const KOVColor* colour) { SetColour("SetShadowColor", light_.shadow_colour, colour); }

// Either pointer may be null when the caller wants just one of the two values.
void Light::GetRange(float* near_range, float* far_range) {
  Give(near_range, far_range, light_.near_range, light_.far_range);
}

void Light::SetRange(float near_range, float far_range) {
  Set("SetRange", light_.near_range, light_.far_range, near_range, far_range);
}

void Light::SetAffectParam(int param) { Set("SetAffectParam", light_.affect, param); }

void Light::SetPriority(int priority) { Set("SetPriority", light_.priority, priority); }

void Light::SetShaftEnable(bool on) { Set("SetShaftEnable", light_.shaft, on); }

void Light::SetShaftColor(const KOVColor* colour) { SetColour("SetShaftColor", light_.shaft_colour, colour); }

void Light::SetShaftIntensity(float intensity) { Set("SetShaftIntensity", light_.shaft_intensity, intensity); }

void Light::SetShaftThreshold(float threshold) { Set("SetShaftThreshold", light_.shaft_threshold, threshold); }

void Light::SetShaftDepth(float depth) { Set("SetShaftDepth", light_.shaft_depth, depth); }

void Light::SetFakeLightSpot(bool on) { Set("SetFakeLightSpot", light_.fake_light_spot, on); }

void Light::SetRealLight(bool on) { Set("SetRealLight", light_.real_light, on); }

void Light::GetAngles(float* inner, float* outer) { Give(inner, outer, light_.inner_angle, light_.outer_angle); }

void Light::SetAngles(float inner, float outer) {
  Set("SetAngles", light_.inner_angle, light_.outer_angle, inner, outer);
}

void Light::EnableProjTexture(bool on) { Set("EnableProjTexture", light_.proj_texture_enabled, on); }

void Light::SetProjTexture(const char* name) { SetName("SetProjTexture", light_.proj_texture, name); }

void Light::SetShapeTexture(const char* name) { SetName("SetShapeTexture", light_.shape_texture, name); }

void Light::SetWidth(float width) { Set("SetWidth", light_.width, width); }

void Light::SetHeight(float height) { Set("SetHeight", light_.height, height); }

// The translation is the last column of a row-major matrix, hence elements 3, 7 and 11.
KOVVec3 Light::GetPosition() {
  const KOVMat4& m = state_.location;
  return {m.m[3], m.m[7], m.m[11]};
}

// Writes the three translation elements and leaves the rotation and scale in the matrix alone.
void Light::SetPosition(const KOVVec3& position) {
  Record("SetPosition", position.x, position.y, position.z);
  state_.location.m[3] = position.x;
  state_.location.m[7] = position.y;
  state_.location.m[11] = position.z;
}

void Light::SetAuxName(const char* name) { SetName("SetAuxName", light_.aux_name, name); }

// Fills the fields listed and leaves the rest of desc as the caller had it. The colour is not
// multiplied by the intensity; both go out separately.
void Light::FillRenderDesc(int /*word*/, ZARO::LightRenderDesc* desc) {
  if (desc == nullptr) return;
  desc->kind = state_.light_kind;
  desc->colour = light_.colour;
  desc->intensity = light_.intensity;
  desc->range[0] = light_.near_range;
  desc->range[1] = light_.far_range;
  desc->position = GetPosition();
}

// Raises the flag that the beam setters test. Beam values already stored are not reset by a second
// call.
void Light::CreateBeam() {
  Record("CreateBeam");
  light_.beam.created = true;
}

// Puts the whole beam back to its defaults, blur included.
void Light::DestroyBeam() {
  Record("DestroyBeam");
  light_.beam = BeamState{};
}

// Without a beam the call does nothing and leaves no journal entry. Otherwise the listed fields
// return to their defaults and the location to identity, so colour, range, angles and position
// must be set after the type. Shadow, shaft, texture and size settings survive.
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
  // The blur is saved first because the next assignment replaces the whole beam: a blur of 0.5 is
  // still 0.5 afterwards, while brightness and range are back at their defaults.
  const float blur = light_.beam.blur;
  light_.beam = fresh.beam;
  // The fresh beam state replaced this flag too; unless it is raised again, later beam setters
  // would be ignored.
  light_.beam.created = true;
  light_.beam.type = type;
  light_.beam.blur = blur;
  state_.location = Identity();
  ++light_.beam_type_changes;
}

// matrix16 must have sixteen readable floats. The values are stored but not written to the
// journal.
void Light::SetBeamMatrix(const float* matrix16) {
  if (!light_.beam.created || matrix16 == nullptr) return;
  Record("SetBeamMatrix");
  for (int i = 0; i < 16; ++i) light_.beam.matrix[i] = matrix16[i];
}

void Light::SetBeamVisible(bool visible) {
  if (light_.beam.created) Set("SetBeamVisible", light_.beam.visible, visible);
}

void Light::SetBeamBrightness(float brightness) {
  if (light_.beam.created) Set("SetBeamBrightness", light_.beam.brightness, brightness);
}

void Light::SetBeamInnerRadius(float radius) {
  if (light_.beam.created) Set("SetBeamInnerRadius", light_.beam.inner_radius, radius);
}

void Light::SetPostBeamBlurCoeff(float coeff) {
  if (light_.beam.created) Set("SetPostBeamBlurCoeff", light_.beam.blur, coeff);
}

// Answers even when no beam exists, with whatever the beam state holds.
void Light::GetBeamRange(float* near_range, float* far_range) {
  Give(near_range, far_range, light_.beam.range[0], light_.beam.range[1]);
}

void Light::SetBeamRange(float near_range, float far_range) {
  if (light_.beam.created) Set("SetBeamRange", light_.beam.range[0], light_.beam.range[1], near_range, far_range);
}

void Light::GetBeamAngles(float* inner, float* outer) {
  Give(inner, outer, light_.beam.angles[0], light_.beam.angles[1]);
}

void Light::SetBeamAngles(float inner, float outer) {
  if (light_.beam.created) Set("SetBeamAngles", light_.beam.angles[0], light_.beam.angles[1], inner, outer);
}

// Null for a null object or one that is not a Light. The pointer refers into the light, so it must
// not outlive it.
const LightState* LightStateOf(const ZARO::IMoveObject* object) {
  const auto* light = dynamic_cast<const Light*>(object);
  return light != nullptr ? &light->light() : nullptr;
}

}  // namespace headless_engine
