#pragma once
// One shared downloader with one asset-update helper per type id: the
// library's progress and end reports go to every helper, which keep those of
// their own tasks. Used on the frame thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "download/assets_update_helper.h"

namespace VFS {

class CTypeDownloader : public IDownloadNotifier {
 public:
  // Makes the shared downloader (priority 1024, speed 100).
  CTypeDownloader();
  // Deletes every helper, then releases the downloader.
  virtual ~CTypeDownloader();
  CTypeDownloader(const CTypeDownloader&) = delete;
  CTypeDownloader& operator=(const CTypeDownloader&) = delete;

  // Logs the call; unless a helper has the type id, starts one over names on
  // the shared downloader under it.
  void startAssetUpdate(std::uint32_t type_id, const std::vector<std::string>& names, std::uint32_t passed_on,
                        KOV_CLIENT::IDownloadErrorHandler* error_handler);
  // The helper's GetProgress; 1 (done, percent untouched) without one.
  std::uint32_t GetHelperProgress(std::uint32_t type_id, std::uint32_t* percent);
  // Deletes the type id's helper, which cancels its tasks; none: nothing.
  void RemoveHelper(std::uint32_t type_id);

  void OnProgress(std::uint32_t task_id, std::uint32_t percent) override;
  void OnFinished(std::uint32_t task_id, bool ok) override;
  // Errors stay here: the helpers hear of failures as finish reports only.
  void OnReport(std::uint32_t task_id, std::uint32_t value) override;
  void OnError(std::uint32_t task_id, int code, int detail) override;

 private:
  IDownLoad* m_downloader;
  std::map<std::uint32_t, std::unique_ptr<AssetsUpdateHelper>> m_helpers;
};

}  // namespace VFS
