#pragma once
// The downloader over the VFS library: a song's URL fetched into a file of
// the store as a URL task, the library's reports turned into the manager's.
// It cannot pause a transfer; the speed and folders it is handed change
// nothing (its download was made at full speed).
#include "music/music_download_base.h"
#include "vfs/download.h"

namespace KOV_CLIENT {

class CVFSMusicDownload final : public CMusicDownloadBase, public VFS::IDownloadNotifier {
 public:
  // Releases the download object.
  ~CVFSMusicDownload() override;

  void SetCallBack(IMusicDownaLoadCallBack* callback) override { m_callback = callback; }
  // A URL task from http_url (https only, as the library takes) into the
  // store file local_path; the ogg id and the P2P URL are not used. -1
  // (logged) without a download object or when the library refuses it.
  int DownLoad(std::uint32_t ogg_id, const char* http_url, const char* p2p_url, const char* local_path) override;
  int Pause(std::uint32_t) override { return 0; }
  int Resume(std::uint32_t) override { return 0; }
  // 0, or -1 (logged) without a download object.
  int CancelTask(std::uint32_t task_id) override;

  // The download object (priority 1024, speed 100 %); true when made.
  bool Init();

  // The library's reports: progress and the end reach the callback (the
  // end as 0 or -1 whatever the error was); the others are dropped.
  void OnProgress(std::uint32_t task_id, std::uint32_t percent) override;
  void OnFinished(std::uint32_t task_id, bool ok) override;
  void OnReport(std::uint32_t task_id, std::uint32_t value) override;
  void OnError(std::uint32_t task_id, int code, int detail) override;

 private:
  IMusicDownaLoadCallBack* m_callback = nullptr;
  VFS::IDownLoad* m_download = nullptr;
};

}  // namespace KOV_CLIENT
