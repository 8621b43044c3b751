// The appearance strategies of a full mask over a full record, beside the
// same work by hand: the four files the strategies read again by their own
// rule (the hot-spring items for every new hot-spring strategy, the
// universal settings of the beach chair, the initial clothes of both seat
// strategies) read through the outside XML DOM into a plain list, and a
// pass over plain structs (a 64-entry id array and a plain map of item
// types) doing the same rewrites; and beside that pass alone, the limit.
// The catalogue and the configurations are loaded once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "appearance/default_avatars.h"
#include "appearance/role_init_cloth.h"
#include "appearance/strategy/appearance_strategy.h"
#include "appearance/strategy/strategy_config.h"
#include "bench/dom_document.h"
#include "bench/ratio.h"
#include "core/registry/rumo_registry_access.h"
#include "items/stand_in.h"
#include "vfs/stand_in.h"

namespace {

using namespace KOV_CLIENT;

struct World {
  World() {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    if (!services.LoadFile("../resources/config/lgc/item_catalogue.xml")) std::abort();
    (void)DefaultAvatars::Instance();
    ReadCustomHideConfig();
    ReadNoDressEffectConfig();
    record.m_sex = 0;
    const long long outfit[] = {10000, 10001, 10002, 10003, 30009, 10005, 10006, 10007, 10008};
    for (int p = 0; p < 9; ++p) record.Items()[p] = outfit[p];
    record.Items()[13] = 50013;
    record.Items()[14] = 50014;
    record.Items()[23] = 50023;
    record.Items()[24] = 50024;
    record.Items()[33] = 50033;
    record.Items()[55] = 10055;
    record.Items()[56] = 10056;
    record.m_dress_seat.seat_value = 60001;
    record.m_scene_seat_suit_id = 30009;
    record.SetDayAndNightType(9, 2);
  }
  items::StandIn services;
  AppearanceBuildRecord record;
};

// The anchor's world: the same items as plain values.
struct PlainItem {
  int type = 0;
  int sub_type = 0;
  bool keeps_outfit = false;
  unsigned long long night = 0;
  bool to_land = false;
};

struct Plain {
  long long items[64] = {};
  long long companions[64] = {};
  std::map<unsigned long long, PlainItem> types;
  unsigned char flags[8] = {1, 0, 0, 0, 1, 1, 0, 1};
  unsigned day_night = 0;
};

// One pass for each strategy, each walking its positions with one lookup
// a position, as the strategies do.
void PlainPass(Plain& plain) {
  auto find = [&](long long id) -> const PlainItem* {
    const auto found = plain.types.find(static_cast<unsigned long long>(id));
    return found == plain.types.end() ? nullptr : &found->second;
  };
  plain.flags[0] = 0;
  for (const int p : {24, 25, 26, 27, 28, 29, 30, 31, 58, 59, 60, 61}) {
    const PlainItem* item = find(plain.items[p]);
    if (item != nullptr && item->type == 1003 && item->sub_type == 31) {
      plain.items[p] = 0;
      break;
    }
  }
  for (const int p : {13, 14}) plain.items[p] = plain.companions[p] = 0;
  plain.flags[1] = 1;
  for (int p = 0; p < 64; ++p) benchmark::DoNotOptimize(find(plain.items[p]));
  for (int p = 0; p <= 8; ++p) plain.items[p] = 10000 + p;
  plain.flags[2] = plain.flags[3] = 1;
  plain.items[23] = 0;
  for (int p = 0; p <= 22; ++p) {
    const PlainItem* item = find(plain.items[p]);
    if (item != nullptr && item->night != 0) plain.items[p] = static_cast<long long>(item->night);
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (int p = 0; p <= 22; ++p) {
      const PlainItem* item = find(plain.items[p]);
      if (item != nullptr && item->keeps_outfit) break;
    }
  }
  plain.items[4] = plain.items[6] = 40001;
  for (int p = 0; p < 64; ++p) benchmark::DoNotOptimize(find(plain.items[p]));
  plain.flags[4] = plain.flags[5] = plain.flags[7] = 0;
  plain.flags[6] = 1;
  for (int p = 10; p < 64; ++p) {
    if (find(plain.items[p]) != nullptr && p != 55 && p != 56 && (p < 51 || p > 54)) plain.items[p] = 0;
  }
  for (int p = 0; p <= 22; ++p) {
    const PlainItem* item = find(plain.items[p]);
    if (item != nullptr && item->to_land) plain.day_night = 1;
  }
}

void BM_Goal_Strategies(benchmark::State& state) {
  static World world;
  Plain plain;
  for (const long long id : world.record.Items()) {
    if (id != 0) plain.types[static_cast<unsigned long long>(id)] = PlainItem{1000, 4, false, 0, false};
  }
  AppearanceBuildRecord record;
  bench::DocumentReader reader;
  const auto plain_pass = [&] {
    std::copy(std::begin(world.record.Items()), std::end(world.record.Items()), plain.items);
    PlainPass(plain);
    benchmark::DoNotOptimize(plain.items);
  };
  bench::CompareWithAnchors(
      state, 2.0,
      [&] {
        record = world.record;
        AppearanceStrategyList list;
        list.player = world.services.Player();
        BuildAppearanceStrategies(strategy_bit::kAll, list);
        ExecuteAppearanceStrategies(list, record);
        DestroyAppearanceStrategies(list);
        benchmark::DoNotOptimize(record.Items());
      },
      [&] {
        for (const char* file :
             {"../resources/config/shared/gameround/apperance_strategy_info.xml",
              "../resources/config/shared/interact/universal_info.xml", kInitAvatarFile, kInitAvatarFile}) {
          reader.Read(file);
          benchmark::DoNotOptimize(reader.Entries().data());
        }
        plain_pass();
      },
      plain_pass);
}
BENCHMARK(BM_Goal_Strategies)->Unit(benchmark::kMicrosecond);

// The strategies that read no file at their run: their cost is the walks
// over the positions and one lookup each.
void BM_StrategiesWithoutFileReads(benchmark::State& state) {
  static World world;
  const std::uint32_t mask =
      strategy_bit::kAll & ~(strategy_bit::kHotSpring | strategy_bit::kSceneSeat | strategy_bit::kDressSeat |
                             strategy_bit::kClothNight | strategy_bit::kBeachSeat);
  AppearanceBuildRecord record;
  for (auto _ : state) {
    record = world.record;
    AppearanceStrategyList list;
    list.player = world.services.Player();
    BuildAppearanceStrategies(mask, list);
    ExecuteAppearanceStrategies(list, record);
    DestroyAppearanceStrategies(list);
    benchmark::DoNotOptimize(record.Items());
  }
}
BENCHMARK(BM_StrategiesWithoutFileReads)->Unit(benchmark::kMicrosecond);

}  // namespace
