#pragma once
// The two callback faces of the play list, implemented by the UI that drives
// it (the other game modules): this module only calls them.

class KvSongMusic;

namespace KOV_CLIENT {

class IMusicListListener {
 public:
  // A list entry or a single song has been started.
  virtual void OnPlayMusic(const KvSongMusic& song) = 0;
  // Two values a caller passes through MusicManager::NotifyListener.
  virtual void OnListNotify(int first, int second) = 0;
  // The last entry has been deleted.
  virtual void OnListEmptied() = 0;
  // With the new host player in mode 4: the last entry has ended.
  virtual void OnListFinished() = 0;

 protected:
  ~IMusicListListener() = default;
};

// Told by the music player when playback starts, stops, pauses and resumes.
class IMusicPlayObserver {
 public:
  virtual void OnPlayStarted() = 0;
  virtual void OnPlayStopped() = 0;
  virtual void OnPlayPaused() = 0;
  virtual void OnPlayResumed() = 0;

 protected:
  ~IMusicPlayObserver() = default;
};

}  // namespace KOV_CLIENT
