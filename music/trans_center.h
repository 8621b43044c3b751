#pragma once
// The music hub: the one process-wide object through which the client and
// the other game modules reach the play list, the music downloads, the
// out-of-match download queue and the QoS manager, and which keeps the
// music settings those read each time they build a URL or a path. The
// module reaches it through the UI shared state (g_GetTransCenter).
#include <memory>
#include <string>

class CRQosManger;

namespace KOV_CLIENT {

struct AccountRecord;
class COutMatchMusicDownloadMng;
class I_Game_Host;
class IHostMusicPlayer;
class MusicDownloadManager;
class MusicManager;

// The operations in the order other game modules call them.
class ITransCenter {
 public:
  // Creates the music manager over the host's music player unless it exists
  // (then true, nothing re-initialised); else its Init's result.
  virtual bool InitMusicManager(IHostMusicPlayer* player) = 0;
  // Null before InitMusicManager.
  virtual MusicManager* GetMusicManager() = 0;
  // Null before InitMusicDownloadMng.
  virtual MusicDownloadManager* GetMusicDownloadMng() = 0;
  virtual bool InitMusicDownloadMng(IHostMusicPlayer* player) = 0;
  // Exists as long as the hub.
  virtual COutMatchMusicDownloadMng* GetOutMatchMusicDownloadMng() = 0;
  // As kept by SetUserInfo (not owned).
  virtual const AccountRecord* GetUserInfo() = 0;
  // Keeps the record; a record's account id goes to the QoS manager under
  // keys 1 (number) and 134 (decimal text).
  virtual void SetUserInfo(const AccountRecord* record) = 0;
  // The music settings. Texts are empty until set (a null text sets an
  // empty one); the song-audio bases end with "/" when set, since a song's
  // number and extension are appended to them.
  virtual const char* GetSongInfoHttpUrl() = 0;
  virtual void SetSongInfoHttpUrl(const char* url) = 0;
  virtual const char* GetSongInfoP2PUrl() = 0;
  virtual void SetSongInfoP2PUrl(const char* url) = 0;
  // Default "../resources/audio/Music/".
  virtual const char* GetOggFolder() = 0;
  virtual void SetOggFolder(const char* folder) = 0;
  // Default "../resources/level/".
  virtual const char* GetLevelFolder() = 0;
  virtual void SetLevelFolder(const char* folder) = 0;
  // The QoS manager, created and started with Init(0) on first use.
  virtual CRQosManger* EnsureQosManager() = 0;
  // The per-frame step: steps the managers that exist, when more than
  // kUpdateIntervalMs have passed on the tick count since it last did.
  virtual void Update() = 0;
  // Default 4096000.
  virtual int GetHttpSpeed() = 0;
  virtual void SetHttpSpeed(int speed) = 0;
  virtual void SetRunningEnvZero(bool zero) = 0;
  // True until told otherwise.
  virtual bool IsRunningEnvZero() = 0;
  // Keeps the host root and hands it to the music manager when one exists
  // (a manager created later does not get it from here).
  virtual void SetHost(I_Game_Host* host) = 0;
  // Kept for other modules; false until set.
  virtual void SetRoundLogThread(bool enabled) = 0;
  virtual bool GetRoundLogThread() = 0;

 protected:
  ~ITransCenter() = default;
};

class CTransCenter final : public ITransCenter {
 public:
  static constexpr unsigned kUpdateIntervalMs = 100;

  // The hub of the process, created on the first call and never destroyed.
  static CTransCenter* Instance();

  bool InitMusicManager(IHostMusicPlayer* player) override;
  MusicManager* GetMusicManager() override;
  MusicDownloadManager* GetMusicDownloadMng() override;
  bool InitMusicDownloadMng(IHostMusicPlayer* player) override;
  COutMatchMusicDownloadMng* GetOutMatchMusicDownloadMng() override;
  const AccountRecord* GetUserInfo() override { return m_userInfo; }
  void SetUserInfo(const AccountRecord* record) override;
  const char* GetSongInfoHttpUrl() override { return m_songInfoHttpUrl.c_str(); }
  void SetSongInfoHttpUrl(const char* url) override;
  const char* GetSongInfoP2PUrl() override { return m_songInfoP2PUrl.c_str(); }
  void SetSongInfoP2PUrl(const char* url) override;
  // Out of line: the UI-main module calls them through ITransCenter, and its
  // optimised build would otherwise keep copies of its own.
  const char* GetOggFolder() override;
  void SetOggFolder(const char* folder) override;
  const char* GetLevelFolder() override;
  void SetLevelFolder(const char* folder) override;
  CRQosManger* EnsureQosManager() override;
  void Update() override;
  int GetHttpSpeed() override { return m_httpSpeed; }
  void SetHttpSpeed(int speed) override { m_httpSpeed = speed; }
  void SetRunningEnvZero(bool zero) override { m_runningEnvZero = zero; }
  bool IsRunningEnvZero() override { return m_runningEnvZero; }
  void SetHost(I_Game_Host* host) override;
  void SetRoundLogThread(bool enabled) override { m_roundLogThread = enabled; }
  bool GetRoundLogThread() override { return m_roundLogThread; }

 private:
  CTransCenter();
  ~CTransCenter();

  // EnsureQosManager's creation step: a new, constructed manager. When the
  // constructor throws, the memory is freed and the exception passes on.
  static std::unique_ptr<CRQosManger> CreateQosManager();

  std::unique_ptr<CRQosManger> m_pQosManager;
  std::unique_ptr<MusicManager> m_pMusicManager;
  std::unique_ptr<MusicDownloadManager> m_pMusicDownload;
  std::unique_ptr<COutMatchMusicDownloadMng> m_pOutMatchDownload;
  const AccountRecord* m_userInfo = nullptr;
  // No server address is built in: the logic side's music configuration
  // sets them.
  std::string m_songInfoHttpUrl;
  std::string m_songInfoP2PUrl;
  std::string m_oggFolder = "../resources/audio/Music/";
  std::string m_levelFolder = "../resources/level/";
  int m_httpSpeed = 4096000;
  bool m_runningEnvZero = true;
  I_Game_Host* m_host = nullptr;
  bool m_roundLogThread = false;
};

}  // namespace KOV_CLIENT
