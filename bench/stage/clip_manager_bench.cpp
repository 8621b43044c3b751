// The stage file's clip parts. BM_Goal_StagePropertyLoad: LoadStage of a
// stage file whose 200 objects carry 10 stage properties each (every value
// bound to its light through the factory into the object's stage clip),
// beside the same work by hand (the file read as the module reads it,
// parsed by pugixml, each value read and set on its object's light through
// the engine) and beside the limit, pugixml's parse of the same bytes. The scaling benchmarks show
// the load growing with the objects and with their properties.
// BM_LevelScriptNext: the level script's per-frame walk, with its heap
// allocations.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "bench/stage/lamp_stage.h"
#include "bench/stage/lamps_by_hand.h"
#include "scene/animation_control.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/script/animation_script.h"
#include "xml/xml_document_cache.h"

namespace {

using namespace KOV_CLIENT;

constexpr const char* kKeys[] = {"Light_intensity",
                                 "Near_Range",
                                 "Far_Range",
                                 "Light_Shaft_Intensity",
                                 "Light_Shaft_Threshold",
                                 "Light_Shaft_Depth",
                                 "Light_Glare_Width",
                                 "Light_Glare_Height",
                                 "Light_Glare_Distance",
                                 "Light_Specular_Intensity"};
constexpr int kMostProperties = sizeof kKeys / sizeof kKeys[0];

std::string StageText(int objects, int properties) {
  std::ostringstream out;
  out << "<Stage><SubEntitys>";
  for (int o = 0; o < objects; ++o) {
    out << "<DynamicEffectObject id=\"obj" << o << "\"><EntityList><SubEntity name=\"lamp\"><PropertyInfo>";
    for (int p = 0; p < properties; ++p)
      out << "<Property key=\"" << kKeys[p % kMostProperties] << "\" fixed_param=\"" << (p / kMostProperties)
          << "\" value=\"" << (o + p) << ".500000\" />";
    out << "</PropertyInfo></SubEntity></EntityList></DynamicEffectObject>";
  }
  out << "</SubEntitys><StageEffectList/></Stage>";
  return out.str();
}

// The lamps and the stage file that sets their values.
struct Scene : bench_stage::LampStage {
  Scene(int objectCount, int properties)
      : LampStage(objectCount,
                  "clip_manager_bench_" + std::to_string(objectCount) + "_" + std::to_string(properties) + ".xml",
                  StageText(objectCount, properties)) {}
  bool Load() {
    StageAnimationClipMng clips(&stage);
    return clips.LoadStage(path.c_str(), nullptr);
  }
  // The stage values go again, so that the next load binds them anew.
  void Unbind() {
    for (DynamicEffectObject* object : everyObject) {
      DynEffObjControl* control = object->GetMainControl();
      ActorAnimationClip* values = control->GetClip(kStagePropertyClip);
      std::vector<IPropertyModifier*> modifiers;
      for (const auto& [record, modifier] : values->GetModifiers()) modifiers.push_back(modifier);
      control->ForgetModifiers(modifiers);
      values->Clear(objects.GetPropertyModifierFactory());
    }
    ReleaseCachedXmlDocuments();
  }
};

// The load's work made directly.
struct ByHand : bench_stage::LampsByHand {
  using LampsByHand::LampsByHand;
  bool Load(const std::string& path) {
    pugi::xml_document document;
    if (!Parse(path, document)) return false;
    for (const pugi::xml_node object : document.child("Stage").child("SubEntitys").children("DynamicEffectObject")) {
      ZARO::IPrePassLight* light = LightOf(object);
      if (light == nullptr) continue;
      for (const pugi::xml_node entity : object.child("EntityList").children("SubEntity")) SetConstants(light, entity);
    }
    return true;
  }
};

void BM_Goal_StagePropertyLoad(benchmark::State& state) {
  Scene scene(200, 10);
  ByHand by_hand(scene);
  bool loaded = true;
  bench::CompareWithAnchors(
      state, 2.0, [&] { benchmark::DoNotOptimize(scene.Load()); }, [&] { loaded = by_hand.Load(scene.path) && loaded; },
      [&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(scene.text.data(), scene.text.size()));
      },
      [&] { scene.Unbind(); });
  if (!loaded) state.SkipWithError("the stage did not load by hand");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(scene.text.size()));
}
BENCHMARK(BM_Goal_StagePropertyLoad)->Unit(benchmark::kMillisecond);

void Loads(benchmark::State& state, Scene& scene, std::int64_t properties) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.Load());
    state.PauseTiming();
    scene.Unbind();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * properties);
}

void BM_StagePropertyLoadObjects(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), 10);
  Loads(state, scene, state.range(0) * 10);
}
BENCHMARK(BM_StagePropertyLoadObjects)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_StagePropertyLoadProperties(benchmark::State& state) {
  Scene scene(200, static_cast<int>(state.range(0)));
  Loads(state, scene, state.range(0) * 200);
}
BENCHMARK(BM_StagePropertyLoadProperties)->Arg(2)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

// A level of 400 items walked as a level plays: one next a frame, the
// seamless follower asked each time, from the start again at the end.
void BM_LevelScriptNext(benchmark::State& state) {
  AnimationScript script;
  for (int i = 0; i < 400; ++i) script.addItem(i % 5 == 4 ? 1 : 0, ("clip" + std::to_string(i)).c_str(), i, i + 1);
  std::int64_t allocations = 0, frames = 0;
  for (auto _ : state) {
    const std::int64_t before = AllocationCount();
    ScriptItem* seamless = nullptr;
    ScriptItem* item = script.next(&seamless);
    if (item == nullptr) script.reset();
    benchmark::DoNotOptimize(seamless);
    allocations += AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      AllocationCount() >= 0 && frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : -1.0;
}
BENCHMARK(BM_LevelScriptNext);

}  // namespace
