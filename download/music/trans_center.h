#pragma once
// The music hub: the one process-wide object through which the client and
// the other game modules reach the music services and the QoS manager. The
// module reaches it through the UI shared state (g_GetTransCenter).
#include <memory>

class CRQosManger;

namespace KOV_CLIENT {

struct AccountRecord;
class I_Game_Host;
class IHostMusicPlayer;
class MusicDownloadManager;
class MusicManager;

class ITransCenter {
 public:
  // Creates the music manager over the host's music player unless it exists;
  // true when it exists afterwards and its Init succeeded.
  virtual bool InitMusicManager(IHostMusicPlayer* player) = 0;
  // Null before InitMusicManager.
  virtual MusicManager* GetMusicManager() = 0;
  // Null before InitMusicDownloadMng.
  virtual MusicDownloadManager* GetMusicDownloadMng() = 0;
  virtual bool InitMusicDownloadMng(IHostMusicPlayer* player) = 0;
  // Keeps the record (not owned); a record's account id goes to the QoS
  // manager under keys 1 (number) and 134 (decimal text).
  virtual void SetUserInfo(const AccountRecord* record) = 0;
  // The QoS manager, created and started with Init(0) on first use.
  virtual CRQosManger* EnsureQosManager() = 0;
  virtual void SetRunningEnvZero(bool zero) = 0;
  // True until told otherwise.
  virtual bool IsRunningEnvZero() = 0;
  // Keeps the host root and hands it to the music manager when one exists.
  virtual void SetHost(I_Game_Host* host) = 0;

 protected:
  ~ITransCenter() = default;
};

class CTransCenter final : public ITransCenter {
 public:
  // The hub of the process, created on the first call and never destroyed.
  static CTransCenter* Instance();

  bool InitMusicManager(IHostMusicPlayer* player) override;
  MusicManager* GetMusicManager() override;
  MusicDownloadManager* GetMusicDownloadMng() override;
  bool InitMusicDownloadMng(IHostMusicPlayer* player) override;
  void SetUserInfo(const AccountRecord* record) override;
  CRQosManger* EnsureQosManager() override;
  void SetRunningEnvZero(bool zero) override;
  bool IsRunningEnvZero() override { return m_runningEnvZero; }
  void SetHost(I_Game_Host* host) override;

 private:
  CTransCenter();
  ~CTransCenter();

  // EnsureQosManager's creation step: a new, constructed manager. When the
  // constructor throws, the memory is freed and the exception passes on.
  static std::unique_ptr<CRQosManger> CreateQosManager();

  std::unique_ptr<CRQosManger> m_pQosManager;
  std::unique_ptr<MusicManager> m_pMusicManager;
  std::unique_ptr<MusicDownloadManager> m_pMusicDownload;
  const AccountRecord* m_userInfo = nullptr;
  bool m_runningEnvZero = true;
  I_Game_Host* m_host = nullptr;
};

}  // namespace KOV_CLIENT
