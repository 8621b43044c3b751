/*
 * Works out camera matrices, builds models, effects and avatars from their descriptor files, and
 * starts the tasks that load actions and cosmetics. A maker loads every descriptor it needs before
 * it allocates the object, so a failed load leaves nothing half built. Avatars and actions are
 * found through one catalogue, searched by action name, pet and sex. The rest are avatar setters
 * that journal the call and then keep the values in the state.
 */
#include "forms.h"

#include "resources.h"
#include "tasks.h"

namespace headless_engine {

// A view marked as given wins over eye, target and up. Otherwise the matrix is rebuilt on each
// call into view_, so the returned pointer belongs to the camera and its contents follow later
// changes.
const KOVMat4* Camera::GetViewMatrix() {
  if (camera_.view_given) return &camera_.view;
  view_ = ViewMatrix(camera_.eye, camera_.target, camera_.up);
  return &view_;
}

const KOVMat4* Camera::GetProjectionMatrix() {
  if (camera_.projection_given) return &camera_.projection;
  projection_ = PerspectiveMatrix(camera_.fov, camera_.ratio, camera_.z_near, camera_.z_far);
  return &projection_;
}

// The eye stays put while the target swings round it and up turns with it: from eye (0,0,0) and
// target (0,0,1), a half turn about y puts the target at (0,0,-1). A zero axis has no direction to
// normalise, so it is journalled and changes nothing.
void Camera::Rotate(const KOVVec3& axis, float angle) {
  Record("Rotate", axis.x, axis.y, axis.z, angle);
  if (Dot(axis, axis) == 0) return;
  const KOVVec3 unit = Normalise(axis);
  camera_.target = Add(camera_.eye, RotateAbout(Sub(camera_.target, camera_.eye), unit, angle));
  camera_.up = RotateAbout(camera_.up, unit, angle);
  camera_.view_given = false;
}

// Eye and target shift together, which keeps the viewing direction. The journal gets the sum of
// the components; MoveX, MoveY and MoveZ fill just one, so MoveY(2) passes {0,2,0} and records 2.
void Camera::Move(const char* operation, const KOVVec3& by) {
  Record(operation, by.x + by.y + by.z);
  camera_.eye = Add(camera_.eye, by);
  camera_.target = Add(camera_.target, by);
  camera_.view_given = false;
}

// Clearing view_given makes GetViewMatrix build from these vectors instead of returning the stored
// view.
void Camera::LookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) {
  Record("LookAt", eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
  camera_.eye = eye;
  camera_.target = target;
  camera_.up = up;
  camera_.view_given = false;
}

void Camera::SetPerspective(float fov, float ratio, float z_near, float z_far, bool flag) {
  Record("SetPerspective", fov, ratio, z_near, z_far, flag);
  camera_.fov = fov;
  camera_.ratio = ratio;
  camera_.z_near = z_near;
  camera_.z_far = z_far;
  camera_.projection_given = false;
}

void Camera::Commit() {
  Record("Commit");
  ++camera_.updates;
}

// A descriptor that names a skeleton gives a SkeletonModel, otherwise a plain Model; both use the
// form "model". error must point to a string, since the skeleton branch reads and rewrites it.
ObjectCore* MakeModel(EngineState& engine, const std::string& file, ZARO::LodPair lod, std::string* error) {
  Descriptor model;
  if (!LoadDescriptor(file, DescriptorKind::kModel, &model, error)) return nullptr;
  ObjectCore* made = nullptr;
  if (model.skeleton.empty()) {
    made = new Model(engine, "model", file, model);
  } else {
    Descriptor skeleton;
    if (!LoadDescriptor(model.skeleton, DescriptorKind::kSkeleton, &skeleton, error)) {
      *error = model.skeleton + ": " + *error;
      return nullptr;
    }
    made = new SkeletonModel(engine, "model", file, model, skeleton);
  }
  made->set_lod(lod);
  return made;
}

ObjectCore* MakeEffect(EngineState& engine, const std::string& file, ZARO::LodPair lod, std::string* error) {
  Descriptor effect;
  if (!LoadDescriptor(file, DescriptorKind::kEffect, &effect, error)) return nullptr;
  Effect* made = new Effect(engine, file, effect);
  made->set_lod(lod);
  return made;
}

namespace {

// The catalogue line of an action ("" for the base skeleton) of a sex of
// humans or pets; "" with *error.
std::string FromCatalogue(const std::string& action, bool pet, bool male, std::string* error) {
  Descriptor catalogue;
  if (!LoadDescriptor(kAvatarCatalogue, DescriptorKind::kCatalogue, &catalogue, error)) {
    *error = std::string(kAvatarCatalogue) + ": " + *error;
    return {};
  }
  // All three keys must match, and the first matching entry wins over later duplicates.
  for (const CatalogueEntry& e : catalogue.entries)
    if (e.action == action && e.pet == pet && e.male == male) return e.file;
  *error = std::string("not in the catalogue for ") + (male ? "male " : "female ") + (pet ? "pets" : "humans");
  return {};
}

}  // namespace

// "" is the catalogue key of the base skeleton, so an empty action has to be refused here or the
// skeleton's file would come back as an action.
std::string CatalogueAction(const std::string& action, bool pet, bool male, std::string* error) {
  if (action.empty()) {
    *error = "an empty name";
    return {};
  }
  return FromCatalogue(action, pet, male, error);
}

ObjectCore* MakeAvatar(EngineState& engine, bool pet, const std::string& /*name*/, bool male, ZARO::LodPair lod,
                       std::string* error) {
  const std::string file = FromCatalogue("", pet, male, error);
  if (file.empty()) return nullptr;
  Descriptor skeleton;
  if (!LoadDescriptor(file, DescriptorKind::kSkeleton, &skeleton, error)) {
    *error = file + ": " + *error;
    return nullptr;
  }
  // The two classes are unrelated pointer types to the conditional operator, hence the casts to
  // their common base.
  ObjectCore* made = pet ? static_cast<ObjectCore*>(new PetModel(engine, file, male, skeleton))
                         : static_cast<ObjectCore*>(new AvatarModel(engine, file, male, skeleton));
  made->set_lod(lod);
  return made;
}

// engine.tasks must be set. The journal and the caller get the task that Start returns, which need
// not be taken for the one made here. queue is journalled but not handed to the task.
ZARO::ITask* StartModelActionTask(EngineState& engine, SkeletonParts& parts, const char* name, int queue) {
  Task* task = engine.tasks->Make(TaskKind::kAction);
  task->resource = name != nullptr ? name : "";
  task->owner = &parts;
  task->owned = true;
  Task* started = engine.tasks->Start(task);
  if (engine.Recording())
    engine.Add(parts.model_name() + ".CreateActionTask(" + FormatValues(name, queue) + ")=" + started->name());
  return started;
}

ZARO::ITask* AvatarModel::CreateCosmeticTask(const char* resource, const char* second_name, int queue) {
  Task* task = engine_.tasks->Make(TaskKind::kCosmetic);
  task->resource = resource != nullptr ? resource : "";
  task->second_name = second_name != nullptr ? second_name : "";
  Task* started = engine_.tasks->Start(task);
  if (engine_.Recording())
    engine_.Add(name() + ".CreateCosmeticTask(" + FormatValues(resource, second_name, queue) + ")=" + started->name());
  return started;
}

// A null or empty bone name removes every scale at once. A bone the skeleton lacks is journalled
// but not stored.
void AvatarModel::SetBoneScale(const char* bone, float x, float y, float z) {
  const std::string name = bone != nullptr ? bone : "";
  Record("SetBoneScale", name, x, y, z);
  if (name.empty()) {
    state_.bone_scales.clear();
  } else if (parts_.FindBone(name.c_str()) != nullptr) {
    state_.bone_scales[name] = KOVVec3{x, y, z};
  }
}

// Keeps one text per part, so a second action on the same part replaces the first.
void AvatarModel::PlayDressAction(std::uint32_t part, const char* action, float value, std::uint8_t flag) {
  const std::string text = FormatValues(action != nullptr ? action : "null", value, static_cast<int>(flag));
  if (engine_.Recording()) engine_.Add(name() + ".PlayDressAction(" + std::to_string(part) + "," + text + ")");
  state_.dress_actions[part] = text;
}

void AvatarModel::SetRootTransform(const KOVVec3& position, const KOVVec3& direction) {
  Record("SetRootTransform", position.x, position.y, position.z, direction.x, direction.y, direction.z);
  state_.root_placed = true;
  state_.root_position = position;
  state_.root_direction = direction;
  ++state_.root_sets;
}

// Lowers the flag alone: the last position, direction and count of sets stay readable.
void AvatarModel::ResetRootTransform() {
  Record("ResetRootTransform");
  state_.root_placed = false;
}

// Adds shaders from the current count upwards: with 2 shaders and 5 meshes it makes shader2,
// shader3 and shader4. Existing slots are kept, even for a mesh whose description changed, and
// worn is passed through unchanged.
bool AvatarModel::WearMeshes(bool worn) {
  const std::vector<MeshDesc>& meshes = wardrobe_.BodyPartMeshes();
  for (std::size_t i = shaders_.size(); i < meshes.size(); ++i)
    shaders_.push_back(
        std::make_unique<Shader>(engine_, state_, name() + ".shader" + std::to_string(i), meshes[i].shader));
  return worn;
}

}  // namespace headless_engine
