// The appearance builder's ApplyChangedAppearance for 50 avatars, each
// with a full 64-position record over the stand-in catalogue (two
// resource entries an item, one at its own position), beside the same
// work by hand (the item service asked what the build asks it, from a
// record of one build of each outfit, each part's file checked with the
// VFS as the build checks them, the engine calls the build makes, from the
// engine's journal of one build of each, made on avatar models of the
// anchor's own that wear what the avatars wear, the same resource names
// copied into plain per-avatar slots) and beside the limit, the look-ups
// in a flat array and the copies alone. The engine's journal is off while
// timed; the avatars' queued operations (and the anchor's tasks) run
// untimed after each block, and the builds take turns between two outfits
// so that every one changes every part. Every part's file is in a store of
// the benchmark's own, as a dressed avatar's are.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actor/finder_services.h"
#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "bench/appearance/recorded_engine_calls.h"
#include "bench/appearance/recorded_item_calls.h"
#include "bench/ratio.h"
#include "core/registry/rumo_registry_access.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "items/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "vfs/stand_in.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kAvatars = 50;
constexpr int kPositions = 64;
constexpr long long kFirstId = 100000;

// Item of outfit o at position p.
long long ItemId(int outfit, int p) { return kFirstId + outfit * 100 + p; }
std::string Resource(int outfit, int p, int entry) {
  return "art/o" + std::to_string(outfit) + "/p" + std::to_string(p) + "_" + std::to_string(entry) + ".bpt";
}

namespace fs = std::filesystem;

