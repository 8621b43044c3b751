/*
 * Makes the modifiers of the stage's named properties. A creator picks a constant or a per-frame
 * curve by the curve flag and binds it to one operation of the target. The small functions at the
 * top give actors, cameras and lights operations in the shape the row templates bind: entity
 * first, value last. Where a setter needs more than the value, the creator takes it from the clip
 * entry's fixed parameters, and for some properties a word among them also chooses the value type.
 * RegisterPropertyTable files the creators by name in a factory, and MakePropertyModifierFactory
 * is installed as the factory maker during static initialization.
 */
#include "stage/property/property_table.h"

#include <strings.h>

#include <iterator>
#include <memory>

#include "engine/shader.h"
#include "scene/actor.h"

namespace KOV_CLIENT {

namespace property_table {

// Actor takes its vectors by pointer, while a row's operation takes the value itself, so these
// pairs translate between the two. The pointer is to the caller's value and is meant for the
// duration of the call.
void SetActorPosition(Actor* actor, const KOVVec3& position) { actor->SetPosition(&position); }
KOVVec3 GetActorPosition(Actor* actor) {
  // The zeros are what a reading curve starts from if the actor leaves out untouched.
  KOVVec3 out{0, 0, 0};
  actor->GetPosition(&out);
  return out;
}
void SetActorRotation(Actor* actor, const KOVVec3& rotation) { actor->SetRotation(&rotation); }
KOVVec3 GetActorRotation(Actor* actor) {
  KOVVec3 out{0, 0, 0};
  actor->GetRotation(&out);
  return out;
}
void SetActorScale(Actor* actor, const KOVVec3& scale) { actor->SetScale(&scale); }
KOVVec3 GetActorScale(Actor* actor) {
  KOVVec3 out{0, 0, 0};
  actor->GetScale(&out);
  return out;
}

// The four floats travel in one vector: x is the field of view, z the near plane and w the far
// plane, as the setters for single parts below rely on. Changing this order means changing them
// and GetCameraFrustum together.
void SetCameraFrustum(CCameraEntity* camera, const KOVVec4& frustum) {
  camera->SetPerspective(frustum.x, frustum.y, frustum.z, frustum.w);
}
KOVVec4 GetCameraFrustum(CCameraEntity* camera) {
  KOVVec4 frustum;
  camera->GetPerspective(frustum.x, frustum.y, frustum.z, frustum.w);
  return frustum;
}
// SetPerspective takes the four values at once, so a single part is changed by reading them all,
// replacing one and writing them all back. With a frustum whose z is 0.1 and w is 1000, a new fov
// changes x and hands 0.1 and 1000 back. Since SetCameraFrustum replaces every part, the order of
// the two matters when both act on one camera: a frustum set later overwrites the fov set here.
void SetCameraFov(CCameraEntity* camera, float fov) {
  KOVVec4 frustum = GetCameraFrustum(camera);
  frustum.x = fov;
  SetCameraFrustum(camera, frustum);
}
void SetCameraRatio(CCameraEntity*, float) {}
void SetCameraNearPlane(CCameraEntity* camera, float nearPlane) {
  KOVVec4 frustum = GetCameraFrustum(camera);
  frustum.z = nearPlane;
  SetCameraFrustum(camera, frustum);
}
void SetCameraFarPlane(CCameraEntity* camera, float farPlane) {
  KOVVec4 frustum = GetCameraFrustum(camera);
  frustum.w = farPlane;
  SetCameraFrustum(camera, frustum);
}

void SetLightAffectParam(CPrePassLightEntity* light, ZARO::LightAffectParam param) { light->SetAffectParam(param); }
void SetBeamType(CWimblePrePassLightEntity* light, ZARO::EKOVBEAMTYPE type) { light->SetBeamType(type); }

}  // namespace property_table

namespace {

using namespace property_table;

// The fixed parameter at index, or null past the end.
const std::string* ParamAt(const std::list<std::string>& params, std::size_t index) {
  // The index is checked first because advancing a list iterator past its end is undefined. The
  // pointer returned leads into the caller's list and is good only while that list lives, so
  // whatever outlives the creating call has to copy the string.
  if (index >= params.size()) return nullptr;
  return &*std::next(params.begin(), static_cast<std::ptrdiff_t>(index));
}

// Letter case doesn't count, so "Float4" in an entry matches "float4". The whole word has to
// match: "float" does not match "float4".
bool WordIs(const std::string& word, const char* expected) { return strcasecmp(word.c_str(), expected) == 0; }

// A constant or per-frame curve over Set with fixed arguments.
template <class E, class T, class S, class Callable, class... Fixed>
IPropertyModifier* MakeFixedModifier(E* target, int type, bool curve, Callable set, Fixed... fixed) {
  using A = BoundApplier<E, T, Callable, Fixed...>;
  // The fixed arguments come in by value and are moved into the one modifier made. The curve
  // branch returns, so the move on the next line never sees arguments already emptied. The setter
  // is called with the entity, then the fixed arguments in this order, then the value; a setter
  // bound here has to declare its parameters that way.
  if (curve) return new PropertyCurvModifierStreambleFrame<E, A, S, T>(target, type, set, std::move(fixed)...);
  return new PropertyModifierUsingTemplate<E, A, T>(target, type, set, std::move(fixed)...);
}

// A single number fills x and leaves the other three at 0. param comes before effect here because
// the fixed parameters are bound in that order, while the camera's own call wants the effect
// first; swapping the two would still compile, as both are strings.
void SetPostProcessFloat(CCameraEntity* camera, const std::string& param, const std::string& effect, float value) {
  camera->SetPostProcessParam(effect.c_str(), param.c_str(), KOVVec4{value, 0, 0, 0});
}
void SetPostProcessVector(CCameraEntity* camera, const std::string& param, const std::string& effect,
                          const KOVVec4& value) {
  camera->SetPostProcessParam(effect.c_str(), param.c_str(), value);
}
// The stored four floats, or zeros when the parameter is not stored.
KOVVec4 GetPostProcessVector(CCameraEntity* camera, const std::string& param, const std::string& effect) {
  // The stored parameters are a map of effects, each with its own map of parameter values. Both
  // levels are searched with find, so that reading a start value adds no entry for an effect or
  // parameter that was never set.
  const auto& params = camera->GetPostProcessParams();
  const auto stored = params.find(effect);
  if (stored == params.end()) return KOVVec4{0, 0, 0, 0};
  const auto value = stored->second.find(param);
  return value != stored->second.end() ? value->second : KOVVec4{0, 0, 0, 0};
}

}  // namespace

IPropertyModifier* VisiblePropertyModifierCreator::CreateActorModifier(Actor* actor, const std::string&,
                                                                       const std::list<std::string>&, bool curve) {
  // Visibility is bound straight to the member function, with no reading of the present state: a
  // curve over it starts from the type's default value.
  if (curve) return MakeCurveModifier<Actor, bool, NormalBoolSerializer, &Actor::SetVisible>(actor, kType);
  return MakeConstantModifier<Actor, bool, &Actor::SetVisible>(actor, kType);
}

// Both forms go through the same setter and replace the position, rotation and scale together.
// Nothing of the old placement is kept, so the curve has no need to read the actor first.
IPropertyModifier* LocationPropertyModifierCreator::CreateActorModifier(Actor* actor, const std::string&,
                                                                        const std::list<std::string>&, bool curve) {
  if (curve) {
    return MakeCurveModifier<Actor, KOVMat3, CompositeCurvSerializer<KOVMat3>, &SetActorLocationFromMat3>(actor, kType);
  }
  return MakeConstantModifier<Actor, KOVMat3, &SetActorLocationFromMat3>(actor, kType);
}

IPropertyModifier* PositionPropertyModifierCreator::CreateActorModifier(Actor* actor, const std::string&,
                                                                        const std::list<std::string>&, bool curve) {
  if (curve) {
    // The reading kind fetches the actor's current position on every update and gives it to the
    // curve as the value to start from. Setter and getter have to speak of the same quantity, or
    // the curve would start from something it doesn't write.
    return MakeReadingCurveModifier<Actor, KOVVec3, CompositeVec3Serializer, &SetActorPosition, &GetActorPosition>(
        actor, kType);
  }
  return MakeConstantModifier<Actor, KOVVec3, &SetActorPosition>(actor, kType);
}

// The two forms take different value types. The curve carries a point with a direction and also
// turns the actor along its path, while the constant carries a point alone and goes through
// SetActorPosition, which leaves the turning out.
IPropertyModifier* PathPositionPropertyModifierCreator::CreateActorModifier(Actor* actor, const std::string&,
                                                                            const std::list<std::string>&, bool curve) {
  if (curve) {
    return MakeCurveModifier<Actor, KOVVec3_2, PercentCompositeCurvSerializer<KOVVec3_2>, &SetActorPathPosition>(actor,
                                                                                                                 kType);
  }
  return MakeConstantModifier<Actor, KOVVec3, &SetActorPosition>(actor, kType);
}

IPropertyModifier* RotationPropertyModifierCreator::CreateActorModifier(Actor* actor, const std::string&,
                                                                        const std::list<std::string>&, bool curve) {
  if (curve) {
    // As with the position, the curve's start value is read from the actor again on each update,
    // so a rotation set by other code between two updates is what the next one starts from.
    return MakeReadingCurveModifier<Actor, KOVVec3, CompositeVec3Serializer, &SetActorRotation, &GetActorRotation>(
        actor, kType);
  }
  return MakeConstantModifier<Actor, KOVVec3, &SetActorRotation>(actor, kType);
}

IPropertyModifier* ScalePropertyModifierCreator::CreateActorModifier(Actor* actor, const std::string&,
                                                                     const std::list<std::string>&, bool curve) {
  if (curve) {
    // The scale follows the same scheme as position and rotation; the constant below it writes its
    // value without reading the actor.
    return MakeReadingCurveModifier<Actor, KOVVec3, CompositeVec3Serializer, &SetActorScale, &GetActorScale>(actor,
                                                                                                             kType);
  }
  return MakeConstantModifier<Actor, KOVVec3, &SetActorScale>(actor, kType);
}

// The fixed parameters are the parameter name, the effect name and a type word, in that order:
// "strength/bloom/float" would drive the parameter "strength" of the effect "bloom" with single
// numbers. The property has a curve form only.
IPropertyModifier* CameraPostprocessPropertyModifierCreator::CreateEntityModifier(CMediaEndEntity* entity,
                                                                                  const std::string&,
                                                                                  const std::list<std::string>& params,
                                                                                  bool curve) {
  const std::string* param = ParamAt(params, 0);
  const std::string* effect = ParamAt(params, 1);
  const std::string* word = ParamAt(params, 2);
  // Testing word is enough for all three: a third parameter exists only if the first two do, so
  // param and effect can be dereferenced below.
  if (!curve || word == nullptr) return nullptr;
  CCameraEntity* camera = CastEntity<CCameraEntity>(entity);
  if (WordIs(*word, "float")) {
    // The flag is a plain true because the constant form has already returned. This curve starts
    // from the default value, unlike the vector one below, which reads what the camera has stored.
    return MakeFixedModifier<CCameraEntity, float, NormalFloatSerializer>(camera, kType, true, &SetPostProcessFloat,
                                                                          *param, *effect);
  }
  // "float4" and "color" are two words for the same four-float curve; any other word gives no
  // modifier.
  if (!WordIs(*word, "float4") && !WordIs(*word, "color")) return nullptr;
  using Set = BoundApplier<CCameraEntity, KOVVec4, decltype(&SetPostProcessVector), std::string, std::string>;
  using Get = BoundPropertyGetter<CCameraEntity, KOVVec4, decltype(&GetPostProcessVector), std::string, std::string>;
  using A = GetSetApplier<CCameraEntity, KOVVec4>;
  // Getter and setter are bound to the same parameter and effect, so the curve starts from the
  // value it is going to write. Both take the names as std::string objects of their own, because
  // the params list belongs to the creating call while the modifier lives on through the updates.
  return new PropertyCurvModifierStreambleFrame<CCameraEntity, A, CompositeCurvSerializer<KOVVec4>, KOVVec4>(
      camera, kType, std::make_unique<Get>(&GetPostProcessVector, *param, *effect),
      std::make_unique<Set>(&SetPostProcessVector, *param, *effect));
}

// The fixed parameters are the shader name, the variable name and a type word, so
// "skin/glow/float" drives the variable "glow" of the shader "skin". The word chooses the value
// type, the serializer and the setter, and these three must fit together. A new type needs a
// branch here with all of them.
IPropertyModifier* ModelShaderVarPropertyModifierCreator::CreateEntityModifier(CMediaEndEntity* entity,
                                                                               const std::string&,
                                                                               const std::list<std::string>& params,
                                                                               bool curve) {
  const std::string* shaderName = ParamAt(params, 0);
  const std::string* variable = ParamAt(params, 1);
  const std::string* word = ParamAt(params, 2);
  CModelEntity* model = CastEntity<CModelEntity>(entity);
  // The model has to be there already at creation, since the shader is looked up on it next. As
  // word is the third parameter, having it also means that shaderName and variable are not null.
  if (word == nullptr || model == nullptr) return nullptr;
  // The shader is found by name once, here, and its pointer is bound as a fixed argument, so
  // updates don't search for it again. The modifier keeps to this shader even if the model is
  // later given another of the same name.
  ZARO::INewShader* shader = model->FindShader(*shaderName);
  if (shader == nullptr) return nullptr;
  if (WordIs(*word, "int")) {
    return MakeFixedModifier<CModelEntity, int, NormalCurvSerializer<int>>(model, kType, curve, &SetModelShaderInt,
                                                                           shader, *variable);
  }
  if (WordIs(*word, "float")) {
    return MakeFixedModifier<CModelEntity, float, NormalFloatSerializer>(model, kType, curve, &SetModelShaderFloat,
                                                                         shader, *variable);
  }
  if (WordIs(*word, "float4")) {
    // Four-float shader values use NormalCurvSerializer, while those of the camera's post-process
    // use CompositeCurvSerializer: the same value type is read from its text by two different
    // classes.
    return MakeFixedModifier<CModelEntity, KOVVec4, NormalCurvSerializer<KOVVec4>>(
        model, kType, curve, &ApplyShaderVector, shader, *variable);
  }
  if (WordIs(*word, "string")) {
    return MakeFixedModifier<CModelEntity, std::string, NormalTextSerializer>(model, kType, curve,
                                                                              &SetModelShaderString, shader, *variable);
  }
  if (WordIs(*word, "matrix44")) {
    return MakeFixedModifier<CModelEntity, KOVMat4, NormalCurvSerializer<KOVMat4>>(
        model, kType, curve, &SetModelShaderMat4, shader, *variable);
  }
  return nullptr;
}

// The fixed parameters are the shader name and one of the four words below. There is no type word,
// as the value is always one float. An unknown word, a missing shader or an entity that is not a
// model gives no modifier.
IPropertyModifier* ModelWaveFormPropertyModifierCreator::CreateEntityModifier(CMediaEndEntity* entity,
                                                                              const std::string&,
                                                                              const std::list<std::string>& params,
                                                                              bool curve) {
  // A word's place in this array is the number cast to WaveFormParam below, so the order must
  // follow that enum: "wfp_offset" matches index 2 and passes the parameter with value 2. Sorting
  // or extending the list would change what the words select, and the loop's bound of 4 has to
  // match its length.
  static constexpr const char* kWords[] = {"WFP_FREQ", "WFP_RANGE", "WFP_OFFSET", "WFP_RANGEOFFSET"};
  const std::string* shaderName = ParamAt(params, 0);
  const std::string* word = ParamAt(params, 1);
  CModelEntity* model = CastEntity<CModelEntity>(entity);
  if (word == nullptr || model == nullptr) return nullptr;
  ZARO::INewShader* shader = model->FindShader(*shaderName);
  if (shader == nullptr) return nullptr;
  for (int parameter = 0; parameter < 4; ++parameter) {
    if (!WordIs(*word, kWords[parameter])) continue;
    // The setter is the model's own member function: the model is its object, and the shader and
    // the wave form parameter come before the float.
    return MakeFixedModifier<CModelEntity, float, NormalFloatSerializer>(
        model, kType, curve, &CModelEntity::SetShaderWaveForm, shader, static_cast<ZARO::WaveFormParam>(parameter));
  }
  return nullptr;
}

IPropertyModifier* AvatarActionListPropertyModifierCreator::CreateEntityModifier(CMediaEndEntity* entity,
                                                                                 const std::string& key,
                                                                                 const std::list<std::string>& params,
                                                                                 bool curve) {
  // The entity's class decides which form is made, and the avatar is tried first, so an entity
  // that passes both casts gets the avatar form. A null entity fails both and ends at the null
  // below.
  if (auto* avatar = dynamic_cast<AvatarEntity*>(entity)) return CreateAvatarModifier(avatar, key, params, curve);
  if (auto* model = dynamic_cast<CSkeletonModelEntity*>(entity)) {
    return CreateSkeletonModelModifier(model, key, params, curve);
  }
  return nullptr;
}

IPropertyModifier* AvatarActionListPropertyModifierCreator::CreateSkeletonModelModifier(CSkeletonModelEntity* model,
                                                                                        const std::string&,
                                                                                        const std::list<std::string>&,
                                                                                        bool curve) {
  if (!curve) return MakeConstantModifier<CSkeletonModelEntity, std::string, &ApplyActionList>(model, kType);
  // The curve hands over the action text together with the time since its key began, so that a
  // late start can be taken into account. With the frame length at 30, an update at 1830 is frame
  // 61; if the key is at frame 60 and was not the previous one, the time is 1830 - 60 * 30 = 30.
  // The next update on that key passes -1 instead.
  return MakeTimedCurveModifier<CSkeletonModelEntity, std::string, NormalTextSerializer, &ApplyActionListTimed>(model,
                                                                                                                kType);
}

// The avatar follows the same split: a constant applies the text without a time, and a curve
// passes the time of its key along.
IPropertyModifier* AvatarActionListPropertyModifierCreator::CreateAvatarModifier(AvatarEntity* avatar,
                                                                                 const std::string&,
                                                                                 const std::list<std::string>&,
                                                                                 bool curve) {
  if (!curve) return MakeConstantModifier<AvatarEntity, std::string, &ApplyActionList>(avatar, kType);
  return MakeTimedCurveModifier<AvatarEntity, std::string, NormalTextSerializer, &ApplyActionListTimed>(avatar, kType);
}

namespace {

// The name is all a caller gives; the creator is default-constructed, and its ownership moves to
// the factory.
template <class C>
void Register(PropertyModifierFactory& factory, const char* name) {
  factory.AdoptCreator(name, std::make_unique<C>());
}

}  // namespace

// The string is the key a creator is filed under, and it need not resemble the class name: the
// focal and confusion entries, for instance, differ in letter case. Respelling a string therefore
// files the property under another key, even where it looks irregular. A new property needs its
// line here, since a creator class alone is not reachable by name.
void RegisterPropertyTable(PropertyModifierFactory& f) {
  Register<VisiblePropertyModifierCreator>(f, "Visible");
  Register<LocationPropertyModifierCreator>(f, "Location");
  Register<PositionPropertyModifierCreator>(f, "Position");
  Register<PathPositionPropertyModifierCreator>(f, "PathPosition");
  Register<RotationPropertyModifierCreator>(f, "Rotation");
  Register<ScalePropertyModifierCreator>(f, "Scale");
  Register<ResourcePropertyModifierCreator>(f, "Resource");
  Register<CameraFrustumPropertyModifierCreator>(f, "Frustum");
  Register<CameraFovPropertyModifierCreator>(f, "Fov");
  Register<CameraRatioPropertyModifierCreator>(f, "Ratio");
  Register<CameraNearPlanePropertyModifierCreator>(f, "Nearplane");
  Register<CameraFarPlanePropertyModifierCreator>(f, "Farplane");
  Register<CameraFocalplanePropertyModifierCreator>(f, "Focalplane");
  Register<CameraDofPropertyModifierCreator>(f, "DofRange");
  Register<CameraConfusionPropertyModifierCreator>(f, "confusion");
  Register<CameraLookatPropertyModifierCreator>(f, "Lookat");
  Register<CameraUpDirectionPropertyModifierCreator>(f, "Up");
  Register<CameraFovAutoChangePropertyModifierCreator>(f, "Camera_FovAutoChange");
  Register<CameraAdjustTypePropertyModifierCreator>(f, "Camera_Adjust_Type");
  Register<CameraTargetTypePropertyModifierCreator>(f, "Camera_Target_Type");
  Register<CameraTargetesPropertyModifierCreator>(f, "Camera_Targetes");
  // Entries of this property need three fixed parameters and the curve flag; with fewer parameters
  // or as a constant they get no modifier.
  Register<CameraPostprocessPropertyModifierCreator>(f, "Camera_PostProcess");
  Register<CameraPostitionPropertyModifierCreator>(f, "CameraPosition");
  Register<ModelShadelEnablePropertyModifierCreator>(f, "ENABLE_MODEL_SHADOW");
  Register<ModelHighLightPropertyModifierCreator>(f, "HIGH_LIGHT_MODEL");
  // The two shader properties differ in what they ask of the fixed parameters: this one needs
  // three, the wave form one below needs two.
  Register<ModelShaderVarPropertyModifierCreator>(f, "Shader_var");
  Register<ModelWaveFormPropertyModifierCreator>(f, "Shader_waveform");
  Register<LightEnablePropertyModifierCreator>(f, "Light_Enable");
  Register<LightColorPropertyModifierCreator>(f, "Light_Color");
  Register<LightIntensityPropertyModifierCreator>(f, "Light_intensity");
  Register<EnableLightShadowPropertyModifierCreator>(f, "Enable_Light_Shadow");
  Register<LightShadowColorPropertyModifierCreator>(f, "Light_Shadow_Color");
  Register<LightNearRangePropertyModifierCreator>(f, "Near_Range");
  Register<LightFarRangePropertyModifierCreator>(f, "Far_Range");
  Register<LightAffectParamPropertyModifierCreator>(f, "Light_Affect_Param");
  Register<LightGlareWidthPropertyModifierCreator>(f, "Light_Glare_Width");
  Register<LightGlareHeightPropertyModifierCreator>(f, "Light_Glare_Height");
  Register<LightGlareColorPropertyModifierCreator>(f, "Light_Glare_Color");
  Register<LightGlareTexturePropertyModifierCreator>(f, "Light_Glare_Texture_Name");
  Register<LightGlareShaderLibPropertyModifierCreator>(f, "Light_Glare_Shader_Lib");
  Register<LightGlareShaderNamePropertyModifierCreator>(f, "Light_Glare_Shader_Name");
  Register<LightGlareDistancePropertyModifierCreator>(f, "Light_Glare_Distance");
  Register<LightGlareRotationVelocityPropertyModifierCreator>(f, "Light_Glare__Rotation_Velocity");
  Register<LightGlareVisiblePropertyModifierCreator>(f, "Light_Glare_Visible");
  Register<LightGlareRotateWithCameraPropertyModifierCreator>(f, "Light_Glare_Rotate_With_Camera");
  Register<LightGlareViewCameraPropertyModifierCreator>(f, "Light_Glare_View_Camera");
  Register<LightBeamLineDrawPropertyModifierCreator>(f, "DRAW_LIGHT_BEAM_LINE");
  Register<LightPriorityPropertyModifierCreator>(f, "Set_Light_Priority");
  Register<LightShaftEnablePropertyModifierCreator>(f, "Light_Shaft_Enable");
  Register<LightShaftColorPropertyModifierCreator>(f, "Light_Shaft_Color");
  Register<LightShaftIntensityPropertyModifierCreator>(f, "Light_Shaft_Intensity");
  Register<LightShaftThresholdPropertyModifierCreator>(f, "Light_Shaft_Threshold");
  Register<LightShaftDepthPropertyModifierCreator>(f, "Light_Shaft_Depth");
  Register<LightInnerAnglePropertyModifierCreator>(f, "Inner_angle");
  Register<LightOutterAnglePropertyModifierCreator>(f, "Outter_angle");
  Register<LightProjTextureEnablePropertyModifierCreator>(f, "Enable_proj_texture");
  Register<LightProjectTextureNamePropertyModifierCreator>(f, "Proj_texture");
  Register<LightBeamVisiblePropertyModifierCreator>(f, "Light_Beam_Visible");
  Register<LightBeamBrightnessPropertyModifierCreator>(f, "Light_Beam_Brightness");
  Register<LightBeamNearRangePropertyModifierCreator>(f, "Light_Beam_Near_Range");
  Register<LightBeamFarRangePropertyModifierCreator>(f, "Light_Beam_Far_Range");
  Register<LightBeamOutterAnglePropertyModifierCreator>(f, "Light_Beam_Outter_Angle");
  Register<FakeLightPostPropertyModifierCreator>(f, "Fake_Light_Spot_Enable");
  Register<LightWidthPropertyModifierCreator>(f, "Width");
  Register<LightHeightPropertyModifierCreator>(f, "Height");
  Register<LightShapeTextureNamePropertyModifierCreator>(f, "Shape_texture");
  Register<LightBeamTypePropertyModifierCreator>(f, "Light_Beam_Type");
  Register<EffectTransparencePropertyModifierCreator>(f, "Effect_transparence");
  Register<C3DEntityTransparencePropertyModifierCreator>(f, "Entity_Transparence");
  Register<EffectPlayPropertyModifierCreator>(f, "Play");
  Register<EffectCastShadowPropertyModifierCreator>(f, "CastShadow");
  Register<SystemAmbientColorPropertyModifierCreator>(f, "System_Ambient_Color");
  Register<SystemAmbientActorColorPropertyModifierCreator>(f, "system_ambientactor_color");
  Register<SystemLightMapColorFactorAPropertyModifierCreator>(f, "Color_FactorA");
  Register<SystemLightMapColorFactorBPropertyModifierCreator>(f, "Color_FactorB");
  Register<SystemLightMapColorFactorAIntensityPropertyModifierCreator>(f, "Color_FactorA_Intensity");
  Register<SystemLightMapColorFactorBIntensityPropertyModifierCreator>(f, "Color_FactorB_Intensity");
  Register<LightBeamInnerRadiusPropertyModifierCreator>(f, "Light_Beam_Inner_Radius");
  Register<LightPostBeamBlurCoeffPropertyModifierCreator>(f, "Light_Post_Beam_Blur_Coeff");
  Register<AvatarIsMalePropertyModifierCreator>(f, "IsMale");
  Register<AvatarBodyPartPropertyModifierCreator>(f, "Body_Part");
  Register<AvatarActionPropertyModifierCreator>(f, "Action");
  Register<AvatarActionLoopPropertyModifierCreator>(f, "ActionLoop");
  // This creator chooses its form by the entity's class at run time, so one name serves both
  // avatars and skeleton models.
  Register<AvatarActionListPropertyModifierCreator>(f, "ActionList");
  Register<ZRotationByDegreePropertyModifierCreator>(f, "ZRotation");
  Register<ReciveFakeLightSpotPropertyModifierCreator>(f, "Recive_Fake_Light_Spot");
  Register<LightSpecularIntensityPropertyModifierCreator>(f, "Light_Specular_Intensity");
  Register<TransitionTimeFromCurrentPropertyModifierCreator>(f, "Transition_Time_From_Current");
  Register<TransitionTimeToNextPropertyModifierCreator>(f, "Transition_Time_To_Next");
  Register<LightMapShadowIndexPropertyModifierCreator>(f, "Lightmap_Shadow_Index");
  Register<LightMapRadiusPropertyModifierCreator>(f, "Lightmap_Radius");
  Register<LightMapIdPropertyModifierCreator>(f, "Lightmap_Id");
}

// Each call builds a new factory with its own set of creators. The result is a raw pointer that
// nothing here keeps or deletes, so it is up to the receiver to hold on to it.
PropertyModifierFactory* MakePropertyModifierFactory() {
  auto* factory = new PropertyModifierFactory();
  RegisterPropertyTable(*factory);
  return factory;
}

namespace {

// Every actor manager of a program that links the stage makes its factory here.
[[maybe_unused]] const bool g_makerInstalled = (SetPropertyModifierFactoryMaker(&MakePropertyModifierFactory), true);

}  // namespace

}  // namespace KOV_CLIENT
