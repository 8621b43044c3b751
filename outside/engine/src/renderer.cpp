/*
 * Answers a renderer's calls by keeping state and journal entries in place of drawing. View and
 * projection calls change the state of the current camera, or of a default one when none is set,
 * and the matrix getters and the screen ray read it back. Create calls build an object or a task,
 * journal the outcome and report a failed load to the engine. Submitted models and lights gather
 * in a pending record that DrawScene completes with the scene and camera and keeps as the last
 * draw. An overlay draw takes the texture and matrices in force at that moment, so those must be
 * set before it.
 */
#include "renderer.h"

#include <cmath>
#include <cstring>
#include <string>

#include "forms.h"
#include "matrix.h"
#include "resources.h"
#include "scene_impl.h"

namespace headless_engine {

// The sixteen values in storage order, parted by single spaces.
std::string MatrixText(const KOVMat4& m) {
  std::string out = "[";
  for (int i = 0; i < 16; ++i) out += (i != 0 ? " " : "") + FormatValue(m.m[i]);
  return out + "]";
}

namespace {

// Where the camera looks from and along: a given view matrix's rows are the
// axes and its translation is minus the axes' dot products with the eye.
void ViewOf(const CameraState& c, KOVVec3* eye, CameraAxes* axes) {
  // Without a given matrix, eye, target and up are what count; SetLookAt clears view_given to come
  // back to them.
  if (!c.view_given) {
    *eye = c.eye;
    *axes = AxesOf(c.eye, c.target, c.up);
    return;
  }
  // With unit axes and m[11] = 10 the sum below is (0, 0, 10), so the eye is at (0, 0, -10). This
  // inverse holds only while the three rows are perpendicular and of length 1.
  const float* m = c.view.m;
  axes->right = {m[0], m[1], m[2]};
  axes->up = {m[4], m[5], m[6]};
  axes->forward = {m[8], m[9], m[10]};
  *eye = Scale(Add(Add(Scale(axes->right, m[3]), Scale(axes->up, m[7])), Scale(axes->forward, m[11])), -1);
}

}  // namespace

// Lives until Destroy has been called and no reference is left, whichever comes last. Destroy on a
// material with two references only marks it; the second DelRef then frees it.
class Renderer::Material final : public ZARO::IMaterial {
 public:
  Material(Renderer& renderer, int id) : renderer_(renderer), id_(id) {}
  void Destroy() override {
    Add("Destroy");
    destroyed_ = true;
    // Must stay the last step, here and in DelRef: the object may be gone when it returns.
    FreeWhenUnreferenced();
  }
  void AddRef() override {
    Add("AddRef");
    ++references;
  }
  void DelRef() override {
    Add("DelRef");
    --references;
    FreeWhenUnreferenced();
  }
  void SetFloat(const char* name, float value) override {
    // The parameter hides the method of the same name, hence this->name(). The value is journalled
    // and not stored.
    if (renderer_.engine_.Recording()) renderer_.engine_.Add(Entry(this->name(), "SetFloat", name, value));
  }
  // Public so that material_references can add it up over the materials.
  int references = 0;
  std::string name() const { return "material" + std::to_string(id_); }

