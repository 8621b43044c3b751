#pragma once
// What the callers of queued resource downloads are told by the
// download-resource manager: progress, then the end of each download.
#include <cstdint>

namespace KOV_CLIENT {

class IResoureDownloadNotifier {
 public:
  // The download ended: ok when every file arrived. Its last report.
  virtual void OnResourceDownloaded(std::uint32_t download_id, bool ok) = 0;
  virtual void OnDownloadProgress(std::uint32_t download_id, std::uint32_t percent) = 0;
  virtual ~IResoureDownloadNotifier() = default;
};

}  // namespace KOV_CLIENT
