/*
 * Builds the engine's objects in layers, each a template over the interface it implements. ModelT
 * holds meshes, shaders, parts and children; SkeletonModelT adds bones, action channels, hung
 * objects and sounds; avatars and pets add a wardrobe that does the dressing. Camera sits directly
 * on the common object base. Calls are journalled through Record or Keep, and those with a visible
 * effect also write the shared state_, which the members refer to. Time enters through Advance,
 * and the release of another object through Forget.
 */
#pragma once
// The engine's objects by form, and the makers that read their files.
#include <memory>
#include <string>
#include <vector>

#include "descriptor.h"
#include "effect.h"
#include "engine/skeleton.h"
#include "light.h"
#include "model_part.h"
#include "model_parts.h"
#include "object_base.h"
#include "scene_impl.h"
#include "skeleton_parts.h"
#include "sounds.h"
#include "wardrobe.h"

namespace headless_engine {

// Face is the interface the object shows to callers. The base class depends on it, so inherited
// members have to be reached through this->.
template <class Face>
class ModelT : public MoveObjectT<Face> {
 public:
  // The base is constructed first because children_ and the shaders take references to its state_
  // and use its name. Each mesh gets one shader at the same index: a model named "model3" with two
  // meshes has "model3.shader0" and "model3.shader1".
  ModelT(EngineState& engine, const std::string& form, std::string resource, const Descriptor& model,
         bool listed = true)
      : MoveObjectT<Face>(engine, form, std::move(resource), listed),
        meshes_(model.meshes),
        children_(engine, this->state_, *this) {
    if (model.has_box) this->SetBox(model.box);
    for (const PartDesc& part : model.parts)
      parts_.push_back(std::make_unique<ModelPart>(engine, this->state_, part.name, part.sub_parts));
    for (std::size_t i = 0; i < meshes_.size(); ++i)
      shaders_.push_back(std::make_unique<Shader>(engine, this->state_, this->name() + ".shader" + std::to_string(i),
                                                  meshes_[i].shader));
  }
  void SetLodLevel(int level) override {
    this->Record("SetLodLevel", level);
    this->state_.lod_level = level;
  }
  void SetScalar(float scalar) override {
    this->Record("SetScalar", scalar);
    this->state_.scalar = scalar;
  }
  void SetTransparence(float transparence) override {
    this->Record("SetTransparence", transparence);
    this->state_.transparence = transparence;
  }
  // Counts slots, including those emptied by DropShader.
  int GetShaderCount() override { return static_cast<int>(shaders_.size()); }
  // Null for an index out of range and also for a slot whose shader was dropped, so callers must
  // check even below GetShaderCount.
  ZARO::INewShader* GetShader(int index) override {
    return index >= 0 && index < GetShaderCount() ? shaders_[index].get() : nullptr;
  }
  // A null description, or one without a texture, takes the mesh's light map away; the call is
  // journalled either way. The mesh number is used as a map key and is not checked against
  // meshes_.
  void SetLightMap(int mesh, const ZARO::LightMapDesc* desc) override {
    const std::string text = desc != nullptr ? LightMapText(*desc) : "null";
    this->Record("SetLightMap", mesh, text);
    if (desc == nullptr || desc->texture == nullptr) {
      this->state_.light_maps.erase(mesh);
    } else {
      this->state_.light_maps[mesh] = text;
    }
  }
  void PrepareLightMaps(int mode) override { this->Keep("PrepareLightMaps", mode); }
  void SetMode(int mode) override { this->Keep("SetMode", mode); }
  // This and the calls below that go through Pass leave a journal trace and answer 0, whatever the
  // arguments.
  int QueryA(int a, int b, int c) override { return Pass("QueryA", a, b, c); }
  int CommandB(int a, int b) override { return Pass("CommandB", a, b); }
  int QueryC(int a, int b, int c) override { return Pass("QueryC", a, b, c); }
  int QueryD(int a, int b) override { return Pass("QueryD", a, b); }
  int CommandE(int a, int b) override { return Pass("CommandE", a, b); }
  int CommandF(int a) override { return Pass("CommandF", a); }
  // Without an origin or a direction there is no ray, so the answer is 0 hits and the hits array
  // is left alone.
  int RayHitTest(const KOVVec3* origin, const KOVVec3* direction, ZARO::RayHit* hits, int max) override {
    if (origin == nullptr || direction == nullptr) return 0;
    return TestRay(meshes_, this->box_, this->has_box_, this->state_.location, *origin, *direction, hits, max);
  }
  // Type 1 is the child component; other types give null. The pointer refers to a member, so it
  // lives as long as the model.
  ZARO::IComponent* GetComponent(int type) override { return type == 1 ? &children_ : nullptr; }
  // Drops the pointer to an object that is going away, so that children_ does not keep it past its
  // release. Derived classes that hold further objects must extend this and still call it.
  void Forget(ZARO::IMoveObject* gone) override { children_.Forget(gone); }
  ZARO::IModelPart* GetPart(const char* name) override { return ModelPart::Find(this->engine_, parts_, name); }
  // Empties the slot instead of erasing it, so later shaders keep their index: after dropping 1 of
  // 3, the count is still 3, GetShader(1) is null and GetShader(2) is unchanged. Dropping an
  // already empty slot also returns true. Pointers obtained earlier for the dropped shader dangle.
  bool DropShader(int index) override {
    if (index < 0 || index >= GetShaderCount()) return false;
    shaders_[index].reset();
    return true;
  }

