#pragma once
// The engine renderer as the module reaches it: the materials and
// render-target textures of render-to-texture, and the engine's objects,
// scenes, cameras and load tasks of the scene entity layer.
#include <cstddef>
#include <cstdint>

#include "engine/api.h"
#include "engine/kov_types.h"
#include "engine/lens_flare.h"
#include "engine/objects.h"
#include "engine/overlay.h"
#include "engine/scene.h"
#include "engine/skeleton.h"

namespace ZARO {

// The graphics adapter and machine description the renderer fills for the
// module's quality-of-service reports. The layout is the contract: 592 bytes,
// texts zero-terminated within their fields.
struct AdapterInfo {
  char adapter_name[128];
  char processor_name[128];
  char extra_text[128];
  std::uint32_t memory_size;
  std::uint32_t reserved1;
  char operating_system[128];
  std::int32_t notebook_status;
  std::int32_t reserved2;
  char screen_resolution[64];
};
static_assert(sizeof(AdapterInfo) == 592);
static_assert(offsetof(AdapterInfo, processor_name) == 128 && offsetof(AdapterInfo, extra_text) == 256);
static_assert(offsetof(AdapterInfo, memory_size) == 384 && offsetof(AdapterInfo, operating_system) == 392);
static_assert(offsetof(AdapterInfo, notebook_status) == 520 && offsetof(AdapterInfo, screen_resolution) == 528);

// A material made by the renderer. It starts with no reference: the caller
// takes one with AddRef, and gives it back with DelRef, then Destroy. Those
// that bind it (an effect's slot) hold references of their own: Destroy
// frees it once no reference is left, at once or at the last DelRef.
class ZARO_API IMaterial {
 public:
  virtual void Destroy() = 0;
  virtual void AddRef() = 0;
  virtual void DelRef() = 0;
  // A named float parameter of the material's shaders ("pv" the fill of a
  // UI image); a name the shaders lack is ignored.
  virtual void SetFloat(const char* name, float value) = 0;

 protected:
  ~IMaterial() = default;
};

// A texture: one the renderer loaded from its file (IRenderer::LoadTexture),
// or one that can be rendered into, made and freed by the host's texture
// factory.
class ZARO_API ITexture {
 public:
  // The references of the module on a loaded texture: the last Release of
  // one that was acquired gives it back to the engine. A render-target
  // texture is its factory's to free; on it they only count.
  virtual void Acquire() = 0;
  virtual void Release() = 0;
  // Makes the texture the render target; false when it cannot.
  virtual bool BeginRenderTarget() = 0;
  // Rendering goes back to the previous target.
  virtual void EndRenderTarget() = 0;
  // Sets material up to sample this texture; the shader object to draw with,
  // null when material is null.
  virtual void* BindMaterial(IMaterial* material) = 0;
  virtual void UnbindMaterial(IMaterial* material) = 0;
  // The texture as other materials take it.
  virtual void* GetHandle() = 0;

 protected:
  ~ITexture() = default;
};

// The renderer's geometry for shapes drawn at once: the caller locks a
// stream, writes it, unlocks it, and draws what both streams hold
// (IRenderer::DrawIndexedPrimitive). Stream 0 holds vertices (format, the
// vertex's bytes, count), stream 1 16-bit indices (-1, -1, count). What is
// written stays until the stream is locked again.
class ZARO_API IDynamicGeometry {
 public:
  // Room for count elements; null for an unknown stream, a count below 1 or
  // above 65536, or a stream already locked.
  virtual void* Lock(int stream, int format, int stride, int count) = 0;
  virtual void Unlock(int stream) = 0;

 protected:
  ~IDynamicGeometry() = default;
};

class ZARO_API IRenderer {
 public:
  // Fills the fields it knows and leaves the others as the caller preset
  // them; false when the adapter cannot be described.
  virtual bool GetAdapterInfo(AdapterInfo* info) = 0;
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual void SetProjection(const KOVMat4* projection) = 0;
  virtual void SetView(const KOVMat4* view) = 0;
  // A setting the caller saves and restores around material creation.
  virtual void SetCreateFlags(int flags) = 0;
  virtual int GetCreateFlags() = 0;
  // The orthographic projection of that box into out (row-major, as
  // KOVMat4 is everywhere).
  virtual void BuildOrtho(float left, float right, float bottom, float top, float z_near, float z_far,
                          KOVMat4* out) = 0;
  // Null when it cannot be made.
  virtual IMaterial* CreateMaterial(const char* file, const char* technique) = 0;
  // What the next Clear clears: 2, then 1, in the callers' use.
  virtual void SetClearMode(int mode) = 0;
  virtual void Clear() = 0;
  virtual void SetClearColour(const KOVColor* colour) = 0;

