/*
 * Turns property names from stored clips into modifiers that act on scene entities, mostly by
 * template arguments rather than written code. A row fixes its type id, entity class, value type,
 * curve serializer, the operation that applies a value and, for some rows, one that reads it back.
 * A creator is handed an entity or actor, a key, a list of fixed text parameters and a curve flag,
 * and returns an IPropertyModifier. Rows whose value type or entity class is settled at run time
 * override CreateEntityModifier instead. A factory has to pass through RegisterPropertyTable
 * before it knows these names; MakePropertyModifierFactory returns one that already has.
 */
#pragma once
// The property table: one creator per property name, registered in the
// table's order, each binding its entity class's operation (or an accessor
// of scene/entity_property_accessors.h) with its value type, curve
// serializer and forms. Names and type ids are the ones stored clips use.
#include <list>
#include <string>

#include "engine/kov_types.h"
#include "scene/avatar_entity.h"
#include "scene/camera_entity.h"
#include "scene/effect_entity.h"
#include "scene/entity3d.h"
#include "scene/entity_property_accessors.h"
#include "scene/lightmap_adjust_entity.h"
#include "scene/model_entity.h"
#include "scene/prepass_light_entity.h"
#include "scene/prepass_lights.h"
#include "scene/skeleton_model_entity.h"
#include "scene/system_entity.h"
#include "scene/wimble_light_entity.h"
#include "stage/curve/composite_serializer.h"
#include "stage/curve/curve_serializer.h"
#include "stage/curve/kov_vec3_2.h"
#include "stage/property/help_functions.h"
#include "stage/property/property_row.h"

