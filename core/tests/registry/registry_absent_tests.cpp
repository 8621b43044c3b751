// This executable lives in a folder with no corekit beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/registry/rumo_registry_access.h"
#include "os/console_stand_in.h"
#include "os/module.h"

namespace {

std::filesystem::path CorekitBesideMe() {
  static int anchor;
  return std::filesystem::path(os::ModuleDirectoryOf(&anchor)) / "libcorekit.so";
}

struct RemoveOnExit {
  std::filesystem::path path;
  ~RemoveOnExit() { std::filesystem::remove(path); }
};

TEST(RegistryAbsent, PrintsBothMessagesAndRetriesUntilCorekitAppears) {
  const RemoveOnExit copy{CorekitBesideMe()};
  std::filesystem::remove(copy.path);
  const std::string expected =
      "Cannot Load Library corekit.dll, error code=126\n"
      "GetRumoRegistry() error\n";
  // The loader names the file it looked for, the first time.
  const std::string why = "os: cannot load corekit.dll: " + copy.path.string() +
                          ": cannot open shared object file: No such file or directory\n";
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(os::ConsoleTextOf([] { EXPECT_EQ(g_GetRumoRegistry(), nullptr); }), (attempt == 0 ? why : "") + expected)
        << "attempt " << attempt;
  }
  // Nothing was cached: once the library is there, the next call succeeds.
  std::filesystem::copy_file(KOV_COREKIT_PATH, copy.path, std::filesystem::copy_options::overwrite_existing);
  IRumoRegistry* registry = g_GetRumoRegistry();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(g_GetRumoRegistry(), registry);
}

}  // namespace
