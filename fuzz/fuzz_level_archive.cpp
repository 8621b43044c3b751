// Random bytes as a level archive, extracted into a folder of its own: the
// result is one of the three, nothing is written outside that folder, no
// ".part" file stays, and the members written keep within the bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "music/level_archive.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok) {
  if (!ok) std::abort();
}

// Never destroyed: the exit handler that removes the folder runs after the
// destructors of statics made later, this one's among them.
const fs::path& Base() {
  static const fs::path* const base = [] {
    // The extraction's lines would drown the fuzzer's own.
    Check(std::freopen("/dev/null", "w", stdout) != nullptr);
    // In memory where there is such a folder: every input writes and removes
    // files.
    std::error_code error;
    const fs::path temp = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    auto* path = new fs::path(temp / ("kov_fuzz_level_archive_" + std::to_string(::getpid())));
    fs::remove_all(*path);
    fs::create_directories(*path / "inside" / "dest");
    std::atexit([] { fs::remove_all(Base()); });
    return path;
  }();
  return *base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& base = Base();
  const fs::path inside = base / "inside";
  const fs::path archive = inside / "level.zip";
  {
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::string prefix = (inside / "dest").string() + "/";
  const int result = KOV_CLIENT::g_ExtractArchive(archive.string().c_str(), prefix.c_str());
  Check(result == KOV_CLIENT::kExtractDone || result == KOV_CLIENT::kExtractNotOpened ||
        result == KOV_CLIENT::kExtractIncomplete);

  // Only the folder "inside" below the base, and below it only the archive
  // and the destination.
  for (const auto& entry : fs::directory_iterator(base)) Check(entry.path().filename() == "inside");
  for (const auto& entry : fs::directory_iterator(inside))
    Check(entry.path().filename() == "level.zip" || entry.path().filename() == "dest");
  std::uint64_t files = 0, bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(inside / "dest")) {
    Check(!entry.is_symlink());
    if (!entry.is_regular_file()) continue;
    Check(entry.path().extension() != ".part");
    ++files;
    bytes += entry.file_size();
    Check(entry.file_size() <= KOV_CLIENT::kMaxMemberBytes);
  }
  Check(files <= KOV_CLIENT::kMaxMembers && bytes <= KOV_CLIENT::kMaxArchiveBytes);
  fs::remove_all(inside / "dest");
  fs::create_directories(inside / "dest");
  return 0;
}
