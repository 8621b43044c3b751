// Random bytes as one of the client's installed configuration files, the
// first byte choosing which: server_globals.xml (its lists and the server
// identity, read at the logic service's start and again when it changes),
// client.xml (its UserID), the working folder's "version", no_ack.ini (whose
// presence alone counts) or the full client's .sha256 beside the
// configuration. They lie in a folder tree of the target's own, read from
// its "bin" as the client reads them. No crash, no leak; no_ack.ini turns
// the acknowledgements off, and a digest file is taken only when it starts
// with 64 hex digits (no program is started: there is none to match).
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "client_flow/create_newrole/full_client_launch.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/signal_dispatcher.h"
#include "fuzz/fuzz_input.h"
#include "module_base/framework_config.h"
#include "module_base/server_globals.h"
#include "xml/config/xml_config_reader.h"

namespace {

namespace fs = std::filesystem;
using KOV_CLIENT::fuzz::Check;

enum File { kServerGlobals, kClient, kVersion, kNoAck, kDigest, kFiles };

struct Tree {
  Tree() : root(fs::temp_directory_path() / ("fuzz_installed_config_" + std::to_string(::getpid()))) {
    // Every read may log; the fuzzer would spend its time writing lines.
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    // The version is printed on standard output.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    for (const char* folder : {"bin", "resources/config/server", "resources/config/shared", "resources/config/client"})
      fs::create_directories(root / folder);
    fs::current_path(root / "bin");
    paths[kServerGlobals] = config_file::kServerGlobals;
    paths[kClient] = config_file::kClient;
    paths[kVersion] = config_file::kVersion;
    paths[kNoAck] = config_file::kNoAck;
    paths[kDigest] = "../resources/config/client/kvzk2_game.sha256";
  }
  ~Tree() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(root, ignored);
  }
  const fs::path root;
  std::string paths[kFiles];
};

// Whether the text starts with 64 hex digits.
bool StartsWithDigest(const std::string& text) {
  if (text.size() < 64) return false;
  for (std::size_t i = 0; i < 64; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Tree tree;
  if (size == 0) return 0;
  const File file = static_cast<File>(data[0] % kFiles);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::error_code ignored;
  for (const std::string& path : tree.paths) fs::remove(path, ignored);
  std::ofstream(tree.paths[file], std::ios::binary | std::ios::trunc) << bytes;

  switch (file) {
    case kServerGlobals:
    case kNoAck: {
      // Read afresh, as a new process would.
      ServerGlobals* globals = g_GetRumoRegistry()->GetServerGlobals();
      *globals = ServerGlobals{};
      CFrameworkConfig config;
      config.ReadAtStart(false, false, false, false);
      Check((config.settings.pipe_conn_ack == -1) == (file == kNoAck));
      if (file == kServerGlobals) {
        // Read again once the file changed, as the service's timer does.
        config.server_file_time[CFrameworkConfig::kServerGlobalsFile] = -1;
        SignalDispatcher signals;
        config.ReloadServerLists(1, nullptr, signals, 0);
        g_ReadServerGlobals();
      }
      break;
    }
    case kClient: {
      if (XmlConfigReaderPtr reader{CreateXmlConfigReader(config_file::kClient)}) {
        long long id = 0;
        reader->GetInt64(id, "UserID");
      }
      break;
    }
    case kVersion: g_PrintBinaryVersion(); break;
    case kDigest: {
      // A program that is not there has no digest to match.
      const KOV_CLIENT::LaunchResult result =
          KOV_CLIENT::LaunchFullClient((tree.root / "no_program").string(), tree.paths[kDigest], "kvzk2_game -x");
      Check(result == (StartsWithDigest(bytes) ? KOV_CLIENT::LaunchResult::kDigestMismatch
                                               : KOV_CLIENT::LaunchResult::kNoDigest));
      break;
    }
    case kFiles: break;
  }
  return 0;
}
