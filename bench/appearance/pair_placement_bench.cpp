// The scene controller's pair placement: RotatePair and MovePairInDepth of
// a cached pair of two skeleton avatars under the headless host (journals
// off), beside the same arithmetic written by hand over plain float arrays:
// the 4x4 products, the two inverses, the decompositions of the base check
// and of the actors' transform updates, and their compositions. The cost is
// fixed per placement once the pair is cached; FindOrAddPair's walk grows
// with the pairs before it (the run with 16 pairs ahead shows the slope).
// Also the heap allocations of one turn and move (goal 0).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "actor/human_actor_ex.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "core/registry/rumo_registry_access.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "host/headless_ui.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "scene/actor_manager.h"
#include "scene/camera_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene_ctrl.h"
#include "vfs/stand_in.h"

namespace {

using namespace KOV_CLIENT;
namespace fs = std::filesystem;

// Owns a temporary resource tree for one run: the constructor fills it and points the VFS at it,
// the destructor deletes it. The process id in the directory's name keeps two processes apart, but
// two stores alive in one process would share the directory, and the first to go would delete it
// under the other.
class Store {
 public:
  Store() : root_(fs::temp_directory_path() / ("kov_pair_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "resources");
    VFS::SetStoreRoot((root_ / "resources").string());
    Write("npc.skl", "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\n");
    // The model names the skeleton file above, and Avatar loads the model by this same name, so
    // the three must change together.
    Write("npc.chr", "model 1\nbox -1 0 -1 1 2 1\nskeleton npc.skl\n");
    VFS::RescanStore();
  }
  ~Store() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  void Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so each file is complete on disk
    // before the constructor rescans.
    std::ofstream(root_ / "resources" / name, std::ios::binary) << text;
  }
  fs::path root_;
};

// Hand-written over plain arrays, row-major, translation in 3, 7 and 11.
void Mul(const float* a, const float* b, float* out) {
  // out must not overlap a or b, as their elements are still read after the first ones of out are
  // written; this is why Place multiplies into a separate array before replacing rotation.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out[4 * r + c] = a[4 * r] * b[c] + a[4 * r + 1] * b[4 + c] + a[4 * r + 2] * b[8 + c] + a[4 * r + 3] * b[12 + c];
}

// Gauss-Jordan with partial pivoting; false for a singular matrix.
bool Inv(const float* m, float* out) {
  // Holds m on the left and the identity on the right; the steps that turn the left half into the
  // identity turn the right half into the inverse.
  float a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? m[4 * r + c] : (c - 4 == r ? 1.0f : 0.0f);
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // The pivot is the largest value left in the column, so zero means that no row can serve; out
    // is then left unwritten.
    if (a[pivot][c] == 0.0f) return false;
    for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    // Taken before the loop, because the loop turns a[c][c] itself into 1 on the way.
    const float scale = 1.0f / a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] *= scale;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      // A copy is needed: a[r][c] becomes 0 when k reaches c, while the columns after it still
      // need the old factor.
      const float f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[4 * r + c] = a[r][c + 4];
  return true;
}

// Scale (the column lengths), rotation quaternion and translation.
void Decompose(const float* m, float* s, float* q, float* t) {
  float r[9];
  for (int c = 0; c < 3; ++c) {
    // A column's length is its scale. A column of zero length gives a zero column in r instead of
    // a division by zero.
    s[c] = std::sqrt(m[c] * m[c] + m[4 + c] * m[4 + c] + m[8 + c] * m[8 + c]);
    for (int row = 0; row < 3; ++row) r[3 * row + c] = s[c] > 0 ? m[4 * row + c] / s[c] : 0.0f;
  }
  const float trace = r[0] + r[4] + r[8];
  if (trace > 0) {
    // Here trace + 1 is four times w squared, so k is 1 / (4w). For the identity the trace is 3, k
    // is 0.25, w comes out as 1 and the other three as 0.
    const float k = 0.5f / std::sqrt(trace + 1.0f);
    q[3] = 0.25f / k;
    q[0] = (r[7] - r[5]) * k;
    q[1] = (r[2] - r[6]) * k;
    q[2] = (r[3] - r[1]) * k;
  } else {
    const float k = 2.0f * std::sqrt(1.0f + r[0] - r[4] - r[8]);
    q[0] = 0.25f * k;
    q[1] = (r[1] + r[3]) / k;
    q[2] = (r[2] + r[6]) / k;
    q[3] = (r[7] - r[5]) / k;
  }
  t[0] = m[3], t[1] = m[7], t[2] = m[11];
}

// Puts back together what Decompose took apart: each scale multiplies a column, not a row, to
// match the column lengths measured there. The quaternion must be of unit length, since nothing
// here normalises it.
void Compose(const float* s, const float* q, const float* t, float* m) {
  const float x = q[0], y = q[1], z = q[2], w = q[3];
  const float r[9] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
                      2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
                      2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 3; ++c) m[4 * row + c] = r[3 * row + c] * s[c];
    m[4 * row + 3] = t[row];
  }
  m[12] = m[13] = m[14] = 0, m[15] = 1;
}

// The base check and the two placed transforms of one placement, with the
// actors' own transform taken apart and put together again.
struct PlainPair {
  float rotation[16], anchor[16], offset[16], base[2][16], placed[2][16];

