// The item resource walk of an item that links a chain of 8 items of 32
// file texts each, beside a hand-written walk over plain structs appending
// the same texts to a std::list. The catalogue is built once; each walk
// asks the player object for its interfaces as the finder's rules say.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "actor/finder_services.h"
#include "appearance/item_resource_finder.h"
#include "bench/ratio.h"
#include "core/registry/rumo_registry_access.h"
#include "items/stand_in.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kItems = 9;  // the walked item and the 8 it links
constexpr int kFiles = 32;

std::string FileName(int item, int file) {
  return "../resources/art/role/item" + std::to_string(item) + "/part_" + std::to_string(file) + ".bpt";
}

struct World {
  World() {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    for (int i = 1; i <= kItems; ++i) {
      items::ItemFields item;
      item.id = static_cast<std::uint64_t>(i);
      item.type = 4;
      items::ResInfoFields& info = item.res_info.emplace();
      for (int f = 0; f < kFiles; ++f) info.files.emplace_back(f, FileName(i, f));
      if (i < kItems) info.linked_item = static_cast<std::uint64_t>(i + 1);
      services.AddItem(item);
    }
    services.CountReferences(false);
  }
  items::StandIn services;
};

struct PlainItem {
  std::vector<std::string> files;
  const PlainItem* linked = nullptr;
};

// The finder's order: an item's files, then its linked item's whole walk.
void PlainWalk(const PlainItem& item, std::list<std::string>& out) {
  for (const std::string& file : item.files)
    if (!file.empty()) out.push_back(file);
  if (item.linked != nullptr) PlainWalk(*item.linked, out);
}

void BM_Goal_ItemResourceWalk(benchmark::State& state) {
  static World world;
  std::vector<PlainItem> plain(kItems);
  for (int i = 0; i < kItems; ++i) {
    for (int f = 0; f < kFiles; ++f) plain[i].files.push_back(FileName(i + 1, f));
    if (i + 1 < kItems) plain[i].linked = &plain[i + 1];
  }
  Item_Resource_Finder& finder = *Item_Resource_Finder::Instance(nullptr, world.services.Player(), nullptr);
  SetFinderServices({nullptr, world.services.Player(), nullptr});
  std::size_t project_texts = 0, anchor_texts = 0;
  bench::CompareWithAnchor(
      state, 2.0,
      [&] {
        ResourceList out;
        finder.get_bodypart_res(nullptr, out, 1);
        project_texts = out.size();
        benchmark::DoNotOptimize(out.back());
      },
      [&] {
        std::list<std::string> out;
        PlainWalk(plain[0], out);
        anchor_texts = out.size();
        benchmark::DoNotOptimize(out.back());
      });
  if (project_texts != anchor_texts) state.SkipWithError("the walks listed different texts");
  SetFinderServices({});
}
BENCHMARK(BM_Goal_ItemResourceWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