  // Objects. Each creator answers null when the file does not load (missing,
  // refused by the store, malformed) or the kind is unknown; what it answers
  // is the caller's to release. The flag and the last argument of the
  // avatar creators are kept for the caller.
  virtual IScene* CreateScene(const char* name) = 0;
  // A model file with a skeleton gives a skeleton model.
  virtual IModel* CreateModel(const char* file, int flag) = 0;
  virtual IModel* CreateModelWithLod(LodPair lod, const char* file, bool flag) = 0;
  virtual ISpecialEffect* CreateEffect(const char* file) = 0;
  virtual ISpecialEffect* CreateEffectWithLod(const char* file, LodPair lod) = 0;
  // kind 0 direction, 1 point, 2 spot, 3 area.
  virtual IPrePassLight* CreatePrePassLight(int kind) = 0;
  virtual ICamera* CreateCamera() = 0;
  // Over the base skeleton of the sex, human or pet.
  virtual IAvatarModel* CreateAvatarModel(LodPair lod, const char* name, bool male, int reserved) = 0;
  virtual IAvatarSkeletonModel* CreateAvatarSkeletonModel(LodPair lod, const char* name, bool male, int reserved) = 0;
  // The texture of that file (flag 0: as the file gives it), one per file
  // while it lives: a file loaded again answers the same texture. Null when
  // the file does not load.
  virtual ITexture* LoadTexture(const char* file, int flag) = 0;

  // Load tasks. A task reads its file when it completes, after one pass of
  // RunPendingTasks at the earliest, so that a file downloaded meanwhile is
  // found; a missing or malformed file makes it fail.
  virtual ITask* CreateModelTask(const char* file, LodPair lod, int queue, bool flag, int a, int b) = 0;
  virtual ITask* CreateEffectTask(const char* file, LodPair lod, int queue) = 0;
  // The action of that name for a human (param 0) or a pet (1) of the sex,
  // as the engine's action catalogue names its file.
  virtual ITask* CreateActionTask(const char* name, int param, bool male, int queue) = 0;
  // The catalogue's file of that action for a human or a pet of the sex,
  // null when it names none; and whether an action task of the same three
  // has finished.
  virtual const char* GetActionResource(const char* name, bool pet, bool male) = 0;
  virtual bool IsActionLoaded(const char* name, bool pet, bool male) = 0;
  // The catalogue's action for a human (kind 0) or a pet (kind 1) of the
  // sex, loaded at once as a finished action task would; false when it
  // does not load. Unload forgets one loaded action, Release every one.
  virtual bool LoadAction(const char* name, int kind, bool male) = 0;
  virtual void UnloadAction(const char* name, int kind, bool male) = 0;
  virtual void ReleaseActions() = 0;
  // A flag the engine keeps for the action; what it means is the engine's.
  virtual void SetActionFlag(const char* name, int kind, bool male, bool flag) = 0;
  virtual ITask* CreateBodyPartTask(const char* file, int pet, LodPair lod, int queue) = 0;
  virtual ITask* CreateAdornmentTask(const char* file, LodPair lod, int queue) = 0;
  // 0 finished (also for a null task, which stands for a load that needed
  // none), 2 failed, any other value running.
  virtual int QueryTask(ITask* task) = 0;
  // The object a finished model or effect task made, handed over once:
  // null afterwards, and for any other task.
  virtual IMoveObject* GetTaskResult(ITask* task) = 0;
  // Cancels a running task or frees a finished one, with a result never
  // taken; null is ignored.
  virtual void ReleaseTask(ITask* task) = 0;
  // One pass over the running tasks; answers how many ended in it. The host
  // runs one each frame.
  virtual int RunPendingTasks() = 0;
  virtual int GetPendingTaskCount() = 0;

