#pragma once
// The background-music play list and its playback through the music player.
// So far it holds the player and the host root; the play list arrives with
// its records.
#include <memory>

namespace KOV_CLIENT {

class I_Game_Host;
class IHostMusicPlayer;
class KvMuicPlayer;

class IMusicManager {
 public:
  // Creates the music player over the host's music player; true.
  virtual bool Init(IHostMusicPlayer* host_player) = 0;
  // The player gives the host's music player up.
  virtual void ReleasePlayer() = 0;
  // Keeps the host root, hands it to the player and reads the host option
  // "options.use_new_music_player" (false when absent).
  virtual void SetHost(I_Game_Host* host) = 0;
  // Null before Init.
  virtual KvMuicPlayer* GetPlayer() = 0;
  // "options.use_new_music_player" as read by SetHost.
  virtual bool IsNewMusicPlayer() = 0;

 protected:
  ~IMusicManager() = default;
};

class MusicManager final : public IMusicManager {
 public:
  MusicManager();
  ~MusicManager();
  MusicManager(const MusicManager&) = delete;
  MusicManager& operator=(const MusicManager&) = delete;

  bool Init(IHostMusicPlayer* host_player) override;
  void ReleasePlayer() override;
  void SetHost(I_Game_Host* host) override;
  KvMuicPlayer* GetPlayer() override { return m_player.get(); }
  bool IsNewMusicPlayer() override { return m_newPlayer; }

 private:
  std::unique_ptr<KvMuicPlayer> m_player;
  I_Game_Host* m_host = nullptr;
  bool m_newPlayer = false;
};

}  // namespace KOV_CLIENT