namespace KOV_CLIENT {

// The adapters some rows bind where an operation takes its value otherwise.
namespace property_table {
// The actor adapters have the shape the table's free-function operations share: target pointer
// first, then the value. Position, rotation and scale come as setter and getter pairs, mirroring
// the entity rows with ids 2, 4 and 5, which also bind both directions.
void SetActorPosition(Actor* actor, const KOVVec3& position);
KOVVec3 GetActorPosition(Actor* actor);
void SetActorRotation(Actor* actor, const KOVVec3& rotation);
KOVVec3 GetActorRotation(Actor* actor);
void SetActorScale(Actor* actor, const KOVVec3& scale);
KOVVec3 GetActorScale(Actor* actor);
// The camera's four frustum values: field of view, ratio, near, far.
void SetCameraFrustum(CCameraEntity* camera, const KOVVec4& frustum);
// Returns the four values packed in the order SetCameraFrustum takes them. The two are bound as a
// pair, so changing the order in one without the other would swap, say, ratio and near plane
// whenever a read value is written back.
KOVVec4 GetCameraFrustum(CCameraEntity* camera);
// This setter and the next three each take one of the four frustum values as a plain float, so a
// clip can drive the field of view alone through id 8 instead of supplying all four through id 7.
// They have no matching getters, and their rows bind none.
void SetCameraFov(CCameraEntity* camera, float fov);
void SetCameraRatio(CCameraEntity* camera, float ratio);
void SetCameraNearPlane(CCameraEntity* camera, float nearPlane);
void SetCameraFarPlane(CCameraEntity* camera, float farPlane);
// Takes the enumeration by value, as SetBeamType does. The parameter type must agree with the
// value type named in the row, here ZARO::LightAffectParam, because the function's address is
// itself a template argument of that row.
void SetLightAffectParam(CPrePassLightEntity* light, ZARO::LightAffectParam param);
void SetBeamType(CWimblePrePassLightEntity* light, ZARO::EKOVBEAMTYPE type);
}  // namespace property_table

using NormalFloatSerializer = NormalCurvSerializer<float>;
using NormalBoolSerializer = NormalCurvSerializer<bool>;
using NormalTextSerializer = NormalCurvSerializer<std::string>;
using CompositeVec3Serializer = CompositeCurvSerializer<KOVVec3>;
using CompositeColorSerializer = CompositeCurvSerializer<KOVColor>;

// Names the address of one ReadThroughOut instantiation, a constant that can therefore stand as a
// template argument. Each getter gets its own function: the position row passes kReadOut with
// C3DEntity, KOVVec3 and &C3DEntity::GetPosition. Getters such as CCameraEntity::GetUp or GetColor
// are bound directly, so pick the form by how the getter hands over its value.
template <class E, class T, auto Read>
inline constexpr auto kReadOut = &ReadThroughOut<E, T, Read>;

// clang-format off
// 1 to 7: every 3D entity, and the actors for 1 to 6.
class VisiblePropertyModifierCreator final
    : public EntityPropertyModifierCreator<0, C3DEntity, bool, NormalBoolSerializer, &C3DEntity::SetVisible> {
 public:
  // The entity side comes complete from the base template, but its setter is a C3DEntity member
  // and cannot be called on an Actor. The actor form is therefore a separate override, and a
  // change to what this property does has to be made on both sides.
  IPropertyModifier* CreateActorModifier(Actor* actor, const std::string& key, const std::list<std::string>& params,
                                         bool curve) override;
};
// Carries a whole KOVMat3 and applies it through a free function, where the position, rotation and
// scale rows each carry one KOVVec3. No reader is bound, which shows that the template's last
// argument is optional.
class LocationPropertyModifierCreator final
    : public EntityPropertyModifierCreator<1, C3DEntity, KOVMat3, CompositeCurvSerializer<KOVMat3>,
                                           &SetEntityLocationFromMat3> {
 public:
  IPropertyModifier* CreateActorModifier(Actor* actor, const std::string& key, const std::list<std::string>& params,
                                         bool curve) override;
};
// Binds a reader as well as a setter. The same holds for every row that uses
// CompositeVec3Serializer or CompositeColorSerializer, and for the KOVVec4 frustum row; the matrix
// row, the percent rows and the rows with a normal serializer bind a setter alone.
class PositionPropertyModifierCreator final
    : public EntityPropertyModifierCreator<2, C3DEntity, KOVVec3, CompositeVec3Serializer, &C3DEntity::SetPosition,
                                           kReadOut<C3DEntity, KOVVec3, &C3DEntity::GetPosition>> {
 public:
  IPropertyModifier* CreateActorModifier(Actor* actor, const std::string& key, const std::list<std::string>& params,
                                         bool curve) override;
};
// Has the same value type as the position row but a different curve format and setter:
// PercentCompositeCurvSerializer with SetLocationPosition. Curve data written for id 2 is
// therefore not interchangeable with data for id 3, although both end in a KOVVec3.
class PathPositionPropertyModifierCreator final
    : public EntityPropertyModifierCreator<3, C3DEntity, KOVVec3, PercentCompositeCurvSerializer<KOVVec3>,
                                           &SetLocationPosition> {
 public:
  IPropertyModifier* CreateActorModifier(Actor* actor, const std::string& key, const std::list<std::string>& params,
                                         bool curve) override;
};
// Takes the full rotation as one KOVVec3. The row with id 83 covers the single-angle case with a
// float and its own apply function.
class RotationPropertyModifierCreator final
    : public EntityPropertyModifierCreator<4, C3DEntity, KOVVec3, CompositeVec3Serializer, &C3DEntity::SetRotation,
                                           kReadOut<C3DEntity, KOVVec3, &C3DEntity::GetRotation>> {
 public:
  IPropertyModifier* CreateActorModifier(Actor* actor, const std::string& key, const std::list<std::string>& params,
                                         bool curve) override;
};
class ScalePropertyModifierCreator final
    : public EntityPropertyModifierCreator<5, C3DEntity, KOVVec3, CompositeVec3Serializer, &C3DEntity::SetScale,
                                           kReadOut<C3DEntity, KOVVec3, &C3DEntity::GetScale>> {
 public:
  IPropertyModifier* CreateActorModifier(Actor* actor, const std::string& key, const std::list<std::string>& params,
                                         bool curve) override;
};
// The last row of this group and the first without an actor override, so an actor gets whatever
// the base template does for this property. The value is text and goes through the string
// serializer.
class ResourcePropertyModifierCreator final
    : public EntityPropertyModifierCreator<6, C3DEntity, std::string, NormalTextSerializer, &C3DEntity::SetResource> {};

// 8 to 23: the camera.
class CameraFrustumPropertyModifierCreator final
    : public EntityPropertyModifierCreator<7, CCameraEntity, KOVVec4, CompositeCurvSerializer<KOVVec4>,
                                           &property_table::SetCameraFrustum, &property_table::GetCameraFrustum> {};
// Within the camera group the id is the row number less one: this is row 9 and carries id 8. The
// group headings count rows from 1, while the first template argument counts from 0, so take care
// not to copy one into the other.
class CameraFovPropertyModifierCreator final
    : public EntityPropertyModifierCreator<8, CCameraEntity, float, NormalFloatSerializer, &property_table::SetCameraFov> {};
class CameraRatioPropertyModifierCreator final
    : public EntityPropertyModifierCreator<9, CCameraEntity, float, NormalFloatSerializer, &property_table::SetCameraRatio> {};
class CameraNearPlanePropertyModifierCreator final
    : public EntityPropertyModifierCreator<10, CCameraEntity, float, NormalFloatSerializer,
                                           &property_table::SetCameraNearPlane> {};
class CameraFarPlanePropertyModifierCreator final
    : public EntityPropertyModifierCreator<11, CCameraEntity, float, NormalFloatSerializer,
                                           &property_table::SetCameraFarPlane> {};
// Binds the camera's member function directly, since it already takes one float. The four rows
// before it go through property_table adapters instead.
class CameraFocalplanePropertyModifierCreator final
    : public EntityPropertyModifierCreator<12, CCameraEntity, float, NormalFloatSerializer, &CCameraEntity::SetFocalPlane> {};
class CameraDofPropertyModifierCreator final
    : public EntityPropertyModifierCreator<13, CCameraEntity, float, NormalFloatSerializer, &CCameraEntity::SetDofRange> {};
class CameraConfusionPropertyModifierCreator final
    : public EntityPropertyModifierCreator<14, CCameraEntity, float, NormalFloatSerializer, &CCameraEntity::SetConfusion> {};
// The look-at getter needs the kReadOut wrapper, while the up-direction getter in the next row is
// passed as it is. Both rows otherwise share the same value type and serializer.
class CameraLookatPropertyModifierCreator final
    : public EntityPropertyModifierCreator<15, CCameraEntity, KOVVec3, CompositeVec3Serializer, &CCameraEntity::SetLookAt,
                                           kReadOut<CCameraEntity, KOVVec3, &CCameraEntity::GetLookAt>> {};
class CameraUpDirectionPropertyModifierCreator final
    : public EntityPropertyModifierCreator<16, CCameraEntity, KOVVec3, CompositeVec3Serializer, &CCameraEntity::SetUp,
                                           &CCameraEntity::GetUp> {};
// This row and the next three derive from the constant creator, which is given no curve
// serializer. Their values, a bool, two enumerations and an int, are set as they stand, with
// nothing here to describe how they would be read from a curve.
class CameraFovAutoChangePropertyModifierCreator final
    : public ConstantEntityPropertyModifierCreator<17, CCameraEntity, bool, &CCameraEntity::SetFovAutoChange> {};
class CameraAdjustTypePropertyModifierCreator final
    : public ConstantEntityPropertyModifierCreator<18, CCameraEntity, SmoothType, &CCameraEntity::SetSmoothType> {};
class CameraTargetTypePropertyModifierCreator final
    : public ConstantEntityPropertyModifierCreator<19, CCameraEntity, TargetType, &CCameraEntity::SetTargetType> {};
class CameraTargetesPropertyModifierCreator final
    : public ConstantEntityPropertyModifierCreator<20, CCameraEntity, int, &CCameraEntity::SetTargets> {};
// Curves only. Fixed parameters: the parameter's two names (the camera
// takes the second first) and "float", "float4" or "color".
class CameraPostprocessPropertyModifierCreator final : public TypedPropertyModifierCreator<21> {
 public:
  // The base receives only the id, so this method gets the general CMediaEndEntity and has to find
  // out for itself whether it is a camera. The value type depends on the third parameter: "float"
  // and "float4" need different modifiers under one property name, which a single
  // EntityPropertyModifierCreator cannot give because its value type is fixed at compile time.
  IPropertyModifier* CreateEntityModifier(CMediaEndEntity* entity, const std::string& key,
                                          const std::list<std::string>& params, bool curve) override;
};
// Uses the same entity class, serializer and setter as the path position row with id 3; the id and
// the missing actor override are what differ. It is bound to C3DEntity, so despite its place in
// the camera group its binding is not limited to cameras.
class CameraPostitionPropertyModifierCreator final
    : public EntityPropertyModifierCreator<22, C3DEntity, KOVVec3, PercentCompositeCurvSerializer<KOVVec3>,
                                           &SetLocationPosition> {};

// 24 to 27: models.
class ModelShadelEnablePropertyModifierCreator final
    : public EntityPropertyModifierCreator<23, CModelEntity, bool, NormalBoolSerializer, &ApplyModelShadow> {};
class ModelHighLightPropertyModifierCreator final
    : public EntityPropertyModifierCreator<24, CModelEntity, bool, NormalBoolSerializer, &CModelEntity::SetModelHighLight> {};
// Fixed parameters: the shader's name, the variable's and its type word
// ("int", "float", "float4", "string", "matrix44", any letter case).
class ModelShaderVarPropertyModifierCreator final : public TypedPropertyModifierCreator<25> {
 public:
  // Three parameters are expected in order, and the last one selects the value type, for example a
  // shader name, a variable name and "Float4" for a four-component value. Compare the word without
  // regard to case, or parameters that the contract above allows would stop matching.
  IPropertyModifier* CreateEntityModifier(CMediaEndEntity* entity, const std::string& key,
                                          const std::list<std::string>& params, bool curve) override;
};
// Fixed parameters: the shader's name and the wave-form word ("WFP_FREQ",
// "WFP_RANGE", "WFP_OFFSET", "WFP_RANGEOFFSET", any letter case).
class ModelWaveFormPropertyModifierCreator final : public TypedPropertyModifierCreator<26> {
 public:
  // Takes two parameters where the shader variable row takes three. The second names which part of
  // the wave form is driven, not a value type, so the two lists cannot share one parsing step.
  IPropertyModifier* CreateEntityModifier(CMediaEndEntity* entity, const std::string& key,
                                          const std::list<std::string>& params, bool curve) override;
};

// 28 to 63: pre-pass lights.
class LightEnablePropertyModifierCreator final
    : public EntityPropertyModifierCreator<27, CPrePassLightEntity, bool, NormalBoolSerializer, &CPrePassLightEntity::SetLightEnable> {};
// Colours use the composite serializer and bind a getter, while the intensity beside them is a
// separate float row. A clip can therefore animate brightness without touching the colour.
class LightColorPropertyModifierCreator final
    : public EntityPropertyModifierCreator<28, CPrePassLightEntity, KOVColor, CompositeColorSerializer, &CPrePassLightEntity::SetColor, &CPrePassLightEntity::GetColor> {};
class LightIntensityPropertyModifierCreator final
    : public EntityPropertyModifierCreator<29, CPrePassLightEntity, float, NormalFloatSerializer, &CPrePassLightEntity::SetIntensity> {};
class EnableLightShadowPropertyModifierCreator final
    : public EntityPropertyModifierCreator<30, CPrePassLightEntity, bool, NormalBoolSerializer, &CPrePassLightEntity::SetShadowWanted> {};
class LightShadowColorPropertyModifierCreator final
    : public EntityPropertyModifierCreator<31, CPrePassLightEntity, KOVColor, CompositeColorSerializer, &CPrePassLightEntity::SetShadowColor,
                                           &CPrePassLightEntity::GetShadowColor> {};
class LightNearRangePropertyModifierCreator final
    : public EntityPropertyModifierCreator<32, CPrePassLightEntity, float, NormalFloatSerializer, &CPrePassLightEntity::SetNearRange> {};
class LightFarRangePropertyModifierCreator final
    : public EntityPropertyModifierCreator<33, CPrePassLightEntity, float, NormalFloatSerializer, &CPrePassLightEntity::SetFarRange> {};
// The serializer is instantiated for the enumeration itself, so the value keeps its type from the
// curve to the adapter and is not passed around as a bare int.
class LightAffectParamPropertyModifierCreator final
    : public EntityPropertyModifierCreator<34, CPrePassLightEntity, ZARO::LightAffectParam,
                                           NormalCurvSerializer<ZARO::LightAffectParam>,
                                           &property_table::SetLightAffectParam> {};
// The glare rows accept their values and drop them.
class LightGlareWidthPropertyModifierCreator final
    : public EntityPropertyModifierCreator<35, CPrePassLightEntity, float, NormalFloatSerializer, &ApplyLightGlareValue> {};
// Width, height, distance and rotation velocity all share ApplyLightGlareValue. The glare
// functions are divided by value type, with one for floats, one for text and one for flags, so
// giving a single row a real effect means binding it to a function of its own; editing the shared
// one would change its siblings too.
class LightGlareHeightPropertyModifierCreator final
    : public EntityPropertyModifierCreator<36, CPrePassLightEntity, float, NormalFloatSerializer, &ApplyLightGlareValue> {};
class LightGlareColorPropertyModifierCreator final
    : public EntityPropertyModifierCreator<28, CPrePassLightEntity, KOVColor, CompositeColorSerializer, &ApplyLightGlareColor,
                                           &GetLightGlareColor> {};
class LightGlareTexturePropertyModifierCreator final
    : public EntityPropertyModifierCreator<38, CPrePassLightEntity, std::string, NormalTextSerializer, &ApplyLightGlareText> {};
class LightGlareShaderLibPropertyModifierCreator final
    : public EntityPropertyModifierCreator<39, CPrePassLightEntity, std::string, NormalTextSerializer, &ApplyLightGlareText> {};
class LightGlareShaderNamePropertyModifierCreator final
    : public EntityPropertyModifierCreator<40, CPrePassLightEntity, std::string, NormalTextSerializer, &ApplyLightGlareText> {};
class LightGlareDistancePropertyModifierCreator final
    : public EntityPropertyModifierCreator<41, CPrePassLightEntity, float, NormalFloatSerializer, &ApplyLightGlareValue> {};
class LightGlareRotationVelocityPropertyModifierCreator final
    : public EntityPropertyModifierCreator<42, CPrePassLightEntity, float, NormalFloatSerializer, &ApplyLightGlareValue> {};
// The three flag rows from here on share ApplyLightGlareFlag, which cannot tell from its bound
// value which of them it was called for.
class LightGlareVisiblePropertyModifierCreator final
    : public EntityPropertyModifierCreator<43, CPrePassLightEntity, bool, NormalBoolSerializer, &ApplyLightGlareFlag> {};
class LightGlareRotateWithCameraPropertyModifierCreator final
    : public EntityPropertyModifierCreator<44, CPrePassLightEntity, bool, NormalBoolSerializer, &ApplyLightGlareFlag> {};
class LightGlareViewCameraPropertyModifierCreator final
    : public EntityPropertyModifierCreator<45, CPrePassLightEntity, bool, NormalBoolSerializer, &ApplyLightGlareFlag> {};
class LightBeamLineDrawPropertyModifierCreator final
    : public EntityPropertyModifierCreator<46, CPrePassLightEntity, bool, NormalBoolSerializer, &CPrePassLightEntity::SetDrawBeamLine> {};
// The one curve-capable row whose value is an int; the camera's int row is constant.
class LightPriorityPropertyModifierCreator final
    : public EntityPropertyModifierCreator<47, CPrePassLightEntity, int, NormalCurvSerializer<int>, &CPrePassLightEntity::SetPriority> {};
class LightShaftEnablePropertyModifierCreator final
    : public EntityPropertyModifierCreator<48, CPrePassLightEntity, bool, NormalBoolSerializer, &CPrePassLightEntity::SetShaftEnable> {};
class LightShaftColorPropertyModifierCreator final
    : public EntityPropertyModifierCreator<49, CPrePassLightEntity, KOVColor, CompositeColorSerializer, &CPrePassLightEntity::SetShaftColor,
                                           &CPrePassLightEntity::GetShaftColor> {};
class LightShaftIntensityPropertyModifierCreator final
    : public EntityPropertyModifierCreator<50, CPrePassLightEntity, float, NormalFloatSerializer, &CPrePassLightEntity::SetShaftIntensity> {};
class LightShaftThresholdPropertyModifierCreator final
    : public EntityPropertyModifierCreator<51, CPrePassLightEntity, float, NormalFloatSerializer, &CPrePassLightEntity::SetShaftThreshold> {};
class LightShaftDepthPropertyModifierCreator final
    : public EntityPropertyModifierCreator<52, CPrePassLightEntity, float, NormalFloatSerializer, &CPrePassLightEntity::SetShaftDepth> {};
// From here the entity class narrows to CWimblePrePassLightEntity, because the bound setters are
// members of that class. Naming the broader CPrePassLightEntity would not fit these member
// pointers.
class LightInnerAnglePropertyModifierCreator final
    : public EntityPropertyModifierCreator<53, CWimblePrePassLightEntity, float, NormalFloatSerializer, &CWimblePrePassLightEntity::SetInnerAngle> {};
class LightOutterAnglePropertyModifierCreator final
    : public EntityPropertyModifierCreator<54, CWimblePrePassLightEntity, float, NormalFloatSerializer, &CWimblePrePassLightEntity::SetOuterAngle> {};
class LightProjTextureEnablePropertyModifierCreator final
    : public EntityPropertyModifierCreator<55, CWimblePrePassLightEntity, bool, NormalBoolSerializer, &CWimblePrePassLightEntity::SetProjTextureEnable> {};
class LightProjectTextureNamePropertyModifierCreator final
    : public EntityPropertyModifierCreator<56, CWimblePrePassLightEntity, std::string, NormalTextSerializer, &CWimblePrePassLightEntity::SetProjTexture> {};
class LightBeamVisiblePropertyModifierCreator final
    : public EntityPropertyModifierCreator<57, CWimblePrePassLightEntity, bool, NormalBoolSerializer, &CWimblePrePassLightEntity::SetBeamVisible> {};
class LightBeamBrightnessPropertyModifierCreator final
    : public EntityPropertyModifierCreator<58, CWimblePrePassLightEntity, float, NormalFloatSerializer, &CWimblePrePassLightEntity::SetBeamBrightness> {};
class LightBeamNearRangePropertyModifierCreator final
    : public EntityPropertyModifierCreator<59, CWimblePrePassLightEntity, float, NormalFloatSerializer, &CWimblePrePassLightEntity::SetBeamNearRange> {};
class LightBeamFarRangePropertyModifierCreator final
    : public EntityPropertyModifierCreator<60, CWimblePrePassLightEntity, float, NormalFloatSerializer, &CWimblePrePassLightEntity::SetBeamFarRange> {};
// Here the id stops trailing the row number by one: this is row 62 and carries id 62, while the
// row before it is row 61 with id 60. Ids are the stored identity and rows are the registration
// order, so never derive one from the other or renumber ids to close a gap.
class LightBeamOutterAnglePropertyModifierCreator final
    : public EntityPropertyModifierCreator<62, CWimblePrePassLightEntity, float, NormalFloatSerializer, &CWimblePrePassLightEntity::SetBeamOuterAngle> {};
// Returns to CPrePassLightEntity, so this switch is not tied to the beam-capable class of the rows
// just above. It is row 63 but holds id 67.
class FakeLightPostPropertyModifierCreator final
    : public EntityPropertyModifierCreator<67, CPrePassLightEntity, bool, NormalBoolSerializer, &CPrePassLightEntity::SetFakeLightPost> {};

// 64 to 67: area lights and the beam kind.
class LightWidthPropertyModifierCreator final
    : public EntityPropertyModifierCreator<64, CAreaPrePassLightEntity, float, NormalFloatSerializer,
                                           &CAreaPrePassLightEntity::SetWidth> {};
// Width, height and shape texture are members of CAreaPrePassLightEntity, and their ids 64 to 66
// happen to equal their row numbers.
class LightHeightPropertyModifierCreator final
    : public EntityPropertyModifierCreator<65, CAreaPrePassLightEntity, float, NormalFloatSerializer,
                                           &CAreaPrePassLightEntity::SetHeight> {};
class LightShapeTextureNamePropertyModifierCreator final
    : public EntityPropertyModifierCreator<66, CAreaPrePassLightEntity, std::string, NormalTextSerializer,
                                           &CAreaPrePassLightEntity::SetShapeTexture> {};
// Goes back to CWimblePrePassLightEntity although it stands among the area light rows. Its id, 63,
// is lower than those of the three rows registered before it.
class LightBeamTypePropertyModifierCreator final
    : public EntityPropertyModifierCreator<63, CWimblePrePassLightEntity, ZARO::EKOVBEAMTYPE, NormalCurvSerializer<ZARO::EKOVBEAMTYPE>,
                                           &property_table::SetBeamType> {};

// 68 to 71: effects and transparence.
class EffectTransparencePropertyModifierCreator final
    : public EntityPropertyModifierCreator<68, CEffectEntity, float, NormalFloatSerializer, &CEffectEntity::SetTransparence> {};
// Binds C3DEntity's transparence, whereas the row above binds the effect's own. The two remain
// separate properties with ids 96 and 68, so a clip addresses one or the other by name.
class C3DEntityTransparencePropertyModifierCreator final
    : public EntityPropertyModifierCreator<96, C3DEntity, float, NormalFloatSerializer, &C3DEntity::SetTransparence> {};
// A timed row binds two operations, a plain one and one for timed use. Any change to what playing
// means has to be weighed in both ApplyEffectPlay and ApplyEffectPlayTimed, or the result will
// depend on which path a clip takes.
class EffectPlayPropertyModifierCreator final
    : public TimedEntityPropertyModifierCreator<69, CEffectEntity, bool, NormalBoolSerializer, &ApplyEffectPlay,
                                                &ApplyEffectPlayTimed> {};
// Follows the same pairing of plain and timed operations as the play row, but with id 95 next to
// 69.
class EffectCastShadowPropertyModifierCreator final
    : public TimedEntityPropertyModifierCreator<95, CEffectEntity, bool, NormalBoolSerializer, &ApplyEffectCastShadow,
                                                &ApplyEffectCastShadowTimed> {};

// 72 to 79: the scene-wide entities and two beam values.
class SystemAmbientColorPropertyModifierCreator final
    : public EntityPropertyModifierCreator<70, CSystemEntity, KOVColor, CompositeColorSerializer,
                                           &CSystemEntity::SetAmbientColor, &CSystemEntity::GetAmbientColor> {};
class SystemAmbientActorColorPropertyModifierCreator final
    : public EntityPropertyModifierCreator<71, CSystemEntity, KOVColor, CompositeColorSerializer,
                                           &CSystemEntity::SetAmbientActorColor,
                                           &CSystemEntity::GetAmbientActorColor> {};
// Although the name begins with System, this row and the next three act on CLightmapAdjustEntity,
// not on the CSystemEntity of the two ambient rows. A clip has to target the lightmap entity for
// them to have something to act on.
class SystemLightMapColorFactorAPropertyModifierCreator final
    : public EntityPropertyModifierCreator<72, CLightmapAdjustEntity, KOVColor, CompositeColorSerializer, &CLightmapAdjustEntity::SetColorFactorA,
                                           &CLightmapAdjustEntity::GetColorFactorA> {};
class SystemLightMapColorFactorBPropertyModifierCreator final
    : public EntityPropertyModifierCreator<73, CLightmapAdjustEntity, KOVColor, CompositeColorSerializer, &CLightmapAdjustEntity::SetColorFactorB,
                                           &CLightmapAdjustEntity::GetColorFactorB> {};
// The strength of factor A is its own float property, separate from the colour in id 72. Factor B
// is split the same way between ids 73 and 75.
class SystemLightMapColorFactorAIntensityPropertyModifierCreator final
    : public EntityPropertyModifierCreator<74, CLightmapAdjustEntity, float, NormalFloatSerializer, &CLightmapAdjustEntity::SetColorFactorAIntensity> {};
class SystemLightMapColorFactorBIntensityPropertyModifierCreator final
    : public EntityPropertyModifierCreator<75, CLightmapAdjustEntity, float, NormalFloatSerializer, &CLightmapAdjustEntity::SetColorFactorBIntensity> {};
// This row and the next belong to the beam of a CWimblePrePassLightEntity and have nothing to do
// with the scene-wide entities they are listed beside.
class LightBeamInnerRadiusPropertyModifierCreator final
    : public EntityPropertyModifierCreator<76, CWimblePrePassLightEntity, float, NormalFloatSerializer, &CWimblePrePassLightEntity::SetBeamInnerRadius> {};
class LightPostBeamBlurCoeffPropertyModifierCreator final
    : public EntityPropertyModifierCreator<77, CWimblePrePassLightEntity, float, NormalFloatSerializer, &CWimblePrePassLightEntity::SetPostBeamBlurCoeff> {};

// 80 to 85: avatars, actions and the rotation in degrees.
class AvatarIsMalePropertyModifierCreator final
    : public EntityPropertyModifierCreator<78, AvatarEntity, bool, NormalBoolSerializer, &AvatarEntity::SetIsMale> {};
// The whole body part list travels as one string value, handed unchanged in type to
// SetBodyPartList.
class AvatarBodyPartPropertyModifierCreator final
    : public EntityPropertyModifierCreator<79, AvatarEntity, std::string, NormalTextSerializer,
                                           &AvatarEntity::SetBodyPartList> {};
// The action name is text, and the row binds both ApplyAction and ApplyActionTimed. Looping is not
// part of this value; it is the separate bool row that follows.
class AvatarActionPropertyModifierCreator final
    : public TimedEntityPropertyModifierCreator<80, AvatarEntity, std::string, NormalTextSerializer, &ApplyAction,
                                                &ApplyActionTimed> {};
class AvatarActionLoopPropertyModifierCreator final
    : public EntityPropertyModifierCreator<81, AvatarEntity, bool, NormalBoolSerializer, &ApplyActionLoop> {};
// An avatar, else a skeleton model; any other entity makes nothing.
class AvatarActionListPropertyModifierCreator final : public TypedPropertyModifierCreator<82> {
 public:
  // Narrows the general entity to one of the two supported classes and leaves the typed work to
  // the methods below. Two entity classes under one name are the reason this row cannot use
  // EntityPropertyModifierCreator, which takes exactly one. Callers must be ready to get no
  // modifier back.
  IPropertyModifier* CreateEntityModifier(CMediaEndEntity* entity, const std::string& key,
                                          const std::list<std::string>& params, bool curve) override;
  // This method and the next are introduced by this class, not inherited, which is why they carry
  // no override. The class is final, so the versions defined here are the ones that run.
  virtual IPropertyModifier* CreateSkeletonModelModifier(CSkeletonModelEntity* model, const std::string& key,
                                                         const std::list<std::string>& params, bool curve);
  virtual IPropertyModifier* CreateAvatarModifier(AvatarEntity* avatar, const std::string& key,
                                                  const std::list<std::string>& params, bool curve);
};
// One float drives the rotation here, so the plain float serializer is enough and no reader is
// bound. The value must be in degrees, as the apply function's name states; any conversion belongs
// there and not in the clip data.
class ZRotationByDegreePropertyModifierCreator final
    : public EntityPropertyModifierCreator<83, C3DEntity, float, NormalFloatSerializer, &ApplyZRotationDegrees> {};

// 86 to 92.
class ReciveFakeLightSpotPropertyModifierCreator final
    : public EntityPropertyModifierCreator<84, CModelEntity, bool, NormalBoolSerializer,
                                           &CModelEntity::SetReceiveFakeLightSpot> {};
// The only row bound to CDirectionPrePassLightEntity.
class LightSpecularIntensityPropertyModifierCreator final
    : public EntityPropertyModifierCreator<85, CDirectionPrePassLightEntity, float, NormalFloatSerializer,
                                           &CDirectionPrePassLightEntity::SetSpecularIntensity> {};
// Both transition rows act on CSkeletonModelEntity alone, unlike the action list, which also
// accepts avatars. They are rows 88 and 89 but hold ids 92 and 93, whereas the two rows after them
// hold 88 and 89.
class TransitionTimeFromCurrentPropertyModifierCreator final
    : public EntityPropertyModifierCreator<92, CSkeletonModelEntity, float, NormalFloatSerializer,
                                           &ApplyTransitionTimeFromCurrent> {};
class TransitionTimeToNextPropertyModifierCreator final
    : public EntityPropertyModifierCreator<93, CSkeletonModelEntity, float, NormalFloatSerializer,
                                           &ApplyTransitionTimeToNext> {};
// The index is carried as a float and read by the float serializer, so a curve can yield a value
// between two whole indices. How that is resolved is left to SetLightmapShadowIndex.
class LightMapShadowIndexPropertyModifierCreator final
    : public EntityPropertyModifierCreator<88, CPrePassLightEntity, float, NormalFloatSerializer, &CPrePassLightEntity::SetLightmapShadowIndex> {};
class LightMapRadiusPropertyModifierCreator final
    : public EntityPropertyModifierCreator<89, CPrePassLightEntity, float, NormalFloatSerializer, &CPrePassLightEntity::SetLightmapRadius> {};
// The value is a string passed to SetLightmapName, not a number, despite the Id in the class name.
// This is the last of the 92 rows; one added after it needs an unused id, and the highest in the
// table is 96, not this row's 94.
class LightMapIdPropertyModifierCreator final
    : public EntityPropertyModifierCreator<94, CLightmapAdjustEntity, std::string, NormalTextSerializer, &CLightmapAdjustEntity::SetLightmapName> {};
// clang-format on

// Registers the table's 92 rows, in its order, with new creators the
// factory then owns.
void RegisterPropertyTable(PropertyModifierFactory& factory);

// A factory holding the table: the maker the stage installs for every actor
// manager.
PropertyModifierFactory* MakePropertyModifierFactory();

}  // namespace KOV_CLIENT
