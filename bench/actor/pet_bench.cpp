// The UI pets' two hot paths over the sample pet resources and the headless
// engine (its journal off). The pick: a mouse point tried on 20 pets
// standing in rows before the camera, each with four click boxes, through
// intersectObb and pickObbPart, beside a hand-written loop over plain
// structs that makes the same two rays of the same renderer, places the
// same head box at the same bone and tests the same boxes. The frame:
// Update of 20 pets looping their idle action, one of them waiting for a
// form whose model the engine holds (over a store of the benchmark's own, as
// the model comes from the download server), with the heap allocations of
// the warm frames counted.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actor/ui_pet_actor.h"
#include "actor/ui_pet_controller.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/skeleton.h"
#include "engine/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/interact_obb.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kWidth = 800, kHeight = 600;
constexpr int kPets = 20;
constexpr const char* kHeldForm = "../resources/art/role/npc/pet_change_horse_m/pet_change_horse_m.chr";

// Four boxes about a pet standing at (x, 0, z): its head, body and paws.
struct BoxPlace {
  const char* name;
  float dx, dy, dz, size;
};
constexpr BoxPlace kBoxes[] = {{"body", 0, 0.3f, 0, 0.5f},
                               {"head", 0, 0.75f, 0, 0.3f},
                               {"paw_l", -0.2f, 0.05f, 0, 0.1f},
                               {"paw_r", 0.2f, 0.05f, 0, 0.1f}};

// An axis-aligned box of the plain loop.
struct PlainBox {
  float centre[3];
  float half;
};
struct PlainPet {
  ZARO::ISkeletonModel* model;
  int headBone;
  PlainBox boxes[4];  // in name order, as the pet keeps them
};

// The plain ray: the pixel, the renderer's ray, a normalised direction.
void PlainRay(ZARO::IRenderer* renderer, const int* point, float ray[6]) {
  KOVVec3 origin{0, 0, 0}, direction{0, 0, 0};
  renderer->ScreenPointToRay(point[0], kHeight - point[1], &origin, &direction);
  const float n = 1.0f / std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  ray[0] = origin.x;
  ray[1] = origin.y;
  ray[2] = origin.z;
  ray[3] = direction.x * n;
  ray[4] = direction.y * n;
  ray[5] = direction.z * n;
}

// The slab test of a ray against an axis-aligned cube; the squared distance
// to its entry point.
bool PlainHit(const float ray[6], const PlainBox& box, float* distance) {
  float near = 0, far = 1e30f;
  for (int a = 0; a < 3; ++a) {
    const float lo = box.centre[a] - box.half - ray[a], hi = box.centre[a] + box.half - ray[a];
    if (ray[3 + a] == 0) {
      if (lo > 0 || hi < 0) return false;
      continue;
    }
    float t0 = lo / ray[3 + a], t1 = hi / ray[3 + a];
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return false;
  }
  *distance = near * near;
  return true;
}

// A store of the benchmark's own with the shipped pet samples, the held
// form's model moved to the download server.
struct OwnStore {
  OwnStore() {
    namespace fs = std::filesystem;
    const fs::path shipped = VFS::StoreRoot();
    base = fs::temp_directory_path() / ("kov_pet_bench_" + std::to_string(::getpid()));
    fs::remove_all(base);
    for (const char* folder : {"art/role/npc", "art/eff/web", "art/eff/pet", "data/universal"}) {
      fs::create_directories(base / "resources" / folder);
      fs::copy(shipped / folder, base / "resources" / folder, fs::copy_options::recursive);
    }
    const fs::path model = "art/role/npc/pet_change_horse_m/pet_change_horse_m.chr";
    fs::create_directories((base / "remote" / model).parent_path());
    fs::rename(base / "resources" / model, base / "remote" / model);
    VFS::SetStoreRoot((base / "resources").string());
    VFS::SetRemoteRoot((base / "remote").string());
    VFS::SetUpdatesPerTask(1);
  }
  ~OwnStore() {
    VFS::ResetDownloads();
    VFS::SetRemoteRoot("");
    VFS::SetStoreRoot("");
    std::filesystem::remove_all(base);
  }
  std::filesystem::path base;
};

