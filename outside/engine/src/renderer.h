/*
 * Puts one object behind the ZARO::IRenderer interface and splits the work among member parts that
 * share a single EngineState. Texture loads, task queries and releases, gizmo preparation and the
 * vertex batch go straight to the part that keeps them, while many other calls are defined out of
 * line. Journal entries go through that shared state, and the Record helper adds one only while
 * the engine is recording. Submissions gather in one DrawRecord and a second keeps the last draw,
 * so the outcome is read through the non-virtual accessors after the interface calls have been
 * made.
 */
#pragma once
// The headless renderer: answers the adapter description, records the scene
// calls, hands out materials, objects, scenes and load tasks, keeps the
// cameras' view and projection, and records what it draws.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "engine_state.h"
#include "gizmo_geometry.h"
#include "overlay.h"
#include "tasks.h"
#include "textures.h"

namespace headless_engine {

class Renderer final : public ZARO::IRenderer {
 public:
  Renderer(Journal& journal, const Answers& answers);
  virtual ~Renderer();
  // Copying is off because the parts below hold references to this object's own engine_; a copied
  // part would still refer to the first renderer's state.
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool GetAdapterInfo(ZARO::AdapterInfo* info) override;
  void BeginScene() override;
  void EndScene() override;
  void SetProjection(const KOVMat4* projection) override;
  void SetView(const KOVMat4* view) override;
  void SetCreateFlags(int flags) override;
  int GetCreateFlags() override { return create_flags_; }
  void BuildOrtho(float left, float right, float bottom, float top, float z_near, float z_far, KOVMat4* out) override;
  ZARO::IMaterial* CreateMaterial(const char* file, const char* technique) override;
  void SetClearMode(int mode) override;
  void Clear() override;
  void SetClearColour(const KOVColor* colour) override;

  ZARO::IScene* CreateScene(const char* name) override;
  bool LoadBodyFile(const char* file) override;
  ZARO::IModel* CreateModel(const char* file, int flag) override;
  ZARO::IModel* CreateModelWithLod(ZARO::LodPair lod, const char* file, bool flag) override;
  ZARO::ISpecialEffect* CreateEffect(const char* file) override;
  ZARO::ISpecialEffect* CreateEffectWithLod(const char* file, ZARO::LodPair lod) override;
  ZARO::IPrePassLight* CreatePrePassLight(int kind) override;
  ZARO::ICamera* CreateCamera() override;
  ZARO::IAvatarModel* CreateAvatarModel(ZARO::LodPair lod, const char* name, bool male, int reserved) override;
  ZARO::IAvatarSkeletonModel* CreateAvatarSkeletonModel(ZARO::LodPair lod, const char* name, bool male,
                                                        int reserved) override;
  ZARO::ITexture* LoadTexture(const char* file, int flag) override { return textures_.Load(file, flag); }

  ZARO::ITask* CreateModelTask(const char* file, ZARO::LodPair lod, int queue, bool flag, int a, int b) override;
  ZARO::ITask* CreateEffectTask(const char* file, ZARO::LodPair lod, int queue) override;
  ZARO::ITask* CreateActionTask(const char* name, int param, bool male, int queue) override;
  const char* GetActionResource(const char* name, bool pet, bool male) override;
  bool IsActionLoaded(const char* name, bool pet, bool male) override;
  bool LoadAction(const char* name, int kind, bool male) override;
  void UnloadAction(const char* name, int kind, bool male) override;
  void ReleaseActions() override;
  void SetActionFlag(const char* name, int kind, bool male, bool flag) override;
  ZARO::ITask* CreateBodyPartTask(const char* file, int pet, ZARO::LodPair lod, int queue) override;
  ZARO::ITask* CreateAdornmentTask(const char* file, ZARO::LodPair lod, int queue) override;
  // The task calls from here to GetPendingTaskCount hold no logic of their own: the TaskRunner
  // decides what a task's state and result are, so a change of task behaviour belongs there.
  int QueryTask(ZARO::ITask* task) override { return tasks_.Query(task); }
  ZARO::IMoveObject* GetTaskResult(ZARO::ITask* task) override { return tasks_.TakeResult(task); }
  void ReleaseTask(ZARO::ITask* task) override { tasks_.Release(task); }
  int RunPendingTasks() override { return tasks_.Pass(); }
  int GetPendingTaskCount() override { return tasks_.Pending(); }

  ZARO::ICamera* GetCurrentCamera() override { return engine_.current_camera; }
  void SetCurrentCamera(ZARO::ICamera* camera) override;
  void SaveView() override;
  void RestoreView() override;
  void SaveProjection() override;
  void RestoreProjection() override;
  void SetPerspective(float fov_degrees, float ratio, float z_near, float z_far, int reserved) override;
  void SetLookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) override;
  void UpdateCamera() override;
  const KOVMat4* GetViewMatrix() override;
  void SetViewMatrix(const KOVMat4* view) override;
  void SetProjectionMatrix(const KOVMat4* projection) override;
  const KOVMat4* GetProjectionMatrix() override;
  void GetViewport(std::uint16_t* out) override;
  void ScreenPointToRay(int x, int y, KOVVec3* origin, KOVVec3* direction) override;

