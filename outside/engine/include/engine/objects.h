#pragma once
// The engine's objects as the module holds them: every object is an
// IMoveObject, and converts (dynamic_cast) to the forms it has; a form it
// lacks converts to null. An object is the engine's until the module
// releases it; nothing the engine hands out is released twice.
#include <cstdint>

#include "engine/api.h"
#include "engine/kov_types.h"
#include "engine/shader.h"

namespace ZARO {

class IMaterial;
class IMoveObject;
class ISkeletonModel;
class ITexture;

// Two level-of-detail values; the entity layer passes its level in both.
struct LodPair {
  std::int32_t first = 0;
  std::int32_t second = 0;
};

// A load the engine runs over its passes (IRenderer::RunPendingTasks). Made by
// a create-task operation; IRenderer::QueryTask tells how it stands and
// IRenderer::ReleaseTask gives it back.
class ZARO_API ITask {
 protected:
  ~ITask() = default;
};

// A part of an object that the object hands out by type
// (IMoveObject::GetComponent). A model's component of type 1 holds its
// children: objects drawn with the model, each once.
class ZARO_API IComponent {
 public:
  virtual int GetType() = 0;
  // A null child, or one held already, changes nothing.
  virtual void AddChild(IMoveObject* child) = 0;
  virtual void RemoveChild(IMoveObject* child) = 0;
  virtual void RemoveAllChildren() = 0;

 protected:
  ~IComponent() = default;
};

class ZARO_API IMoveObject {
 public:
  // Gives the object back; it is gone afterwards, and the scenes that held
  // it no longer do.
  virtual void Release() = 0;
  // Advances the object's own time (its actions, its effect) by seconds.
  virtual void Update(float seconds) = 0;
  // Seven floats: the minimum x, y, z and the maximum x, y, z of the
  // resource's box under the location, then the radius of the sphere around
  // them. Zeros for an object without a box.
  virtual void GetBoundingBox(float* out) = 0;
  // The identity until set.
  virtual const KOVMat4* GetLocation() = 0;
  virtual void SetLocation(const KOVMat4* location) = 0;
  // Back to how it was made, as the two values say (the entity layer
  // passes 1, 0).
  virtual void Reset(int a, int b) = 0;
  // At most 4 values are kept; a larger count counts as 4, a negative one as 0.
  virtual void SetEngineParams(const float* values, int count) = 0;
  // Two colour factors of at most 4 values each, limited as SetEngineParams.
  virtual void SetColorFactors(const float* factor_a, int count_a, const float* factor_b, int count_b, float intensity,
                               bool flag) = 0;
  virtual void SetClipAreaScale(float scale) = 0;
  // The 32-bit render-flag word, 0 at first; the bits are the caller's.
  virtual std::uint32_t GetRenderFlags() = 0;
  virtual void SetRenderFlags(std::uint32_t flags) = 0;
  // On while the caller changes several things that belong together.
  virtual void SetBatchMode(bool on) = 0;
  // The object's place and turn relative to what it hangs on (an adornment
  // on its avatar); kept apart from the location.
  virtual void SetLocationMatrix(const KOVMat4* matrix) = 0;
  virtual void SetAngles(float a, float b, float c) = 0;
  // The object's component of that type; null when it has none.
  virtual IComponent* GetComponent(int type) = 0;
  // A call the engine's own tools make on a sub-object; the four values are
  // the caller's.
  virtual void SubObjectCall(int a, int b, int c, int d) = 0;
  // Readies an object made from a file for drawing (IScene::CreateObjectFromFile).
  virtual void SetUp() = 0;

 protected:
  ~IMoveObject() = default;
};

// What IModel::SetLightMap gives a sub-mesh: the light-map texture (null
// takes the light map off) and where and how strongly it lies.
struct LightMapDesc {
  ITexture* texture = nullptr;
  float position[2] = {0, 0};
  float scale[2] = {1, 1};
  float colour_scale[3] = {1, 1, 1};
};

// One hit of IModel::RayHitTest, 20 bytes as the callers read them: the
// sub-mesh, the point where the ray enters its box, and the distance to it.
struct RayHit {
  std::int32_t mesh = 0;
  float point[3] = {0, 0, 0};
  float distance = 0;
};
static_assert(sizeof(RayHit) == 20);

// A named part of a model and the sub-parts it is made of; a sub-part
// shows what it is handed under a texture name (the custom texts an avatar
// carries).
class ZARO_API IModelPart {
 public:
  // The sub-part of exactly that name; null without one (and for a sub-part).
  virtual IModelPart* GetSubPart(const char* name) = 0;
  // shader: a texture bound to its material, shown under the name from now
  // on; null takes the name's texture off.
  virtual void SetTextureByName(const char* name, void* shader) = 0;

