#pragma once
// The host's music player: the object that decodes and outputs audio. The
// module's music player drives it; only what it calls so far is here.

namespace KOV_CLIENT {

class IHostMusicPlayer {
 public:
  // Gives the host object up; the module calls nothing on it afterwards.
  virtual void Release() = 0;
  virtual void Stop() = 0;
  virtual void Mute() = 0;
  virtual void Unmute() = 0;
  // 0 to 100.
  virtual void SetVolume(int volume) = 0;

 protected:
  ~IHostMusicPlayer() = default;
};

}  // namespace KOV_CLIENT