// The benchmark's store: the avatars' skeleton and every part's file.
class Store {
 public:
  Store() : root_(fs::temp_directory_path() / ("kov_appearance_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "resources");
    Enter();
    Write("data/universal/avatar/avatar.cat", "catalogue 1\nskeleton human male h.skl\n");
    Write("h.skl", "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\n");
    for (int outfit = 0; outfit < 2; ++outfit)
      for (int p = 0; p < kPositions; ++p)
        for (int entry = 0; entry < 2; ++entry) Write(Resource(outfit, p, entry), "piece 1\nbox 0 0 0 1 1 1\n");
  }
  ~Store() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // The VFS's roots are the process's: another benchmark's store may have
  // taken them since this one was made.
  void Enter() const {
    VFS::SetStoreRoot((root_ / "resources").string());
    VFS::SetRemoteRoot((root_ / "remote").string());
  }

 private:
  void Write(const std::string& name, const std::string& text) const {
    const fs::path path = root_ / "resources" / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  fs::path root_;
};

struct World {
  World() {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    engine.journal().SetEnabled(false);
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    factory = CEntityFactory::Instance(engine.renderer());
    factory->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    std::string catalogue = "<catalogue>";
    for (int outfit = 0; outfit < 2; ++outfit) {
      for (int p = 0; p < kPositions; ++p) {
        catalogue += "<item id=\"" + std::to_string(ItemId(outfit, p)) + "\" type=\"1000\" sub=\"1\">";
        catalogue += "<res pos=\"" + std::to_string(p) + "\" name=\"" + Resource(outfit, p, 0) + "\"/>";
        catalogue += "<res pos=\"" + std::to_string((p + 1) % kPositions) + "\" name=\"" + Resource(outfit, p, 1) +
                     "\"/></item>";
        records[outfit].m_avatar.avatar.body_parts[p] = ItemId(outfit, p);
      }
      records[outfit].m_sex = 0;
    }
    if (!services.LoadText(catalogue + "</catalogue>")) std::abort();
    SetFinderServices({nullptr, services.Player(), nullptr});
    owner = std::make_unique<ActorManager>(factory->GetGraphicsResMng(), nullptr);
    for (int i = 0; i < kAvatars; ++i) {
      const std::string name = "avatar" + std::to_string(i);
      avatars[i] = std::make_unique<CHumanActorEx>(owner.get(), name.c_str());
      if (!avatars[i]->setEntity(new AvatarEntity(factory->GetGraphicsResMng(), name + "_body", true, 0))) std::abort();
    }
  }
  // The process-wide roots, renderer and item services set back to this
  // world's, which the benchmarks run before this one may have changed.
  void Enter() {
    store.Enter();
    factory->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    SetFinderServices({nullptr, services.Player(), nullptr});
  }
  Store store;
  headless_host::Host host;
  HostUI* wm = nullptr;
  headless_engine::Engine engine;
  CEntityFactory* factory = nullptr;
  items::StandIn services;
  PlayerFullInfo records[2];
  std::unique_ptr<ActorManager> owner;
  std::array<std::unique_ptr<CHumanActorEx>, kAvatars> avatars;
};

// The anchor's world: the same items as plain values in a flat array.
struct PlainResource {
  int position = 0;
  std::string name;
};
struct PlainItem {
  long long id = 0;
  int sub_type = 0;
  std::vector<PlainResource> resources;
};
struct PlainAvatar {
  std::string slots[kPositions];
};

void BM_Goal_AppearanceBuild(benchmark::State& state) {
  static World world;
  world.Enter();
  std::vector<PlainItem> flat(2 * 100);
  for (int outfit = 0; outfit < 2; ++outfit)
    for (int p = 0; p < kPositions; ++p)
      flat[outfit * 100 + p] = PlainItem{
          ItemId(outfit, p), 1, {{p, Resource(outfit, p, 0)}, {(p + 1) % kPositions, Resource(outfit, p, 1)}}};
  std::vector<PlainAvatar> plain(kAvatars);
  int outfit = 0;
  const auto build = [&](IWellknown* player, int o) {
    for (auto& avatar : world.avatars) {
      AvatarAppearanceHelperEx handle(avatar.get(), player, world.wm, 0);
      handle.m_pImpl->ApplyChangedAppearance(world.records[o], 0);
    }
  };
  const auto project = [&] {
    build(world.services.Player(), outfit);
    outfit ^= 1;
  };
  // Set once the by-hand work has its models: what it started is put on
  // them after the engine's passes.
  std::function<void()> after_by_hand;
  const auto after = [&] {
    // What the builds queued runs, untimed.
    world.engine.Pass(2);
    for (auto& avatar : world.avatars) avatar->Update(0);
    if (after_by_hand) after_by_hand();
  };
  // The files a build of each outfit checks, in order, from the VFS's
  // journal of one build of each.
  std::vector<std::string> checked[2];
  for (int o = 0; o < 2; ++o) {
    VFS::ResetDownloads();
    project();
    after();
    for (const std::string& call : VFS::DownloadJournal())
      if (call.starts_with("FileNeedToUpdate(")) checked[o].push_back(call.substr(17, call.size() - 18));
  }
  // The item service's round trips of a build of each outfit (every one
  // changing every part, as the timed builds do), the finders asking
  // through the recorder too; its engine calls from the engine's journal.
  std::unique_ptr<bench::RecordedItemCalls> asked[2];
  std::unique_ptr<bench::RecordedEngineCalls> engine_calls[2];
  for (int o = 0; o < 2; ++o) {
    asked[o] = std::make_unique<bench::RecordedItemCalls>(world.services.Player());
    SetFinderServices({nullptr, asked[o]->Recorder(), nullptr});
    world.engine.journal().Clear();
    world.engine.journal().SetEnabled(true);
    build(asked[o]->Recorder(), o);
    world.engine.journal().SetEnabled(false);
    engine_calls[o] = std::make_unique<bench::RecordedEngineCalls>(world.engine.journal().Entries());
    world.engine.journal().Clear();
    after();
  }
  SetFinderServices({nullptr, world.services.Player(), nullptr});
  ZARO::IRenderer* renderer = world.engine.renderer();
  // The by-hand work's own avatar models, one a recorded avatar.
  std::vector<ZARO::IAvatarModel*> models;
  for (int i = 0; i < engine_calls[0]->avatar_count; ++i)
    models.push_back(renderer->CreateAvatarModel({0, 0}, ("by_hand" + std::to_string(i)).c_str(), true, 0));
  const auto dress_by_hand = [&] {
    for (auto& calls : engine_calls) calls->Release(renderer);
  };
  // They wear the second outfit, as the avatars do when the timing starts.
  engine_calls[1]->MakeAgain(renderer, models);
  world.engine.Pass(2);
  dress_by_hand();
  after_by_hand = dress_by_hand;
  const auto copies = [&](int o) {
    for (PlainAvatar& avatar : plain) {
      for (int p = 0; p < kPositions; ++p) {
        const long long id = world.records[o].m_avatar.avatar.body_parts[p];
        const std::size_t index = static_cast<std::size_t>(id - kFirstId);
        if (index >= flat.size() || flat[index].id != id) continue;
        for (const PlainResource& resource : flat[index].resources)
          if (resource.position == p) avatar.slots[p] = resource.name;
      }
      benchmark::DoNotOptimize(avatar.slots);
    }
  };
  int same_outfit = 0, limit_outfit = 0;
  bench::CompareWithAnchors(
      state, 2.0, project,
      [&] {
        benchmark::DoNotOptimize(asked[same_outfit]->MakeAgain());
        copies(same_outfit);
        for (const std::string& name : checked[same_outfit])
          benchmark::DoNotOptimize(VFS::FileNeedToUpdate(name.c_str()));
        engine_calls[same_outfit]->MakeAgain(renderer, models);
        same_outfit ^= 1;
      },
      [&] {
        copies(limit_outfit);
        limit_outfit ^= 1;
      },
      after);
  // What the anchor started is given back before its models go.
  world.engine.Pass(2);
  dress_by_hand();
  for (ZARO::IAvatarModel* model : models) model->Release();
  state.counters["files_checked"] = static_cast<double>(checked[0].size());
  state.counters["engine_calls_per_build"] = static_cast<double>(engine_calls[0]->Calls());
  // Engine calls the record does not make again: the by-hand work lacks them.
  state.counters["engine_calls_left_out"] = engine_calls[0]->left_out;
  state.counters["item_calls_per_build"] = static_cast<double>(asked[0]->Calls().size()) / kAvatars;
  // Calls the record cannot make again: the by-hand work would lack them.
  state.counters["unrecorded_item_calls"] = asked[0]->unrecorded + asked[1]->unrecorded;
}
BENCHMARK(BM_Goal_AppearanceBuild)->Unit(benchmark::kMillisecond);

}  // namespace