 protected:
  ~IModelPart() = default;
};

// A mesh of sub-meshes, each with its material file, its shader and its
// box (the model's, unless the file gives the mesh one).
class ZARO_API IModel : public IMoveObject {
 public:
  virtual void SetLodLevel(int level) = 0;
  // 1.0 at first.
  virtual void SetScalar(float scalar) = 0;
  // 1.0 (opaque) at first.
  virtual void SetTransparence(float transparence) = 0;
  // One shader per sub-mesh, in the file's order; null out of range.
  virtual int GetShaderCount() = 0;
  virtual INewShader* GetShader(int index) = 0;
  // The light map of a sub-mesh (an index out of range is kept all the
  // same: the light maps of a stage may name meshes a level lacks).
  virtual void SetLightMap(int mesh, const LightMapDesc* desc) = 0;
  virtual void PrepareLightMaps(int mode) = 0;
  virtual void SetMode(int mode) = 0;
  // Calls the engine keeps for its own tools; each answers 0.
  virtual int QueryA(int a, int b, int c) = 0;
  virtual int CommandB(int a, int b) = 0;
  virtual int QueryC(int a, int b, int c) = 0;
  virtual int QueryD(int a, int b) = 0;
  virtual int CommandE(int a, int b) = 0;
  virtual int CommandF(int a) = 0;
  // The sub-mesh boxes (under the location) that the ray from origin along
  // direction enters, nearest first: at most max hits written, their count
  // answered. A ray starting inside a box enters it at the origin.
  virtual int RayHitTest(const KOVVec3* origin, const KOVVec3* direction, RayHit* hits, int max) = 0;
  // The part of exactly that name, the model's; null without one.
  virtual IModelPart* GetPart(const char* name) = 0;

 protected:
  ~IModel() = default;
};

// What an effect follows: an object and a value of the caller's.
struct ParentLink {
  IMoveObject* object = nullptr;
  std::int32_t value = 0;
};

// A parameter of an effect's sub-object (ISpecialEffect::GetParameterTarget).
class ZARO_API IEffectParameter {
 public:
  virtual void SetVector(int c, float x, float y, float z, float w) = 0;

 protected:
  ~IEffectParameter() = default;
};

// The silhouette of an effect's sub-object: its component of type 3. It
// holds no children.
class ZARO_API ISilhouetteComponent : public IComponent {
 public:
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // The quad the silhouette is drawn in: four points of three floats,
  // right-up, left-up, left-bottom, right-bottom. Null corners are ignored.
  virtual void SetCorners(const float* ru, const float* lu, const float* lb, const float* rb) = 0;
  // The model whose silhouette is drawn; null draws none. Not owned.
  virtual void SetSkeletonModel(ISkeletonModel* model) = 0;

 protected:
  ~ISilhouetteComponent() = default;
};

// A particle or mesh effect, with named sub-objects as its file gives them.
class ZARO_API ISpecialEffect : public IMoveObject {
 public:
  using IMoveObject::Update;

  // The effect's length in seconds, as its file gives it.
  virtual float GetAnimationLength() = 0;
  // The effect follows parent->object from now on (null: nothing).
  virtual void AttachToParent(const ParentLink* parent, int mode, int reserved) = 0;
  // The effect follows nothing any more (also when its parent is released).
  virtual void DetachFromParent() = 0;
  virtual void Initialize() = 0;
  // From its start again.
  virtual void Restart() = 0;
  // Advances by seconds; flag is the caller's.
  virtual void Update(float seconds, bool flag) = 0;
  // The 32-bit flag word, whole; the bits are the caller's.
  virtual void SetFlags(std::uint32_t flags) = 0;
  // 1.0 (opaque) at first.
  virtual void SetTransparence(float transparence) = 0;
  virtual void SetCastShadow(bool on) = 0;
  // 1, 1, 1 at first.
  virtual void SetScale(float x, float y, float z) = 0;
  virtual void SetLayerFlag(bool on) = 0;
  virtual void SetLodLevel(int level) = 0;
  // The target (a, b) of the effect's parameters; null when there is none.
  virtual IEffectParameter* GetParameterTarget(int a, int b) = 0;
  // The sub-object of exactly that name, the effect's; null without one.
  virtual IMoveObject* FindSubObject(const char* name) = 0;
  // A value and seven parameters the effect's file gives meaning to.
  virtual void SetValue(float value) = 0;
  virtual void SetParams7(float a, float b, float c, float d, float e, float f, float g) = 0;
  // Binds material to the slot of that name (null unbinds it); the effect
  // takes a reference of its own, given back when the slot is bound again,
  // unbound or the effect is released. False when the effect has no such
  // slot (nothing changes).
  virtual bool BindMaterial(const char* slot, IMaterial* material) = 0;

