// The dancers' label and sprite batches of one frame: buildSpriteBatches
// and buildTextBatches for dancers with 4 sprites and 2 labels each, beside
// the same work by hand (each dancer's head bone found and read twice, the
// vertex batch asked of the host's device twice, locked and committed for
// the sprites and for each label, the sprites' quads written into it and
// each label's glyphs appended by its font, each one direct call) and
// beside the limit, a plain fill of the same vertices and indices (36
// floats and 4 indices a sprite, 4 vertices and 6 indices a label
// character) into plain arrays. The host consumes the batch before each
// frame; the journal is off.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/overlay.h"
#include "engine/renderer.h"
#include "engine/skeleton.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "host/headless_ui.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"

namespace {

using namespace KOV_CLIENT;

constexpr const char* kDancer = "../resources/art/role/npc/pet_change_dragon_m/pet_change_dragon_m.chr";
constexpr int kSprites = 4;

// What the anchor reads of a sprite and of a label.
struct PlainSprite {
  std::int32_t rect[4];
  float s0, t0, s1, t1;
};
struct PlainLabel {
  std::wstring text;
  KOVColor colour;
};
// What the same work by hand reads of a dancer: its engine objects and its
// labels' fonts and colours.
struct HandLabel {
  std::wstring text;
  ZARO::IFont* font;
  KOVColor colour;
  KOVColor outline;
};
struct HandDancer {
  ZARO::ISkeleton* skeleton;
  ZARO::ISkeletonModel* model;
  std::vector<HandLabel> labels;
};

struct Dancers {
  Dancers(int count, int labelChars) {
    host.journal().SetEnabled(false);
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 800, 600, 0, nullptr, 0, nullptr);
    device = ui->GetRenderer()->GetDevice();
    engine = &headless_host::ControlOf(ui)->EngineControl();
    graphics = CEntityFactory::Instance(device)->GetGraphicsResMng();
    graphics->GetRenderSystem()->SetRenderer(device);
    font = device->CreateFont("song", 12);
    const std::string name(static_cast<std::size_t>(labelChars), 'n');
    for (int d = 0; d < count; ++d) {
      auto dancer = std::make_unique<CSkeletonModelEntity>(graphics, "dancer", kDancer, 0, false);
      dancer->BeginLoad(true, 0, 1, nullptr, 0);
      auto mng = std::make_unique<DancerTextMng>(graphics, dancer.get(), ui, 0);
      HandDancer& hand = handDancers.emplace_back(HandDancer{dancer->GetSkeleton(), dancer->GetSkeletonModel(), {}});
      for (const char* id : {kPlayerNameId, "title"}) {
        DancerTextItem item;
        item.text = name;
        item.font = font;
        mng->setTextItem(id, item);
        plainLabels.push_back({std::wstring(name.begin(), name.end()), item.colour});
        hand.labels.push_back({plainLabels.back().text, font, item.colour, item.outlineColour});
      }
      for (int s = 0; s < kSprites; ++s) {
        DancerTextSprite sprite;
        sprite.text = "vip";
        sprite.rect[0] = -20;
        sprite.rect[1] = 10 * s + 10;
        sprite.rect[2] = 20;
        sprite.rect[3] = 10 * s;
        mng->addSprite(("sprite" + std::to_string(s)).c_str(), sprite);
        const UITextObject* t = sprite.textObject;
        plainSprites.push_back({{-20, 10 * s + 10, 20, 10 * s}, t->s0, t->t0, t->s1, t->t1});
      }
      dancers.push_back(std::move(dancer));
      managers.push_back(std::move(mng));
    }
    plainVertices.resize(ZARO::IVertexBatch::kFloatCapacity);
    plainIndices.resize(ZARO::IVertexBatch::kIndexCapacity);
  }
  ~Dancers() {
    managers.clear();
    dancers.clear();
    font->Release();
    graphics->GetRenderSystem()->SetRenderer(nullptr);
  }
  void Frame() {
    engine->SetBatchCounts(0, 0);
    for (auto& mng : managers) {
      mng->buildSpriteBatches(device);
      mng->buildTextBatches(0.5f, ui, device, 0);
    }
  }
  // The head bone's matrix, as the manager asks it of the entity.
  static const KOVMat4* Head(const HandDancer& d) {
    ZARO::IBone* bone = d.skeleton != nullptr ? d.skeleton->FindBone("Bip01 Head") : nullptr;
    return bone != nullptr ? d.model->GetBoneTransform(bone->GetIndex()) : nullptr;
  }
  ZARO::IVertexBatch* Batch() const { return ui->GetRenderer()->GetDevice()->GetVertexBatch(); }
  // The frame's engine and host calls by hand, the sprites' quads written
  // as the plain fill writes them.
  [[gnu::noinline]] void HandFrame() {
    engine->SetBatchCounts(0, 0);
    const PlainSprite* sprite = plainSprites.data();
    for (const HandDancer& d : handDancers) {
      float* v = nullptr;
      std::uint16_t* i = nullptr;
      std::uint32_t floats = 0, indices = 0;
      // The path batches nothing for a dancer without its head.
      if (Head(d) == nullptr) continue;
      ZARO::IVertexBatch* batch = Batch();
      batch->Lock(&v, &i, &floats, &indices);
      for (int n = 0; n < kSprites; ++n, ++sprite) {
        const PlainSprite& s = *sprite;
        const float l = static_cast<float>(s.rect[0]), t = static_cast<float>(s.rect[1]);
        const float r = static_cast<float>(s.rect[2]), b = static_cast<float>(s.rect[3]);
        const float quad[36] = {l, t, 0, 1, 1, 1, 1, s.s0, 1 - s.t1, l, b, 0, 1, 1, 1, 1, s.s0, 1 - s.t0,
                                r, t, 0, 1, 1, 1, 1, s.s1, 1 - s.t1, r, b, 0, 1, 1, 1, 1, s.s1, 1 - s.t0};
        float* out = v + floats;
        for (float f : quad) *out++ = f;
        for (std::uint16_t k = 0; k < 4; ++k) i[indices + k] = k;
        floats += 36;
        indices += 4;
      }
      batch->Commit(floats, indices);
      if (Head(d) == nullptr) continue;
      batch = Batch();
      for (const HandLabel& label : d.labels) {
        batch->Lock(&v, &i, &floats, &indices);
        label.font->AppendGlyphs(label.text.c_str(), v, i, &floats, &indices, 1, label.colour, label.outline, 0);
        batch->Commit(floats, indices);
      }
    }
  }
  // The same vertices written by hand.
  [[gnu::noinline]] void PlainFrame() {
    float* v = plainVertices.data();
    std::uint16_t* i = plainIndices.data();
    for (const PlainSprite& s : plainSprites) {
      const float l = static_cast<float>(s.rect[0]), t = static_cast<float>(s.rect[1]);
      const float r = static_cast<float>(s.rect[2]), b = static_cast<float>(s.rect[3]);
      const float quad[36] = {l, t, 0, 1, 1, 1, 1, s.s0, 1 - s.t1, l, b, 0, 1, 1, 1, 1, s.s0, 1 - s.t0,
                              r, t, 0, 1, 1, 1, 1, s.s1, 1 - s.t1, r, b, 0, 1, 1, 1, 1, s.s1, 1 - s.t0};
      for (float f : quad) *v++ = f;
      for (std::uint16_t k = 0; k < 4; ++k) *i++ = k;
    }
    for (const PlainLabel& label : plainLabels) {
      const KOVColor& c = label.colour;
      for (std::size_t n = 0; n < label.text.size(); ++n) {
        const float x0 = 6.0f * static_cast<float>(n), x1 = x0 + 6;
        const auto code = static_cast<std::uint32_t>(label.text[n]);
        const float u = static_cast<float>(code % 16) / 16, w = static_cast<float>(code / 16 % 16) / 16;
        const float quad[36] = {x0,          0,   0,   c.r, c.g, c.b, c.a, u,   w + 0.0625f, x0,  12,  0,   c.r,
                                c.g,         c.b, c.a, u,   w,   x1,  0,   0,   c.r,         c.g, c.b, c.a, u + 0.0625f,
                                w + 0.0625f, x1,  12,  0,   c.r, c.g, c.b, c.a, u + 0.0625f, w};
        for (float f : quad) *v++ = f;
        const auto base = static_cast<std::uint16_t>(4 * n);
        const std::uint16_t six[6] = {base,
                                      static_cast<std::uint16_t>(base + 1),
                                      static_cast<std::uint16_t>(base + 2),
                                      static_cast<std::uint16_t>(base + 2),
                                      static_cast<std::uint16_t>(base + 1),
                                      static_cast<std::uint16_t>(base + 3)};
        for (std::uint16_t k : six) *i++ = k;
      }
    }
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(i);
    benchmark::ClobberMemory();
  }

