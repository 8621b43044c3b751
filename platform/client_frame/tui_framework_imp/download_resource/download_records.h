#pragma once
// The manager's download records, shared by its sources only.
#include "download/assets_update_helper.h"
#include "download/type_downloader.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_manager.h"

namespace KOV_CLIENT {

// The one foreground download.
struct CDownloadResourceManager::CurrentDownload {
  IAResourceWnd* owner;  // null for a scene
  std::uint32_t kind;    // 0 the quick loading window, 1 the full one, or the scene caller's
  std::string name;
  std::unique_ptr<VFS::AssetsUpdateHelper> helper;
  std::uint32_t waiting_task;  // 0: none
  std::int32_t elapsed = 0;    // milliseconds counted while the helper runs
};

// One queued download.
struct CDownloadResourceManager::AResourceRecord {
  FileList files;
  IResoureDownloadNotifier* notifier;
  std::unique_ptr<VFS::AssetsUpdateHelper> helper;  // null when fetched through the type downloader
  std::uint32_t download_id;
  bool busy;
  // Every task that waits for the end: a second waiter of one list must not
  // replace the first, which would then sleep for good.
  std::vector<std::uint32_t> waiting_tasks;
  std::uint32_t kind;
  bool via_type_downloader;
  VFS::CTypeDownloader* type_downloader = nullptr;  // set when the record starts
  // The id its type-downloader helper was started under: a new download id
  // from IsFileDownloading must still find that helper.
  std::uint32_t helper_id = 0;
};

}  // namespace KOV_CLIENT
