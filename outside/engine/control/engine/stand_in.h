#pragma once
// Controls of the headless engine that a real engine does not have: making
// one (for the headless host, or alone in a test), what it answers, how its
// load tasks go, and what its objects were told. The module never includes
// this.
//
// Journal entries read "renderer.<Operation>(<values>)" (the adapter query
// "device.GetAdapterInfo"), "<object>.<Operation>(<values>)" for an object
// named by its form and number ("model3", "effect1", "light2", "camera1",
// "avatar1", "pet1", "scene1", "task4", "material2", "image1" a loaded
// texture), a channel's "model3.channel1.<Operation>", a shader's
// "model3.shader0.<Operation>", and a creator's "...=<name>" or "...=null".
// A resource that does not load adds "engine.Failed(<file>,<reason>)".
// Calls made every frame (object updates, location changes, channel steps,
// draws, submissions) are counted instead of journalled; while the journal
// is off, neither happens.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/journal.h"
#include "engine/renderer.h"

namespace headless_engine {

// What the engine answers; read when asked.
struct Answers {
  bool adapter_query = true;     // GetAdapterInfo succeeds
  ZARO::AdapterInfo adapter{};   // what GetAdapterInfo fills in
  bool create_material = true;   // the renderer makes materials
  bool dynamic_geometry = true;  // the renderer offers its dynamic geometry
};

// How the tasks of a resource go (the name as the task was given it, '\'
// read as '/'): loaded after passes engine passes (at least 1), failed
// after them, or held (no pass counts while held; script the name again to
// let it go on).
enum class TaskOutcome { kLoad, kFail, kHold };

// What an object was told and keeps.
struct ObjectState {
  std::string name;      // "model3"
  std::string resource;  // the file it was made from; "" for lights and cameras
  KOVMat4 location;      // the identity at first
  std::uint32_t render_flags = 0;
  bool batch_mode = false;
  int resets = 0;
  int reset_args[2] = {0, 0};
  float params[4] = {0, 0, 0, 0};
  int param_count = 0;
  bool params_set = false;
  float factor_a[4] = {0, 0, 0, 0}, factor_b[4] = {0, 0, 0, 0};
  int count_a = 0, count_b = 0;
  float intensity = 0;
  bool factor_flag = false, factors_set = false;
  float clip_area_scale = 1.0f;
  bool clip_area_scale_set = false;
  // Counted: SetLocation calls, Update calls and their seconds summed.
  long location_sets = 0;
  long updates = 0;
  double seconds = 0;
  // Models.
  ZARO::LodPair lod;
  int lod_level = 0;
  float scalar = 1.0f;
  float transparence = 1.0f;
  // The light maps by sub-mesh: "<texture>,<position x y>,<scale x y>,<colour
  // scale r g b>" with the texture's name ("image2") or "null".
  std::map<int, std::string> light_maps;
  // What the child component holds, in the order added.
  std::vector<std::string> children;
  // Lights: the kind, -1 for other objects.
  int light_kind = -1;
  // Avatars: the bones scaled (IAvatarModel::SetBoneScale) and by how much;
  // a bone put back to (1, 1, 1) by the empty name is no longer listed.
  std::map<std::string, KOVVec3> bone_scales;
  // Avatars and pets: the body-part files in the order put on, the adornment
  // files and the cosmetics ("<file>|<second name>") by index, the hidden
  // adornments.
  std::vector<std::string> body_parts;
  std::map<int, std::string> adornments;
  std::map<int, std::string> cosmetics;
  std::set<int> hidden_adornments;
  // Colour matrices and shader vectors, "part <position> <name>" or
  // "adornment <index> <name>" to their values (as FormatValues wrote
  // them), and those switched on; the adornments animated (true) or not by
  // index; whether the pieces' resources are released.
  std::map<std::string, std::string> piece_values;
  std::set<std::string> piece_values_on;
  std::map<int, bool> adornments_animated;
  bool resources_released = false;
  // Skeleton models: what hangs on their bones, "<bone key>:<id>=<object>",
  // in order; each follows its bone's matrix on every Update.
  std::vector<std::string> bone_attachments;
  // Effects: the object they follow, "" for none.
  std::string parent;
  // What an operation that only keeps its values was last told, as
  // FormatValues wrote them, by operation name.
  std::map<std::string, std::string> kept;
  const std::string* Kept(const std::string& operation) const;
  // Models: the shader each sub-part shows under a texture name, by
  // "<part>.<sub-part>.<texture name>".
  std::map<std::string, const void*> part_textures;
  // first-set listeners.
  // Avatars: each dress part's last action, "<action>,<value>,<flag>"; the
  // root placement and how often it was set.
  std::map<std::uint32_t, std::string> dress_actions;
  bool root_placed = false;
  KOVVec3 root_position{0, 0, 0}, root_direction{0, 0, 0};
  long root_sets = 0;
  // Skeleton models: their live sounds, in the order made.
  std::vector<ZARO::ISoundEvent*> sounds;
  // end of first-set listeners
};

// first-set listeners: what a sound of a skeleton model keeps.
struct SoundState {
  std::string name;  // "sound2"
  std::string event, music;
  int a = 0, b = 0;
  bool playing = false;
  double position_ms = 0;
  int plays = 0, stops = 0, seeks = 0;
};
// end of first-set listeners

// A camera's look-at and perspective, and the view or projection matrix
// given in place of either (IRenderer::SetViewMatrix, SetProjectionMatrix).
struct CameraState {
  KOVVec3 eye{0, 0, 0}, target{0, 0, 1}, up{0, 1, 0};
  float fov = 45.0f, ratio = 4.0f / 3.0f, z_near = 1.0f, z_far = 3000.0f;
  bool view_given = false, projection_given = false;
  KOVMat4 view, projection;
  long updates = 0;  // UpdateCamera calls (a camera object's own: Commit calls)
};

struct SceneEntry {
  ZARO::IMoveObject* object;
  std::string name;
  int layer;
};

// An occlusion box or portal of a scene, as it was added.
struct SceneBox {
  KOVVec3 position, size;
  KOVVec4 rotation;
};

// What a scene holds and was told.
struct SceneState {
  std::string id;                 // "scene1"
  std::string name;               // as it was made
  std::list<SceneEntry> objects;  // in the order of adding
  KOVColor ambient{0, 0, 0, 1}, actor_ambient{0, 0, 0, 1};
  float shadow_scope = 0;
  KOVColor lightmap_factor_a{1, 1, 1, 1}, lightmap_factor_b{1, 1, 1, 1};
  int lightmap_factor_sets = 0;
  int finish_loadings = 0;
  std::vector<SceneBox> occlusion_boxes, portals;
  int small_feature = 0;
  float trans_config[4] = {0, 0, 0, 0};
  int trans_config_sets = 0;
  std::vector<std::string> refreshed;  // names, in call order
  CameraState camera;
  // The post-process files as given, in the order of adding; those of them
  // the store lacks (journalled "PostProcessMissing(<file>)" when added);
  // the parameters' bytes by name; the last refresh value and the count.
  std::vector<std::string> post_process_files;
  std::set<std::string> post_process_missing;
  std::map<std::string, std::string> post_process_params;
  float post_process_refresh = 0;
  int post_process_refreshes = 0;
  // The view setting (SetViewSetting), and the overlay camera as last set
  // with the number of sets (one a scene step: counted, not journalled).
  int view_setting = 1;
  KOVMat4 overlay_projection;
  KOVMat4 overlay_view;
  int overlay_sets = 0;
  // The view's viewport once set (until then GetViewport answers the render
  // size), its matrices as last given, and entered less left guards.
  std::uint16_t viewport[4] = {0, 0, 0, 0};
  bool viewport_given = false;
  KOVMat4 projection, view;
  int viewport_guard_depth = 0;
};

// What one DrawScene drew: the scene's objects by layer (names in the order
// of adding), the current camera, and the submissions since the draw before.
struct DrawRecord {
  std::string scene;  // the scene's id, "" when no scene was set
  std::map<int, std::vector<std::string>> layers;
  CameraState camera;
  std::vector<std::pair<std::string, std::uint32_t>> models;  // name and serial id
  std::vector<std::uint32_t> lights;
};

// One draw of the dynamic geometry (IRenderer::DrawIndexedPrimitive), taken
// while the journal is on: the counts and the primitive as given, the
// vertices (x, y, z, r, g, b, a each) and indices as the streams held them,
// the material set ("material2", "" for none) and the gizmo file prepared
// since the draw before ("" when none was).
struct GizmoDraw {
  int primitive = 0;
  int index_count = 0, vertex_count = 0;
  int offsets[4] = {0, 0, 0, 0};
  std::vector<float> vertices;
  std::vector<std::uint16_t> indices;
  std::string material;
  std::string gizmo_file;
};

// One draw of the shared vertex batch (IRenderer::DrawIndexedBatch), taken
// while the journal is on: the values as given, the texture set before it
// (the host's object, null for none), the current camera's view and
// projection matrices, and the vertices the draw reads (9 floats each, as
// far as the batch holds them).
struct BatchDraw {
  int values[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  const void* texture = nullptr;
  KOVMat4 view, projection;
  std::vector<float> vertices;
};

// One Draw3DText of a font, taken while the journal is on.
struct TextDraw {
  std::string font;  // "font1"
  float x_offset = 0, y_offset = 0;
  KOVVec3 anchor{0, 0, 0};
  std::wstring text;
  int screen_width = 0, screen_height = 0;
  float value = 0;
  std::uint32_t vertex_start = 0, index_start = 0;
  bool scaled = false;  // distance_scale was given
  float distance_scale[4] = {0, 0, 0, 0};
};

// The lens flare the renderer was last given (IRenderer::SetLensFlare),
// copied at the call, and how often it was given one.
struct LensFlareRecord {
  struct Sprite {
    ZARO::LensFlareElement values;  // type and material point into the two texts below
    std::string type, material;
  };
  long calls = 0;
  bool given = false;                // the last call passed settings
  ZARO::LensFlareSettings settings;  // elements null
  int count = 0;                     // as passed
  std::vector<Sprite> sprites;       // the elements read, none for a null array
};

// A fog's values as the renderer was last given them.
struct FogState {
  float r = 0, g = 0, b = 0;
  float density = 0, start = 0, height = 0, range = 0;
  int sets = 0;  // how often it was given
};

// The renderer's engine settings: every console command in the order run
// (also while the journal is off), and the two fogs.
struct RendererSettings {
  std::vector<std::string> console_commands;
  FogState fog, height_fog;
};

// The calls made every frame, counted while the journal is on.
struct FrameCounts {
  long updates = 0;        // IMoveObject::Update
  long location_sets = 0;  // IMoveObject::SetLocation
  long channel_steps = 0;  // channels advanced by an update
  long draws = 0;          // IRenderer::DrawScene
  long model_submissions = 0;
  long light_submissions = 0;
  long passes = 0;              // RunPendingTasks
  long gizmo_draws = 0;         // DrawIndexedPrimitive
  long effect_submissions = 0;  // SubmitEffect
  long part_lookups = 0;        // IModel::GetPart, IModelPart::GetSubPart
  long texture_sets = 0;        // IModelPart::SetTextureByName
  long overlay_sets = 0;        // IScene::SetOverlayProjection
  long batch_locks = 0;         // IVertexBatch::Lock
  long batch_commits = 0;       // IVertexBatch::Commit
  long glyph_appends = 0;       // IFont::AppendGlyphs
  long text_draws = 0;          // IFont::Draw3DText
  long text_measures = 0;       // IFont::MeasureText
  long batch_textures = 0;      // IRenderer::SetTexture
  long batch_draws = 0;         // IRenderer::DrawIndexedBatch
};

// One engine: the renderer and everything it made. Objects still alive when
// it goes are freed with it.
class Engine {
 public:
  // An engine that records into journal and answers as answers say; both
  // must outlive it.
  Engine(Journal& journal, const Answers& answers);
  // An engine with a journal and answers of its own.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  ZARO::IRenderer* renderer();
  Journal& journal();