  headless_host::Host host;
  HostUI* ui = nullptr;
  ZARO::IRenderer* device = nullptr;
  headless_engine::Engine* engine = nullptr;
  CGraphicsResMng* graphics = nullptr;
  ZARO::IFont* font = nullptr;
  std::vector<std::unique_ptr<CSkeletonModelEntity>> dancers;
  std::vector<std::unique_ptr<DancerTextMng>> managers;
  std::vector<PlainSprite> plainSprites;
  std::vector<PlainLabel> plainLabels;
  std::vector<HandDancer> handDancers;
  std::vector<float> plainVertices;
  std::vector<std::uint16_t> plainIndices;
};

void BM_Goal_LabelBatch(benchmark::State& state) {
  Dancers dancers(100, 8);
  dancers.Frame();
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < 100; ++i) dancers.Frame();
  const std::int64_t allocations = AllocationCount() - before;
  dancers.HandFrame();
  const auto byHand = dancers.engine->BatchCounts();
  dancers.Frame();
  if (byHand.first == 0) state.SkipWithError("nothing batched: the dancers did not load");
  if (dancers.engine->BatchCounts() != byHand) state.SkipWithError("the same work by hand batched other counts");
  bench::CompareWithAnchors(
      state, 1.5, [&] { dancers.Frame(); }, [&] { dancers.HandFrame(); }, [&] { dancers.PlainFrame(); }, [] {});
  state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(allocations) / 100;
  state.counters["floats"] = static_cast<double>(dancers.engine->BatchCounts().first);
}
BENCHMARK(BM_Goal_LabelBatch);

// The frame's cost by the label characters (100 dancers, 4 sprites each).
void BM_LabelBatchChars(benchmark::State& state) {
  Dancers dancers(100, static_cast<int>(state.range(0)));
  for (auto _ : state) dancers.Frame();
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * 100 * 2 * state.range(0));
}
BENCHMARK(BM_LabelBatchChars)->Arg(4)->Arg(16)->Arg(64)->Complexity(benchmark::oN);

// The frame's cost by the dancers (4 sprites and two labels of 8 each).
void BM_LabelBatchDancers(benchmark::State& state) {
  Dancers dancers(static_cast<int>(state.range(0)), 8);
  for (auto _ : state) dancers.Frame();
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0) * kSprites);
}
BENCHMARK(BM_LabelBatchDancers)->Arg(25)->Arg(100)->Arg(400)->Complexity(benchmark::oN);

}  // namespace
