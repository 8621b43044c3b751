#pragma once
// Song and level-file downloads. So far it has neither its file store nor its
// downloader: it is created, initialised and shut down by the music hub and
// the game instance, stepped by the hub, and has no task to run or stop.

namespace KOV_CLIENT {

class IHostMusicPlayer;

class MusicDownloadManager {
 public:
  // The host's music player is not used. True.
  bool Init(IHostMusicPlayer* host_player);
  // Stops every download task (there is none yet).
  void Shutdown();
  // The hub's step (at most ten times a second); no task runs yet.
  void Update();
};

}  // namespace KOV_CLIENT
