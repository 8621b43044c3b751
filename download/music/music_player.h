#pragma once
// The music player between the play list and the host's music player: it
// keeps the mute flag, the volume and its own play state and drives the host
// object. The songs it plays arrive with the play list.
#include <cstdint>

namespace KOV_CLIENT {

class I_Game_Host;
class IHostMusicPlayer;
class MusicManager;

class IKvMusicPlayer {
 public:
  // State 3 (stopped); the host player stops.
  virtual void Stop() = 0;
  // Keeps the flag; the host player mutes or unmutes.
  virtual void SetMute(bool mute) = 0;
  virtual bool IsMuted() = 0;
  // 0 to 100; kept and handed to the host player.
  virtual void SetVolume(int volume) = 0;
  virtual int GetVolume() = 0;
  // 1 playing, 2 paused, 3 stopped.
  virtual int GetState() = 0;
  virtual void SetHost(I_Game_Host* host) = 0;

 protected:
  ~IKvMusicPlayer() = default;
};

class KvMuicPlayer final : public IKvMusicPlayer {
 public:
  KvMuicPlayer(MusicManager* owner, IHostMusicPlayer* host_player) : m_owner(owner), m_hostPlayer(host_player) {}

  void Stop() override;
  void SetMute(bool mute) override;
  bool IsMuted() override { return m_mute; }
  void SetVolume(int volume) override;
  int GetVolume() override { return m_volume; }
  int GetState() override { return m_state; }
  void SetHost(I_Game_Host* host) override { m_host = host; }

  // Gives the host's music player up (MusicManager::ReleasePlayer).
  void ReleaseHostPlayer();

 private:
  [[maybe_unused]] MusicManager* m_owner;  // its play observer, once songs play
  IHostMusicPlayer* m_hostPlayer;
  bool m_mute = false;
  int m_volume = 0;
  int m_state = 1;
  I_Game_Host* m_host = nullptr;
};

}  // namespace KOV_CLIENT
