#pragma once
// What a song download reports, in the slot order other game modules
// implement: the downloader reports to the music download manager through
// the first face, the manager to whoever registered with it through the
// second. Neither has a virtual destructor: their owners delete the objects.
#include <cstdint>

namespace KOV_CLIENT {

// The codes of OnDownloadCompleted.
inline constexpr int kMusicDownloadOk = 0;
inline constexpr int kMusicDownloadFailed = -1;
inline constexpr int kMusicDownloadUnknownTask = -2;
inline constexpr int kMusicDownloadTimedOut = -3;

// The codes of OnLevelFileResult.
inline constexpr int kLevelFileCurrent = 0;      // current, or saved
inline constexpr int kLevelFileOtherLevel = -1;  // the level name does not match
inline constexpr int kLevelFileNoDigest = -2;    // the server's digest text is empty
inline constexpr int kLevelFileNotSaved = -3;    // a wrong digest, or the save or extraction failed

class IMusicDownaLoadCallBack {
 public:
  virtual void OnDownloadFilename(std::uint32_t task_id, const char* file_name) = 0;
  virtual void OnDownloadFileSize(std::uint32_t task_id, std::uint32_t size) = 0;
  virtual void OnDownloadProgress(std::uint32_t task_id, std::uint32_t value) = 0;
  // code: one of the kMusicDownload codes. The manager answers its
  // downloader's cancel result; the other implementations 0.
  virtual int OnDownloadCompleted(std::uint32_t task_id, int code) = 0;

 protected:
  ~IMusicDownaLoadCallBack() = default;
};

class IMusicLevelCallBack : public IMusicDownaLoadCallBack {
 public:
  // code: one of the kLevelFile codes.
  virtual void OnLevelFileResult(const char* level_name, int code) = 0;

 protected:
  ~IMusicLevelCallBack() = default;
};

}  // namespace KOV_CLIENT
