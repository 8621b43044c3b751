// One background downloader examining 10,000 names (the store's check of
// each against the download server's index, then the pending set; half of
// them are on the server) beside the same work by hand (a scheduler task
// that copies the list's names, checks each with the VFS, keeps those the
// server has in a plain hash set and sleeps after every hundred, driven as
// the downloader is) and beside the limit, a hand-written loop over plain
// structs that looks the same names up in a plain hash set and appends
// those it holds to a vector. The downloader's initialisation runs as a
// scheduler task driven pass by pass on the manual clock, as the frame
// drives it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "backstage_download/single_downloader_ex.h"
#include "backstage_download/tests/scripted_resource_lists.h"
#include "bench/ratio.h"
#include "core/registry/rumo_registry_access.h"
#include "core/task/task_sleep.h"
#include "corekit/stand_in.h"
#include "os/tick.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"

namespace {

namespace fs = std::filesystem;

struct PlainName {
  std::string name;
};

struct World {
  fs::path base;
  backstage_test::ScriptedResourceLists lists;
  std::vector<PlainName> plain;
  std::unordered_set<std::string> remote;

  explicit World(int names) {
    std::error_code error;
    const fs::path temp = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    base = temp / ("kov_backstage_bench_" + std::to_string(::getpid()));
    fs::remove_all(base, error);
    fs::create_directories(base / "store");
    fs::create_directories(base / "remote" / "ui" / "bench");
    VFS::SetStoreRoot((base / "store").string());
    VFS::SetRemoteRoot((base / "remote").string());
    VFS::ResetDownloads();
    std::vector<std::string>& listed = lists.lists["scene"];
    for (int i = 0; i < names; ++i) {
      const std::string name = "ui/bench/f" + std::to_string(i) + ".dds";
      listed.push_back(name);
      plain.push_back({name});
      if (i % 2 == 0) {
        std::ofstream(base / "remote" / name) << "x";
        remote.insert(name);
      }
    }
    // The server's index is read once, before the first block.
    (void)VFS::FileNeedToUpdate(listed.front().c_str());
  }
  ~World() {
    VFS::ResetDownloads();
    VFS::SetRemoteRoot("");
    VFS::SetStoreRoot("");
    std::error_code error;
    fs::remove_all(base, error);
  }
};

void BM_Goal_BackstageExamine(benchmark::State& state) {
  static const bool quiet = (g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300), true);
  (void)quiet;
  os::UseManualClock(1000);
  World world(static_cast<int>(state.range(0)));
  KOV_CLIENT::BackstageDownloadListEntry entry;
  entry.SceneList = {"scene"};
  std::size_t pending = 0;
  std::vector<std::string> plain_pending;
  std::unordered_set<std::string> by_hand_pending;
  // The frame's passes until the task ends.
  const auto drive = [](const bool& done) {
    while (!done) {
      corekit::RunTaskPass();
      os::AdvanceManualClock(KOV_CLIENT::SingleDownloaderEx::kBatchSleepMs);
    }
  };
  bench::CompareWithAnchors(
      state, 2.0,
      [&] {
        KOV_CLIENT::SingleDownloaderEx downloader(nullptr, &world.lists);
        bool done = false;
        corekit::StartTask([&](TaskToken& token) {
          downloader.Initialize(token, entry, nullptr);
          done = true;
        });
        drive(done);
        // Read after the runs: kept from DoNotOptimize, whose GCC form may
        // drop the store before it.
        pending = downloader.pending().size();
      },
      [&] {
        bool done = false;
        corekit::StartTask([&](TaskToken& token) {
          std::vector<std::string> names;
          world.lists.CollectResources("scene", &names, "", "");
          by_hand_pending.clear();
          int in_batch = 0;
          for (const std::string& name : names) {
            if (VFS::FileNeedToUpdate(name.c_str())) by_hand_pending.insert(name);
            if (++in_batch == KOV_CLIENT::SingleDownloaderEx::kBatchSize) {
              in_batch = 0;
              g_TaskSleep(token, KOV_CLIENT::SingleDownloaderEx::kBatchSleepMs);
            }
          }
          done = true;
        });
        drive(done);
      },
      [&] {
        plain_pending.clear();
        int examined = 0;
        for (const PlainName& name : world.plain) {
          ++examined;
          if (world.remote.count(name.name) != 0) plain_pending.push_back(name.name);
        }
        benchmark::DoNotOptimize(examined);
        benchmark::DoNotOptimize(plain_pending.data());
      },
      [] {});
  if (pending != world.remote.size() || plain_pending.size() != world.remote.size() ||
      by_hand_pending.size() != world.remote.size())
    state.SkipWithError("the passes disagree on the pending names");
  os::UseRealClock();
}
// The goal is read at 10,000 names; 2,500 shows the cost growing with them.
BENCHMARK(BM_Goal_BackstageExamine)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