struct Herd {
  Herd() {
    engine.journal().SetEnabled(false);
    manager = CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng();
    manager->GetRenderSystem()->SetRenderer(engine.renderer());
    owner = std::make_unique<ActorManager>(manager, nullptr);
    engine.SetViewport(kWidth, kHeight);
    engine.renderer()->SetPerspective(60, static_cast<float>(kWidth) / kHeight, 0.1f, 100, 0);
    engine.renderer()->SetLookAt({0, 0.5f, -3}, {0, 0.5f, 10}, {0, 1, 0});
    for (int i = 0; i < kPets; ++i) {
      const std::string name = "pet" + std::to_string(i);
      pets.push_back(std::make_unique<TUIPetActorEx>(owner.get(), name.c_str(), (i & 1) != 0, nullptr, nullptr));
      TUIPetActorEx& pet = *pets.back();
      // Five to a row, each row a metre further away.
      const KOVVec3 at{static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i / 5)};
      pet.SetPosition(&at);
      pet.getController()->idleAction = "idle";
      PlainPet plainPet{nullptr, -1, {}};
      int b = 0;
      for (const BoxPlace& place : kBoxes) {
        const float c[3] = {at.x + place.dx, at.y + place.dy, at.z + place.dz};
        auto* box = new CInteract_OBB();
        box->SetExtents(place.size, place.size, place.size);
        const float world[16] = {1, 0, 0, c[0], 0, 1, 0, c[1], 0, 0, 1, c[2], 0, 0, 0, 1};
        box->SetWorldMatrix(world);
        pet.addClickBox(place.name, box);
        plainPet.boxes[b++] = {{c[0], c[1], c[2]}, place.size / 2};
      }
      plain.push_back(plainPet);
    }
    for (int frame = 0; frame < 20; ++frame) Frame();
    for (std::size_t i = 0; i < pets.size(); ++i) {
      plain[i].model = pets[i]->getEntity()->GetSkeletonModel();
      ZARO::IBone* head = plain[i].model != nullptr ? plain[i].model->GetSkeleton()->FindBone("Bip01 Head") : nullptr;
      if (head == nullptr) return;
      plain[i].headBone = head->GetIndex();
    }
    loaded = true;
  }
  ~Herd() {
    pets.clear();
    owner.reset();
    manager->GetRenderSystem()->Shutdown();
    manager->GetRenderSystem()->SetRenderer(nullptr);
  }

  void Frame() {
    VFS::Update(0, 0);
    engine.Pass();
    for (auto& pet : pets) pet->Update(16);
  }

  // What the scene asks of each pet on a mouse move: the head box, then the
  // click boxes. The sum of the hits' names' lengths and distances.
  [[gnu::noinline]] float Pick(const int* point) {
    float sum = 0;
    for (auto& pet : pets) {
      float distance = 0;
      if (pet->intersectObb(point[0], point[1], kHeight, &distance, nullptr)) sum += distance;
      distance = 0;
      const char* part = pet->pickObbPart(point[0], point[1], kHeight, &distance, nullptr);
      if (part[0] != 0) sum += static_cast<float>(std::char_traits<char>::length(part)) + distance;
    }
    return sum;
  }

  [[gnu::noinline]] float PlainPick(const int* point) {
    ZARO::IRenderer* renderer = engine.renderer();
    float sum = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const PlainPet& p = plain[i];
      float ray[6];
      PlainRay(renderer, point, ray);
      // The head box has no size: only a ray through its centre meets it.
      const KOVMat4* head = p.model->GetBoneMatrix(p.headBone);
      const float v[3] = {head->m[3] + 0.2f - ray[0], head->m[7] - ray[1], head->m[11] + 0.8f - ray[2]};
      const float along = v[0] * ray[3] + v[1] * ray[4] + v[2] * ray[5];
      if (v[0] * v[0] + v[1] * v[1] + v[2] * v[2] - along * along < 0) sum += along * along;
      PlainRay(renderer, point, ray);
      int picked = -1;
      float distance = 0;
      for (int b = 0; b < 4; ++b) {
        distance = 9999999.0f;
        if (PlainHit(ray, p.boxes[b], &distance) && distance < 9999999.0f) picked = b;
      }
      if (picked >= 0) sum += static_cast<float>(std::char_traits<char>::length(kBoxes[picked].name)) + distance;
    }
    return sum;
  }

  headless_engine::Engine engine;
  CGraphicsResMng* manager = nullptr;
  std::unique_ptr<ActorManager> owner;
  std::vector<std::unique_ptr<TUIPetActorEx>> pets;
  std::vector<PlainPet> plain;
  bool loaded = false;
};

// Mouse points over the herd and beside it.
constexpr int kPoints[][2] = {{400, 300}, {400, 380}, {150, 320}, {650, 330}, {400, 40}, {300, 360}};

void BM_Goal_PetPick(benchmark::State& state) {
  Herd herd;
  if (!herd.loaded) {
    state.SkipWithError("the sample pets did not load");
    return;
  }
  // Both loops must see the same hits (distances to within rounding).
  for (const auto& point : kPoints) {
    const float a = herd.Pick(point), b = herd.PlainPick(point);
    if (std::fabs(a - b) > 1e-3f * std::max(1.0f, std::fabs(b))) {
      state.SkipWithError("the pick and the plain pick disagree");
      return;
    }
  }
  float sink = 0;
  bench::CompareWithAnchor(
      state, 2.0,
      [&] {
        for (const auto& point : kPoints) sink += herd.Pick(point);
      },
      [&] {
        for (const auto& point : kPoints) sink += herd.PlainPick(point);
      });
  benchmark::DoNotOptimize(sink);
  const std::int64_t before = AllocationCount();
  for (const auto& point : kPoints) sink += herd.Pick(point);
  state.counters["allocs_per_pick"] =
      before < 0 ? -1.0 : static_cast<double>(AllocationCount() - before) / static_cast<double>(std::size(kPoints));
}
BENCHMARK(BM_Goal_PetPick);

void BM_PetUpdate(benchmark::State& state) {
  OwnStore store;
  Herd herd;
  herd.engine.ScriptTasks(kHeldForm, headless_engine::TaskOutcome::kHold);
  herd.pets[0]->changeForm(5, true);
  for (int i = 0; i < 20; ++i) herd.Frame();  // downloaded: the engine holds its load
  if (!herd.loaded || !herd.pets[0]->isChanging()) {
    state.SkipWithError("the sample pets did not load or the change did not wait");
    return;
  }
  for (int i = 0; i < 200; ++i) herd.Frame();  // warm
  for (auto _ : state)
    for (auto& pet : herd.pets) pet->Update(16);
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < 300; ++i)
    for (auto& pet : herd.pets) pet->Update(16);
  state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(AllocationCount() - before) / 300;
  state.counters["waiting"] = herd.pets[0]->isChanging() ? 1 : 0;
}
BENCHMARK(BM_PetUpdate);

}  // namespace