 protected:
  // Shared body of the calls that have no behaviour beyond their record; the constant 0 is their
  // answer.
  template <class... A>
  int Pass(const char* operation, const A&... values) {
    this->Keep(operation, values...);
    return 0;
  }

  std::vector<MeshDesc> meshes_;
  // Held by pointer so that a shader handed out by GetShader keeps its address when the vector
  // grows, as it does when an avatar puts on a body part.
  std::vector<std::unique_ptr<Shader>> shaders_;
  ChildComponent children_;
  std::vector<std::unique_ptr<ModelPart>> parts_;
};

class Model final : public ModelT<ZARO::IModel> {
 public:
  using ModelT::ModelT;
};

// An action task of a skeleton model (ISkeletonModel::CreateActionTask).
ZARO::ITask* StartModelActionTask(EngineState& engine, SkeletonParts& parts, const char* name, int queue);

// Adds a skeleton to a model. Most calls go straight to parts_; what is done here is keeping hung
// objects in step with the bones and the list of attachments in state_ up to date.
template <class Face>
class SkeletonModelT : public ModelT<Face> {
 public:
  // The members take the name and state_ from the base, which is complete by then.
  SkeletonModelT(EngineState& engine, const std::string& form, std::string resource, const Descriptor& model,
                 const Descriptor& skeleton)
      : ModelT<Face>(engine, form, std::move(resource), model),
        parts_(engine, this->name(), skeleton),
        sounds_(engine, this->state_.name, this->state_.sounds) {
    // The model's own box wins; the skeleton's is a fallback. Avatars and pets pass an empty model
    // descriptor and so depend on this fallback for their box.
    if (!model.has_box && skeleton.has_box) this->SetBox(skeleton.box);
  }
  ZARO::ISkeleton* GetSkeleton() override { return &parts_; }
  // Gives the same result as GetBoneTransform: both pass the object's current location along with
  // the index.
  const KOVMat4* GetBoneMatrix(int index) override { return parts_.BoneMatrix(index, this->state_.location); }
  const KOVMat4* GetBoneTransform(int index) override { return parts_.BoneMatrix(index, this->state_.location); }
  ZARO::IActionChannel* GetChannel(int index) override { return parts_.GetChannel(index); }
  const char* GetActionPath(const char* name) override { return parts_.GetActionPath(name); }
  bool IsActionLoaded(const char* name) override { return parts_.IsActionLoaded(name); }
  bool LoadAction(const char* name) override { return parts_.LoadAction(name); }
  ZARO::ITask* CreateActionTask(const char* name, int queue) override {
    return StartModelActionTask(this->engine_, parts_, name, queue);
  }
  int GetActiveChannels(int* out, int capacity) override { return parts_.GetActiveChannels(out, capacity); }
  void SetActiveChannels(const int* channels, int count) override { parts_.SetActiveChannels(channels, count); }
  // Order matters: the record is attached first, Holds registers this object as a holder so that
  // Forget reaches it on release, and Follow then places the object at once instead of at the next
  // Advance. The names are copied to state_ last, when the new attachment is in.
  void AttachToBone(const ZARO::AttachRecord* record) override {
    if (record == nullptr) return;
    this->Record("AttachToBone", record->bone_key, record->id, ObjectName(record->engine_object));
    hung_.Attach(*record, parts_);
    this->Holds(record->engine_object);
    hung_.Follow(parts_, this->state_.location);
    this->state_.bone_attachments = hung_.Names();
  }
  // The attachment is found by bone key and id; the record's engine_object plays no part, so a
  // record with just those two fields filled will do.
  void DetachFromBone(const ZARO::AttachRecord* record) override {
    if (record == nullptr) return;
    this->Record("DetachFromBone", record->bone_key, record->id);
    hung_.Detach(record->bone_key, record->id);
    this->state_.bone_attachments = hung_.Names();
  }
  void SetSwitch(bool on) override { this->Keep("SetSwitch", on); }
  void SetLayerVisible(int index, int visible) override { this->Keep("SetLayerVisible", index, visible); }
  ZARO::ISoundEventSet* GetSoundEvents() override { return &sounds_; }
  // An object may be both a child and hung on a bone, so both lists are searched. The names are
  // rebuilt only when an attachment was really removed.
  void Forget(ZARO::IMoveObject* gone) override {
    ModelT<Face>::Forget(gone);
    if (hung_.Forget(gone)) this->state_.bone_attachments = hung_.Names();
  }

