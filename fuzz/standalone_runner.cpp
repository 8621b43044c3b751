// Replays a fuzz target's corpus where libFuzzer is not available (g++
// builds): every file as it is, every truncation of it, and a fixed set of
// byte mutations, so that the target's checks run as an ordinary test.
// usage: fuzz_replays <target> [--shard=I/N] <corpus folders or files...>
// --shard=I/N replays only the inputs whose number leaves I when divided by
// N: N such tests side by side replay what one without it does.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/replay_targets.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int (*g_target)(const std::uint8_t*, std::size_t) = nullptr;
std::size_t g_shard = 0;
std::size_t g_shards = 1;
std::size_t g_inputs = 0;  // numbered in the same order in every shard
std::size_t g_replayed = 0;

void Run(const std::vector<std::uint8_t>& input) {
  if (g_inputs++ % g_shards != g_shard) return;
  ++g_replayed;
  // A copy of exactly the input's size, so that ASan sees any over-read.
  std::vector<std::uint8_t> exact(input);
  g_target(exact.empty() ? nullptr : exact.data(), exact.size());
}

bool ReadShard(const char* arg) {
  unsigned long shard = 0, shards = 0;
  char end = 0;
  if (std::sscanf(arg, "--shard=%lu/%lu%c", &shard, &shards, &end) != 2 || shards == 0 || shard >= shards) return false;
  g_shard = shard;
  g_shards = shards;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  for (std::size_t i = 0; argc > 1 && i < kReplayTargetCount; ++i)
    if (std::strcmp(argv[1], kReplayTargets[i].name) == 0) g_target = kReplayTargets[i].run;
  if (g_target == nullptr) {
    std::fprintf(stderr, "usage: %s <target> [--shard=I/N] <corpus...>; the targets:", argv[0]);
    for (std::size_t i = 0; i < kReplayTargetCount; ++i) std::fprintf(stderr, " %s", kReplayTargets[i].name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  int first = 2;
  if (argc > 2 && std::strncmp(argv[2], "--shard=", 8) == 0) {
    if (!ReadShard(argv[2])) {
      std::fprintf(stderr, "%s is no shard: --shard=I/N with I < N\n", argv[2]);
      return 2;
    }
    first = 3;
  }
  std::vector<std::filesystem::path> files;
  for (int i = first; i < argc; ++i) {
    const std::filesystem::path arg(argv[i]);
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (std::filesystem::is_regular_file(arg)) {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "no corpus files given\n");
    return 1;
  }
  // A folder's order is the file system's: every shard takes the same.
  std::sort(files.begin(), files.end());
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  Run({});
  for (const auto& file : files) {
    const std::vector<std::uint8_t> input = ReadFile(file);
    Run(input);
    const std::size_t cuts = input.size() < 4096 ? input.size() : 4096;
    for (std::size_t n = 0; n < cuts; ++n) Run({input.begin(), input.begin() + static_cast<std::ptrdiff_t>(n)});
    for (int m = 0; m < 256 && !input.empty(); ++m) {
      std::vector<std::uint8_t> mutated(input);
      const int flips = 1 + static_cast<int>(next() % 4);
      for (int f = 0; f < flips; ++f) mutated[next() % mutated.size()] = static_cast<std::uint8_t>(next());
      Run(mutated);
    }
  }
  if (g_shards > 1)
    std::printf("replayed %zu of %zu inputs (shard %zu of %zu) from %zu corpus files\n", g_replayed, g_inputs,
                g_shard + 1, g_shards, files.size());
  else
    std::printf("replayed %zu inputs from %zu corpus files\n", g_replayed, files.size());
  return 0;
}