 private:
  void Add(const char* operation) {
    if (renderer_.engine_.Recording()) renderer_.engine_.Add("material" + std::to_string(id_) + "." + operation);
  }
  void FreeWhenUnreferenced() {
    // References without a Destroy do not free: a material at 0 that was not destroyed waits for
    // Destroy or for the renderer's end.
    if (!destroyed_ || references > 0) return;
    // Out of the set first, so ~Renderer does not delete it again and SetMaterial no longer
    // accepts its address.
    renderer_.materials_.erase(this);
    delete this;
  }
  Renderer& renderer_;
  int id_;
  bool destroyed_ = false;
};

Renderer::Renderer(Journal& journal, const Answers& answers) : engine_(journal, answers) { default_view_ = Identity(); }

Renderer::~Renderer() {
  // What the module never gave back goes with the engine.
  tasks_.Clear();
  // The loops run over copies, so they hold even if a deleted scene or object takes itself out of
  // the engine's set.
  const std::set<Scene*> scenes = engine_.scenes;
  for (Scene* s : scenes) delete s;
  const std::set<ObjectCore*> objects = engine_.objects;
  for (ObjectCore* o : objects) delete o;
  // Last: the effects give back the references their slots hold.
  const std::set<Material*> materials = materials_;
  // Copied only after the objects are gone: a DelRef on the way may have freed a destroyed
  // material and taken it out of materials_. Those left are deleted whatever their reference
  // count.
  for (Material* m : materials) delete m;
}

// Journals a create call with its arguments and its result, the object's name or "null". Callers
// run it before they report a failure, and it must come after the making, as it needs the name.
template <class... A>
void Renderer::RecordMade(const ObjectCore* made, const char* operation, const A&... values) {
  if (engine_.Recording())
    engine_.Add(Entry("renderer", operation, values...) + "=" + (made != nullptr ? made->name() : "null"));
}

bool Renderer::GetAdapterInfo(ZARO::AdapterInfo* info) {
  engine_.Add("device.GetAdapterInfo");
  // On false *info is left untouched; the call itself has been journalled by then.
  if (!engine_.answers.adapter_query || info == nullptr) return false;
  const ZARO::AdapterInfo& a = engine_.answers.adapter;
  // The texts are copied as whole arrays, with what follows their terminators.
  std::memcpy(info->adapter_name, a.adapter_name, sizeof a.adapter_name);
  std::memcpy(info->processor_name, a.processor_name, sizeof a.processor_name);
  std::memcpy(info->extra_text, a.extra_text, sizeof a.extra_text);
  std::memcpy(info->operating_system, a.operating_system, sizeof a.operating_system);
  std::memcpy(info->screen_resolution, a.screen_resolution, sizeof a.screen_resolution);
  info->memory_size = a.memory_size;
  info->notebook_status = a.notebook_status;
  return true;
}

void Renderer::BeginScene() { Record("BeginScene"); }
void Renderer::EndScene() { Record("EndScene"); }
// SetProjection and SetView journal the call without its matrix and leave the camera alone;
// SetProjectionMatrix and SetViewMatrix are the ones that change it.
void Renderer::SetProjection(const KOVMat4*) { Record("SetProjection"); }
void Renderer::SetView(const KOVMat4*) { Record("SetView"); }

void Renderer::SetCreateFlags(int flags) {
  Record("SetCreateFlags", flags);
  create_flags_ = flags;
}

// Left-handed, depth 0 to 1, points as row vectors times the matrix.
void Renderer::BuildOrtho(float l, float r, float b, float t, float zn, float zf, KOVMat4* out) {
  Record("BuildOrtho", l, r, b, t, zn, zf);
  if (out != nullptr) *out = OrthoMatrix(l, r, b, t, zn, zf);
}

ZARO::IMaterial* Renderer::CreateMaterial(const char* file, const char* technique) {
  Record("CreateMaterial", file, technique);
  // A refusal uses up no number, so the names of the materials made run on without gaps.
  if (!engine_.answers.create_material) return nullptr;
  auto* material = new Material(*this, next_material_++);
  materials_.insert(material);
  return material;
}

void Renderer::SetClearMode(int mode) { Record("SetClearMode", mode); }
void Renderer::Clear() { Record("Clear"); }
void Renderer::SetClearColour(const KOVColor* c) {
  // A null colour leaves no journal entry.
  if (c != nullptr) Record("SetClearColour", c->r, c->g, c->b, c->a);
}

void Renderer::RunConsoleCommand(const char* command) {
  const std::string text = command != nullptr ? command : "";
  Record("RunConsoleCommand", text);
  // Kept outside the journal too, a null command as an empty text.
  settings_.console_commands.push_back(text);
}

void Renderer::SetFog(float r, float g, float b, float density, float start) {
  Record("SetFog", r, g, b, density, start);
  FogState& fog = settings_.fog;
  fog.r = r, fog.g = g, fog.b = b, fog.density = density, fog.start = start;
  ++fog.sets;
}

void Renderer::SetHeightFog(float r, float g, float b, float density, float start, float height, float range) {
  Record("SetHeightFog", r, g, b, density, start, height, range);
  // The right side is built in full before it is assigned, so the old count of sets is read and
  // raised by one. The values must follow the order of the struct's fields.
  settings_.height_fog = {r, g, b, density, start, height, range, settings_.height_fog.sets + 1};
}

void Renderer::Prepare() { Record("Prepare"); }

int Renderer::material_references() const {
  int n = 0;
  // Materials already destroyed but still referenced are in the set and count as well.
  for (const Material* m : materials_) n += m->references;
  return n;
}

bool Renderer::LoadBodyFile(const char* file) {
  const std::string name = file != nullptr ? file : "";
  const bool found = ResourceExists(name);
  if (engine_.Recording()) engine_.Add(Entry("renderer", "LoadBodyFile", name) + "=" + (found ? "1" : "0"));
  if (!found) engine_.Failed(name, "not found");
  // The name is added whether or not the file was found; the return value tells the two apart.
  engine_.body_files.push_back(name);
  return found;
}

ZARO::IScene* Renderer::CreateScene(const char* name) {
  auto* scene = new Scene(engine_, name);
  if (engine_.Recording()) engine_.Add(Entry("renderer", "CreateScene", name) + "=" + scene->state().id);
  return scene;
}

namespace {

// Goes through the object's move-object face to the interface asked for. Null stays null, and an
// object that lacks the interface gives null as well.
template <class Face>
Face* As(ObjectCore* made) {
  return made != nullptr ? dynamic_cast<Face*>(made->AsMoveObject()) : nullptr;
}

}  // namespace

ZARO::IModel* Renderer::CreateModel(const char* file, int flag) {
  std::string error;
  const std::string name = file != nullptr ? file : "";
  // The empty pair stands where CreateModelWithLod passes its own lod; otherwise the two take the
  // same path.
  ObjectCore* made = MakeModel(engine_, name, {}, &error);
  RecordMade(made, "CreateModel", file, flag);
  if (made == nullptr) engine_.Failed(name, error);
  return As<ZARO::IModel>(made);
}

ZARO::IModel* Renderer::CreateModelWithLod(ZARO::LodPair lod, const char* file, bool flag) {
  std::string error;
  const std::string name = file != nullptr ? file : "";
  ObjectCore* made = MakeModel(engine_, name, lod, &error);
  RecordMade(made, "CreateModelWithLod", lod.first, lod.second, file, flag);
  if (made == nullptr) engine_.Failed(name, error);
  return As<ZARO::IModel>(made);
}

// Both effect calls end up in the journal as "CreateEffect", this one with the default lod pair.
ZARO::ISpecialEffect* Renderer::CreateEffect(const char* file) { return CreateEffectWithLod(file, {}); }

ZARO::ISpecialEffect* Renderer::CreateEffectWithLod(const char* file, ZARO::LodPair lod) {
  std::string error;
  const std::string name = file != nullptr ? file : "";
  ObjectCore* made = MakeEffect(engine_, name, lod, &error);
  RecordMade(made, "CreateEffect", file, lod.first, lod.second);
  if (made == nullptr) engine_.Failed(name, error);
  return As<ZARO::ISpecialEffect>(made);
}

ZARO::IPrePassLight* Renderer::CreatePrePassLight(int kind) {
  // Kinds 0 to 3 exist; any other gives null, journalled as such but not reported as a failure.
  ObjectCore* made = kind >= 0 && kind <= 3 ? new Light(engine_, kind) : nullptr;
  RecordMade(made, "CreatePrePassLight", kind);
  return As<ZARO::IPrePassLight>(made);
}

ZARO::ICamera* Renderer::CreateCamera() {
  ObjectCore* made = new Camera(engine_);
  RecordMade(made, "CreateCamera");
  return As<ZARO::ICamera>(made);
}

ZARO::IAvatarModel* Renderer::CreateAvatarModel(ZARO::LodPair lod, const char* name, bool male, int reserved) {
  std::string error;
  ObjectCore* made = MakeAvatar(engine_, false, name != nullptr ? name : "", male, lod, &error);
  RecordMade(made, "CreateAvatarModel", lod.first, lod.second, name, male, reserved);
  // A failure is filed under the catalogue, not under the avatar's name; the error text carries
  // the detail.
  if (made == nullptr) engine_.Failed(kAvatarCatalogue, error);
  return As<ZARO::IAvatarModel>(made);
}

ZARO::IAvatarSkeletonModel* Renderer::CreateAvatarSkeletonModel(ZARO::LodPair lod, const char* name, bool male,
                                                                int reserved) {
  std::string error;
  // The true asks for the skeleton form, where CreateAvatarModel passes false. The result must
  // carry the matching interface, or As gives null.
  ObjectCore* made = MakeAvatar(engine_, true, name != nullptr ? name : "", male, lod, &error);
  RecordMade(made, "CreateAvatarSkeletonModel", lod.first, lod.second, name, male, reserved);
  if (made == nullptr) engine_.Failed(kAvatarCatalogue, error);
  return As<ZARO::IAvatarSkeletonModel>(made);
}

template <class... A>
ZARO::ITask* Renderer::StartTask(Task* task, const char* operation, const A&... values) {
  // Fields of the task must be set before this call. From here on the task that Start returns is
  // the one named in the journal and handed to the caller.
  Task* started = tasks_.Start(task);
  if (engine_.Recording()) engine_.Add(Entry("renderer", operation, values...) + "=" + started->name());
  return started;
}

namespace {

// Makes a task without starting it, so that callers can still fill in pet and male before
// StartTask.
Task* NewTask(TaskRunner& tasks, TaskKind kind, const char* resource, ZARO::LodPair lod) {
  Task* task = tasks.Make(kind);
  task->resource = resource != nullptr ? resource : "";
  task->lod = lod;
  return task;
}

}  // namespace

ZARO::ITask* Renderer::CreateModelTask(const char* file, ZARO::LodPair lod, int queue, bool flag, int a, int b) {
  // Only the file and the lod reach the task; queue, flag, a and b go to the journal alone.
  return StartTask(NewTask(tasks_, TaskKind::kModel, file, lod), "CreateModelTask", file, lod.first, lod.second, queue,
                   flag, a, b);
}

ZARO::ITask* Renderer::CreateEffectTask(const char* file, ZARO::LodPair lod, int queue) {
  return StartTask(NewTask(tasks_, TaskKind::kEffect, file, lod), "CreateEffectTask", file, lod.first, lod.second,
                   queue);
}

ZARO::ITask* Renderer::CreateActionTask(const char* name, int param, bool male, int queue) {
  auto task = NewTask(tasks_, TaskKind::kAction, name, {});
  // Exactly 1 means pet, as with the kind of LoadAction; CreateBodyPartTask takes anything but 0.
  // A 2 is therefore a pet there and not here.
  task->pet = param == 1;
  task->male = male;
  return StartTask(task, "CreateActionTask", name, param, male, queue);
}

const char* Renderer::GetActionResource(const char* name, bool pet, bool male) {
  const std::string action = name != nullptr ? name : "";
  std::string error;
  const std::string file = CatalogueAction(action, pet, male, &error);
  Record("GetActionResource", action, pet, male);
  // No catalogue entry gives null; the call is already journalled, and the error text is dropped.
  if (file.empty()) return nullptr;
  // The caller gets a pointer into this stored text, since the local one ends with the call.
  // Asking for the same action, pet and male again writes to the same slot, so an older pointer
  // from it should not be relied on.
  std::string& kept = action_files_[EngineState::ActionKey(action, pet, male)];
  kept = file;
  return kept.c_str();
}

bool Renderer::IsActionLoaded(const char* name, bool pet, bool male) {
  const std::string action = name != nullptr ? name : "";
  // A pure query that leaves no journal entry. It takes pet as a bool, where LoadAction and
  // UnloadAction derive it from kind == 1; all three must build the same key to agree.
  return engine_.loaded_actions.count(EngineState::ActionKey(action, pet, male)) != 0;
}

bool Renderer::LoadAction(const char* name, int kind, bool male) {
  const std::string action = name != nullptr ? name : "";
  const bool pet = kind == 1;
  Record("LoadAction", action, kind, male);
  std::string error;
  const std::string file = CatalogueAction(action, pet, male, &error);
  ActionImpl loaded;
  // The file is loaded to prove that it can be: the result is dropped on return and only the key
  // is remembered. The test order matters, as an empty file name must not reach the loader.
  if (file.empty() || !LoadActionFile(action, file, &loaded, &error)) {
    // Without a catalogue entry there is no file to name, so the failure is filed under the action
    // itself.
    engine_.Failed(file.empty() ? action : file, error);
    return false;
  }
  engine_.loaded_actions.insert(EngineState::ActionKey(action, pet, male));
  return true;
}

void Renderer::UnloadAction(const char* name, int kind, bool male) {
  const std::string action = name != nullptr ? name : "";
  Record("UnloadAction", action, kind, male);
  engine_.loaded_actions.erase(EngineState::ActionKey(action, kind == 1, male));
}

void Renderer::ReleaseActions() {
  Record("ReleaseActions");
  // Flags set through SetActionFlag outlive this and UnloadAction, as both clear only the loaded
  // keys.
  engine_.loaded_actions.clear();
}

void Renderer::SetActionFlag(const char* name, int kind, bool male, bool flag) {
  const std::string action = name != nullptr ? name : "";
  Record("SetActionFlag", action, kind, male, flag);
  // The action need not be loaded; a later call for the same key replaces the flag.
  engine_.action_flags[EngineState::ActionKey(action, kind == 1, male)] = flag;
}

ZARO::ITask* Renderer::CreateBodyPartTask(const char* file, int pet, ZARO::LodPair lod, int queue) {
  auto task = NewTask(tasks_, TaskKind::kBodyPart, file, lod);
  // The pet value is journalled as given, but the task knows only zero or not.
  task->pet = pet != 0;
  return StartTask(task, "CreateBodyPartTask", file, pet, lod.first, lod.second, queue);
}

ZARO::ITask* Renderer::CreateAdornmentTask(const char* file, ZARO::LodPair lod, int queue) {
  return StartTask(NewTask(tasks_, TaskKind::kAdornment, file, lod), "CreateAdornmentTask", file, lod.first, lod.second,
                   queue);
}

CameraState& Renderer::Current() {
  // The static_cast relies on SetCurrentCamera, which lets in only cameras of type Camera. A new
  // way of setting current_camera has to keep that rule.
  if (engine_.current_camera != nullptr) return static_cast<Camera*>(engine_.current_camera)->camera();
  return default_camera_;
}

void Renderer::SetCurrentCamera(ZARO::ICamera* camera) {
  // A camera of another kind is treated like null: the default camera takes over and the journal
  // shows no foreign name.
  ZARO::ICamera* ours = camera != nullptr && dynamic_cast<Camera*>(camera) != nullptr ? camera : nullptr;
  Record("SetCurrentCamera", ObjectName(ours));
  engine_.current_camera = ours;
}

void Renderer::SaveView() {
  Record("SaveView");
  // Copies the whole state, though RestoreView takes back only the view half. Views and
  // projections have a stack each, so the two kinds of save may be interleaved.
  saved_views_.push_back(Current());
}

void Renderer::RestoreView() {
  Record("RestoreView");
  // A restore without a save is journalled and changes nothing.
  if (saved_views_.empty()) return;
  const CameraState& saved = saved_views_.back();
  // Goes to the camera that is current now, which need not be the one that was saved.
  CameraState& current = Current();
  current.eye = saved.eye;
  current.target = saved.target;
  current.up = saved.up;
  current.view_given = saved.view_given;
  current.view = saved.view;
  // Popped last, because saved refers into the stack.
  saved_views_.pop_back();
}

void Renderer::SaveProjection() {
  Record("SaveProjection");
  saved_projections_.push_back(Current());
}

void Renderer::RestoreProjection() {
  Record("RestoreProjection");
  if (saved_projections_.empty()) return;
  const CameraState& saved = saved_projections_.back();
  CameraState& current = Current();
  current.fov = saved.fov;
  current.ratio = saved.ratio;
  current.z_near = saved.z_near;
  current.z_far = saved.z_far;
  // The flag goes back with the matrix: without it a restored matrix would be ignored, or a stale
  // one used in place of fov and ratio.
  current.projection_given = saved.projection_given;
  current.projection = saved.projection;
  saved_projections_.pop_back();
}

void Renderer::SetPerspective(float fov, float ratio, float z_near, float z_far, int reserved) {
  Record("SetPerspective", fov, ratio, z_near, z_far, reserved);
  CameraState& c = Current();
  c.fov = fov;
  c.ratio = ratio;
  c.z_near = z_near;
  c.z_far = z_far;
  // Puts fov, ratio and the two depths back in force after a SetProjectionMatrix; the old matrix
  // stays stored but unused.
  c.projection_given = false;
}

void Renderer::SetLookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) {
  Record("SetLookAt", eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
  CameraState& c = Current();
  c.eye = eye;
  c.target = target;
  c.up = up;
  c.view_given = false;
}

void Renderer::UpdateCamera() {
  Record("UpdateCamera");
  // Nothing to recompute: for the default camera the matrices are worked out when asked for, so
  // only the call is counted.
  ++Current().updates;
}

const KOVMat4* Renderer::GetViewMatrix() {
  if (engine_.current_camera != nullptr) return engine_.current_camera->GetViewMatrix();
  // This pointer leads into the live state and follows a later SetViewMatrix. The one below leads
  // to a shared buffer that the next computed view overwrites, so callers who need to keep a
  // matrix must copy it.
  if (default_camera_.view_given) return &default_camera_.view;
  default_view_ = ViewMatrix(default_camera_.eye, default_camera_.target, default_camera_.up);
  return &default_view_;
}

void Renderer::SetViewMatrix(const KOVMat4* view) {
  // A matrix is put into words only for a journal that records.
  if (engine_.Recording()) Record("SetViewMatrix", view != nullptr ? MatrixText(*view) : std::string("null"));
  // Null leaves the view as it was. Eye, target and up are not touched by a matrix, so they no
  // longer tell where the camera looks.
  if (view == nullptr) return;
  CameraState& c = Current();
  c.view = *view;
  c.view_given = true;
}

void Renderer::SetProjectionMatrix(const KOVMat4* projection) {
  if (engine_.Recording())
    Record("SetProjectionMatrix", projection != nullptr ? MatrixText(*projection) : std::string("null"));
  if (projection == nullptr) return;
  CameraState& c = Current();
  c.projection = *projection;
  c.projection_given = true;
}

const KOVMat4* Renderer::GetProjectionMatrix() {
  if (engine_.current_camera != nullptr) return engine_.current_camera->GetProjectionMatrix();
  const CameraState& c = default_camera_;
  if (c.projection_given) return &c.projection;
  // Computed afresh at each call, so changes to fov, ratio or depths show at once; the buffer is
  // reused by the next call.
  default_projection_ = PerspectiveMatrix(c.fov, c.ratio, c.z_near, c.z_far);
  return &default_projection_;
}

void Renderer::GetViewport(std::uint16_t* out) {
  // out needs room for four values: left, top, width and height.
  if (out == nullptr) return;
  out[0] = 0;
  out[1] = 0;
  out[2] = static_cast<std::uint16_t>(engine_.viewport_width);
  out[3] = static_cast<std::uint16_t>(engine_.viewport_height);
}

void Renderer::ScreenPointToRay(int x, int y, KOVVec3* origin, KOVVec3* direction) {
  const CameraState& c = Current();
  KOVVec3 eye;
  CameraAxes axes;
  ViewOf(c, &eye, &axes);
  KOVVec3 d = axes.forward;
  // Without a viewport there is nothing to scale by, and the ray runs straight ahead.
  if (engine_.viewport_width > 0 && engine_.viewport_height > 0) {
    // Maps 0 to the width onto -1 to 1: in a viewport 800 by 600 the point (400, 300) gives 0, 0
    // and so the forward axis, and (800, 600) gives 1, 1. A y of 0 gives -1, the side away from
    // the up axis.
    const float ndc_x = 2.0f * static_cast<float>(x) / static_cast<float>(engine_.viewport_width) - 1.0f;
    const float ndc_y = 2.0f * static_cast<float>(y) / static_cast<float>(engine_.viewport_height) - 1.0f;
    // The half extents of the view at distance 1: a given projection's
    // scales are their reciprocals.
    float half_y = std::tan(c.fov * kRadiansPerDegree * 0.5f), half_x = half_y * c.ratio;
    // With a fov of 90 the half height is tan 45 = 1. A given matrix with m[5] = 2 makes it 0.5
    // instead; a scale of 0 would divide by zero and counts as no extent.
    if (c.projection_given) {
      half_x = c.projection.m[0] != 0 ? 1.0f / c.projection.m[0] : 0;
      half_y = c.projection.m[5] != 0 ? 1.0f / c.projection.m[5] : 0;
    }
    d = Add(d, Add(Scale(axes.right, ndc_x * half_x), Scale(axes.up, ndc_y * half_y)));
  }
  if (origin != nullptr) *origin = eye;
  if (direction != nullptr) *direction = Normalise(d);
}

void Renderer::SetScene(ZARO::IScene* scene) {
  Scene* ours = dynamic_cast<Scene*>(scene);
  Record("SetScene", ours != nullptr ? ours->state().id : std::string("null"));
  // Null, or a scene of another type, leaves no current scene. DrawScene depends on this check for
  // its static_cast.
  engine_.current_scene = ours;
}

void Renderer::DrawScene() {
  if (!engine_.Recording()) return;
  // Moved out and then set to a fresh record, so that no model or light of this draw shows up in
  // the next one.
  DrawRecord record = std::move(pending_);
  pending_ = DrawRecord{};
  if (auto* scene = static_cast<Scene*>(engine_.current_scene)) {
    record.scene = scene->state().id;
    // Names are copied layer by layer, so the record stays true when the scene changes or its
    // objects go.
    for (const SceneEntry& e : scene->state().objects) record.layers[e.layer].push_back(e.name);
  }
  record.camera = Current();
  ++engine_.counts.draws;
  // Only the latest draw is kept; counts.draws tells how many there were.
  last_draw_ = std::move(record);
}

void Renderer::SubmitModel(ZARO::IModel* model, std::uint32_t serial) {
  if (!engine_.Recording()) return;
  ++engine_.counts.model_submissions;
  // The name is stored instead of the pointer, so the model may be gone before the draw. Outside
  // recording nothing is gathered, which keeps unrecorded submissions out of the first recorded
  // draw.
  pending_.models.emplace_back(ObjectName(model), serial);
}

void Renderer::SubmitLight(std::uint32_t serial) {
  if (!engine_.Recording()) return;
  ++engine_.counts.light_submissions;
  pending_.lights.push_back(serial);
}

// The effect batch is journalled call by call: its order is what the
// callers' tests read.
void Renderer::SetEffectBatch(bool on) { Record("SetEffectBatch", on); }

void Renderer::SubmitEffect(ZARO::ISpecialEffect* effect) {
  if (!engine_.Recording()) return;
  ++engine_.counts.effect_submissions;
  // Effects are counted and journalled but, unlike models and lights, do not enter the pending
  // record.
  Record("SubmitEffect", ObjectName(effect));
}

void Renderer::FlushEffects() { Record("FlushEffects"); }

ZARO::IFont* Renderer::CreateFont(const char* face, int height) {
  ZARO::IFont* font = overlay_.CreateFont(face, height);
  if (engine_.Recording())
    engine_.Add(Entry("renderer", "CreateFont", face, height) + "=" + (font != nullptr ? "font" : "null"));
  return font;
}

// The overlay draws are journalled call by call like the effect batch, and
// counted: their order against the view and projection sets is what the
// callers' tests read.
void Renderer::SetTexture(int stage, const void* texture) {
  // Kept before the test for recording, so a texture set while the journal was off still belongs
  // to the first draw recorded after it.
  texture_ = texture;
  if (!engine_.Recording()) return;
  ++engine_.counts.batch_textures;
  Record("SetTexture", stage, texture);
}

void Renderer::DrawIndexedBatch(int primitive, int index_count, int vertex_count, int vertex_offset, int index_offset,
                                int a, int b, int c, int d) {
  if (!engine_.Recording()) return;
  ++engine_.counts.batch_draws;
  Record("DrawIndexedBatch", primitive, index_count, vertex_count, vertex_offset, index_offset, a, b, c, d);
  // The order is fixed: OverlayParts::Draw reads places 2 and 3 as the vertex count and byte
  // offset.
  const int values[9] = {primitive, index_count, vertex_count, vertex_offset, index_offset, a, b, c, d};
  overlay_.Draw(values, texture_, *GetViewMatrix(), *GetProjectionMatrix());
}

void Renderer::SetLensFlare(const ZARO::LensFlareSettings* settings, const ZARO::LensFlareElement* elements,
                            int count) {
  Record("SetLensFlare", settings != nullptr, count);
  ++lens_flare_.calls;
  lens_flare_.given = settings != nullptr;
  lens_flare_.settings = settings != nullptr ? *settings : ZARO::LensFlareSettings{};
  // The copied settings would otherwise still point to the caller's elements; the sprites below
  // hold them instead.
  lens_flare_.settings.elements = nullptr;
  lens_flare_.count = count;
  lens_flare_.sprites.clear();
  if (elements == nullptr) return;
  // elements must hold at least count entries; a count of 0 or less leaves the sprites empty.
  for (int i = 0; i < count; ++i) {
    // type and material are copied into strings of their own, null as empty text, because the
    // caller's texts may not last.
    LensFlareRecord::Sprite sprite{elements[i], elements[i].type != nullptr ? elements[i].type : "",
                                   elements[i].material != nullptr ? elements[i].material : ""};
    lens_flare_.sprites.push_back(std::move(sprite));
  }
  // The texts' own storage, now that the sprites no longer move.
  for (LensFlareRecord::Sprite& sprite : lens_flare_.sprites) {
    // Not possible in the loop above: a growing vector moves its sprites, and a short std::string
    // holds its characters inside itself, so a pointer taken earlier would be left behind.
    sprite.values.type = sprite.type.c_str();
    sprite.values.material = sprite.material.c_str();
  }
}

ZARO::IDynamicGeometry* Renderer::GetDynamicGeometry() {
  return engine_.answers.dynamic_geometry ? gizmos_.geometry() : nullptr;
}

void Renderer::SetMaterial(ZARO::IMaterial* material) {
  if (!engine_.Recording()) return;
  auto* ours = static_cast<Material*>(material);
  // Only the address is compared before name() is called, so a material no longer in materials_ is
  // not read and gives an empty name.
  gizmos_.SetMaterial(ours != nullptr && materials_.count(ours) != 0 ? ours->name() : std::string());
}

void Renderer::DrawIndexedPrimitive(int primitive, int index_count, int vertex_count, int a, int b, int c, int d) {
  // Passed on whether or not the journal records, unlike SetMaterial, which does nothing while it
  // is off.
  gizmos_.Draw(primitive, index_count, vertex_count, {a, b, c, d});
}

}  // namespace headless_engine