  SkeletonParts* skeleton_parts() override { return &parts_; }

 protected:
  // Bones move first, because Follow places hung objects from the bone poses; the other way round
  // they would trail the skeleton by one step.
  void Advance(float seconds) override {
    parts_.Advance(seconds);
    hung_.Follow(parts_, this->state_.location);
    sounds_.Advance(seconds);
  }

  SkeletonParts parts_;
  BoneAttachments hung_;
  SoundEvents sounds_;
};

class SkeletonModel final : public SkeletonModelT<ZARO::ISkeletonModel> {
 public:
  using SkeletonModelT::SkeletonModelT;
};

// A skeleton that is dressed at run time. Its shaders come from the worn body parts, not from a
// model file.
class AvatarModel final : public SkeletonModelT<ZARO::IAvatarModel> {
 public:
  // Passes an empty model descriptor, so the avatar starts without meshes, parts or shaders. The
  // wardrobe is built after the base because it needs state_ and the name.
  AvatarModel(EngineState& engine, std::string skeleton_file, bool male, const Descriptor& skeleton)
      : SkeletonModelT(engine, "avatar", std::move(skeleton_file), Descriptor{}, skeleton),
        male_(male),
        wardrobe_(engine, state_, name(), kAdornments, kCosmetics) {}
  bool IsMale() override { return male_; }
  // An avatar wears pieces, no meshes of its own: the box of its skeleton
  // stands for the whole avatar.
  int RayHitTest(const KOVVec3* origin, const KOVVec3* direction, ZARO::RayHit* hits, int max) override {
    // One default mesh entry, built on the first call and shared by all avatars. It replaces
    // meshes_, which is empty here.
    static const std::vector<MeshDesc> kWhole(1);
    if (origin == nullptr || direction == nullptr) return 0;
    return TestRay(kWhole, this->box_, this->has_box_, this->state_.location, *origin, *direction, hits, max);
  }
  ZARO::ITask* CreateCosmeticTask(const char* resource, const char* second_name, int queue) override;
  // Goes through WearMeshes so that the shader list catches up with the meshes just put on.
  // Adornments and cosmetics below skip that step and leave the shader count alone.
  bool ApplyBodyPartTask(ZARO::ITask* task) override { return WearMeshes(wardrobe_.ApplyBodyPartTask(task)); }
  bool ApplyAdornmentTask(int index, ZARO::ITask* task) override { return wardrobe_.ApplyAdornmentTask(index, task); }
  bool ApplyCosmeticTask(int index, ZARO::ITask* task) override { return wardrobe_.ApplyCosmeticTask(index, task); }
  bool SetBodyPartResource(const char* resource) override {
    return WearMeshes(wardrobe_.SetBodyPartResource(resource));
  }
  bool SetAdornmentResource(int index, const char* resource) override {
    return wardrobe_.SetAdornmentResource(index, resource);
  }
  int SetCosmetic(int index, const char* resource, const char* second_name) override {
    return wardrobe_.SetCosmetic(index, resource, second_name);
  }
  ZARO::IMoveObject* GetAdornmentObject(int index) override { return wardrobe_.GetAdornmentObject(index); }
  void SetAdornmentHidden(int index, bool hidden) override { wardrobe_.SetAdornmentHidden(index, hidden); }
  // The wardrobe keys a value by owner ("part" or "adornment"), number, kind ("colour" or
  // "vector") and channel name. The strings here must match those in the matching Set call, or the
  // switch would address a different value.
  void EnablePartColorMatrix(int position, const char* channel, bool on) override {
    wardrobe_.EnableValue("part", position, "colour", channel, on);
  }
  int SetPartColorMatrix(int position, const char* channel, const float* row0, const float* row1, const float* row2,
                         const float* row3, const float* row4) override {
    // Gathers the five row pointers in order. The array itself ends with this call, so the
    // wardrobe must not keep its address.
    const float* rows[5] = {row0, row1, row2, row3, row4};
    return wardrobe_.SetColorMatrix("part", position, channel, rows);
  }
  void EnableAdornmentColorMatrix(int index, const char* channel, bool on) override {
    wardrobe_.EnableValue("adornment", index, "colour", channel, on);
  }
  int SetAdornmentColorMatrix(int index, const char* channel, const float* row0, const float* row1, const float* row2,
                              const float* row3, const float* row4) override {
    const float* rows[5] = {row0, row1, row2, row3, row4};
    return wardrobe_.SetColorMatrix("adornment", index, channel, rows);
  }
  void EnablePartShaderVector(int position, const char* variable, bool on) override {
    wardrobe_.EnableValue("part", position, "vector", variable, on);
  }
  int SetPartShaderVector(int position, const char* variable, float x, float y, float z, float w) override {
    // A local copy in x, y, z, w order that is gone after the call; the wardrobe has to take the
    // values, not the pointer.
    const float v[4] = {x, y, z, w};
    return wardrobe_.SetShaderVector("part", position, variable, v);
  }
  void EnableAdornmentShaderVector(int index, const char* variable, bool on) override {
    wardrobe_.EnableValue("adornment", index, "vector", variable, on);
  }
  int SetAdornmentShaderVector(int index, const char* variable, float x, float y, float z, float w) override {
    const float v[4] = {x, y, z, w};
    return wardrobe_.SetShaderVector("adornment", index, variable, v);
  }
  // Leaves the wardrobe as it is: the parameter is kept as a call with its values.
  void SetPartParameter(int position, int a, int b, float value) override {
    this->Keep("SetPartParameter", position, a, b, value);
  }
  void SetAdornmentParameter(int index, int a, int b, float value) override {
    this->Keep("SetAdornmentParameter", index, a, b, value);
  }
  void SetColor(const float* rgba) override { this->Keep("SetColor", Colour(rgba)); }
  // Clearing the list brings GetShaderCount to 0 and ends the life of the shaders, so pointers
  // from GetShader must not be used afterwards. WearMeshes then fills the list again from shader0.
  void ReleaseResources() override {
    wardrobe_.ReleaseResources();
    shaders_.clear();
  }
  void RestoreResources() override { wardrobe_.RestoreResources(); }
  void SetAdornmentAnimated(int index, bool animated) override { wardrobe_.SetAdornmentAnimated(index, animated); }
  void RestartAdornment(int index) override { wardrobe_.RestartAdornment(index); }
  void SetParam(int a, int b, float c, int d) override { this->Keep("SetParam", a, b, c, d); }
  int QueryValue(int key) override {
    this->Keep("QueryValue", key);
    return 0;
  }
  void SetPair(int a, int b) override { this->Keep("SetPair", a, b); }
  void Call() override { this->Keep("Call"); }
  // A non-null four must have four readable floats and a non-null three must have three; null is
  // written as "null".
  void SetVectors(int a, int b, const float* four, const float* three) override {
    this->Keep("SetVectors", a, b, Colour(four), Triple(three));
  }
  void SetFloatA(float value) override { this->Keep("SetFloatA", value); }
  void SetWord(int value) override { this->Keep("SetWord", value); }
  void SetFloatB(float value) override { this->Keep("SetFloatB", value); }
  void SetFloatC(float value) override { this->Keep("SetFloatC", value); }
  int Forward(int command, int a, int b) override {
    this->Keep("Forward", command, a, b);
    return 0;
  }
  // Reads just the first three floats of colour, so a caller may pass a triple without alpha.
  void BeginGradientDissolve(const float* colour, float first, float second, const char* name) override {
    this->Keep("BeginGradientDissolve", Triple(colour), first, second, name != nullptr ? name : "null");
  }
  void SetBoneScale(const char* bone, float x, float y, float z) override;
  void PlayDressAction(std::uint32_t part, const char* action, float value, std::uint8_t flag) override;
  // Journalled, not counted: the placement is set every frame it lasts.
  void SetRootTransform(const KOVVec3& position, const KOVVec3& direction) override;
  void ResetRootTransform() override;

