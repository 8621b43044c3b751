// The entity's operation pass: a frame over entities with nothing queued,
// and the frames that finish a committed batch of eight operations on each
// of 100 entities (the marker, then two applied a frame), each beside a
// hand-written walk over plain structs applying the same rules.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "scene/entity3d.h"
#include "scene/operation.h"

namespace {

constexpr const char* kModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";
constexpr int kBatch = 8;

// A ready operation deferred to the end of its batch.
class Deferred final : public KOV_CLIENT::Operation {
 public:
  explicit Deferred(long& applied) : Operation(false), applied_(applied) {
    m_state = KOV_CLIENT::operation_state::kReady;
  }
  void Apply(KOV_CLIENT::C3DEntity*) override {
    ++applied_;
    m_state = KOV_CLIENT::operation_state::kDone;
  }

 private:
  long& applied_;
};

struct Entities {
  explicit Entities(int count) {
    engine.journal().SetEnabled(false);
    for (int i = 0; i < count; ++i)
      list.push_back(std::make_unique<KOV_CLIENT::C3DEntity>(nullptr, "e", engine.renderer()->CreateModel(kModel, 1)));
  }
  void Frame() {
    for (auto& e : list) e->ProcessOperations();
  }
  // A batch queued and committed on every entity, then run to its end.
  void Batch() {
    for (auto& e : list) {
      e->SetState(KOV_CLIENT::EntityState::kBatchLoading);
      e->SetCompletesLoad(true);
      for (int i = 0; i < kBatch; ++i) e->AppendOperation(0, MakeReleased<Deferred>(applied));
      e->CommitOperations(true);
    }
    for (int frame = 0; frame < 1 + kBatch / 2; ++frame) Frame();
  }
  headless_engine::Engine engine;
  std::vector<std::unique_ptr<KOV_CLIENT::C3DEntity>> list;
  long applied = 0;
};

// The same rules by hand: queues of plain operations, the marker, the apply list.
struct PlainOp {
  int state = 2;
  bool apply_now = false;
  bool marker = false;
  bool completes = false;
};

struct PlainEntity {
  int state = 5;
  bool batch_mode = false;
  std::vector<PlainOp*> pending[2], following[2], sync, apply;
};

struct PlainEntities {
  explicit PlainEntities(int count) : list(count) {}
  [[gnu::noinline]] void Pass(PlainEntity& e) {
    if (!e.apply.empty()) {
      for (int n = 0; n < 2 && !e.apply.empty(); ++n) {
        PlainOp* op = e.apply.front();
        e.apply.erase(e.apply.begin());
        if (op->state == 2) ++applied;
        delete op;
      }
      if (e.apply.empty()) {
        e.state = 5;
        e.batch_mode = false;
      }
      return;
    }
    for (int index : {1, 0}) {
      std::vector<PlainOp*>& p = e.pending[index];
      std::vector<PlainOp*>& f = e.following[index];
      std::size_t i = 0;
      while (i < p.size()) {
        PlainOp* op = p[i];
        if (op->marker) {
          if (i != 0) {
            ++i;
            continue;
          }
          if (e.state == 2 && op->completes && !f.empty()) {
            e.apply.swap(f);
            e.state = 4;
            e.batch_mode = true;
          }
          p.erase(p.begin());
          delete op;
          continue;
        }
        if (op->state == 2) {
          p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
          f.push_back(op);
        } else {
          ++i;
        }
      }
    }
  }
  void Frame() {
    for (PlainEntity& e : list) Pass(e);
  }
  void Batch() {
    for (PlainEntity& e : list) {
      e.state = 2;
      for (int i = 0; i < kBatch; ++i) e.pending[0].push_back(new PlainOp);
      auto* marker = new PlainOp;
      marker->marker = marker->completes = true;
      e.pending[0].push_back(marker);
    }
    for (int frame = 0; frame < 1 + kBatch / 2; ++frame) Frame();
  }
  std::vector<PlainEntity> list;
  long applied = 0;
};

void BM_Goal_IdleOperationFrame(benchmark::State& state) {
  Entities entities(1000);
  PlainEntities plain(1000);
  entities.Frame();
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < 100; ++i) entities.Frame();
  const std::int64_t allocations = AllocationCount() - before;
  bench::CompareWithAnchor(
      state, 2.0, [&] { entities.Frame(); }, [&] { plain.Frame(); });
  state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(allocations) / 100;
}
BENCHMARK(BM_Goal_IdleOperationFrame);

void BM_Goal_BatchOfEightOperations(benchmark::State& state) {
  Entities entities(100);
  PlainEntities plain(100);
  bench::CompareWithAnchor(
      state, 2.0, [&] { entities.Batch(); }, [&] { plain.Batch(); });
  if (entities.applied != plain.applied) state.SkipWithError("the two applied different operations");
}
BENCHMARK(BM_Goal_BatchOfEightOperations);

// The batch's cost against the entities and the operations per batch.
void BM_BatchFrames(benchmark::State& state) {
  Entities entities(static_cast<int>(state.range(0)));
  for (auto _ : state) entities.Batch();
  state.SetItemsProcessed(state.iterations() * state.range(0) * kBatch);
}
BENCHMARK(BM_BatchFrames)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
