#pragma once
// Song and level-file downloads: the table of running song downloads, the
// relay of every download report to the callbacks registered here, the
// 180-second limit, the check that a finished song is no stub, and the
// level-file store with the check of a level file against the server's
// digest. The transfers are its downloader's (CVFSMusicDownload), which
// reports back through this manager's IMusicDownaLoadCallBack face.
//
// The task table and the callbacks are guarded by one recursive lock: a
// callback may call back in, and unregister itself, during a report.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "music/music_download_callbacks.h"
#include "music/music_download_interface.h"
#include "music/song_file_manager.h"

namespace KOV_CLIENT {

class CMusicDownloadBase;

struct MusicDownloadTask {
  std::uint8_t kind = 0;  // 0: a song's audio file, the one kind made here
  std::uint32_t task_id = 0;
  std::uint32_t tag = 0;
  std::uint32_t ogg_id = 0;
  std::string file_name;
  std::int64_t start_time = 0;  // seconds of the system time
  std::uint32_t total_size = 0;
  std::uint32_t received = 0;
};

class MusicDownloadManager final : public IMusicDownaLoadManager, public IMusicDownaLoadCallBack {
 public:
  // A song downloading longer than this ends at its next report.
  static constexpr std::int64_t kTimeoutSeconds = 180;
  // A finished song smaller than this is a stub.
  static constexpr std::int64_t kMinimumSongBytes = 100;

  MusicDownloadManager();
  ~MusicDownloadManager();

  void RegisterCallBack(IMusicLevelCallBack* callback) override;
  void UnregisterCallBack(IMusicLevelCallBack* callback) override;
  void SetDownloadSpeed(std::uint32_t kb_per_second) override;
  void SetExtraFolder(const char* folder) override;
  int DownLoadOgg(std::uint32_t tag, std::uint32_t ogg_id) override;
  bool SaveLevelFile(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path) override;
  bool SaveLevelXml(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path) override;
  bool SaveLevelZip(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path) override;
  bool GetLevelFile(std::uint32_t song_id, int unused, const char* level_file_name, CDynamicStreamBuf& buffer,
                    std::string* digest) override;
  int PauseTask(std::uint32_t task_id) override;
  int ResumeTask(std::uint32_t task_id) override;
  int CancelTask(std::uint32_t task_id) override;
  int SetP2PSpeed(std::uint32_t, std::uint32_t) override { return 0; }
  void SetOption(int option) override { m_option = option; }
  void VerifyLevelFileMd5ToMatchRes(const char* level_name, const char* server_md5,
                                    const CDynamicStreamBuf& buffer) override;
  void OnDownloadFilename(std::uint32_t task_id, const char* file_name) override;
  void OnDownloadFileSize(std::uint32_t task_id, std::uint32_t size) override;
  void OnDownloadProgress(std::uint32_t task_id, std::uint32_t value) override;
  int OnDownloadCompleted(std::uint32_t task_id, int code) override;
  bool Init(IHostMusicPlayer* host_player) override;
  void Shutdown() override;
  void Update() override;
  bool GetOggFilePath(int unused, const char* file_name, std::string* path) override;
  bool GetLevelFilePath(std::uint32_t song_id, const char* level_file_name, std::string* path) override;
  void CreateDownloader() override;
  bool IsRunningEnvZero() override;

  // For the hub and tests: the store (tests give it a module folder of
  // their own before Init), the downloader (null before Init), the table.
  CSongFileManager& GetSongFileManager() { return m_store; }
  CMusicDownloadBase* GetDownloader() { return m_downloader.get(); }
  std::map<std::uint32_t, MusicDownloadTask> Tasks() const;
  int GetOption() const { return m_option; }

 private:
  // A copy of the callbacks, walked without the risk of an entry removed
  // under the walk.
  std::vector<IMusicLevelCallBack*> Callbacks() const;
  bool ProceeCompleteTask(const MusicDownloadTask& task);
  void LevelResult(int code);

  std::unique_ptr<CMusicDownloadBase> m_downloader;
  std::vector<IMusicLevelCallBack*> m_callbacks;
  int m_option = 0;
  CSongFileManager m_store;
  std::map<std::uint32_t, MusicDownloadTask> m_tasks;
  std::string m_currentLevelName;
  std::string m_currentLevelDigest;
  mutable std::recursive_mutex m_lock;
};

}  // namespace KOV_CLIENT
