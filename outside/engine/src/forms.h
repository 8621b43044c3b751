#pragma once
// The engine's objects by form, and the makers that read their files.
#include <memory>
#include <string>
#include <vector>

#include "descriptor.h"
#include "engine/skeleton.h"
#include "object_base.h"
#include "scene_impl.h"
#include "skeleton_parts.h"
#include "wardrobe.h"

namespace headless_engine {

template <class Face>
class ModelT : public MoveObjectT<Face> {
 public:
  ModelT(EngineState& engine, const std::string& form, std::string resource, const Descriptor& model,
         bool listed = true)
      : MoveObjectT<Face>(engine, form, std::move(resource), listed), meshes_(model.meshes) {
    if (model.has_box) this->SetBox(model.box);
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

 protected:
  std::vector<MeshDesc> meshes_;
};

class Model final : public ModelT<ZARO::IModel> {
 public:
  using ModelT::ModelT;
};

// An action task of a skeleton model (ISkeletonModel::CreateActionTask).
ZARO::ITask* StartModelActionTask(EngineState& engine, SkeletonParts& parts, const char* name, int queue);

template <class Face>
class SkeletonModelT : public ModelT<Face> {
 public:
  SkeletonModelT(EngineState& engine, const std::string& form, std::string resource, const Descriptor& model,
                 const Descriptor& skeleton)
      : ModelT<Face>(engine, form, std::move(resource), model), parts_(engine, this->name(), skeleton) {
    if (!model.has_box && skeleton.has_box) this->SetBox(skeleton.box);
  }
  ZARO::ISkeleton* GetSkeleton() override { return &parts_; }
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
  void AttachToBone(const ZARO::AttachRecord* record) override {
    if (record == nullptr) return;
    const std::string object = ObjectName(record->engine_object);
    this->Record("AttachToBone", record->bone_key, record->id, object);
    this->state_.bone_attachments.push_back(std::to_string(record->bone_key) + ":" + std::to_string(record->id) + "=" +
                                            object);
  }

  SkeletonParts* skeleton_parts() override { return &parts_; }

 protected:
  void Advance(float seconds) override { parts_.Advance(seconds); }

  SkeletonParts parts_;
};

class SkeletonModel final : public SkeletonModelT<ZARO::ISkeletonModel> {
 public:
  using SkeletonModelT::SkeletonModelT;
};

class AvatarModel final : public SkeletonModelT<ZARO::IAvatarModel> {
 public:
  AvatarModel(EngineState& engine, std::string skeleton_file, bool male, const Descriptor& skeleton)
      : SkeletonModelT(engine, "avatar", std::move(skeleton_file), Descriptor{}, skeleton),
        male_(male),
        wardrobe_(engine, state_, name(), kAdornments, kCosmetics) {}
  bool IsMale() override { return male_; }
  ZARO::ITask* CreateCosmeticTask(const char* resource, const char* second_name, int queue) override;
  bool ApplyBodyPartTask(ZARO::ITask* task) override { return wardrobe_.ApplyBodyPartTask(task); }
  bool ApplyAdornmentTask(int index, ZARO::ITask* task) override { return wardrobe_.ApplyAdornmentTask(index, task); }
  bool ApplyCosmeticTask(int index, ZARO::ITask* task) override { return wardrobe_.ApplyCosmeticTask(index, task); }
  bool SetBodyPartResource(const char* resource) override { return wardrobe_.SetBodyPartResource(resource); }
  bool SetAdornmentResource(int index, const char* resource) override {
    return wardrobe_.SetAdornmentResource(index, resource);
  }
  int SetCosmetic(int index, const char* resource, const char* second_name) override {
    return wardrobe_.SetCosmetic(index, resource, second_name);
  }
  ZARO::IMoveObject* GetAdornmentObject(int index) override { return wardrobe_.GetAdornmentObject(index); }
  void SetAdornmentHidden(int index, bool hidden) override { wardrobe_.SetAdornmentHidden(index, hidden); }

 private:
  bool male_;
  Wardrobe wardrobe_;
};

class PetModel final : public SkeletonModelT<ZARO::IAvatarSkeletonModel> {
 public:
  PetModel(EngineState& engine, std::string skeleton_file, bool male, const Descriptor& skeleton)
      : SkeletonModelT(engine, "pet", std::move(skeleton_file), Descriptor{}, skeleton),
        male_(male),
        wardrobe_(engine, state_, name(), kAdornments, 0) {}
  bool IsMale() override { return male_; }
  bool ApplyBodyPartTask(ZARO::ITask* task) override { return wardrobe_.ApplyBodyPartTask(task); }
  bool ApplyAdornmentTask(int index, ZARO::ITask* task) override { return wardrobe_.ApplyAdornmentTask(index, task); }
  bool SetBodyPartResource(const char* resource) override { return wardrobe_.SetBodyPartResource(resource); }
  bool SetAdornmentResource(int index, const char* resource) override {
    return wardrobe_.SetAdornmentResource(index, resource);
  }

 private:
  bool male_;
  Wardrobe wardrobe_;
};

class Effect final : public MoveObjectT<ZARO::ISpecialEffect> {
 public:
  Effect(EngineState& engine, std::string resource, const Descriptor& effect);
  float GetLength() override { return length_; }
  void AttachToParent(const ZARO::ParentLink* parent, int mode, int reserved) override;
  double played() const { return played_; }

 protected:
  void Advance(float seconds) override { played_ += seconds; }

 private:
  float length_;
  std::vector<std::string> sub_objects_;
  double played_ = 0;
};

class Light final : public MoveObjectT<ZARO::IPrePassLight> {
 public:
  Light(EngineState& engine, int kind);
  int GetKind() override { return state_.light_kind; }
};

class Camera final : public MoveObjectT<ZARO::ICamera> {
 public:
  explicit Camera(EngineState& engine) : MoveObjectT(engine, "camera", "") {}
  const KOVMat4* GetViewMatrix() override;
  const KOVMat4* GetProjectionMatrix() override;
  CameraState& camera() { return camera_; }

 private:
  CameraState camera_;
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
