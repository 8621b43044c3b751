// A UI scene's pick: PickAt of a scene with 20 avatars and 20 pets, each
// pet with 3 named click boxes, under the headless host, the pointer over
// nothing and then over one avatar, beside hand-written ray tests against
// the same boxes held as plain structs (a sphere test, then the slabs of
// each box), each test making its ray from the renderer as the actors' own
// picks make theirs. The cost grows with the actors and with each pet's
// named boxes: the run with 5 of each and 1 box shows the slope. Also the
// heap allocations of one pick while the hover stays (goal 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "host/headless_ui.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/interact_obb.h"
#include "scene/render_system.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kWidth = 1024, kHeight = 768;

// An axis-aligned box as its corners give it, with the radius its sphere
// test uses.
struct PlainBox {
  float centre[3];
  float low[3];
  float high[3];
  float radius;
};

PlainBox Plain(const CInteract_OBB& box) {
  PlainBox out{};
  for (int a = 0; a < 3; ++a) {
    out.centre[a] = box.GetCentre()[a];
    out.low[a] = out.high[a] = box.GetCorner(0)[a];
    for (int c = 1; c < 8; ++c) {
      out.low[a] = std::fmin(out.low[a], box.GetCorner(c)[a]);
      out.high[a] = std::fmax(out.high[a], box.GetCorner(c)[a]);
    }
  }
  out.radius = box.GetRadius();
  return out;
}

// The squared distance from the ray's origin to its entry into the box, or
// a negative value for a miss.
float Hit(const PlainBox& box, const float* o, const float* u) {
  const float v[3] = {box.centre[0] - o[0], box.centre[1] - o[1], box.centre[2] - o[2]};
  const float along = v[0] * u[0] + v[1] * u[1] + v[2] * u[2];
  if (box.radius * box.radius <= v[0] * v[0] + v[1] * v[1] + v[2] * v[2] - along * along) return -1;
  float enter = 0, leave = 1e30f;
  for (int a = 0; a < 3; ++a) {
    if (u[a] == 0) {
      if (o[a] < box.low[a] || o[a] > box.high[a]) return -1;
      continue;
    }
    float t0 = (box.low[a] - o[a]) / u[a], t1 = (box.high[a] - o[a]) / u[a];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::fmax(enter, t0);
    leave = std::fmin(leave, t1);
  }
  return enter <= leave ? enter * enter : -1;
}

// A box of edge 0.5 at p (the pets' named boxes).
CInteract_OBB* BoxAt(float x, float y, float z) {
  auto* box = new CInteract_OBB();
  box->SetExtents(0.5f, 0.5f, 0.5f);
  const float world[16] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
  box->SetWorldMatrix(world);
  return box;
}

