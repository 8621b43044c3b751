#pragma once
// A project path measured beside its anchor in the same process. Every
// iteration runs one block of each, the two taking turns at going first,
// each timed on its own; the counters give both times per block, their
// ratio (project / anchor) and the goal that ratio must stay within.
// scripts/bench prints the ratio and goal of every benchmark that has them.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

// Out of line, so that a profile gives each side of a comparison its own
// entry (the block's lambda in its name).
template <class Block>
[[gnu::noinline]] std::chrono::steady_clock::duration Timed(Block& block) {
  const auto start = std::chrono::steady_clock::now();
  block();
  return std::chrono::steady_clock::now() - start;
}

// after runs untimed after each block of the project (to undo what it made).
template <class Project, class Anchor, class After>
void CompareWithAnchor(benchmark::State& state, double goal, Project&& project, Anchor&& anchor, After&& after) {
  std::chrono::steady_clock::duration project_time{}, anchor_time{};
  bool project_first = true;
  for (auto _ : state) {
    if (project_first) {
      project_time += Timed(project);
      after();
      anchor_time += Timed(anchor);
    } else {
      anchor_time += Timed(anchor);
      project_time += Timed(project);
      after();
    }
    project_first = !project_first;
  }
  const double n = static_cast<double>(state.iterations());
  const double project_ns = std::chrono::duration<double, std::nano>(project_time).count() / n;
  const double anchor_ns = std::chrono::duration<double, std::nano>(anchor_time).count() / n;
  state.counters["project_ns"] = project_ns;
  state.counters["anchor_ns"] = anchor_ns;
  state.counters["ratio"] = anchor_ns > 0 ? project_ns / anchor_ns : 0;
  state.counters["goal"] = goal;
}

// A project path beside two anchors in the same process: one doing the
// same work by hand over plain structs (the same service round trips, file
// reads, window creations and engine calls, each one direct call), whose
// ratio the goal is for, and the limit, today's bare core of the path
// (a parse alone, a memcpy). Every iteration runs one block of each, the
// order turning each time, each block timed on its own; after runs untimed
// after each block of the project. The counters give the three times per
// block, ratio (project / same work), limit_ratio (project / limit) and
// the goal.
template <class Project, class SameWork, class Limit, class After>
void CompareWithAnchors(benchmark::State& state, double goal, Project&& project, SameWork&& sameWork, Limit&& limit,
                        After&& after) {
  std::chrono::steady_clock::duration project_time{}, same_time{}, limit_time{};
  int turn = 0;
  const auto run_project = [&] {
    project_time += Timed(project);
    after();
  };
  const auto run_same = [&] { same_time += Timed(sameWork); };
  const auto run_limit = [&] { limit_time += Timed(limit); };
  for (auto _ : state) {
    if (turn == 0) {
      run_project();
      run_same();
      run_limit();
    } else if (turn == 1) {
      run_same();
      run_limit();
      run_project();
    } else {
      run_limit();
      run_project();
      run_same();
    }
    turn = (turn + 1) % 3;
  }
  const double n = static_cast<double>(state.iterations());
  const auto per_block = [n](std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count() / n;
  };
  const double project_ns = per_block(project_time), same_ns = per_block(same_time), limit_ns = per_block(limit_time);
  state.counters["project_ns"] = project_ns;
  state.counters["anchor_ns"] = same_ns;
  state.counters["limit_ns"] = limit_ns;
  state.counters["ratio"] = same_ns > 0 ? project_ns / same_ns : 0;
  state.counters["limit_ratio"] = limit_ns > 0 ? project_ns / limit_ns : 0;
  state.counters["goal"] = goal;
}

template <class Project, class SameWork, class Limit>
void CompareWithAnchors(benchmark::State& state, double goal, Project&& project, SameWork&& sameWork, Limit&& limit) {
  CompareWithAnchors(state, goal, project, sameWork, limit, [] {});
}

// Adds the processor time the whole process (all its threads) spends while
// it lives to total_ns.
class ProcessCpuTime {
 public:
  explicit ProcessCpuTime(double& total_ns) : total_ns_(total_ns), start_(Now()) {}
  ~ProcessCpuTime() { total_ns_ += Now() - start_; }
  ProcessCpuTime(const ProcessCpuTime&) = delete;
  ProcessCpuTime& operator=(const ProcessCpuTime&) = delete;

 private:
  static double Now() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
  }
  double& total_ns_;
  double start_;
};

template <class Project, class Anchor>
void CompareWithAnchor(benchmark::State& state, double goal, Project&& project, Anchor&& anchor) {
  CompareWithAnchor(state, goal, project, anchor, [] {});
}

// Reads a buffer larger than the last-level cache, so that what a block
// reads next comes from memory, as after a while of other work.
inline void EvictCaches() {
  static std::vector<unsigned char> room(64u << 20, 1);
  unsigned sum = 0;
  for (std::size_t i = 0; i < room.size(); i += 64) sum += room[i];
  benchmark::DoNotOptimize(sum);
}

// The same path at two sizes, units of work each (objects, controls,
// bytes): every iteration readies and runs one block of each, the two
// taking turns at going first, the readying untimed. With emptyCaches each
// block runs with the caches emptied first, as a stage or a layout is
// loaded or torn down after a while of other work (a small one would
// otherwise run from a cache the large one overflows). The ratio is the
// cost a unit at the larger size over the cost a unit at the smaller, so
// that 1 is linear growth.
template <class Ready, class Run, class ReadySmall, class RunSmall>
void CompareGrowth(benchmark::State& state, double goal, double units, double smallUnits, Ready&& ready, Run&& run,
                   ReadySmall&& readySmall, RunSmall&& runSmall, bool emptyCaches) {
  std::chrono::steady_clock::duration time{}, smallTime{};
  const auto large = [&] {
    ready();
    if (emptyCaches) EvictCaches();
    time += Timed(run);
  };
  const auto small = [&] {
    readySmall();
    if (emptyCaches) EvictCaches();
    smallTime += Timed(runSmall);
  };
  bool large_first = true;
  for (auto _ : state) {
    if (large_first) {
      large();
      small();
    } else {
      small();
      large();
    }
    large_first = !large_first;
  }
  const double n = static_cast<double>(state.iterations());
  const double unit_ns = std::chrono::duration<double, std::nano>(time).count() / n / units;
  const double small_unit_ns = std::chrono::duration<double, std::nano>(smallTime).count() / n / smallUnits;
  state.counters["ns_per_unit"] = unit_ns;
  state.counters["small_ns_per_unit"] = small_unit_ns;
  state.counters["ratio"] = small_unit_ns > 0 ? unit_ns / small_unit_ns : 0;
  state.counters["goal"] = goal;
}

}  // namespace bench
