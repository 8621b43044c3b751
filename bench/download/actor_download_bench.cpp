// One actor download helper with 10 requests of 20 tasks each takes a
// stream of progress reports (each computing the shown digits twice) and
// then the finish reports that complete every request, beside a pass by
// hand over plain arrays of requests of task states doing the same
// look-ups and sums. The helper has no actor, so nothing is drawn: the
// reports' own cost is measured. A second benchmark gives the cost of one
// progress report as the task states grow.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actor_download/actor_download_helper_impl.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "download_server/server.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"

namespace {

namespace fs = std::filesystem;
using KOV_CLIENT::ActorDownloadHelperImpl;

constexpr int kRequests = 10;
constexpr int kTasksPerRequest = 20;
constexpr int kProgressRounds = 5;

// The error_code overload makes a missing /dev/shm answer false instead of throwing, which selects
// the usual temp folder. The process id keeps benchmarks running side by side out of each other's
// files.
fs::path Scratch() {
  std::error_code error;
  const fs::path temp = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
  return temp / ("kov_actor_download_bench_" + std::to_string(::getpid()));
}

std::string FileName(int n) { return "art/bench/" + std::to_string(n) + ".dds"; }

// A store and a download server of the benchmark's own that lists
// requests × tasks small files the store lacks.
class Served {
 public:
  // Points the process-wide store settings at this object's folder and server, so only one Served
  // may be alive at a time. The base folder is wiped first, since an earlier process with the same
  // id may have left files. The constructor finishes even when Start fails, so callers check ok()
  // before they request anything.
  explicit Served(int files) : m_base(Scratch()) {
    fs::remove_all(m_base);
    fs::create_directories(m_base / "served" / "art" / "bench");
    fs::create_directories(m_base / "store");
    for (int n = 0; n < files; ++n) std::ofstream(m_base / "served" / FileName(n)) << n;
    m_server = std::make_unique<download_server::Server>(
        download_server::Config{(m_base / "served").string(), "127.0.0.1", 0, "", {}});
    std::string error;
    m_ok = m_server->Start(&error);
    VFS::SetStoreRoot((m_base / "store").string());
    VFS::SetDownloadServer(m_server->BaseUrl(), m_server->CertificatePem());
    VFS::SetUpdatesPerTask(0);
  }
  // Undoes the constructor in reverse: the store lets go of the server and the folder before the
  // one stops and the other is deleted.
  ~Served() {
    VFS::SetDownloadServer("", "");
    VFS::SetStoreRoot("");
    m_server->Stop();
    fs::remove_all(m_base);
  }
  bool ok() const { return m_ok; }

 private:
  fs::path m_base;
  std::unique_ptr<download_server::Server> m_server;
  bool m_ok = false;
};

// The helper's requests made anew; the task ids in request order.
std::vector<std::uint32_t> Request(ActorDownloadHelperImpl& helper, int requests, int tasks) {
  for (int r = 0; r < requests; ++r) {
    std::vector<std::string> files;
    // Numbers run on across requests, so no file is asked for twice: with 20 tasks, task 4 of
    // request 3 is file 64.
    for (int t = 0; t < tasks; ++t) files.push_back(FileName(r * tasks + t));
    helper.StartPartDownload(static_cast<std::uint32_t>(r), r + 1, files);
  }
  std::vector<std::uint32_t> ids;
  for (const auto& [kind, request] : helper.requests())
    ids.insert(ids.end(), request->running().begin(), request->running().end());
  return ids;
}

// The same work over plain structs.
struct PlainTask {
  std::uint32_t id;
  std::uint8_t done;
  std::uint32_t total;
  std::uint32_t progress;
};
struct PlainRequest {
  std::array<PlainTask, kTasksPerRequest> tasks;
  // Only the first running_count entries count; what lies behind them is left over from finished
  // tasks.
  std::array<std::uint32_t, kTasksPerRequest> running;
  int running_count;
  bool live;
};
struct Plain {
  std::array<PlainRequest, kRequests> requests;
  // Sums carried over from finished requests, kept while another request is live so that the
  // percentage does not fall when one completes.
  std::int32_t shares_total;
  std::int32_t shares_done;
  int live;

