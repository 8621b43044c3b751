// The property modifiers' per-frame path: 10,000 curve modifiers updated
// once per frame with the clip's running time, as a playing clip updates
// them, in the curve benchmark's mix: light intensities through
// FuncApplier (float curves of 8 and 32 nodes, Line and Bezier), light
// colours through GetSetApplier composites of four 8-node channels, and
// entity positions through GetSetApplier composites of three. Beside a
// hand-written loop over plain structs doing the same division of the time
// by the frame length, the curve benchmark's hand-written evaluation and a
// direct call of the same entity member. The headless engine's journal is
// off. And the heap allocations per frame once warm, of both;
// BM_ModifierUpdateOfKind gives each kind's ratio alone, and
// BM_ModifierUpdateCount shows the cost growing with the properties.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "bench/stage/plain_curve.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "scene/entity3d.h"
#include "scene/prepass_light_entity.h"
#include "stage/curve/composite_serializer.h"
#include "stage/curve/curve_serializer.h"
#include "stage/property/applier.h"
#include "stage/property/curve_modifier.h"

namespace {

using namespace KOV_CLIENT;
using namespace bench_curve;

constexpr const char* kModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";
constexpr float kFrameLength = 30;
constexpr float kFrameMs = 16.0f;
constexpr float kLastMs = 320 * kFrameLength;

using Light = CPrePassLightEntity;
using IntensityApplier = FuncApplier<Light, void, float>;
using ColourApplier = GetSetApplier<Light, KOVColor>;
using PositionApplier = GetSetApplier<C3DEntity, KOVVec3>;
using IntensityModifier =
    PropertyCurvModifierStreambleFrame<Light, IntensityApplier, NormalCurvSerializer<float>, float>;
using ColourModifier =
    PropertyCurvModifierStreambleFrame<Light, ColourApplier, CompositeCurvSerializer<KOVColor, float>, KOVColor>;
using PositionModifier =
    PropertyCurvModifierStreambleFrame<C3DEntity, PositionApplier, CompositeCurvSerializer<KOVVec3, float>, KOVVec3>;

KOVVec3 PositionOf(C3DEntity* entity) {
  KOVVec3 position;
  entity->GetPosition(position);
  return position;
}

// The anchor's property: one entity, the curves of its channels.
struct PlainProperty {
  int kind;  // 0 intensity, 1 colour, 2 position
  Light* light;
  C3DEntity* entity;
  float frame_length;
  std::vector<PlainCurve> channels;
};

// count modifiers in the curve benchmark's mix: 80% intensities, 10%
// colours, 10% positions; a light takes an intensity and a colour, an
// entity its position.
struct Modifiers {
  // only_kind -1: the mix.
  explicit Modifiers(int count, int only_kind = -1) {
    engine.journal().SetEnabled(false);
    const NormalCurvSerializer<float> floats;
    for (int i = 0; i < count; ++i) {
      const unsigned seed = static_cast<unsigned>(i) * 8;
      const int kind = only_kind >= 0 ? only_kind : i % 10 < 8 ? 0 : i % 10 == 8 ? 1 : 2;
      PlainProperty plain{kind, nullptr, nullptr, kFrameLength, {}};
      if (kind == 2) {
        entities.push_back(std::make_unique<C3DEntity>(nullptr, "e", engine.renderer()->CreateModel(kModel, 1)));
        plain.entity = entities.back().get();
      } else {
        if (kind == 0 || lights.empty()) {
          lights.push_back(std::make_unique<Light>(nullptr, "l", engine.renderer()->CreatePrePassLight(1)));
        }
        plain.light = lights.back().get();
      }
      std::string text;
      if (kind == 0) {
        text = FloatCurveText(i % 2 == 1, i % 4 < 2 ? 8 : 32, seed);
        modifiers.push_back(std::make_unique<IntensityModifier>(plain.light, 29, &Light::SetIntensity));
        plain.channels.push_back(PlainOf(*floats.ReadText(text.c_str())->CreateCurvData()));
      } else if (kind == 1) {
        text = CompositeText(4, seed);
        modifiers.push_back(std::make_unique<ColourModifier>(
            plain.light, 28, std::make_unique<FuncGetterConst<Light, KOVColor>>(&Light::GetColor),
            std::make_unique<FuncApplierConst<Light, void, KOVColor>>(&Light::SetColor)));
        AddChannels<KOVColor>(plain, text);
      } else {
        text = CompositeText(3, seed);
        modifiers.push_back(std::make_unique<PositionModifier>(
            plain.entity, 20, std::make_unique<HelpFuncGetter<C3DEntity, KOVVec3>>(&PositionOf),
            std::make_unique<FuncApplierConst<C3DEntity, void, KOVVec3>>(&C3DEntity::SetPosition)));
        AddChannels<KOVVec3>(plain, text);
      }
      modifiers.back()->FromString(text.c_str());
      modifiers.back()->SetFrameLength(kFrameLength);
      clip.push_back(modifiers.back().get());
      plain_properties.push_back(std::move(plain));
    }
  }

