// The stage player's script pass. BM_Goal_ScriptPass: one frame of a
// script of 40 common items over 200 dynamic effect objects (120 of them
// the targets of the items' clips, whose own work is one counting modifier
// per target, the others free), beside a loop written by hand over plain
// structs that does the same time arithmetic, range checks, clip advances
// and free-object steps, each target's advance a call of its own counting
// modifier and each step followed by the engine's pending tasks as in the
// player (the same work), and beside the same loop counting in place and
// asking the engine nothing (the limit); the heap allocations per frame
// once warm.
// BM_ScriptPassSize shows the frame growing with the items and the objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "scene/animation_control.h"
#include "scene/entity_factory.h"
#include "scene/property_modifier.h"
#include "scene/render_system.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/script/animation_script.h"
#include "stage/tests/clip/test_stage.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kTargetsPerClip = 3;
constexpr float kFrameMs = 16.0f;

// A clip's whole work on one target: it counts.
class CountingModifier final : public IPropertyModifier {
 public:
  void Apply(bool, int) override { ++applied; }
  void Update(float timeMs) override {
    ++updates;
    last = timeMs;
  }
  int GetPropertyType() override { return 0; }
  void SetFrameLength(float) override {}
  long applied = 0, updates = 0;
  float last = 0;
};

class BenchPlayer final : public StageAnimationPlayer {
 public:
  using StageAnimationPlayer::RunScriptPass;
  using StageAnimationPlayer::StageAnimationPlayer;
};

// A stage of objects, clips of kTargetsPerClip targets each and a script of
// one long item per clip, playing.
inline const StageClipRecord kCountRecord{"", "", "count", "", true};

struct ScriptStage {
  ScriptStage(int items, int objectCount) {
    engine.journal().SetEnabled(false);
    CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    objects.Init(engine.renderer(), nullptr, 0, true);
    for (int o = 0; o < objectCount; ++o) {
      auto* object = new DynamicEffectObject(&objects, ("obj" + std::to_string(o)).c_str(), "zk2_light");
      objects.AddActor(object);
      everyObject.push_back(object);
    }
    StageAnimationClipMng* clips = player.GetClipManager();
    for (int k = 0; k < items; ++k) {
      const std::string name = "clip" + std::to_string(k);
      StageAnimationClip* clip = clips->CreateClip(StageAnimationClip::kCommon, name.c_str());
      clip->SetLength(160);  // two bars: repeated inside its item
      for (int t = 0; t < kTargetsPerClip; ++t) {
        DynamicEffectObject* target = everyObject[(k * kTargetsPerClip + t) % everyObject.size()];
        clip->AddObject(target);
        auto modifier = std::make_unique<CountingModifier>();
        target->GetMainControl()->GetClip(name.c_str())->AddModifier(kCountRecord, modifier.get());
        taken.push_back({target, name});
        modifiers.push_back(std::move(modifier));
      }
      clips->AddClip(clip);
      // Begins spread over the first bars, every item on for the run.
      player.GetAnimationScript()->addItem(0, name.c_str(), static_cast<float>(k % 4), 1.0e6f);
    }
    player.SetScriptPlaying(true);
    for (int warm = 0; warm < 1000; ++warm) player.RunScriptPass(kFrameMs);
  }
  ~ScriptStage() {
    player.SetScriptPlaying(false);
    // The counting modifiers are the benchmark's own: out of their clips
    // before the objects release what their clips hold.
    for (std::size_t i = 0; i < taken.size(); ++i) {
      DynEffObjControl* control = taken[i].first->GetMainControl();
      control->ForgetModifiers({modifiers[i].get()});
      control->GetClip(taken[i].second.c_str())->RemoveModifier(kCountRecord);
    }
    CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(nullptr);
  }

  headless_engine::Engine engine;
  DynEffectObjectManager objects;
  clip_test::TestStage stage{&objects};
  BenchPlayer player{&stage};
  std::vector<DynamicEffectObject*> everyObject;
  std::vector<std::unique_ptr<CountingModifier>> modifiers;
  std::vector<std::pair<DynamicEffectObject*, std::string>> taken;  // the clip of each modifier
};

