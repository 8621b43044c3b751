// The rebuild of a fully dressed avatar (12 body parts, 6 adornments, 4
// cosmetics, 4 actions, every file present): Unload, Load, the commit and
// the frames until it is ready, beside the same work by hand (an avatar
// model of the engine given the same calls, every file checked with the
// VFS, the same frames) and beside the limit, a hand-written loop over
// plain structs that normalises the same names and makes and walks the
// same number of operation records. The engine's journal is off; its
// pieces are read through the VFS stand-in from a store of the
// benchmark's own.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"
#include "vfs/vfs.h"

namespace {

namespace fs = std::filesystem;

// The names as a caller gives them, before normalising.
std::string PartName(int i) { return "Parts\\Body_" + std::to_string(i) + ".PCE"; }
std::string AdornmentName(int i) { return "Adorn\\Wing_" + std::to_string(i) + ".PCE"; }
std::string CosmeticName(int i) { return "Make\\Blush_" + std::to_string(i) + ".PCE"; }
constexpr const char* kActions[4] = {"idle", "wave", "idle", "wave"};
constexpr int kParts = 12, kAdornmentCount = 6, kCosmeticCount = 4, kActionCount = 4;
// Parts, adornments (3 and 4 with their channels' actions first),
// cosmetics, actions and the batch's end marker.
constexpr int kOperations = kParts + kAdornmentCount + 2 + kCosmeticCount + kActionCount + 1;

std::string Lower(std::string s) {
  for (char& c : s) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class Store {
 public:
  Store() : root_(fs::temp_directory_path() / ("kov_avatar_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "resources");
    VFS::SetStoreRoot((root_ / "resources").string());
    VFS::SetRemoteRoot((root_ / "remote").string());
    VFS::ResetDownloads();
    Write("data/universal/avatar/avatar.cat",
          "catalogue 1\nskeleton human female h.skl\nskeleton human male h.skl\n"
          "skeleton pet female h.skl\nskeleton pet male h.skl\n"
          "action idle human female idle.ani\naction wave human female wave.ani\n");
    Write("h.skl", "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\naction idle idle.ani\naction wave wave.ani\n");
    Write("idle.ani", "action 1\nlength 4\nframes 120\n");
    Write("wave.ani", "action 1\nlength 2\nframes 60\n");
    for (int i = 0; i < kParts; ++i) Write(Lower(PartName(i)), kPiece);
    for (int i = 0; i < kAdornmentCount; ++i) Write(Lower(AdornmentName(i)), kPiece);
    for (int i = 0; i < kCosmeticCount; ++i) Write(Lower(CosmeticName(i)), kPiece);
  }
  ~Store() {
    VFS::ResetDownloads();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  static constexpr const char* kPiece = "piece 1\nbox 0 0 0 1 1 1\n";
  void Write(const std::string& name, const std::string& text) {
    const fs::path path = root_ / "resources" / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  fs::path root_;
};

struct Dressed {
  Dressed() {
    engine.journal().SetEnabled(false);
    factory = KOV_CLIENT::CEntityFactory::Instance(engine.renderer());
    manager = factory->GetGraphicsResMng();
    manager->GetRenderSystem()->SetRenderer(engine.renderer());
    avatar = std::make_unique<KOV_CLIENT::AvatarEntity>(manager, "a", false, 0);
    avatar->SetState(KOV_CLIENT::EntityState::kBatchLoading);
    for (int i = 0; i < kParts; ++i) avatar->ChangeBodyPart(i, PartName(i), true);
    for (int i = 0; i < kAdornmentCount; ++i)
      avatar->ChangeAdornment(i, AdornmentName(i).c_str(), "wave", true, nullptr);
    for (int i = 0; i < kCosmeticCount; ++i) avatar->ChangeCosmetic(i, CosmeticName(i).c_str(), "pink", true);
    for (int c = 0; c < kActionCount; ++c) avatar->PlayAction(c, kActions[c], true, true);
    avatar->CommitOperations(true);
    Frames();
  }
  ~Dressed() {
    avatar.reset();
    manager->GetRenderSystem()->SetRenderer(nullptr);
    KOV_CLIENT::SetEngineReleaseInterface(nullptr);
  }
  // The frames it took until the avatar is ready.
  int Frames() {
    int frames = 0;
    for (; frames < 20 && avatar->GetState() != KOV_CLIENT::EntityState::kReady; ++frames) {
      VFS::Update(0, 0);
      engine.Pass();
      avatar->Update(16);
    }
    return frames;
  }
  void Rebuild() {
    avatar->Unload();
    avatar->Load(true, 0, 1);
    Frames();
  }
  headless_engine::Engine engine;
  KOV_CLIENT::CEntityFactory* factory = nullptr;
  KOV_CLIENT::CGraphicsResMng* manager = nullptr;
  std::unique_ptr<KOV_CLIENT::AvatarEntity> avatar;
};

// The same names normalised and the same number of records made, queued,
// walked and applied by hand.
struct PlainRecord {
  int kind, index;
  std::string resource;
};

struct PlainAvatar {
  PlainAvatar() {
    for (int i = 0; i < kParts; ++i) names.push_back(PartName(i));
    for (int i = 0; i < kAdornmentCount; ++i) names.push_back(AdornmentName(i));
    for (int i = 0; i < kCosmeticCount; ++i) names.push_back(CosmeticName(i));
    for (int c = 0; c < kActionCount + 2; ++c) names.push_back(kActions[c % kActionCount]);
    names.push_back("");  // the marker
  }
  [[gnu::noinline]] void Rebuild() {
    worn.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string n = names[i];
      for (char& c : n) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      queue.push_back(new PlainRecord{static_cast<int>(i % 4), static_cast<int>(i), std::move(n)});
    }
    for (PlainRecord* r : queue) {
      worn.push_back(r->resource.size());
      delete r;
    }
    queue.clear();
  }
  std::vector<std::string> names;
  std::vector<PlainRecord*> queue;
  std::vector<std::size_t> worn;
};

// A rebuild's calls of the engine and the VFS made directly on an avatar
// model of the engine's own, in the order the entity makes them.
struct ByHand {
  explicit ByHand(headless_engine::Engine& in) : engine(in), renderer(in.renderer()) {
    model = renderer->CreateAvatarModel({0, 0}, "by_hand", false, 0);
    for (int i = 0; i < kParts; ++i) parts.push_back(Lower(PartName(i)));
    for (int i = 0; i < kAdornmentCount; ++i) adornments.push_back(Lower(AdornmentName(i)));
    for (int i = 0; i < kCosmeticCount; ++i) cosmetics.push_back(Lower(CosmeticName(i)));
  }
  ~ByHand() { model->Release(); }
  ByHand(const ByHand&) = delete;
  ByHand& operator=(const ByHand&) = delete;
  void Play(int channel, const char* action) {
    VFS::FileNeedToUpdate((std::string(action) + ".ani").c_str());
    if (ZARO::IActionChannel* c = model->GetChannel(channel)) c->PlayAction(action, true);
  }
  void Rebuild(int frames) {
    model->SetRenderFlags(0x9500);
    model->SetBatchMode(false);
    model->ReleaseResources();
    model->SetLodLevel(0);
    model->RestoreResources();
    for (int c = 0; c < kActionCount + 2; ++c) {
      renderer->GetActionResource(kActions[c % kActionCount], false, false);
      renderer->IsActionLoaded(kActions[c % kActionCount], false, false);
    }
    for (const std::string& part : parts) {
      VFS::FileNeedToUpdate(part.c_str());
      model->SetBodyPartResource(part.c_str());
    }
    for (int i = 0; i < kAdornmentCount; ++i) {
      VFS::FileNeedToUpdate(adornments[static_cast<std::size_t>(i)].c_str());
      if (i == 3 || i == 4) Play(i - 1, kActions[i - 1]);
      model->SetAdornmentResource(i, adornments[static_cast<std::size_t>(i)].c_str());
    }
    for (int i = 0; i < kCosmeticCount; ++i) {
      VFS::FileNeedToUpdate(cosmetics[static_cast<std::size_t>(i)].c_str());
      model->SetCosmetic(i, cosmetics[static_cast<std::size_t>(i)].c_str(), "pink");
    }
    for (int c = 0; c < kActionCount; ++c) Play(c, kActions[c]);
    if (ZARO::IActionChannel* c = model->GetChannel(0)) c->SetTime(0);
    model->SetRenderFlags(0x1500);
    for (int f = 0; f < frames; ++f) {
      VFS::Update(0, 0);
      engine.Pass();
    }
  }
  headless_engine::Engine& engine;
  ZARO::IRenderer* renderer;
  ZARO::IAvatarModel* model = nullptr;
  std::vector<std::string> parts, adornments, cosmetics;
};

void BM_Goal_AvatarRebuild(benchmark::State& state) {
  Store store;
  Dressed dressed;
  PlainAvatar plain;
  if (dressed.avatar->GetState() != KOV_CLIENT::EntityState::kReady) {
    state.SkipWithError("the avatar never became ready");
    return;
  }
  for (int i = 0; i < 3; ++i) dressed.Rebuild();  // warm
  constexpr int kCounted = 20;
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < kCounted; ++i) dressed.Rebuild();
  const std::int64_t allocations = AllocationCount() - before;
  const headless_engine::ObjectState* worn = headless_engine::StateOf(dressed.avatar->GetEngineObject());
  if (dressed.avatar->GetState() != KOV_CLIENT::EntityState::kReady || worn == nullptr ||
      worn->body_parts.size() != kParts || worn->adornments.size() != kAdornmentCount ||
      worn->cosmetics.size() != kCosmeticCount) {
    state.SkipWithError("a rebuild left the avatar undressed");
    return;
  }
  dressed.avatar->Unload();
  dressed.avatar->Load(true, 0, 1);
  const int frames = dressed.Frames();
  ByHand by_hand(dressed.engine);
  bench::CompareWithAnchors(
      state, 2.0, [&] { dressed.Rebuild(); }, [&] { by_hand.Rebuild(frames); }, [&] { plain.Rebuild(); });
  state.counters["frames"] = frames;
  state.counters["allocs_per_operation"] =
      before < 0 ? -1.0 : static_cast<double>(allocations) / kCounted / kOperations;
  benchmark::DoNotOptimize(plain.worn.data());
}
BENCHMARK(BM_Goal_AvatarRebuild);

}  // namespace