  void SetScene(ZARO::IScene* scene) override;
  void DrawScene() override;
  void SubmitModel(ZARO::IModel* model, std::uint32_t serial) override;
  void SubmitLight(std::uint32_t serial) override;
  void SetEffectBatch(bool on) override;
  void SubmitEffect(ZARO::ISpecialEffect* effect) override;
  void FlushEffects() override;
  // The batch is a member of overlay_, so the pointer stays good for as long as the renderer lives
  // and the caller must not delete it.
  ZARO::IVertexBatch* GetVertexBatch() override { return &overlay_.batch(); }
  ZARO::IFont* CreateFont(const char* face, int height) override;
  void SetTexture(int stage, const void* texture) override;
  void DrawIndexedBatch(int primitive, int index_count, int vertex_count, int vertex_offset, int index_offset, int a,
                        int b, int c, int d) override;
  void SetLensFlare(const ZARO::LensFlareSettings* settings, const ZARO::LensFlareElement* elements,
                    int count) override;

  void PrepareGizmoResource(const char* file, int flag) override { gizmos_.Prepare(file, flag); }
  ZARO::IDynamicGeometry* GetDynamicGeometry() override;
  void SetMaterial(ZARO::IMaterial* material) override;
  void DrawIndexedPrimitive(int primitive, int index_count, int vertex_count, int a, int b, int c, int d) override;

  void RunConsoleCommand(const char* command) override;
  void SetFog(float r, float g, float b, float density, float start) override;
  void SetHeightFog(float r, float g, float b, float density, float start, float height, float range) override;
  void Prepare() override;

  // The accessors from here down are not part of ZARO::IRenderer, so they need the concrete
  // Renderer type. Those that return references show live state: a later call on the renderer
  // changes what an earlier reference reads, so copy a record to compare before and after.
  EngineState& engine() { return engine_; }
  TaskRunner& tasks() { return tasks_; }
  const TextureStore& textures() const { return textures_; }
  // Counts the materials in the set at this moment, not the number ever created.
  int live_materials() const { return static_cast<int>(materials_.size()); }
  int material_references() const;
  const DrawRecord& last_draw() const { return last_draw_; }
  const CameraState& default_camera() const { return default_camera_; }
  const LensFlareRecord& lens_flare() const { return lens_flare_; }
  const RendererSettings& settings() const { return settings_; }
  GizmoRecorder& gizmos() { return gizmos_; }
  OverlayParts& overlay() { return overlay_; }

 private:
  // Declared only, which is enough here because materials_ holds pointers to it; the full
  // definition is needed where a material is created or deleted.
  class Material;
  friend class Material;
  template <class... A>
  void Record(const char* operation, const A&... values) {
    // The Entry is built only while recording, but the arguments are worked out by the caller
    // before this test. A caller with a costly argument, such as a matrix turned into text, should
    // test Recording() itself first.
    if (engine_.Recording()) engine_.Add(Entry("renderer", operation, values...));
  }
  // "renderer.<operation>(<values>)=<name or null>".
  template <class... A>
  void RecordMade(const ObjectCore* made, const char* operation, const A&... values);
  // Files the task; "renderer.<operation>(<values>)=<task name>" when
  // recording (the entry is made only then).
  template <class... A>
  ZARO::ITask* StartTask(Task* task, const char* operation, const A&... values);
  CameraState& Current();

  // Must stay ahead of tasks_, textures_, gizmos_ and overlay_. Members are built in declaration
  // order and destroyed in reverse, so each of those parts finds a finished engine_ when it is
  // built and still has one while it is destroyed.
  EngineState engine_;
  TaskRunner tasks_{engine_};
  TextureStore textures_{engine_};
  int create_flags_ = 0;
  int next_material_ = 1;
  // Plain pointers: erasing one from the set, or destroying the set, does not delete the material.
  std::set<Material*> materials_;
  CameraState default_camera_;
  KOVMat4 default_view_;
  // Views and projections are saved in separate lists, so saving one does not disturb what was
  // saved of the other. Each entry is a whole CameraState.
  std::vector<CameraState> saved_views_, saved_projections_;
  std::map<std::string, std::string> action_files_;  // what GetActionResource answered, kept for its pointer
  DrawRecord pending_;                               // submissions since the last draw
  DrawRecord last_draw_;
  // Declared after engine_ for the same reason as the other parts: it is handed a reference to it.
  GizmoRecorder gizmos_{engine_};
  OverlayParts overlay_{engine_};
  KOVMat4 default_projection_;
  const void* texture_ = nullptr;  // SetTexture's, for the batch draws
  LensFlareRecord lens_flare_;
  RendererSettings settings_;
};

}  // namespace headless_engine