void ScenePick(benchmark::State& state, int actors, int boxes, bool overAvatar) {
  headless_host::Host host;
  HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, kWidth, kHeight, 0, nullptr, 0, nullptr);
  host.journal().SetEnabled(false);
  headless_engine::Engine& engine = headless_host::ControlOf(ui)->EngineControl();
  engine.journal().SetEnabled(false);
  engine.SetViewport(kWidth, kHeight);
  ZARO::IRenderer* renderer = HostRendererOf(ui);
  CRenderSystem* renderSystem = CEntityFactory::Instance(renderer)->GetGraphicsResMng()->GetRenderSystem();
  renderSystem->SetRenderer(renderer);
  // The view's centre ray runs along +z from (0, 0, -10).
  renderer->SetLookAt(KOVVec3{0, 0, -10}, KOVVec3{0, 0, 0}, KOVVec3{0, 1, 0});
  {
    TUIWindow parent;
    parent.CreateTopLevel(ui);
    TUIScene scene;
    scene.CreateChild(&parent);
    scene.LoadStage(true);
    scene.InitScene();
    std::vector<PlainBox> plain;
    const KOVVec3 size{0.6f, 0.6f, 1.8f}, none{0, 0, 0};
    // Avatars along x, one of them on the centre ray when asked; pets
    // above them with their boxes beside.
    for (int i = 0; i < actors; ++i) {
      const std::string n = std::to_string(i);
      auto* avatar = new TUIAvatarActorEx(scene.GetAvatarManager(), ("avatar" + n).c_str(), AvatarActorDesc{}, ui,
                                          nullptr, nullptr, true);
      scene.GetAvatarManager()->AddActor(avatar);
      const KOVVec3 at{overAvatar && i == actors / 2 ? 0.0f : 1.5f * static_cast<float>(i + 1), 0, 0};
      avatar->SetupPickBox(&at, &size, &none);
      plain.push_back(Plain(*avatar->GetPickBox()));
    }
    for (int i = 0; i < actors; ++i) {
      const std::string n = std::to_string(i);
      auto* pet = new TUIPetActorEx(scene.GetPetManager(), ("pet" + n).c_str(), false, ui, nullptr);
      scene.GetPetManager()->AddActor(pet);
      const float x = 1.5f * static_cast<float>(i + 1);
      const KOVVec3 at{x, 3, 0};
      pet->SetupPickBox(&at, &size, &none);
      plain.push_back(Plain(*pet->GetPickBox()));
      float ignored = 0;
      pet->intersectObb(0, 0, kHeight, &ignored, nullptr);  // its head box built, as each pick builds it
      plain.push_back(Plain(pet->getHeadBox()));
      for (int b = 0; b < boxes; ++b) {
        CInteract_OBB* box = BoxAt(x + 0.5f * static_cast<float>(b), 4, 0);
        pet->addClickBox("box" + std::to_string(b), box);
        plain.push_back(Plain(*box));
      }
    }
    scene.m_mousePoints.assign(1, {kWidth / 2, kHeight / 2});
    scene.PickAt(nullptr, nullptr);
    if ((scene.m_hover.actor != nullptr) != overAvatar) {
      state.SkipWithError("the pointer is not where the benchmark puts it");
    } else {
      state.counters["allocations"] = AllocationsPerRun(100, 1000, [&] { scene.PickAt(nullptr, nullptr); });
      float nearest = 0;
      const auto ray = [&](float* o, float* u) {
        KOVVec3 origin{0, 0, 0}, direction{0, 0, 0};
        renderer->ScreenPointToRay(kWidth / 2, kHeight - kHeight / 2, &origin, &direction);
        const float n =
            1.0f / std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
        o[0] = origin.x, o[1] = origin.y, o[2] = origin.z;
        u[0] = direction.x * n, u[1] = direction.y * n, u[2] = direction.z * n;
      };
      bench::CompareWithAnchor(
          state, 2.0, [&] { scene.PickAt(nullptr, nullptr); },
          [&] {
            // Each actor's test makes its ray as the actors' own picks do:
            // one per avatar, and per pet one for its body, one for its
            // head box and one for all its named boxes.
            float best = kScenePickNone;
            float o[3], u[3];
            const auto test = [&](const PlainBox& box) {
              const float d = Hit(box, o, u);
              if (d >= 0 && d < best) best = d;
            };
            std::size_t at = 0;
            for (int i = 0; i < actors; ++i) {
              ray(o, u);
              test(plain[at++]);
            }
            for (int i = 0; i < actors; ++i) {
              for (int own = 0; own < 2; ++own) {
                ray(o, u);
                test(plain[at++]);
              }
              ray(o, u);
              for (int b = 0; b < boxes; ++b) test(plain[at++]);
            }
            nearest = best;
            benchmark::DoNotOptimize(nearest);
          });
    }
  }
  renderSystem->Shutdown();
  renderSystem->SetRenderer(nullptr);
  SetEngineReleaseInterface(nullptr);
}

void BM_Goal_ScenePick(benchmark::State& state) { ScenePick(state, 20, 3, state.range(0) != 0); }
BENCHMARK(BM_Goal_ScenePick)->ArgName("overAvatar")->Arg(0)->Arg(1);

void BM_ScenePickFewActors(benchmark::State& state) { ScenePick(state, 5, 1, state.range(0) != 0); }
BENCHMARK(BM_ScenePickFewActors)->ArgName("overAvatar")->Arg(0)->Arg(1);

}  // namespace