  template <class T>
  static void AddChannels(PlainProperty& plain, const std::string& text) {
    const auto data = CompositeCurvSerializer<T>().ReadText(text.c_str())->CreateCurvData();
    for (const auto& child : data->Children) {
      plain.channels.push_back(PlainOf(static_cast<const CurvDataT<float>&>(*child)));
    }
  }

  // What a playing clip does with its running time.
  void Project(float time) {
    for (IPropertyModifier* modifier : clip) modifier->Update(time);
  }

  void Anchor(float time) {
    for (PlainProperty& p : plain_properties) {
      const float frame = time / p.frame_length;
      if (p.kind == 0) {
        p.light->SetIntensity(p.channels[0].Evaluate(frame));
      } else if (p.kind == 1) {
        KOVColor colour = p.light->GetColor();
        colour.r = p.channels[0].Evaluate(frame);
        colour.g = p.channels[1].Evaluate(frame);
        colour.b = p.channels[2].Evaluate(frame);
        colour.a = p.channels[3].Evaluate(frame);
        p.light->SetColor(colour);
      } else {
        KOVVec3 position;
        p.entity->GetPosition(position);
        position.x = p.channels[0].Evaluate(frame);
        position.y = p.channels[1].Evaluate(frame);
        position.z = p.channels[2].Evaluate(frame);
        p.entity->SetPosition(position);
      }
    }
  }

  headless_engine::Engine engine;
  std::vector<std::unique_ptr<Light>> lights;
  std::vector<std::unique_ptr<C3DEntity>> entities;
  std::vector<std::unique_ptr<IPropertyCurvModifierStreamable>> modifiers;
  std::vector<IPropertyModifier*> clip;
  std::vector<PlainProperty> plain_properties;
};

float Advance(float time) { return time + kFrameMs > kLastMs ? 0 : time + kFrameMs; }

void CompareModifiers(benchmark::State& state, Modifiers& modifiers) {
  float project_time = 0, anchor_time = 0;
  modifiers.Project(0);  // warm: every curve has walked once
  modifiers.Anchor(0);
  std::int64_t allocations = 0, anchor_allocations = 0, frames = 0;
  bench::CompareWithAnchor(
      state, 1.5,
      [&] {
        const std::int64_t before = AllocationCount();
        modifiers.Project(project_time);
        allocations += AllocationCount() - before;
        project_time = Advance(project_time);
        ++frames;
      },
      [&] {
        const std::int64_t before = AllocationCount();
        modifiers.Anchor(anchor_time);
        anchor_allocations += AllocationCount() - before;
        anchor_time = Advance(anchor_time);
      });
  const bool counted = AllocationCount() >= 0 && frames > 0;
  state.counters["allocs_per_frame"] = counted ? static_cast<double>(allocations) / static_cast<double>(frames) : -1.0;
  state.counters["anchor_allocs_per_frame"] =
      counted ? static_cast<double>(anchor_allocations) / static_cast<double>(frames) : -1.0;
}

void BM_Goal_ModifierUpdate(benchmark::State& state) {
  Modifiers modifiers(10000);
  CompareModifiers(state, modifiers);
}
BENCHMARK(BM_Goal_ModifierUpdate)->Unit(benchmark::kMicrosecond);

// 0 intensities, 1 colours, 2 positions, 10,000 of one kind.
void BM_ModifierUpdateOfKind(benchmark::State& state) {
  Modifiers modifiers(10000, static_cast<int>(state.range(0)));
  CompareModifiers(state, modifiers);
}
BENCHMARK(BM_ModifierUpdateOfKind)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_ModifierUpdateCount(benchmark::State& state) {
  Modifiers modifiers(static_cast<int>(state.range(0)));
  float time = 0;
  for (auto _ : state) {
    modifiers.Project(time);
    time = Advance(time);
  }
  state.counters["modifiers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ModifierUpdateCount)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