  // Adds the live tasks to the carried sums. With one request finished (2000 of 2000) and nine
  // live at 19 per task, that is 5420 of 20000, or 27.1, cut to 27. No live request means 100, and
  // a zero total is divided as 1.
  int Percent() const {
    if (live == 0) return 100;
    std::int32_t total = shares_total;
    std::int32_t done = shares_done;
    for (const PlainRequest& request : requests) {
      if (!request.live) continue;
      for (const PlainTask& task : request.tasks) {
        total += static_cast<std::int32_t>(task.total);
        done += static_cast<std::int32_t>(task.progress);
      }
    }
    return static_cast<int>(static_cast<float>(done) / static_cast<float>(total == 0 ? 1 : total) * 100.0f);
  }
  // A linear search that skips finished requests, so their ids are no longer found. The owner is
  // written only on a hit; a null result leaves it as it was.
  PlainTask* Find(std::uint32_t id, PlainRequest** owner) {
    for (PlainRequest& request : requests) {
      if (!request.live) continue;
      for (PlainTask& task : request.tasks) {
        if (task.id != id) continue;
        *owner = &request;
        return &task;
      }
    }
    return nullptr;
  }
  // Returns whether a digit changed.
  bool Progress(std::uint32_t id, std::uint32_t percent) {
    // Two full sums per report are the work being compared. One step of 19 in 20000 is under a
    // tenth of a percent, so the digit changes only about once in ten reports.
    const int before = Percent();
    PlainRequest* owner = nullptr;
    if (PlainTask* task = Find(id, &owner)) task->progress = percent;
    return Percent() != before;
  }
  void Finish(std::uint32_t id) {
    PlainRequest* owner = nullptr;
    PlainTask* task = Find(id, &owner);
    if (task == nullptr) return;
    task->done = 1;
    task->progress = task->total;
    for (int i = 0; i < owner->running_count; ++i) {
      if (owner->running[i] != id) continue;
      // The last running id fills the gap, so order is not kept: finishing 7 in {7, 8, 9} leaves
      // {9, 8}. For the last entry this is a harmless self-assignment.
      owner->running[i] = owner->running[--owner->running_count];
      break;
    }
    if (owner->running_count > 0) return;
    // Reached only when the request's last task ends. Its sums are carried over before it stops
    // being live, as Percent() skips requests that are not.
    for (const PlainTask& t : owner->tasks) {
      shares_total += static_cast<std::int32_t>(t.total);
      shares_done += static_cast<std::int32_t>(t.progress);
    }
    owner->live = false;
    // With nothing live the carried sums start again from zero, so a later batch is not mixed with
    // this one.
    if (--live == 0) shares_total = shares_done = 0;
  }
};

// Needs at least kRequests * kTasksPerRequest ids, grouped by request, because the index is not
// checked: task 4 of request 3 is read from ids[64]. Each task starts at 0 of 100.
Plain PlainOf(const std::vector<std::uint32_t>& ids) {
  Plain plain{};
  for (int r = 0; r < kRequests; ++r) {
    PlainRequest& request = plain.requests[static_cast<std::size_t>(r)];
    for (int t = 0; t < kTasksPerRequest; ++t) {
      const std::uint32_t id = ids[static_cast<std::size_t>(r * kTasksPerRequest + t)];
      request.tasks[static_cast<std::size_t>(t)] = {id, 0, 100, 0};
      request.running[static_cast<std::size_t>(t)] = id;
    }
    request.running_count = kTasksPerRequest;
    request.live = true;
  }
  plain.live = kRequests;
  return plain;
}

void BM_Goal_ActorDownloadReports(benchmark::State& state) {
  Served served(kRequests * kTasksPerRequest);
  if (!served.ok()) {
    state.SkipWithError("no download server");
    return;
  }
  ActorDownloadHelperImpl helper;
  std::vector<std::uint32_t> ids = Request(helper, kRequests, kTasksPerRequest);
  // PlainOf indexes all 200 ids, so a shorter list has to stop here.
  if (ids.size() != static_cast<std::size_t>(kRequests * kTasksPerRequest)) {
    state.SkipWithError("the requests' tasks were not all queued");
    return;
  }
  const Plain fresh = PlainOf(ids);
  Plain plain = fresh;
  std::int64_t progressAllocations = 0;
  std::int64_t progressReports = 0;
  int changed = 0;
  bench::CompareWithAnchor(
      state, 2.0,
      [&] {
        const std::int64_t before = AllocationCount();
        // The rounds report 19, 38, 57, 76 and 95: each one raises every task, and none reaches
        // 100 before the finish reports.
        for (int round = 1; round <= kProgressRounds; ++round)
          for (const std::uint32_t id : ids) helper.OnProgress(id, static_cast<std::uint32_t>(round * 19));
        // Taken before the finish reports, so their allocations stay out of the per-report figure.
        progressAllocations += AllocationCount() - before;
        progressReports += kProgressRounds * static_cast<std::int64_t>(ids.size());
        for (const std::uint32_t id : ids) helper.OnFinished(id, true);
      },
      [&] {
        plain = fresh;
        for (int round = 1; round <= kProgressRounds; ++round)
          for (const std::uint32_t id : ids) changed += plain.Progress(id, static_cast<std::uint32_t>(round * 19));
        for (const std::uint32_t id : ids) plain.Finish(id);
        benchmark::DoNotOptimize(plain);
      },
      [&] {
        // The store still runs the finished tasks, which were never moved.
        for (const std::uint32_t id : ids) helper.downloader()->CancelTask(id);
        // Replaces the ids only after the old ones have been cancelled, since the loop above still
        // needs them. The list is captured by reference, so the helper's next reports name the new
        // tasks.
        ids = Request(helper, kRequests, kTasksPerRequest);
      });
  // Uses the count of changed digits, so that the compiler cannot drop the comparisons behind it.
  benchmark::DoNotOptimize(changed);
  state.counters["allocs_per_progress_report"] =
      progressReports > 0 ? static_cast<double>(progressAllocations) / static_cast<double>(progressReports) : 0;
  // Reports in one run: 5 * 200 for progress plus 200 for finishing, 1200 in all.
  state.counters["reports"] = kProgressRounds * kRequests * kTasksPerRequest + kRequests * kTasksPerRequest;
  // The last set of requests is still queued; its tasks are cancelled while the server and the
  // store folder exist, as both go with served.
  for (const std::uint32_t id : ids) helper.downloader()->CancelTask(id);
  helper.Reset();
}
BENCHMARK(BM_Goal_ActorDownloadReports)->Unit(benchmark::kMicrosecond);

// One progress report over requests of N task states each (10 requests).
void BM_ActorDownloadProgressReport(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  Served served(kRequests * tasks);
  if (!served.ok()) {
    state.SkipWithError("no download server");
    return;
  }
  ActorDownloadHelperImpl helper;
  const std::vector<std::uint32_t> ids = Request(helper, kRequests, tasks);
  std::uint32_t percent = 0;
  std::size_t at = 0;
  for (auto _ : state) {
    helper.OnProgress(ids[at], percent);
    at = (at + 1) % ids.size();
    // Wraps below 100 (98 is followed by 5), so no report shows a task as complete.
    percent = (percent + 7) % 100;
  }
  // N is the number of tasks over all ten requests, so the arguments 5 to 40 are fitted as 50 to
  // 400.
  state.SetComplexityN(static_cast<std::int64_t>(ids.size()));
  for (const std::uint32_t id : ids) helper.downloader()->CancelTask(id);
  helper.Reset();
}
BENCHMARK(BM_ActorDownloadProgressReport)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Complexity(benchmark::oN);

}  // namespace