  // Works out both placed matrices from the current rotation. degrees is read only when turn is
  // true; without a turn the whole placement is still computed again.
  void Place(bool turn, float degrees) {
    float s[3], q[4], t[3], rebuilt[16];
    // The parts of the base matrices feed no later step; they are worked out for their cost, and
    // s, q and t are overwritten below.
    for (float* start : base) {
      Decompose(start, s, q, t);
      benchmark::DoNotOptimize(s);
    }
    if (turn) {
      // h is half the angle in radians, so 1 - 2nn is the cosine of the whole angle and 2nc its
      // sine: 0.5 degrees gives h of about 0.00436 and a sine of about 0.00873. The matrix turns
      // about the z axis.
      const float h = degrees * 0.017453292f * 0.5f, c = std::cos(h), n = std::sin(h);
      const float r[16] = {1 - 2 * n * n, 2 * n * c, 0, 0, -2 * n * c, 1 - 2 * n * n, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      float next[16];
      Mul(rotation, r, next);
      // The turn is kept from call to call, so at 0.5 degrees 720 turning calls make a full
      // circle.
      std::copy(next, next + 16, rotation);
    }
    // Each actor ends at inverse(offset) * anchor * rotation * offset * base. With anchor and
    // rotation both the identity, the offset cancels and the actor stays at its base.
    float w[16], inverse[16], left[16], middle[16];
    Mul(anchor, rotation, w);
    for (int i = 0; i < 2; ++i) {
      (void)Inv(offset, inverse);
      Mul(inverse, w, left);
      Mul(left, offset, middle);
      Mul(middle, base[i], placed[i]);
      Decompose(placed[i], s, q, t);
      Compose(s, q, t, rebuilt);
      benchmark::DoNotOptimize(rebuilt);
    }
  }
};

void Identity(float* m) {
  // The diagonal of a 4x4 matrix lies at 0, 5, 10 and 15, the multiples of 5.
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

CHumanActorEx* Avatar(TUISceneCtrl& scene, const char* name, float x) {
  auto* human = new CHumanActorEx(scene.GetAvatarManager(), name);
  scene.GetAvatarManager()->AddActor(human);
  auto* entity = new CSkeletonModelEntity(scene.GetAvatarManager()->GetGraphicsResMng(), "body", "npc.chr", 0, false);
  entity->BeginLoad(true, 0, 1, nullptr, 0);
  // An entity the actor refuses still belongs to this function, so it is deleted here.
  if (!human->setEntity(entity)) delete entity;
  const KOVVec3 at{x, 0, 0};
  human->SetPosition(&at);
  return human;
}

// Builds a complete scene, places the pair once untimed, then measures. The store is declared
// first and so destroyed last, after the host and the scene that load from it.
void PairPlacementRun(benchmark::State& state, int pairsAhead) {
  Store store;
  g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
  headless_host::Host host;
  HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  host.journal().SetEnabled(false);
  headless_host::ControlOf(ui)->EngineControl().journal().SetEnabled(false);
  ZARO::IRenderer* renderer = HostRendererOf(ui);
  CRenderSystem* renderSystem = CEntityFactory::Instance(renderer)->GetGraphicsResMng()->GetRenderSystem();
  renderSystem->SetRenderer(renderer);
  {
    // The inner scope destroys the scene and its window before the render system is shut down
    // below.
    TUIWindow parent;
    parent.CreateTopLevel(ui);
    TUISceneCtrl scene;
    scene.CreateChild(&parent);
    scene.LoadStage(true);
    scene.InitScene();
    ActorManager* stage = scene.GetStage()->GetActorManager();
    auto* cameraActor = new Actor(stage, scene.m_cameraName.c_str());
    stage->AddActor(cameraActor);
    CCameraEntity* camera = stage->GetGraphicsResMng()->GetEntityFactory()->CreateCameraEntity("camera");
    cameraActor->AttachEntity(camera);
    camera->SetPosition(KOVVec3{0, -10, 1});
    // These pairs are added before "a" and "b" so that they come ahead of them; for 16 they are x0
    // to x15, each with "y", and no avatars are made for them.
    for (int i = 0; i < pairsAhead; ++i) (void)scene.FindOrAddPair(("x" + std::to_string(i)).c_str(), "y");
    Avatar(scene, "a", 1);
    Avatar(scene, "b", 3);
    // A turn and a move by zero run the placement once, outside the timing, before the pair's
    // offsets are checked and copied.
    scene.RotatePair("a", "b", true, 0);
    scene.MovePairInDepth("a", "b", true, 0);
    const PairPlacement* pair = scene.FindOrAddPair("a", "b");
    if (pair == nullptr || !pair->offsetsReady) {
      state.SkipWithError("the pair has no centre offsets");
    } else {
      const auto project = [&] {
        scene.RotatePair("a", "b", true, 0.5f);
        scene.MovePairInDepth("a", "b", true, 0.0f);
      };
      state.counters["allocations"] = AllocationsPerRun(100, 1000, project);
      PlainPair plain{};
      Identity(plain.rotation);
      Identity(plain.anchor);
      std::copy(pair->centreOffset1.m, pair->centreOffset1.m + 16, plain.offset);
      std::copy(pair->base1.m, pair->base1.m + 16, plain.base[0]);
      std::copy(pair->base2.m, pair->base2.m + 16, plain.base[1]);
      // Two calls of Place stand against the two scene calls, one turning and one not, so both
      // sides do two full placements a run.
      bench::CompareWithAnchor(state, 1.5, project, [&] {
        plain.Place(true, 0.5f);
        plain.Place(false, 0.0f);
        benchmark::DoNotOptimize(plain.placed);
      });
    }
  }
  renderSystem->Shutdown();
  // Drops the renderer pointer while the host it came from is still alive.
  renderSystem->SetRenderer(nullptr);
  SetEngineReleaseInterface(nullptr);
}

void BM_Goal_PairPlacement(benchmark::State& state) { PairPlacementRun(state, 0); }
BENCHMARK(BM_Goal_PairPlacement);

void BM_PairPlacementBehindPairs(benchmark::State& state) { PairPlacementRun(state, 16); }
BENCHMARK(BM_PairPlacementBehindPairs);

}  // namespace
