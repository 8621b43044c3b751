// The cloth listener's per-frame re-apply test: 50 handled listeners whose
// avatars still wear the change, so that no look is re-applied. Each change
// put on 12 (or 4, or 8) parts, all but the last in the former resources
// spelled with capitals and backslashes, so the test compares every saved
// part before it finds the one that differs. Anchor: the same comparisons,
// hand-written over the same character arrays. The engine's journal is off.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actor/action_period_control.h"
#include "actor/human_actor_ex.h"
#include "actor/listeners/change_cloth_listener.h"
#include "bench/actor/bench_world.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/avatar_entity.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kAvatars = 50;
constexpr double kGoal = 1.5;

// The avatar entity's body-part positions that hold no sub-part.
constexpr std::int32_t kPositions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 55, 56};

class ClothAvatar final : public CHumanActorEx {
 public:
  ClothAvatar(ActorManager* owner, CGraphicsResMng* manager, const std::string& name)
      : CHumanActorEx(owner, name.c_str()) {
    auto* body = new AvatarEntity(manager, name + "_body", true, 0);
    setEntity(body);
    m_dancerEffects = new DancerEffectsMng(nullptr, manager, body, nullptr, 0, nullptr);
  }
};

std::string Former(std::int32_t position) {
  return "../resources/art/role/bodypart/male/part_" + std::to_string(position) + "_former.pce";
}

// Capitals and backslashes: the same file to the comparison.
std::string Spelled(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  return path;
}

char Folded(char c) {
  if (c == '\\') return '/';
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

struct Scene {
  explicit Scene(int parts) {
    for (int a = 0; a < kAvatars; ++a) {
      auto avatar = std::make_unique<ClothAvatar>(world.owner.get(), world.manager, "dancer" + std::to_string(a));
      ActionControlHumanChangeClothDataItem item;
      item.end = 1 << 30;
      for (int p = 0; p < parts; ++p) {
        const std::int32_t position = kPositions[p];
        avatar->setBodyPart(position, Former(position), true);
        item.maleParts[position] =
            p + 1 < parts ? Spelled(Former(position)) : "cloth/part_" + std::to_string(p) + ".pce";
      }
      ActionControlHumanChangeClothPeriodEventBaseData data;
      data.actionName = "dress";
      data.items.push_back(item);
      auto listener = std::make_unique<CActionHumanChangeClothActionControlListener>(&data);
      listener->setActor(avatar.get());
      listener->onActionChange("idle", "dress");
      if (listener->needHandle("dress", 0)) listener->doHandle();
      listener->setCurAction("dress", 0);
      // The anchor's arrays: the listener's saved names and the entity's.
      for (const auto& [position, saved] : listener->savedParts()) {
        const std::string_view worn = avatar->getAvatarEntity()->BodyPartNameView(position);
        pairs.push_back({saved.data(), saved.size(), worn.data(), worn.size()});
      }
      pairs.push_back({nullptr, 0, nullptr, 0});  // the end of an avatar's parts
      listeners.push_back(std::move(listener));
      avatars.push_back(std::move(avatar));
    }
  }
  bool AllHandled() const {
    for (const auto& listener : listeners)
      if (!listener->isHandled()) return false;
    return true;
  }
  void Check() {
    for (const auto& listener : listeners) listener->setCurAction("dress", 16);
  }
  // Whether each avatar wears its saved parts, compared by hand.
  int Anchor() const {
    int wearing = 0;
    bool same = true;
    for (const Pair& pair : pairs) {
      if (pair.saved == nullptr) {
        wearing += same ? 1 : 0;
        same = true;
        continue;
      }
      if (!same) continue;
      if (pair.savedSize != pair.wornSize) {
        same = false;
        continue;
      }
      for (std::size_t i = 0; i < pair.savedSize; ++i) {
        if (Folded(pair.saved[i]) != Folded(pair.worn[i])) {
          same = false;
          break;
        }
      }
    }
    return wearing;
  }

  struct Pair {
    const char* saved;
    std::size_t savedSize;
    const char* worn;
    std::size_t wornSize;
  };
  bench_actor::World world;
  std::vector<std::unique_ptr<ClothAvatar>> avatars;
  std::vector<std::unique_ptr<CActionHumanChangeClothActionControlListener>> listeners;  // go first
  std::vector<Pair> pairs;
};

void BM_Goal_ClothReapplyCheck(benchmark::State& state) {
  Scene scene(12);
  if (!scene.AllHandled()) state.SkipWithError("a change was not made");
  const double allocations = AllocationsPerRun(10, 100, [&] { scene.Check(); });
  bench::CompareWithAnchor(
      state, kGoal, [&] { scene.Check(); }, [&] { benchmark::DoNotOptimize(scene.Anchor()); }, [] {});
  state.counters["allocs_per_frame"] = allocations;
}
BENCHMARK(BM_Goal_ClothReapplyCheck);

// The same test by saved parts per avatar.
void BM_ClothReapplyCheck(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  if (!scene.AllHandled()) state.SkipWithError("a change was not made");
  for (auto _ : state) scene.Check();
  state.counters["parts"] = static_cast<double>(state.range(0) * kAvatars);
}
BENCHMARK(BM_ClothReapplyCheck)->Arg(4)->Arg(8)->Arg(12);

}  // namespace
