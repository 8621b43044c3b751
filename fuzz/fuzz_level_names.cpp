// Random names through the song file store's saves and look-ups: lines of
// an operation byte and a name. Nothing is written outside the store's
// folders, whatever the names hold.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/stream/stream_buf.h"
#include "music/song_file_manager.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok) {
  if (!ok) std::abort();
}

// base/inside/a/{bin,resources,module}: the working directory is bin, so
// that the store's "../resources/..." folders lie in a; names climbing out
// of it land in inside or base, which must stay as they are.
// Never destroyed: the exit handler that removes the folder runs after the
// destructors of statics made later, this one's among them.
const fs::path& Base() {
  static const fs::path* const base = [] {
    Check(std::freopen("/dev/null", "w", stdout) != nullptr);
    std::error_code error;
    const fs::path temp = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    auto* path = new fs::path(temp / ("kov_fuzz_level_names_" + std::to_string(::getpid())));
    fs::remove_all(*path);
    fs::create_directories(*path / "inside" / "a" / "bin");
    fs::create_directories(*path / "inside" / "a" / "resources" / "level" / "5");
    fs::create_directories(*path / "inside" / "named");
    fs::permissions(*path / "inside" / "named", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("KOV_NAMED_OBJECTS", (*path / "inside" / "named").c_str(), 1);
    fs::current_path(*path / "inside" / "a" / "bin");
    std::atexit([] {
      fs::current_path("/");
      fs::remove_all(Base());
    });
    return path;
  }();
  return *base;
}

void CheckNothingOutside(const fs::path& base) {
  for (const auto& entry : fs::directory_iterator(base)) Check(entry.path().filename() == "inside");
  for (const auto& entry : fs::directory_iterator(base / "inside"))
    Check(entry.path().filename() == "a" || entry.path().filename() == "named");
  for (const auto& entry : fs::directory_iterator(base / "inside" / "a")) {
    const fs::path name = entry.path().filename();
    Check(name == "bin" || name == "resources" || name == "module");
  }
  Check(fs::is_empty(base / "inside" / "a" / "bin"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& base = Base();
  const fs::path a = base / "inside" / "a";
  {
    KOV_CLIENT::CSongFileManager store;
    store.SetModuleFolder((a / "module").string());
    store.Init();
    CDynamicStreamBuf buffer;
    buffer.Write("level", 0, 5);
    std::string path;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    for (int step = 0; step < 8 && at < input.size(); ++step) {
      const char operation = input[at++];
      std::size_t end = input.find('\n', at);
      if (end == std::string::npos) end = input.size();
      const std::string name = input.substr(at, end - at);
      at = end + 1;
      switch (static_cast<unsigned char>(operation) % 4) {
        case 0: store.SaveLevelFile(name.c_str(), buffer, &path); break;
        case 1: store.GetLevelFilePath(5, name.c_str(), &path); break;
        case 2: store.GetOggFilePath(name.c_str(), &path); break;
        default: store.GetLevelFile(static_cast<std::uint32_t>(name.size()), name.c_str(), buffer, &path); break;
      }
    }
    store.Shutdown();
  }
  CheckNothingOutside(base);
  fs::remove_all(a / "module");
  fs::remove_all(a / "resources" / "audio");
  return 0;
}
