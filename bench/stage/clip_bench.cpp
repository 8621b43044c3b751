// Stage effect clips. BM_Goal_ClipLoad: loading a clip file of 200 objects
// with 1,000 constant and 1,000 curve properties of 8 nodes (every curve
// text parsed, every property bound to its light and its modifier made),
// beside the same work by hand (the file read as the module reads it,
// parsed by pugixml and each curve's text by pugixml again, the numbers
// read into plain curves, each constant set on its object's light through
// the engine) and beside the limit, pugixml's parse of the file's bytes. BM_ClipUpdate: the loaded
// clip's per-frame Update over its playing objects, whose curves evaluate,
// with the heap allocations per frame once warm. The scaling benchmarks
// show the load growing with the curve nodes and the frame with the
// objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include <utility>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "bench/stage/lamp_stage.h"
#include "bench/stage/lamps_by_hand.h"
#include "scene/animation_control.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/dynamic_effect_object.h"
#include "xml/xml_document_cache.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kPropertiesPerObject = 5;  // as many constants, as many curves
constexpr const char* kConstantKeys[] = {"Light_intensity", "Near_Range", "Far_Range", "Light_Shaft_Intensity",
                                         "Light_Shaft_Threshold"};
constexpr const char* kCurveKeys[] = {"Light_Shaft_Depth", "Light_Glare_Width", "Light_Glare_Height",
                                      "Light_Glare_Distance", "Light_intensity"};

std::string ClipText(int objects, int nodes) {
  std::ostringstream out;
  out << "<StageEffect id=\"bench\" len=\"800\" frames_per_bar=\"80\">";
  for (int o = 0; o < objects; ++o) {
    out << "<DynamicEffectObject id=\"obj" << o << "\"><EntityList><SubEntity name=\"lamp\"><PropertyInfo>";
    for (int p = 0; p < kPropertiesPerObject; ++p)
      out << "<Property key=\"" << kConstantKeys[p] << "\" fixed_param=\"\" value=\"" << (o + p) << ".500000\" />";
    out << "</PropertyInfo><PropertyCurveInfo>";
    for (int p = 0; p < kPropertiesPerObject; ++p) {
      out << "<Property key=\"" << kCurveKeys[p] << "\"><![CDATA[<PropertySequence InterpretationType=\"LINE\">";
      for (int n = 0; n < nodes; ++n)
        out << "<PropertyNode Frame=\"" << n * 100 << ".000000\" Value=\"" << (n * 7 + p) % 13 << ".250000\" />";
      out << "</PropertySequence>]]></Property>";
    }
    out << "</PropertyCurveInfo></SubEntity></EntityList></DynamicEffectObject>";
  }
  out << "</StageEffect>";
  return out.str();
}

// The lamps and the clip file that animates them.
struct Scene : bench_stage::LampStage {
  Scene(int objectCount, int nodes)
      : LampStage(objectCount, "clip_bench_" + std::to_string(objectCount) + "_" + std::to_string(nodes) + ".xml",
                  ClipText(objectCount, nodes)) {}
  std::unique_ptr<StageAnimationClip> Load() {
    auto clip = std::make_unique<StageAnimationClip>(&clips);
    clip->Load(path.c_str());
    return clip;
  }
  // What the manager does when it removes the clip.
  void Unbind() {
    for (DynamicEffectObject* object : everyObject) object->GetMainControl()->DeleteClip("bench");
    ReleaseCachedXmlDocuments();
  }

  StageAnimationClipMng clips{&stage};
};

// The load's work made directly, curves read into plain ones.
struct ByHand : bench_stage::LampsByHand {
  using LampsByHand::LampsByHand;
  bool Load(const std::string& path) {
    pugi::xml_document document;
    if (!Parse(path, document)) return false;
    curves.clear();
    for (const pugi::xml_node object : document.child("StageEffect").children("DynamicEffectObject")) {
      ZARO::IPrePassLight* light = LightOf(object);
      if (light == nullptr) continue;
      for (const pugi::xml_node entity : object.child("EntityList").children("SubEntity")) {
        SetConstants(light, entity);
        for (const pugi::xml_node property : entity.child("PropertyCurveInfo").children("Property")) {
          pugi::xml_document sequence;
          const char* text = property.child_value();
          if (!sequence.load_string(text)) continue;
          std::vector<std::pair<float, float>>& curve = curves.emplace_back();
          for (const pugi::xml_node node : sequence.child("PropertySequence").children("PropertyNode"))
            curve.emplace_back(bench_stage::Number(node.attribute("Frame").value()),
                               bench_stage::Number(node.attribute("Value").value()));
        }
      }
    }
    return true;
  }
  std::vector<std::vector<std::pair<float, float>>> curves;
};

void BM_Goal_ClipLoad(benchmark::State& state) {
  Scene scene(200, 8);
  ByHand by_hand(scene);
  bool loaded = true;
  bench::CompareWithAnchors(
      state, 2.0,
      [&] {
        std::unique_ptr<StageAnimationClip> clip = scene.Load();
        benchmark::DoNotOptimize(clip->GetObjects().size());
      },
      [&] { loaded = by_hand.Load(scene.path) && loaded; },
      [&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(scene.text.data(), scene.text.size()));
      },
      [&] { scene.Unbind(); });
  if (!loaded || by_hand.curves.size() != 1000) state.SkipWithError("the clip did not load by hand");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(scene.text.size()));
}
BENCHMARK(BM_Goal_ClipLoad)->Unit(benchmark::kMillisecond);

void BM_ClipLoadNodes(benchmark::State& state) {
  Scene scene(200, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<StageAnimationClip> clip = scene.Load();
    benchmark::DoNotOptimize(clip->GetObjects().size());
    state.PauseTiming();
    scene.Unbind();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ClipLoadNodes)->Arg(2)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// One frame of a 60 Hz display; the clip starts again past its last keys,
// untimed.
void Frame(benchmark::State& state, StageAnimationClip& clip) {
  if (clip.GetElapsed() > 21000.0f) {
    state.PauseTiming();
    clip.Play(true, 0.0f);
    state.ResumeTiming();
  }
  clip.Update(16.0f);
}

void BM_ClipUpdate(benchmark::State& state) {
  Scene scene(200, 8);
  std::unique_ptr<StageAnimationClip> clip = scene.Load();
  clip->Play(true, 0.0f);
  for (int warm = 0; warm < 100; ++warm) clip->Update(16.0f);
  std::int64_t allocations = 0, frames = 0;
  for (auto _ : state) {
    const std::int64_t before = AllocationCount();
    Frame(state, *clip);
    allocations += AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      AllocationCount() >= 0 && frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : -1.0;
  clip->Play(false, 0.0f);
}
BENCHMARK(BM_ClipUpdate)->Unit(benchmark::kMicrosecond);

void BM_ClipUpdateObjects(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), 8);
  std::unique_ptr<StageAnimationClip> clip = scene.Load();
  clip->Play(true, 0.0f);
  for (auto _ : state) Frame(state, *clip);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  clip->Play(false, 0.0f);
}
BENCHMARK(BM_ClipUpdateObjects)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
