// Random bytes as an A-list file and as the download time-out settings file
// of the download-resource manager. A file that is not a document loads
// nothing and changes no setting; every resource name kept is one the store
// takes, lower-cased.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/registry/rumo_registry_access.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_manager.h"
#include "vfs/vfs.h"
#include "xml/config/xml_value_tree.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Setup {
  Setup()
      : path(
            (std::filesystem::temp_directory_path() / ("fuzz_alist_" + std::to_string(::getpid()) + ".xml")).string()) {
    // Every read logs a line; the fuzzer would spend its time writing them.
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
  }
  ~Setup() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::string path;
};

bool IsDocument(const char* path) {
  variant* tree = nullptr;
  const int result = convert_format_from_xml(tree, path, nullptr);
  delete tree;
  return result == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Setup setup;
  std::ofstream(setup.path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const bool document = IsDocument(setup.path.c_str());

  // Without a host the manager loads no A-list of its own.
  KOV_CLIENT::CDownloadResourceManager manager(nullptr, nullptr);
  Check(manager.GetAList().empty());
  manager.LoadAListFile(setup.path.c_str());
  if (!document) Check(manager.GetAList().empty());
  for (const auto& entry : manager.GetAList()) {
    for (const std::string& file : entry.second) {
      Check(VFS::IsStoreName(file.c_str()));
      for (const char c : file) Check(c < 'A' || c > 'Z');
    }
  }

  const bool enabled = manager.IsTimeoutEnabled();
  const std::int64_t timeout = manager.GetTimeoutMs();
  manager.LoadDownloadSettings(setup.path.c_str());
  if (!document) Check(manager.IsTimeoutEnabled() == enabled && manager.GetTimeoutMs() == timeout);
  if (manager.GetTimeoutMs() != timeout) Check(manager.GetTimeoutMs() % 1000 == 0);
  return 0;
}