// The same frame over plain structs, written out by hand.
struct PlainObject {
  bool updated = false;
  float elapsed = 0;
  long updates = 0;
  float last = 0;
};
struct PlainClip {
  int length = 160, framesPerBar = 80;
  float elapsed = 0, loopStart = 0;
  bool playing = false;
  std::vector<PlainObject*> targets;
  // With them, each target's advance is its modifier's Update.
  std::vector<IPropertyModifier*> modifiers;
  void Advance(float ms) {
    elapsed += ms;
    for (std::size_t t = 0; t < targets.size(); ++t) {
      PlainObject* target = targets[t];
      if (!modifiers.empty()) {
        modifiers[t]->Update(elapsed);
      } else {
        ++target->updates;
        target->last = elapsed;
      }
      target->updated = true;
    }
  }
};
struct PlainItem {
  float begin, end;
  bool loop = false, active = false;
  PlainClip* clip;
};
struct PlainStage {
  // Dispatched, the targets' advances are their modifiers' calls and every
  // step runs what renderer has pending, as the player's do.
  PlainStage(int items, int objectCount, bool dispatched, ZARO::IRenderer* engine = nullptr)
      : objects(objectCount), clips(items), renderer(engine) {
    for (int k = 0; k < items; ++k) {
      for (int t = 0; t < kTargetsPerClip; ++t) {
        clips[k].targets.push_back(&objects[(k * kTargetsPerClip + t) % objects.size()]);
        if (!dispatched) continue;
        modifiers.push_back(std::make_unique<CountingModifier>());
        clips[k].modifiers.push_back(modifiers.back().get());
      }
      script.push_back({static_cast<float>(k % 4), 1.0e6f, false, false, &clips[k]});
    }
    for (int warm = 0; warm < 1000; ++warm) Frame(kFrameMs);
  }
  void RunPendingTasks() {
    if (renderer != nullptr && renderer->GetPendingTaskCount() > 0) renderer->RunPendingTasks();
  }
  void Frame(float elapsedMs) {
    segmentTime += elapsedMs;
    const double step = static_cast<double>(elapsedMs) * speed;
    const auto played = static_cast<float>(static_cast<double>(segmentTime) * speed);
    const double position = played / 2400.0;
    for (PlainItem& item : script)
      if (item.active && !item.loop && (position < item.begin || position >= item.end)) {
        item.clip->playing = false;
        item.active = false;
      }
    for (PlainItem& item : script) {
      if (!item.active) continue;
      if (position >= item.end) {
        RunPendingTasks();
        continue;
      }
      const float bars = static_cast<float>(item.clip->length) / static_cast<float>(item.clip->framesPerBar);
      const float loopEnd = item.clip->loopStart + bars;
      const auto loopEndMs = static_cast<float>(loopEnd * 2400.0);
      if (played < loopEndMs) {
        item.clip->Advance(static_cast<float>(step));
      } else {
        item.clip->elapsed = 0;
        item.clip->loopStart = loopEnd;
        item.clip->Advance(played - loopEndMs);
      }
      RunPendingTasks();
    }
    for (PlainItem& item : script) {
      if (position < item.begin || position >= item.end || item.active) {
        RunPendingTasks();
        continue;
      }
      item.active = true;
      item.clip->playing = true;
      item.clip->elapsed = 0;
      item.clip->loopStart = item.begin;
      item.clip->Advance(static_cast<float>(played - item.begin * 2400.0));
      RunPendingTasks();
    }
    for (PlainObject& object : objects) {
      if (object.updated) {
        object.updated = false;
      } else {
        object.elapsed += static_cast<float>(step);
      }
      RunPendingTasks();
    }
  }
  std::vector<PlainObject> objects;
  std::vector<PlainClip> clips;
  std::vector<PlainItem> script;
  std::vector<std::unique_ptr<CountingModifier>> modifiers;
  ZARO::IRenderer* renderer;
  float segmentTime = 0;
  double speed = 1.0;
};

void BM_Goal_ScriptPass(benchmark::State& state) {
  ScriptStage stage(40, 200);
  PlainStage plain(40, 200, false), dispatched(40, 200, true, stage.engine.renderer());
  std::int64_t allocations = 0, frames = 0;
  bench::CompareWithAnchors(
      state, 2.0,
      [&] {
        const std::int64_t before = AllocationCount();
        stage.player.RunScriptPass(kFrameMs);
        allocations += AllocationCount() - before;
        ++frames;
      },
      [&] {
        dispatched.Frame(kFrameMs);
        benchmark::DoNotOptimize(dispatched.objects.data());
      },
      [&] {
        plain.Frame(kFrameMs);
        benchmark::DoNotOptimize(plain.objects.data());
      });
  state.counters["allocs_per_frame"] =
      AllocationCount() >= 0 && frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : -1.0;
}
BENCHMARK(BM_Goal_ScriptPass)->Unit(benchmark::kMicrosecond);

void BM_ScriptPassSize(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  ScriptStage stage(items, items * 5);
  for (auto _ : state) stage.player.RunScriptPass(kFrameMs);
  state.SetItemsProcessed(state.iterations() * items * 6);
}
BENCHMARK(BM_ScriptPassSize)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