  // The camera and the view. The look-at and perspective operations act on
  // the current camera, which is the renderer's own until one is set.
  virtual ICamera* GetCurrentCamera() = 0;
  // Null: the renderer's own camera again.
  virtual void SetCurrentCamera(ICamera* camera) = 0;
  // Saves the current camera's look-at (view) or perspective (projection);
  // Restore takes back the last one saved, nothing when none is.
  virtual void SaveView() = 0;
  virtual void RestoreView() = 0;
  virtual void SaveProjection() = 0;
  virtual void RestoreProjection() = 0;
  virtual void SetPerspective(float fov_degrees, float ratio, float z_near, float z_far, int reserved) = 0;
  virtual void SetLookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) = 0;
  virtual void UpdateCamera() = 0;
  // The current camera's (ICamera::GetViewMatrix).
  virtual const KOVMat4* GetViewMatrix() = 0;
  // The current camera's view or projection is that matrix (null changes
  // nothing) until the next look-at, turn or move (view) or perspective
  // (projection); saving and restoring carry it.
  virtual void SetViewMatrix(const KOVMat4* view) = 0;
  virtual void SetProjectionMatrix(const KOVMat4* projection) = 0;
  // The current camera's (ICamera::GetProjectionMatrix).
  virtual const KOVMat4* GetProjectionMatrix() = 0;
  // x, y, width, height: 0, 0 and the host's render size.
  virtual void GetViewport(std::uint16_t* out) = 0;
  // The pick ray through pixel (x, y) counted from the viewport's
  // bottom-left: from the eye, a unit direction through the view and the
  // perspective of the current camera.
  virtual void ScreenPointToRay(int x, int y, KOVVec3* origin, KOVVec3* direction) = 0;

  // Drawing: DrawScene draws the scene last set, with the models and lights
  // submitted since the last draw (each under the entity's serial id).
  virtual void SetScene(IScene* scene) = 0;
  virtual void DrawScene() = 0;
  virtual void SubmitModel(IModel* model, std::uint32_t serial) = 0;
  virtual void SubmitLight(std::uint32_t serial) = 0;
  // The effect batch: effects submitted while it is on, and the host's
  // image objects rendered meanwhile, are drawn together at the flush.
  virtual void SetEffectBatch(bool on) = 0;
  virtual void SubmitEffect(ISpecialEffect* effect) = 0;
  virtual void FlushEffects() = 0;
  // The screen-space overlays: the device's shared vertex batch (never
  // null), a font of that face and pixel height (null when it cannot be
  // made), the texture the next batch draws sample (a texture object of the
  // host's, null for none), and a draw of index_count indices over
  // vertex_count vertices of the batch (primitive 4, a triangle strip, in
  // the callers' use) starting at those byte offsets; the last four values
  // are the engine's and -1 in the callers' use.
  virtual IVertexBatch* GetVertexBatch() = 0;
  virtual IFont* CreateFont(const char* face, int height) = 0;
  virtual void SetTexture(int stage, const void* texture) = 0;
  virtual void DrawIndexedBatch(int primitive, int index_count, int vertex_count, int vertex_offset, int index_offset,
                                int a, int b, int c, int d) = 0;

  // The lens flare drawn from now on, read at the call: the settings and
  // count sprites (settings null: none; elements null or count 0: the
  // settings without sprites).
  virtual void SetLensFlare(const LensFlareSettings* settings, const LensFlareElement* elements, int count) = 0;

  // Shapes drawn at once in world space (the gizmos): the resources of a
  // batch of lines (the file and a flag), the dynamic geometry (null when
  // the renderer has none), the material of the next draws, and a draw of
  // the dynamic geometry's indices (primitive 1 line list, 2 line strip, 3
  // triangle list) over its vertices; the last four values are offsets and
  // stay 0 in the callers' use.
  virtual void PrepareGizmoResource(const char* file, int flag) = 0;
  virtual IDynamicGeometry* GetDynamicGeometry() = 0;
  virtual void SetMaterial(IMaterial* material) = 0;
  virtual void DrawIndexedPrimitive(int primitive, int index_count, int vertex_count, int a, int b, int c, int d) = 0;

  // Engine settings: a console command in the engine's own syntax
  // ("SetEngineConfig useFog true"), and the values of the distance fog and
  // the height fog, which the engine keeps whether or not its switch for
  // that fog is on.
  virtual void RunConsoleCommand(const char* command) = 0;
  virtual void SetFog(float r, float g, float b, float density, float start) = 0;
  virtual void SetHeightFog(float r, float g, float b, float density, float start, float height, float range) = 0;

  // Gets the renderer ready for a stage that loads its objects over the
  // frames that follow; what it readies is the engine's.
  virtual void Prepare() = 0;
  // A body file (the proportions of the avatars of one sex), read once per
  // process by the first scene; false when it cannot be read.
  virtual bool LoadBodyFile(const char* file) = 0;

 protected:
  ~IRenderer() = default;
};

}  // namespace ZARO
