// The store's name convertor over a mix of 1,000 resource names (every row
// of the table, actions in and out of the at6 set, names that stay as they
// are, 12 to 120 bytes) beside a hand-written scan of the same table: for
// each row, the last occurrence of its extension found by comparing bytes
// backwards over a plain array, actions looked up in a sorted array.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "core/registry/rumo_registry_access.h"
#include "download/file_name_convertor.h"
#include "vfs/stand_in.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNames = 1000;
constexpr int kBuffer = 256;

// The client names' column of the table; "" marks the action row.
constexpr const char* kFrom[] = {".bpt", ".chr", ".dml", ".rml", ".ase", ".spe", ".mat",
                                 ".eff", ".tpl", ".xml", ".tga", ".png", ".jpg"};
constexpr const char* kTo[] = {".bp6", ".ch6", ".dm6", ".rm6", "",     ".sp6", ".ma6",
                               ".ef6", ".tp6", ".xm6", ".dds", ".dds", ".dds"};

struct Names {
  std::vector<std::string> names;
  std::vector<std::string> at6;  // normalised, sorted
};

Names MakeNames() {
  Names out;
  const char* folders[] = {"../resources/art/role/", "..\\Resources\\Art\\Stage\\", "ui/", "data/universal/action/"};
  const char* extra[] = {".dds", ".XML", "", ".ase", ".xml"};
  for (std::size_t i = 0; i < kNames; ++i) {
    std::string name = folders[i % 4];
    name += "Item_" + std::to_string(i) + std::string((i * 7) % 60, 'x');
    if (i % 6 == 5) {
      name += extra[(i / 6) % 5];
    } else {
      name += kFrom[i % 13];
    }
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ase") == 0 && i % 2 == 0) {
      std::string base = name.substr(0, name.size() - 4);
      for (char& c : base) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      }
      out.at6.push_back(base);
    }
    out.names.push_back(std::move(name));
  }
  std::sort(out.at6.begin(), out.at6.end());
  return out;
}

// The hand-written conversion of one name into out (size kBuffer).
int ScanByHand(const char* name, char* out, const std::vector<std::string>& at6) {
  const std::size_t length = std::strlen(name);
  for (std::size_t row = 0; row < std::size(kFrom); ++row) {
    for (std::size_t at = length >= 4 ? length - 4 + 1 : 0; at-- > 0;) {
      if (std::memcmp(name + at, kFrom[row], 4) != 0) continue;
      const char* extension = kTo[row];
      if (*extension == '\0') {
        char base[kBuffer];
        for (std::size_t i = 0; i < at; ++i) {
          const char c = name[i];
          base[i] = c == '\\' ? '/' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
        extension = std::binary_search(at6.begin(), at6.end(), std::string_view(base, at)) ? ".at6" : ".ac6";
      }
      if (at + 4 >= static_cast<std::size_t>(kBuffer)) return -1;
      std::memcpy(out, name, at);
      std::memcpy(out + at, extension, 5);
      return 0;
    }
  }
  if (length >= static_cast<std::size_t>(kBuffer)) return -1;
  std::memcpy(out, name, length + 1);
  return 0;
}

void BM_Goal_ToPackedName(benchmark::State& state) {
  // Every list read logs a line.
  g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
  const Names names = MakeNames();
  const fs::path root = fs::temp_directory_path() / ("packed_name_bench_" + std::to_string(::getpid()));
  fs::create_directories(root / "config" / "client");
  {
    std::ofstream list(root / "config" / "client" / "at6_resources_list.xml");
    list << "<at6_resources>";
    for (const std::string& base : names.at6) list << "<a>" << base << ".at6</a>";
    list << "</at6_resources>";
  }
  VFS::SetStoreRoot(root.string());
  KOV_CLIENT::FileNameConvertor convertor;
  convertor.Init();
  VFS::SetStoreRoot("");
  fs::remove_all(root);

  char project_out[kBuffer];
  char anchor_out[kBuffer];
  // The same answers both ways.
  for (const std::string& name : names.names) {
    const int a = convertor.ToPackedName(name.c_str(), project_out, kBuffer);
    const int b = ScanByHand(name.c_str(), anchor_out, names.at6);
    if (a != b || (a == 0 && std::strcmp(project_out, anchor_out) != 0)) {
      state.SkipWithError(("the scans differ on " + name).c_str());
      return;
    }
  }
  const std::int64_t before = AllocationCount();
  for (const std::string& name : names.names) convertor.ToPackedName(name.c_str(), project_out, kBuffer);
  const std::int64_t allocations = AllocationCount() - before;

  bench::CompareWithAnchor(
      state, 2.0,
      [&] {
        for (const std::string& name : names.names) {
          benchmark::DoNotOptimize(convertor.ToPackedName(name.c_str(), project_out, kBuffer));
          benchmark::ClobberMemory();
        }
      },
      [&] {
        for (const std::string& name : names.names) {
          benchmark::DoNotOptimize(ScanByHand(name.c_str(), anchor_out, names.at6));
          benchmark::ClobberMemory();
        }
      });
  state.counters["allocs_per_call"] = before < 0 ? -1.0 : static_cast<double>(allocations) / kNames;
  state.counters["goal_allocs"] = 0;
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kNames));
}
BENCHMARK(BM_Goal_ToPackedName);

}  // namespace
