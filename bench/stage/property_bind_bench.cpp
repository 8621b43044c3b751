// Binding a clip's property entries as a clip reader does: 1,000 entries,
// each lower-cased and looked up by name in the factory, its actor path
// walked through two child actors, its entity found by name, and the
// modifier made and destroyed through the factory. Beside a hand-written
// binder over plain structs doing the same lowering, a binary search in a
// sorted array of the 92 names, the child and entity searches by name and
// one allocation of the modifier's size. BM_PropertyBindDepth shows the
// cost growing with the path's depth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "engine/stand_in.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/property/property_table.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kEntries = 1000;
constexpr int kLamps = 8;
constexpr const char* kKeys[] = {"Light_intensity", "LIGHT_COLOR",           "near_range", "Far_Range",
                                 "Light_Enable",    "Light_Shaft_Intensity", "Visible",    "Position"};

// An actor tree of the given depth below the owner, lamps in the deepest.
struct Tree {
  explicit Tree(int depth) {
    engine.SetViewport(800, 600);
    CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    actors.Init(engine.renderer(), nullptr, 0, true);
    owner = std::make_unique<Actor>(&actors, "owner");
    Actor* parent = owner.get();
    for (int level = 0; level < depth; ++level) {
      for (int sibling = 0; sibling < 3; ++sibling) {
        auto* child = new Actor(&actors, ("level" + std::to_string(level) + "_" + std::to_string(sibling)).c_str());
        parent->AddChildActor(child);
        if (sibling == 2) {
          parent = child;
          path += "/" + std::string(child->GetName());
        }
      }
    }
    for (int i = 0; i < kLamps; ++i) {
      parent->AttachEntity(actors.CreateEntityByType("point_prepass_light", ("lamp" + std::to_string(i)).c_str(), 0));
    }
    factory.reset(MakePropertyModifierFactory());
    for (int i = 0; i < kEntries; ++i) {
      records.push_back(
          StageClipRecord{path, "lamp" + std::to_string(i % kLamps), kKeys[i % std::size(kKeys)], "", (i & 1) != 0});
    }
  }
  ~Tree() {
    factory.reset();
    owner.reset();
  }

  headless_engine::Engine engine;
  ActorManager actors;
  std::unique_ptr<Actor> owner;
  std::unique_ptr<PropertyModifierFactory> factory;
  std::string path;
  std::vector<StageClipRecord> records;
};

// The same tree and table as plain structs.
struct PlainNode {
  std::string name;
  std::vector<PlainNode> children;
  std::vector<std::string> entities;
};

struct PlainBinder {
  explicit PlainBinder(int depth) {
    PlainNode* parent = &root;
    for (int level = 0; level < depth; ++level) {
      for (int sibling = 0; sibling < 3; ++sibling) {
        parent->children.push_back(PlainNode{"level" + std::to_string(level) + "_" + std::to_string(sibling), {}, {}});
      }
      parent = &parent->children.back();
      path += "/" + parent->name;
    }
    for (int i = 0; i < kLamps; ++i) parent->entities.push_back("lamp" + std::to_string(i));
    names = {"visible", "location", "position", "pathposition", "rotation", "scale", "resource"};
    for (const char* key : kKeys) {
      std::string lower = key;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      names.push_back(lower);
    }
    while (names.size() < 92) names.push_back("zz_filler_" + std::to_string(names.size()));
    std::sort(names.begin(), names.end());
  }

  // What the factory does for one entry, by hand.
  bool Bind(const StageClipRecord& record) {
    std::string lower = record.key;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!std::binary_search(names.begin(), names.end(), lower)) return false;
    const PlainNode* node = &root;
    std::string component;
    for (std::size_t position = 1; position < record.actorPath.size();) {
      std::size_t slash = record.actorPath.find('/', position);
      if (slash == std::string::npos) slash = record.actorPath.size();
      component.assign(record.actorPath, position, slash - position);
      const PlainNode* next = nullptr;
      for (const PlainNode& child : node->children) {
        if (child.name == component) {
          next = &child;
          break;
        }
      }
      if (next == nullptr) return false;
      node = next;
      position = slash + 1;
    }
    if (std::find(node->entities.begin(), node->entities.end(), record.entityName) == node->entities.end()) {
      return false;
    }
    // The modifier: one allocation of a curve modifier's size.
    auto* modifier = new char[160];
    benchmark::DoNotOptimize(modifier);
    delete[] modifier;
    return true;
  }

  PlainNode root;
  std::string path;
  std::vector<std::string> names;
};

void BindAll(Tree& tree) {
  for (const StageClipRecord& record : tree.records) {
    IPropertyModifier* modifier = tree.factory->CreateModifier(tree.owner.get(), record);
    benchmark::DoNotOptimize(modifier);
    if (modifier != nullptr) tree.factory->DestroyModifier(modifier);
  }
}

void BM_Goal_PropertyBind(benchmark::State& state) {
  Tree tree(2);
  PlainBinder plain(2);
  bench::CompareWithAnchor(
      state, 3.0, [&] { BindAll(tree); },
      [&] {
        int bound = 0;
        for (const StageClipRecord& record : tree.records) bound += plain.Bind(record) ? 1 : 0;
        benchmark::DoNotOptimize(bound);
      },
      [] {});
}
BENCHMARK(BM_Goal_PropertyBind)->Unit(benchmark::kMicrosecond);

void BM_PropertyBindDepth(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)));
  for (auto _ : state) BindAll(tree);
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_PropertyBindDepth)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