 private:
  // After a body part went on: a shader for each mesh it brought.
  bool WearMeshes(bool worn);

  // The text form of an optional array: null is a legal argument, and otherwise exactly four
  // floats are read.
  static std::string Colour(const float* v) { return v == nullptr ? "null" : FormatValues(v[0], v[1], v[2], v[3]); }
  static std::string Triple(const float* v) { return v == nullptr ? "null" : FormatValues(v[0], v[1], v[2]); }

  bool male_;
  Wardrobe wardrobe_;
};

// Dressed like an avatar but through a smaller interface: the wardrobe gets 0 cosmetic places, and
// a worn body part adds no shaders to the list.
class PetModel final : public SkeletonModelT<ZARO::IAvatarSkeletonModel> {
 public:
  PetModel(EngineState& engine, std::string skeleton_file, bool male, const Descriptor& skeleton)
      : SkeletonModelT(engine, "pet", std::move(skeleton_file), Descriptor{}, skeleton),
        male_(male),
        wardrobe_(engine, state_, name(), kAdornments, 0) {}
  bool IsMale() override { return male_; }
  // Returns the wardrobe's answer directly, unlike the avatar, which follows it with WearMeshes.
  bool ApplyBodyPartTask(ZARO::ITask* task) override { return wardrobe_.ApplyBodyPartTask(task); }
  bool ApplyAdornmentTask(int index, ZARO::ITask* task) override { return wardrobe_.ApplyAdornmentTask(index, task); }
  bool SetBodyPartResource(const char* resource) override { return wardrobe_.SetBodyPartResource(resource); }
  bool SetAdornmentResource(int index, const char* resource) override {
    return wardrobe_.SetAdornmentResource(index, resource);
  }
  void SetColor(const float* rgba) override {
    this->Keep("SetColor", rgba == nullptr ? std::string("null") : FormatValues(rgba[0], rgba[1], rgba[2], rgba[3]));
  }
  void ReleaseResources() override { wardrobe_.ReleaseResources(); }
  void RestoreResources() override { wardrobe_.RestoreResources(); }
  void SetAdornmentAnimated(int index, bool animated) override { wardrobe_.SetAdornmentAnimated(index, animated); }
  void RestartAdornment(int index) override { wardrobe_.RestartAdornment(index); }