 protected:
  ~ISpecialEffect() = default;
};

// What a light gives the renderer's light pass (IPrePassLight::FillRenderDesc).
struct LightRenderDesc {
  std::int32_t draw = 0;  // non-zero: the light is drawn
  std::int32_t kind = -1;
  KOVColor colour;
  float intensity = 0;
  float range[2] = {0, 0};
  KOVVec3 position;
};

// A light of the pre-pass: kind 0 direction, 1 point, 2 spot, 3 area. A new
// light has the engine's defaults; its values are read back as set. A spot
// light carries a beam, which exists between CreateBeam and DestroyBeam; the
// beam operations do nothing on a light without one. Changing the beam type
// puts the light's and the beam's parameters and the location back to the
// defaults: the caller applies them again.
class ZARO_API IPrePassLight : public IMoveObject {
 public:
  using IMoveObject::SetAngles;

  virtual int GetKind() = 0;
  virtual const KOVColor* GetColor() = 0;
  virtual void SetColor(const KOVColor* colour) = 0;
  // which 0: the intensity; 1: the specular intensity.
  virtual float GetIntensity(int which) = 0;
  // A specular of -1.0 leaves the specular intensity as it is.
  virtual void SetIntensity(float intensity, float specular) = 0;
  virtual bool IsShadowEnabled() = 0;
  virtual void EnableShadow(bool on) = 0;
  virtual const KOVColor* GetShadowColor() = 0;
  virtual void SetShadowColor(const KOVColor* colour) = 0;
  virtual void GetRange(float* near_range, float* far_range) = 0;
  virtual void SetRange(float near_range, float far_range) = 0;
  virtual int GetAffectParam() = 0;
  virtual void SetAffectParam(int param) = 0;
  virtual int GetPriority() = 0;
  virtual void SetPriority(int priority) = 0;
  virtual void SetShaftEnable(bool on) = 0;
  virtual const KOVColor* GetShaftColor() = 0;
  virtual void SetShaftColor(const KOVColor* colour) = 0;
  virtual float GetShaftIntensity() = 0;
  virtual void SetShaftIntensity(float intensity) = 0;
  virtual float GetShaftThreshold() = 0;
  virtual void SetShaftThreshold(float threshold) = 0;
  virtual float GetShaftDepth() = 0;
  virtual void SetShaftDepth(float depth) = 0;
  virtual void SetFakeLightSpot(bool on) = 0;
  virtual void SetRealLight(bool on) = 0;
  // The cone's inner and outer angle, degrees.
  virtual void GetAngles(float* inner, float* outer) = 0;
  virtual void SetAngles(float inner, float outer) = 0;
  virtual void EnableProjTexture(bool on) = 0;
  virtual void SetProjTexture(const char* name) = 0;
  virtual void SetShapeTexture(const char* name) = 0;
  virtual void SetWidth(float width) = 0;
  virtual void SetHeight(float height) = 0;
  // The location's translation.
  virtual KOVVec3 GetPosition() = 0;
  virtual void SetPosition(const KOVVec3& position) = 0;
  virtual void SetAuxName(const char* name) = 0;
  // Fills what the light knows; desc->draw stays the caller's. word is the
  // caller's and passes unread.
  virtual void FillRenderDesc(int word, LightRenderDesc* desc) = 0;

  virtual void CreateBeam() = 0;
  virtual void DestroyBeam() = 0;
  virtual void SetBeamType(int type) = 0;
  virtual void SetBeamMatrix(const float* matrix16) = 0;
  virtual void SetBeamVisible(bool visible) = 0;
  virtual void SetBeamBrightness(float brightness) = 0;
  virtual void SetBeamInnerRadius(float radius) = 0;
  virtual void SetPostBeamBlurCoeff(float coeff) = 0;
  virtual void GetBeamRange(float* near_range, float* far_range) = 0;
  virtual void SetBeamRange(float near_range, float far_range) = 0;
  virtual void GetBeamAngles(float* inner, float* outer) = 0;
  virtual void SetBeamAngles(float inner, float outer) = 0;

 protected:
  ~IPrePassLight() = default;
};

// A camera: the renderer's look-at and perspective operations act on the
// current camera (IRenderer::SetCurrentCamera).
class ZARO_API ICamera : public IMoveObject {
 public:
  // World to camera: the rows are the camera's right, up and forward axes
  // (left-handed, looking along +z), the translation in column 3.
  virtual const KOVMat4* GetViewMatrix() = 0;
  // Camera to clip space of the perspective, depth 0 at the near plane and 1
  // at the far one, in the same row-major form.
  virtual const KOVMat4* GetProjectionMatrix() = 0;
  // Turns the view (the direction to the target and the up vector) about
  // axis through the eye by angle radians; a zero axis turns nothing.
  virtual void Rotate(const KOVVec3& axis, float angle) = 0;
  // Moves the eye and the target together by d along the world's x, y or z.
  virtual void MoveX(float d) = 0;
  virtual void MoveY(float d) = 0;
  virtual void MoveZ(float d) = 0;
  // The camera's own look-at and perspective (the last value a flag whose
  // meaning is the engine's), taken up at the commit.
  virtual void LookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) = 0;
  virtual void SetPerspective(float fov_degrees, float ratio, float z_near, float z_far, bool flag) = 0;
  virtual void Commit() = 0;

 protected:
  ~ICamera() = default;
};

}  // namespace ZARO
