#pragma once
// The downloader behind the music download manager: the manager hands it
// folders, a speed and its callback, and starts, pauses and cancels song
// transfers through it. The base only keeps the values it is handed.
#include <cstdint>
#include <string>

namespace KOV_CLIENT {

class IMusicDownaLoadCallBack;

class CMusicDownloadBase {
 public:
  virtual ~CMusicDownloadBase() = default;
  virtual void SetCacheFolder(const char* folder) { m_cacheFolder = folder != nullptr ? folder : ""; }
  virtual void SetTargetFolder(const char* folder) { m_targetFolder = folder != nullptr ? folder : ""; }
  virtual void SetSpeed(int bytes_per_second) { m_speed = bytes_per_second; }
  virtual void SetExtraFolder(const char* folder) { m_extraFolder = folder != nullptr ? folder : ""; }
  virtual void SetCallBack(IMusicDownaLoadCallBack* callback) = 0;
  // The task id, or -1 when the transfer did not start.
  virtual int DownLoad(std::uint32_t ogg_id, const char* http_url, const char* p2p_url, const char* local_path) = 0;
  virtual int Pause(std::uint32_t task_id) = 0;
  virtual int Resume(std::uint32_t task_id) = 0;
  virtual int CancelTask(std::uint32_t task_id) = 0;

  const std::string& GetCacheFolder() const { return m_cacheFolder; }
  const std::string& GetTargetFolder() const { return m_targetFolder; }
  const std::string& GetExtraFolder() const { return m_extraFolder; }
  int GetSpeed() const { return m_speed; }

 protected:
  std::string m_cacheFolder;
  std::string m_targetFolder;
  std::string m_extraFolder;
  int m_speed = 4096000;
};

}  // namespace KOV_CLIENT
