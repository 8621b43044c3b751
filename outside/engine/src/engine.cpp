/*
 * Puts the host's and the tests' controls in front of one Renderer. Engine keeps no results
 * itself: its methods pass through Parts to the renderer, its tables or its overlay and read or
 * change them in place. The free functions at the end go the other way, from an interface pointer
 * the module holds to the object behind it, so that its recorded state can be read.
 */
#include "engine/stand_in.h"
#include "forms.h"
#include "renderer.h"
#include "scene_impl.h"

namespace headless_engine {

// The order of the members matters. The own journal and answers are made first, since journal and
// renderer are bound to them, and the renderer comes last so that it is destroyed while both still
// exist.
struct Engine::Parts {
  // Null journal and answers: the engine's own.
  Parts(Journal* journal_in, const Answers* answers_in)
      : own_journal(journal_in == nullptr ? std::make_unique<Journal>() : nullptr),
        own_answers(answers_in == nullptr ? std::make_unique<Answers>() : nullptr),
        journal(journal_in != nullptr ? *journal_in : *own_journal),
        renderer(journal, answers_in != nullptr ? *answers_in : *own_answers) {}
  std::unique_ptr<Journal> own_journal;
  std::unique_ptr<Answers> own_answers;
  Journal& journal;
  Renderer renderer;
};

// Passes addresses, so nothing is copied and Parts makes no journal or answers of its own.
Engine::Engine(Journal& journal, const Answers& answers) : parts_(std::make_unique<Parts>(&journal, &answers)) {}
Engine::Engine() : parts_(std::make_unique<Parts>(nullptr, nullptr)) {}
// Defined here because unique_ptr can delete Parts only where the type is complete.
Engine::~Engine() = default;

// The renderer stays owned by the engine; the pointer is good only while the engine lives.
ZARO::IRenderer* Engine::renderer() { return &parts_->renderer; }
Journal& Engine::journal() { return parts_->journal; }

// Runs the renderer's pending tasks count times; zero or a negative count does nothing.
void Engine::Pass(int count) {
  for (int i = 0; i < count; ++i) parts_->renderer.RunPendingTasks();
}

void Engine::ScriptTasks(const std::string& resource, TaskOutcome outcome, int passes) {
  parts_->renderer.tasks().Script(resource, outcome, passes);
}

// Written straight into the shared engine state, with no check on the values and no journal entry
// made here.
void Engine::SetViewport(int width, int height) {
  EngineState& e = parts_->renderer.engine();
  e.viewport_width = width;
  e.viewport_height = height;
}

int Engine::LiveObjects() const { return static_cast<int>(parts_->renderer.engine().objects.size()); }
int Engine::LiveScenes() const { return static_cast<int>(parts_->renderer.engine().scenes.size()); }
int Engine::LiveTasks() const { return parts_->renderer.tasks().Live(); }
int Engine::LiveMaterials() const { return parts_->renderer.live_materials(); }
int Engine::MaterialReferences() const { return parts_->renderer.material_references(); }
int Engine::LiveTextures() const { return parts_->renderer.textures().Live(); }
int Engine::TextureReferences() const { return parts_->renderer.textures().References(); }
// This and the other getters that return a reference give a live view: later calls into the engine
// show through it, so copy what has to be compared.
const FrameCounts& Engine::Counts() const { return parts_->renderer.engine().counts; }
const std::vector<std::string>& Engine::BodyFiles() const { return parts_->renderer.engine().body_files; }
const DrawRecord& Engine::LastDraw() const { return parts_->renderer.last_draw(); }
const CameraState& Engine::DefaultCamera() const { return parts_->renderer.default_camera(); }
const LensFlareRecord& Engine::LensFlare() const { return parts_->renderer.lens_flare(); }
const RendererSettings& Engine::Settings() const { return parts_->renderer.settings(); }
const std::vector<GizmoDraw>& Engine::GizmoDraws() const { return parts_->renderer.gizmos().draws(); }
void Engine::ClearGizmoDraws() { parts_->renderer.gizmos().Clear(); }

// The first number counts floats, not vertices; SetBatchCounts takes the two in the same order.
std::pair<std::uint32_t, std::uint32_t> Engine::BatchCounts() const {
  const VertexBatch& batch = parts_->renderer.overlay().batch();
  return {batch.float_count(), batch.index_count()};
}
void Engine::SetBatchCounts(std::uint32_t float_count, std::uint32_t index_count) {
  parts_->renderer.overlay().batch().SetCounts(float_count, index_count);
}
const float* Engine::BatchVertices() const { return parts_->renderer.overlay().batch().vertices(); }
const std::uint16_t* Engine::BatchIndices() const { return parts_->renderer.overlay().batch().indices(); }
const std::vector<BatchDraw>& Engine::BatchDraws() const { return parts_->renderer.overlay().draws(); }
const std::vector<TextDraw>& Engine::TextDraws() const { return parts_->renderer.overlay().text_draws(); }
void Engine::ClearOverlayDraws() { parts_->renderer.overlay().Clear(); }
int Engine::LiveFonts() const { return parts_->renderer.overlay().live_fonts(); }

// Null when nothing is kept under that operation, which differs from an empty string that was
// kept. The pointer leads into the kept entries, so it must not outlive them.
const std::string* ObjectState::Kept(const std::string& operation) const {
  const auto it = kept.find(operation);
  return it != kept.end() ? &it->second : nullptr;
}

// The cast is checked at run time, so null and objects that are not built on ObjectCore both give
// null.
const ObjectState* StateOf(const ZARO::IMoveObject* object) {
  const auto* core = dynamic_cast<const ObjectCore*>(object);
  return core != nullptr ? &core->state() : nullptr;
}

// False for a null or foreign model; otherwise DropShader decides.
bool TakeShaderAway(ZARO::IModel* model, int index) {
  auto* core = dynamic_cast<ObjectCore*>(model);
  return core != nullptr && core->DropShader(index);
}

const SceneState* StateOf(const ZARO::IScene* scene) {
  const auto* ours = dynamic_cast<const Scene*>(scene);
  return ours != nullptr ? &ours->state() : nullptr;
}

const CameraState* CameraOf(const ZARO::ICamera* camera) {
  auto* ours = dynamic_cast<const Camera*>(camera);
  // The const_cast is there only to call camera(); the result goes back out as const.
  return ours != nullptr ? &const_cast<Camera*>(ours)->camera() : nullptr;
}

// Unlike the lookups above, this cast is not checked: a task that is not null must be one of the
// engine's own Task objects. Null gives an empty name.
std::string NameOf(const ZARO::ITask* task) {
  return task != nullptr ? static_cast<const Task*>(task)->name() : std::string();
}

}  // namespace headless_engine