  // Engine passes: the renderer's RunPendingTasks, count times.
  void Pass(int count = 1);
  void ScriptTasks(const std::string& resource, TaskOutcome outcome, int passes = 1);
  // The host's render size, which GetViewport answers (0 by 0 at first).
  void SetViewport(int width, int height);

  // Objects, scenes and tasks made and not yet given back; materials
  // handed out and not destroyed, and the references held on them.
  int LiveObjects() const;
  int LiveScenes() const;
  int LiveTasks() const;
  int LiveMaterials() const;
  int MaterialReferences() const;
  // Textures loaded from their files and not yet given back, and the
  // references the module holds on them.
  int LiveTextures() const;
  int TextureReferences() const;
  const FrameCounts& Counts() const;
  // The last DrawScene; empty before the first.
  const DrawRecord& LastDraw() const;
  // The renderer's own camera (current while no other is set).
  const CameraState& DefaultCamera() const;
  const LensFlareRecord& LensFlare() const;
  const RendererSettings& Settings() const;
  // The draws of the dynamic geometry since the last clear (the oldest
  // half goes once 4096 are kept).
  const std::vector<GizmoDraw>& GizmoDraws() const;
  void ClearGizmoDraws();
  // The shared vertex batch: its counts (floats, indices), set as a host
  // would (0, 0 once it consumed a frame's; near the capacities to try the
  // room checks), and what it holds (null before its first lock).
  std::pair<std::uint32_t, std::uint32_t> BatchCounts() const;
  void SetBatchCounts(std::uint32_t float_count, std::uint32_t index_count);
  const float* BatchVertices() const;
  const std::uint16_t* BatchIndices() const;
  // The batch's draws and the fonts' text draws since the last clear (the
  // oldest half goes once 4096 are kept); fonts made and not released.
  const std::vector<BatchDraw>& BatchDraws() const;
  const std::vector<TextDraw>& TextDraws() const;
  void ClearOverlayDraws();
  int LiveFonts() const;
  // The body files handed to LoadBodyFile, in order.
  const std::vector<std::string>& BodyFiles() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// What an object of a headless engine keeps; null for another object.
const ObjectState* StateOf(const ZARO::IMoveObject* object);
const SceneState* StateOf(const ZARO::IScene* scene);
// A camera's look-at and perspective; null for another object.
const CameraState* CameraOf(const ZARO::ICamera* camera);
// The journal name of a live task of a headless engine ("task4"); "" for null.
std::string NameOf(const ZARO::ITask* task);
// Takes the shader of material index of a headless engine's model away:
// IModel::GetShader answers null for it from now on, and the count stays.
// False for another object or an index out of range.
bool TakeShaderAway(ZARO::IModel* model, int index);
// first-set listeners: a sound's state (null for another object), and its
// position set as the music would have run on, unjournalled and uncounted.
const SoundState* SoundOf(const ZARO::ISoundEvent* sound);
void SetSoundPosition(ZARO::ISoundEvent* sound, double ms);
// end of first-set listeners

}  // namespace headless_engine
