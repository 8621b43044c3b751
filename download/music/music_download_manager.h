#pragma once
// Song and level-file downloads. So far it has neither its file store nor its
// downloader: it is created, initialised and shut down by the music hub and
// the game instance, and has no task to run or stop.

namespace KOV_CLIENT {

class IHostMusicPlayer;

class MusicDownloadManager {
 public:
  // The host's music player is not used. True.
  bool Init(IHostMusicPlayer* host_player);
  // Stops every download task (there is none yet).
  void Shutdown();
};

}  // namespace KOV_CLIENT
