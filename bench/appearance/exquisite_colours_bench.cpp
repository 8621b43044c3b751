// The exquisite colours of a player: ApplyExquisiteColours over a record of
// 10 dyed items, each with 4 bottles whose processes colour 6 channels,
// through the item services stand-in, beside a hand-written pass over plain
// structs (the same colours as arrays of 20 floats) doing the same
// multiply-adds and merges. The avatar has no entity: what is measured is
// the module's walk of the items, definitions and bottles, not the engine's
// keeping of the matrices.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "actor/human_actor_ex.h"
#include "appearance/appearance_build_record.h"
#include "appearance/exquisite_colour_applier.h"
#include "bench/ratio.h"
#include "core/registry/rumo_registry_access.h"
#include "items/stand_in.h"
#include "records/appearance_records.h"
#include "records/exquisite_process.h"
#include "scene/actor_manager.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kItems = 10;
constexpr int kBottles = 4;
constexpr int kChannels = 6;
constexpr const char* kSelectors[4] = {"1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0 1"};

struct World {
  World() : avatar(nullptr, "dyed") {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    for (int b = 0; b < kBottles; ++b) {
      items::ItemFields colour;
      colour.id = 9000 + b;
      colour.look.colour = items::ColourFields{{0.25f * b, 0.5f, 1, 1}, 0.5f + 0.1f * b};
      services.AddItem(colour);
    }
    for (int i = 0; i < kItems; ++i) {
      items::ItemFields dyed;
      dyed.id = 1000 + i;
      dyed.type = items::kDressType;
      dyed.dress = true;
      ExquisiteProcessDefinition& definition = dyed.look.exquisite.emplace();
      ExquisiteProcessParam& param = record.m_exquisite_params[dyed.id];
      for (int b = 0; b < kBottles; ++b) {
        ExquisiteProcessEntry entry{b + 1, {}};
        for (int c = 0; c < kChannels; ++c)
          entry.channels.emplace_back("channel" + std::to_string(c), kSelectors[(b + c) % 4]);
        definition.processes[1].push_back(entry);
        DyeColorBottleData& bottle = param.dye_bottles[i].bottles[b];
        bottle.dye_bottle_id = 9000 + b;
        bottle.paint_area_id = b + 1;
      }
      services.AddItem(dyed);
      record.Items()[i] = dyed.id;
    }
  }
  items::StandIn services;
  CHumanActorEx avatar;
  AppearanceBuildRecord record;
};

// The anchor: the same items as plain values.
struct PlainColour {
  float rows[5][4];
};
struct PlainBottle {
  float colour[4];
  float strength;
  int rows[kChannels];  // the row each channel's selector sets
};
struct PlainItem {
  PlainBottle bottles[kBottles];
};

void PlainPass(const std::array<PlainItem, kItems>& items,
               std::array<std::array<PlainColour, kChannels>, kItems>& out) {
  for (int i = 0; i < kItems; ++i) {
    for (PlainColour& colour : out[i]) colour = PlainColour{};
    for (const PlainBottle& bottle : items[i].bottles)
      for (int c = 0; c < kChannels; ++c) {
        PlainColour one{};
        const int row = bottle.rows[c];
        for (int k = 0; k < 4; ++k) one.rows[row][k] = bottle.colour[k] * bottle.strength;
        one.rows[4][row] = 1;
        for (int r = 0; r < 5; ++r)
          for (int k = 0; k < 4; ++k) out[i][c].rows[r][k] += one.rows[r][k];
      }
  }
}

void BM_Goal_ExquisiteColours(benchmark::State& state) {
  World world;
  ExquisiteColourApplier applier(&world.avatar, world.services.Player());
  std::array<PlainItem, kItems> plain{};
  for (int i = 0; i < kItems; ++i)
    for (int b = 0; b < kBottles; ++b) {
      PlainBottle& bottle = plain[i].bottles[b];
      const float colour[4] = {0.25f * b, 0.5f, 1, 1};
      std::copy(colour, colour + 4, bottle.colour);
      bottle.strength = 0.5f + 0.1f * b;
      for (int c = 0; c < kChannels; ++c) bottle.rows[c] = (b + c) % 4;
    }
  std::array<std::array<PlainColour, kChannels>, kItems> out{};
  bench::CompareWithAnchor(
      state, 3.0, [&] { applier.ApplyExquisiteColours(world.record); },
      [&] {
        PlainPass(plain, out);
        benchmark::DoNotOptimize(out);
      },
      [] {});
}
BENCHMARK(BM_Goal_ExquisiteColours);

}  // namespace
