#pragma once
// The music download manager as other game modules and the out-of-match
// queue see it (MusicDownloadManager, music_download_manager.h, is the one
// implementation), in their slot order. No virtual destructor: the hub owns
// the manager.
#include <cstdint>
#include <string>

#include "music/music_download_callbacks.h"

class CDynamicStreamBuf;

namespace KOV_CLIENT {

class IHostMusicPlayer;

// The operations in the order other game modules call them.
class IMusicDownaLoadManager {
 public:
  // A callback is added (the same one may be twice); null changes nothing.
  virtual void RegisterCallBack(IMusicLevelCallBack* callback) = 0;
  // Removes its first entry.
  virtual void UnregisterCallBack(IMusicLevelCallBack* callback) = 0;
  virtual void SetDownloadSpeed(std::uint32_t kb_per_second) = 0;
  virtual void SetExtraFolder(const char* folder) = 0;
  // Starts the download of song audio ogg_id (tag: the caller's number for
  // it): the task id, or -1 when it did not start (then nothing is kept).
  virtual int DownLoadOgg(std::uint32_t tag, std::uint32_t ogg_id) = 0;
  // The store's saves of a level file; *path the file written.
  virtual bool SaveLevelFile(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path) = 0;
  virtual bool SaveLevelXml(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path) = 0;
  virtual bool SaveLevelZip(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path) = 0;
  // The store's level file of a song with its digest text; on success it
  // is the current level, against which VerifyLevelFileMd5ToMatchRes checks.
  virtual bool GetLevelFile(std::uint32_t song_id, int unused, const char* level_file_name, CDynamicStreamBuf& buffer,
                            std::string* digest) = 0;
  virtual int PauseTask(std::uint32_t task_id) = 0;
  virtual int ResumeTask(std::uint32_t task_id) = 0;
  virtual int CancelTask(std::uint32_t task_id) = 0;
  // 0; the rates apply to no downloader made here.
  virtual int SetP2PSpeed(std::uint32_t up_kb, std::uint32_t down_kb) = 0;
  // Kept; nothing reads it.
  virtual void SetOption(int option) = 0;
  // The level the server names against the current level: each registered
  // callback hears OnLevelFileResult (current level name, code): -1 another
  // level, -2 no digest, 0 the same digest, else the buffer (whose MD5 must
  // be the server's) saved and extracted as the level's ".zip": 0 when it
  // was, -3 when the digest was wrong (nothing written) or the save failed.
  virtual void VerifyLevelFileMd5ToMatchRes(const char* level_name, const char* server_md5,
                                            const CDynamicStreamBuf& buffer) = 0;
  virtual void OnDownloadFileSize(std::uint32_t task_id, std::uint32_t size) = 0;
  virtual void OnDownloadProgress(std::uint32_t task_id, std::uint32_t value) = 0;
  virtual int OnDownloadCompleted(std::uint32_t task_id, int code) = 0;
  // The store (its folders), then the downloader. True.
  virtual bool Init(IHostMusicPlayer* host_player) = 0;
  // The store lets go of its markers (a second client removes its cache
  // folder), then every running download is cancelled.
  virtual void Shutdown() = 0;
  // The store's pending level-file copies.
  virtual void Update() = 0;
  virtual bool GetOggFilePath(int unused, const char* file_name, std::string* path) = 0;
  virtual bool GetLevelFilePath(std::uint32_t song_id, const char* level_file_name, std::string* path) = 0;
  virtual void CreateDownloader() = 0;
  virtual bool IsRunningEnvZero() = 0;

 protected:
  ~IMusicDownaLoadManager() = default;
};

}  // namespace KOV_CLIENT