 private:
  bool male_;
  Wardrobe wardrobe_;
};

// Keeps eye, target, up and lens values and turns them into matrices when asked. Moving calls
// switch off a given view, and SetPerspective a given projection, so the newest call decides what
// the getters return.
class Camera final : public MoveObjectT<ZARO::ICamera> {
 public:
  explicit Camera(EngineState& engine) : MoveObjectT(engine, "camera", "") {}
  const KOVMat4* GetViewMatrix() override;
  const KOVMat4* GetProjectionMatrix() override;
  void Rotate(const KOVVec3& axis, float angle) override;
  // Moves along the world x axis, not the camera's own right; MoveY and MoveZ do the same for
  // their axes.
  void MoveX(float d) override { Move("MoveX", {d, 0, 0}); }
  void MoveY(float d) override { Move("MoveY", {0, d, 0}); }
  void MoveZ(float d) override { Move("MoveZ", {0, 0, d}); }
  void LookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) override;
  void SetPerspective(float fov_degrees, float ratio, float z_near, float z_far, bool flag) override;
  void Commit() override;
  // Gives write access to the state without a journal entry. Whoever changes the eye or target
  // here must also clear view_given, or GetViewMatrix goes on returning the given view.
  CameraState& camera() { return camera_; }

 private:
  void Move(const char* operation, const KOVVec3& by);

  CameraState camera_;
  // Storage behind the pointers that the two getters return; each getter overwrites its own on the
  // next computed call.
  KOVMat4 view_, projection_;
};

// The makers read the object's files now; null with *error when one does
// not load. file is the name as the caller gave it.
ObjectCore* MakeModel(EngineState& engine, const std::string& file, ZARO::LodPair lod, std::string* error);
ObjectCore* MakeEffect(EngineState& engine, const std::string& file, ZARO::LodPair lod, std::string* error);
// The base skeleton of a sex of humans or pets, as the avatar catalogue names it.
ObjectCore* MakeAvatar(EngineState& engine, bool pet, const std::string& name, bool male, ZARO::LodPair lod,
                       std::string* error);
// The file the avatar catalogue gives an action of a sex of humans or pets; "" with *error.
std::string CatalogueAction(const std::string& action, bool pet, bool male, std::string* error);

}  // namespace headless_engine
