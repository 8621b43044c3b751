// A level archive of 20 members, 8 MiB in all, extracted as the store
// extracts one, beside a bare minizip loop that inflates every member into
// its file with the same buffer size and no checks: the cost of the bounds,
// the ".part" renames and the time stamps.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/download/by_hand.h"
#include "bench/ratio.h"
#include "music/level_archive.h"
#include "music/tools/zip_writer.h"

namespace {

namespace fs = std::filesystem;

void BM_Goal_ExtractArchive(benchmark::State& state) {
  const fs::path base = bench_download::Scratch("archive_bench");
  fs::remove_all(base);
  fs::create_directories(base / "ours");
  fs::create_directories(base / "bare");
  // Level-like text: repetitive, with enough variety not to vanish in deflate.
  std::vector<zip_writer::Member> members;
  const std::size_t member_bytes = (8u << 20) / 20;
  for (int i = 0; i < 20; ++i) {
    std::string text;
    for (unsigned n = 0; text.size() < member_bytes; ++n)
      text += "<note t=\"" + std::to_string(n * 37 % 100003) + "\" k=\"" + std::to_string(n % 7) + "\"/>\n";
    text.resize(member_bytes);
    members.emplace_back(std::to_string(900000 + i) + ".xml", std::move(text));
  }
  const std::string archive = (base / "level.zip").string();
  zip_writer::Write(archive, members);
  const std::string ours = (base / "ours").string() + "/";
  const std::string bare = (base / "bare").string() + "/";
  std::vector<char> buffer(8192);
  bench::CompareWithAnchor(
      state, 1.3, [&] { benchmark::DoNotOptimize(KOV_CLIENT::g_ExtractArchive(archive.c_str(), ours.c_str())); },
      [&] { bench_download::BareExtract(archive, bare, buffer); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (8 << 20));
  fs::remove_all(base);
}
BENCHMARK(BM_Goal_ExtractArchive)->Unit(benchmark::kMillisecond);

}  // namespace
