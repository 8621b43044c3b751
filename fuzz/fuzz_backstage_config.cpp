// Random bytes as the background download configuration, read into tasks
// and downloaders over a resource-list source that knows no list, and as the
// lovers' pose file. Nothing crashes and the bounds hold: at most 64
// configured tasks, 256 downloaders, and one default task per downloader
// beyond them; no more lover poses than the root has children.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "backstage_download/action_download_records.h"
#include "backstage_download/backstage_download_manager.h"
#include "backstage_download/tests/scripted_resource_lists.h"
#include "core/registry/rumo_registry_access.h"
#include "xml/config/xml_value_tree.h"

namespace {

using KOV_CLIENT::CBackstageDownloadManager;

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300), true);
  (void)quiet;
  variant* root = nullptr;
  if (convert_format_from_xml_text(root, std::string_view(reinterpret_cast<const char*>(data), size)) != 0) return 0;
  const std::unique_ptr<variant> tree(root);
  backstage_test::ScriptedResourceLists lists;
  CBackstageDownloadManager manager(&lists, nullptr, nullptr, nullptr);
  TaskToken token(nullptr);  // no list gives names, so nothing sleeps
  (void)manager.LoadConfigTree(token, tree.get());
  Check(manager.downloaders().size() <= CBackstageDownloadManager::kMaxLists);
  Check(manager.tasks().size() <= CBackstageDownloadManager::kMaxTasks + manager.downloaders().size());
  manager.StartDownload();
  manager.Update(0);
  for (const auto& [type, downloader] : manager.downloaders()) Check(manager.GetDownloaderProgress(type) <= 100);

  const auto poses = KOV_CLIENT::ReadLoverPoses(*tree);
  Check(poses.size() <= tree->Count());
  for (const auto& [id, pose] : poses) Check(pose.id == id && !pose.downloaded && pose.download_id == 0);
  return 0;
}
