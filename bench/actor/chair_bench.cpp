// The chair placement on a drag and the skeleton actors' frame. The sample
// chair at scale 2 in seat-bone mode seats six sitters on their bones,
// beside a hand-written loop over plain matrices doing the same products,
// decompositions and compositions (the parent's rotation, the chair's world
// matrix, each seat bone under it, each sitter's pose without the scale).
// The actors' frame runs 100 skeleton actors over stand-in entities, each
// with its two managers, and counts its heap allocations once warm. The
// engine's journal is off.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "actor/chair_actor.h"
#include "bench/actor/bench_world.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "core/math/mat4.h"
#include "engine/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"

namespace {

using namespace KOV_CLIENT;

constexpr const char* kChair = "../resources/art/role/chair/sample_chair/sample_chair.chr";
constexpr const char* kNpc = "../resources/art/role/npc/palace_finance_001/palace_finance_001.chr";
constexpr const char* kEffect = "../resources/art/eff/ui/common/ui_jiemian_jindutou.spe";
constexpr float kQuarterTurn = 0.70710678f;

using bench_actor::World;

struct Chair {
  explicit Chair(int sitterCount) {
    chair = std::make_unique<CTUIChairChrActor>(world.owner.get(), "chair");
    chair->setEntity(world.Loaded("chair_body", kChair));
    chair->setChairParent(&parent);
    chair->setSeatBoneMode(true);
    chair->setOwnPosition({0.5f, 0, 2});
    chair->setLocalMatrices(KOVMat4::FromRotationTranslation({0, 0, 0, 1}, {0, 0.1f, 0}),
                            KOVMat4::FromRotationTranslation({0, kQuarterTurn, 0, kQuarterTurn}, {0, 0, 0}));
    chair->setChairScale({2, 2, 2});
    for (int seat = 0; seat < sitterCount; ++seat) {
      sitters.push_back(std::make_unique<Actor>(world.owner.get(), "sitter"));
      chair->setSeat(seat, sitters.back().get());
    }
    const KOVMat4 at = KOVMat4::FromRotationTranslation({0, kQuarterTurn, 0, kQuarterTurn}, {3, 1, 0});
    parent.UpdateTransform(&at);
  }
  World world;
  Actor parent{world.owner.get(), "dancer"};
  std::unique_ptr<CTUIChairChrActor> chair;
  std::vector<std::unique_ptr<Actor>> sitters;
};

// The same placement over plain matrices: the seat bones' bind matrices
// are those of the sample chair's skeleton (each under the root at the origin).
struct PlainChair {
  explicit PlainChair(int sitterCount) {
    const float xs[6] = {-1.25f, -0.75f, -0.25f, 0.25f, 0.75f, 1.25f};
    for (int seat = 0; seat < sitterCount; ++seat) {
      const KOVVec4 turn = seat == 1 ? KOVVec4{0, kQuarterTurn, 0, kQuarterTurn} : KOVVec4{0, 0, 0, 1};
      binds.push_back(KOVMat4::FromRotationTranslation(turn, {xs[seat], 0.45f, 0}));
    }
    sitters.resize(binds.size());
    parentWorld = KOVMat4::FromRotationTranslation({0, kQuarterTurn, 0, kQuarterTurn}, {3, 1, 0});
    first = KOVMat4::FromRotationTranslation({0, 0, 0, 1}, {0, 0.1f, 0});
    second = KOVMat4::FromRotationTranslation({0, kQuarterTurn, 0, kQuarterTurn}, {0, 0, 0});
  }
  [[gnu::noinline]] void Place() {
    KOVVec4 rotation;
    KOVVec3 translation, scale;
    parentWorld.GetRotationTranslation(rotation, translation);
    lastParentY = translation.y;
    const KOVMat4 world = Mat4Multiply(Mat4Multiply(KOVMat4::FromRotationTranslation(rotation, own), first), second);
    world.Decompose(scale, rotation, translation);
    chairWorld = KOVMat4::Compose(chairScale, rotation, translation);
    for (std::size_t i = 0; i < binds.size(); ++i) {
      const KOVMat4 bone = Mat4Multiply(chairWorld, binds[i]);
      bone.GetRotationTranslation(rotation, translation);
      const KOVMat4 pose = KOVMat4::FromRotationTranslation(rotation, translation);
      pose.Decompose(scale, rotation, translation);
      sitters[i] = KOVMat4::Compose(scale, rotation, translation);
    }
  }
  KOVMat4 parentWorld, first, second, chairWorld;
  KOVVec3 own{0.5f, 0, 2};
  KOVVec3 chairScale{2, 2, 2};
  float lastParentY = 0;
  std::vector<KOVMat4> binds;
  std::vector<KOVMat4> sitters;
};

void BM_Goal_ChairSeat(benchmark::State& state) {
  Chair chair(6);
  PlainChair plain(6);
  chair.chair->followParentAndSeat();
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < 100; ++i) chair.chair->followParentAndSeat();
  const std::int64_t allocations = AllocationCount() - before;
  bench::CompareWithAnchor(
      state, 2.0, [&] { chair.chair->followParentAndSeat(); }, [&] { plain.Place(); }, [] {});
  state.counters["allocs_per_placement"] = before < 0 ? -1.0 : static_cast<double>(allocations) / 100;
  benchmark::DoNotOptimize(plain.sitters.data());
}
BENCHMARK(BM_Goal_ChairSeat);

// range(0) sitters: the cost grows with them.
void BM_ChairSeat(benchmark::State& state) {
  Chair chair(static_cast<int>(state.range(0)));
  for (auto _ : state) chair.chair->followParentAndSeat();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChairSeat)->Arg(1)->Arg(3)->Arg(6);

// A skeleton actor whose two managers the benchmark makes, as an avatar's
// constructor would; its effects manager carries one effect without end.
class Dancer : public CSkeletonActorEx {
 public:
  Dancer(ActorManager* owner, CSkeletonModelEntity* body) : CSkeletonActorEx(owner, "dancer") {
    setEntity(body);
    m_dancerEffects = new DancerEffectsMng(nullptr, owner->GetGraphicsResMng(), body, nullptr, 0, nullptr);
    m_dancerEffects->addEffect(kEffect, nullptr, -1.0f, 0, 0, 0, "aura", false, false, true, true, 1, 1, 1);
    m_dancerTexts = new DancerTextMng(owner->GetGraphicsResMng(), body, nullptr, 0);
  }
};

// range(0) actors of range(1) entities each, playing idle; one frame of
// every actor's Update.
struct Dancers {
  Dancers(int count, int entities) {
    for (int i = 0; i < count; ++i) {
      auto dancer = std::make_unique<Dancer>(world.owner.get(), world.Loaded("body", kNpc));
      for (int e = 1; e < entities; ++e) dancer->AttachEntity(world.Loaded(e == 1 ? "hat" : "cape", kNpc));
      dancer->playAction(0, "idle", true, true, true);
      dancers.push_back(std::move(dancer));
    }
  }
  void Frame() {
    for (const auto& dancer : dancers) dancer->Update(16.0f);
  }
  World world;
  std::vector<std::unique_ptr<Dancer>> dancers;
};

void BM_SkeletonActorUpdate(benchmark::State& state) {
  Dancers dancers(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 10; ++i) dancers.Frame();
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < 100; ++i) dancers.Frame();
  const std::int64_t allocations = AllocationCount() - before;
  for (auto _ : state) dancers.Frame();
  state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(allocations) / 100;
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_SkeletonActorUpdate)->Args({25, 1})->Args({100, 1})->Args({100, 3});

}  // namespace
