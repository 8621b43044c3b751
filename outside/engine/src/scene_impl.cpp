/*
 * Keeps what a scene was told in a SceneState and, while the engine records, writes the calls to
 * the journal under the scene's id. Objects live in an ordered list, with a map from each object
 * to its list entry, and the two are changed together. A scene registers itself with the engine
 * when built and takes itself out when destroyed. Nothing is drawn here: the setters store values
 * and counts that are read back through state().
 */
#include "scene_impl.h"

#include <algorithm>
#include <cstring>

#include "forms.h"
#include "matrix.h"
#include "object_base.h"
#include "resources.h"

namespace headless_engine {

std::string ObjectName(const ZARO::IMoveObject* object) {
  if (object == nullptr) return "null";
  // StateOf gives null for an object it has no state for; such an object is named "?" rather than
  // treated as an error.
  const ObjectState* state = StateOf(object);
  return state != nullptr ? state->name : "?";
}

Scene::Scene(EngineState& engine, const char* name) : engine_(engine) {
  state_.id = engine.NewName("scene");
  state_.name = name != nullptr ? name : "";
  engine_.scenes.insert(this);
}

Scene::~Scene() {
  // The camera is the one thing the scene releases here. Objects still listed are not released;
  // only their entries go.
  if (camera_ != nullptr) camera_->Release();
  engine_.scenes.erase(this);
  // Without this the engine would go on pointing at a deleted scene. Another scene that is current
  // is left alone.
  if (engine_.current_scene == this) engine_.current_scene = nullptr;
}

template <class... A>
void Scene::Record(const char* operation, const A&... values) {
  if (engine_.Recording()) engine_.Add(Entry(state_.id, operation, values...));
}

void Scene::Release() {
  // Recorded before the delete, since the entry needs state_.id and engine_. The object must not
  // be touched after this call.
  Record("Release");
  delete this;
}

void Scene::AddObject(ZARO::IMoveObject* object, int layer) {
  // Named for the journal only when it records: a stage adds hundreds.
  if (engine_.Recording()) Record("AddObject", ObjectName(object), layer);
  if (object == nullptr) return;
  // One lookup serves both cases. Adding an object a second time only changes its layer: added at
  // layer 1 and then at layer 3, it has a single entry, in its first place in the list, with layer
  // 3.
  auto [at, added] = entries_.try_emplace(object);
  if (!added) {
    at->second->layer = layer;
    return;
  }
  // The map gets its iterator only now, so there must be no early return between the try_emplace
  // and this line. List iterators survive inserts and the erasing of other entries, which is what
  // lets the map keep them.
  at->second = state_.objects.insert(state_.objects.end(), {object, ObjectName(object), layer});
}

bool Scene::Forget(ZARO::IMoveObject* object) {
  const auto at = entries_.find(object);
  if (at == entries_.end()) return false;
  // The list entry goes first, while the iterator held in the map can still be read.
  state_.objects.erase(at->second);
  entries_.erase(at);
  return true;
}

void Scene::RemoveObject(ZARO::IMoveObject* object) {
  if (engine_.Recording()) Record("RemoveObject", ObjectName(object));
  Forget(object);
}

void Scene::Drop(ZARO::IMoveObject* object) {
  // Forget must stay on the left of the test, so the entry is removed even when nothing is
  // recorded. An object this scene does not hold leaves no journal line.
  if (Forget(object) && engine_.Recording()) engine_.Add(state_.id + ".Dropped(" + ObjectName(object) + ")");
}

void Scene::RefreshObject(ZARO::IMoveObject* object) {
  Record("RefreshObject", ObjectName(object));
  // The name is kept rather than the pointer, so the record can still be read after the object is
  // gone. The object need not be in this scene, and repeated refreshes are each listed.
  state_.refreshed.push_back(ObjectName(object));
}

void Scene::SetAmbientColor(const KOVColor* c) {
  if (c == nullptr) return;
  Record("SetAmbientColor", c->r, c->g, c->b, c->a);
  state_.ambient = *c;
}

void Scene::SetAmbientActorColor(const KOVColor* c) {
  if (c == nullptr) return;
  Record("SetAmbientActorColor", c->r, c->g, c->b, c->a);
  state_.actor_ambient = *c;
}

void Scene::SetLightmapColorFactors(const KOVColor* a, const KOVColor* b) {
  // Both colours are needed: with either one null, nothing is stored, counted or recorded.
  if (a == nullptr || b == nullptr) return;
  Record("SetLightmapColorFactors", a->r, a->g, a->b, a->a, b->r, b->g, b->b, b->a);
  state_.lightmap_factor_a = *a;
  state_.lightmap_factor_b = *b;
  ++state_.lightmap_factor_sets;
}

void Scene::SetShadowScope(const float* scope) {
  if (scope == nullptr) return;
  Record("SetShadowScope", *scope);
  state_.shadow_scope = *scope;
}

void Scene::SetSmallFeature(int level) {
  Record("SetSmallFeature", level);
  state_.small_feature = level;
}

void Scene::SetTransConfig(const float* config) {
  if (config == nullptr) return;
  Record("SetTransConfig", config[0], config[1], config[2], config[3]);
  // The caller must supply four floats; a shorter array would be read past its end.
  std::copy(config, config + 4, state_.trans_config);
  ++state_.trans_config_sets;
}

int Scene::CommandA(int a, int b) {
  Record("CommandA", a, b);
  return 0;
}

int Scene::CommandB(int a, float b) {
  Record("CommandB", a, b);
  return 0;
}

int Scene::CommandC(const char* text) {
  Record("CommandC", text);
  return 0;
}

void Scene::FinishLoading() {
  Record("FinishLoading");
  ++state_.finish_loadings;
}

void Scene::AddOcclusionBox(const KOVVec3& position, const KOVVec3& size, const KOVVec4& rotation) {
  Record("AddOcclusionBox", position.x, position.y, position.z, size.x, size.y, size.z, rotation.x, rotation.y,
         rotation.z, rotation.w);
  state_.occlusion_boxes.push_back({position, size, rotation});
}

void Scene::AddPortal(const KOVVec3& position, const KOVVec3& size, const KOVVec4& rotation) {
  Record("AddPortal", position.x, position.y, position.z, size.x, size.y, size.z, rotation.x, rotation.y, rotation.z,
         rotation.w);
  state_.portals.push_back({position, size, rotation});
}

void Scene::SetPerspective(float fov, float ratio, float z_near, float z_far, int flag) {
  Record("SetPerspective", fov, ratio, z_near, z_far, flag);
  state_.camera.fov = fov;
  state_.camera.ratio = ratio;
  state_.camera.z_near = z_near;
  state_.camera.z_far = z_far;
}

void Scene::SetLookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) {
  Record("SetLookAt", eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
  state_.camera.eye = eye;
  state_.camera.target = target;
  state_.camera.up = up;
}

void Scene::UpdateCamera() {
  Record("UpdateCamera");
  ++state_.camera.updates;
}

void Scene::AddPostProcess(const char* file) {
  Record("AddPostProcess", file);
  if (file == nullptr) return;
  // Files keep the order in which they were first added, and a second add of the same name does
  // not list it twice. The store is still asked on each call, so a missing file is recorded each
  // time but kept once in the set.
  if (std::find(state_.post_process_files.begin(), state_.post_process_files.end(), file) ==
      state_.post_process_files.end())
    state_.post_process_files.emplace_back(file);
  // The module checks nothing before it adds a preset: a test reads here
  // which of them the engine would not find.
  if (!ResourceExists(file)) {
    Record("PostProcessMissing", file);
    state_.post_process_missing.insert(file);
  }
}

void Scene::RemovePostProcess(const char* file) {
  Record("RemovePostProcess", file);
  // A null name removes every preset, unlike in AddPostProcess, where it does nothing.
  if (file == nullptr) {
    state_.post_process_files.clear();
    state_.post_process_missing.clear();
    return;
  }
  std::erase(state_.post_process_files, std::string(file));
  state_.post_process_missing.erase(file);
}

void Scene::SetPostProcessParam(const char* name, const void* value, int count) {
  // The bytes are copied with their length, so zero bytes inside the value are kept and the
  // caller's buffer may go away afterwards. A null value or a count of zero or less stores an
  // empty string.
  const std::string bytes = value != nullptr && count > 0
                                ? std::string(static_cast<const char*>(value), static_cast<std::size_t>(count))
                                : "";
  // Floats as numbers, anything else as its text.
  std::string shown;
  if (value == nullptr) {
    // The count is in bytes: 4 is shown as one float and 16 as four, joined by commas, so the
    // floats 1, 0, 0, 1 give four numbers. Any other count, 8 included, is shown as raw text. This
    // affects only the journal, not the bytes stored.
    shown = "null";
  } else if (count == 4 || count == 16) {
    for (int i = 0; i < count / 4; ++i) {
      float f;
      // Copied out with memcpy because the string's bytes are not float objects and cannot be read
      // through a float pointer.
      std::memcpy(&f, bytes.data() + 4 * i, sizeof f);
      shown += (i == 0 ? "" : ",") + FormatValue(f);
    }
  } else {
    shown = bytes;
  }
  Record("SetPostProcessParam", name, count, shown);
  state_.post_process_params[name != nullptr ? name : ""] = bytes;
}

void Scene::RefreshPostProcess(float value) {
  Record("RefreshPostProcess", value);
  state_.post_process_refresh = value;
  ++state_.post_process_refreshes;
}

void Scene::SetViewSetting(int value) {
  Record("SetViewSetting", value);
  state_.view_setting = value;
}

ZARO::IMoveObject* Scene::CreateObjectFromFile(const char* name, const char* file) {
  std::string error;
  const std::string resource = file != nullptr ? file : "";
  ObjectCore* made = MakeModel(engine_, resource, {}, &error);
  ZARO::IMoveObject* object = made != nullptr ? made->AsMoveObject() : nullptr;
  // The entry is written for failures too, ending in "=null", and comes before the report to
  // engine_.Failed. The name argument serves only the journal; the object's own name comes from
  // what MakeModel made.
  if (engine_.Recording())
    engine_.Add(Entry(state_.id, "CreateObjectFromFile", name != nullptr ? name : "", resource) + "=" +
                (made != nullptr ? made->name() : "null"));
  if (made == nullptr) {
    engine_.Failed(resource, error);
    return nullptr;
  }
  // A created object joins the scene at layer 0 with no separate AddObject call, and so without an
  // AddObject line in the journal.
  entries_[object] = state_.objects.insert(state_.objects.end(), {object, ObjectName(object), 0});
  return object;
}

void Scene::SetOverlayProjection(const KOVMat4* projection, const KOVMat4* view) {
  if (projection != nullptr) state_.overlay_projection = *projection;
  if (view != nullptr) state_.overlay_view = *view;
  // Counted even when both matrices are null. The call writes no journal line of its own; while
  // recording it only raises the engine's counter.
  ++state_.overlay_sets;
  if (engine_.Recording()) ++engine_.counts.overlay_sets;
}

void Scene::SetViewport(const std::uint16_t* viewport) {
  if (viewport == nullptr) return;
  Record("SetViewport", viewport[0], viewport[1], viewport[2], viewport[3]);
  std::copy(viewport, viewport + 4, state_.viewport);
  state_.viewport_given = true;
}

void Scene::GetViewport(std::uint16_t* out) {
  if (out == nullptr) return;
  Record("GetViewport");
  if (state_.viewport_given) {
    std::copy(state_.viewport, state_.viewport + 4, out);
    return;
  }
  // Until a viewport has been set, the engine's whole viewport is the answer: for 1280 by 720, out
  // becomes 0, 0, 1280, 720. The caller must provide room for four values.
  out[0] = 0;
  out[1] = 0;
  out[2] = static_cast<std::uint16_t>(engine_.viewport_width);
  out[3] = static_cast<std::uint16_t>(engine_.viewport_height);
}

void Scene::SetProjectionMatrix(const KOVMat4* projection) {
  if (projection == nullptr) return;
  // A matrix is put into words only for a journal that records.
  if (engine_.Recording()) Record("SetProjectionMatrix", MatrixText(*projection));
  state_.projection = *projection;
}

void Scene::SetViewMatrix(const KOVMat4* view) {
  if (view == nullptr) return;
  if (engine_.Recording()) Record("SetViewMatrix", MatrixText(*view));
  state_.view = *view;
}

ZARO::ICamera* Scene::GetCamera() {
  // Made once and then handed out again on later calls, so the journal shows GetCamera only for
  // the first. The scene keeps the pointer and releases it in its destructor. This camera is
  // separate from state_.camera, which SetPerspective and SetLookAt fill.
  if (camera_ == nullptr) {
    auto* made = new Camera(engine_);
    camera_ = made;
    if (engine_.Recording()) engine_.Add(Entry(state_.id, "GetCamera") + "=" + made->name());
  }
  return camera_;
}

void Scene::BuildOrtho(float left, float right, float bottom, float top, float z_near, float z_far, KOVMat4* out) {
  Record("BuildOrtho", left, right, bottom, top, z_near, z_far);
  if (out != nullptr) *out = OrthoMatrix(left, right, bottom, top, z_near, z_far);
}

void Scene::EnterViewportGuard() {
  Record("EnterViewportGuard");
  // Enter and leave only move a counter. A balanced pair returns it to where it was, and nothing
  // stops it at zero, so a leave without an enter shows as a negative depth.
  ++state_.viewport_guard_depth;
}

void Scene::LeaveViewportGuard() {
  Record("LeaveViewportGuard");
  --state_.viewport_guard_depth;
}

}  // namespace headless_engine
