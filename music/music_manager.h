#pragma once
// The background-music play list: its entries, play mode and position. It
// starts songs through its KvMuicPlayer and moves on when the host player
// reports a song's end. The hub steps it (Update) at most ten times a
// second; the UI of the other game modules drives it through the hub.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/song_music.h"

namespace KOV_CLIENT {

class I_Game_Host;
class IHostMusicPlayer;
class IMusicListListener;
class IMusicPlayObserver;
class KvMuicPlayer;

// Play modes: how Next and Prev move. Any other value (0 among them) stays
// on the current entry.
enum MusicPlayMode : std::int32_t {
  kMusicModeShuffle = 1,
  kMusicModeInOrder = 2,
  kMusicModeRepeatOne = 3,  // an end of song repeats, a user's next moves
  // As in order; with the new host player the end of the last entry
  // finishes the list (OnListFinished) instead of wrapping.
  kMusicModeListOnce = 4,
};

// A song entry plays a local file when value_e is set: its url is the path.
bool IsLocalFileSong(const KvSongMusic& song);

class IMusicManager {
 public:
  // Creates the player over the host's music player; true.
  virtual bool Init(IHostMusicPlayer* host_player) = 0;
  // The player gives the host's music player up.
  virtual void ReleasePlayer() = 0;
  // A single song (a local-file entry goes to PlayLocalMusic). flag is the
  // play flag: 2 starts it again at every end report until the host reports
  // it under way, 0 lets an end report move on in the list.
  virtual void PlayMusic(const KvSongMusic& song, std::int32_t flag) = 0;
  // A local file, with the play flag as above; the player's PlayFile result.
  virtual bool PlayLocalMusic(const char* path, std::int32_t flag) = 0;
  // The list becomes a copy of list, positioned at index (0 when index is
  // past its end); play_now starts that entry, otherwise the list is also
  // kept for RestoreMusicList.
  virtual void SetMusicList(const std::vector<KvSongMusic>& list, std::uint32_t index, bool play_now) = 0;
  virtual void SetPlayMode(std::int32_t mode) = 0;
  virtual std::int32_t GetPlayMode() = 0;
  // The hub's step: the player's step, then what the host reports (an end
  // moves on; the first report of nothing under way starts entry 0 once,
  // unless the host plays audio of its own).
  virtual void Update() = 0;
  virtual void SetListener(IMusicListListener* listener) = 0;
  // OnListNotify of the listener, when one is set.
  virtual void NotifyListener(int first, int second) = 0;
  virtual void PlayCurrent() = 0;
  // Appends a copy; its index, or -1 (nothing changed) when a song of that
  // id is in the list.
  virtual int AddMusicToList(const KvSongMusic& song) = 0;
  // Removes the first entry of that id; -1 when there is none. Deleting the
  // song the player plays moves on as a user's next does.
  virtual int DeleMusic(long long song_id) = 0;
  virtual const std::vector<KvSongMusic>& GetMusicList() = 0;
  // Not owned; the player tells it of starts, stops, pauses and resumes.
  virtual void SetPlayObserver(IMusicPlayObserver* observer) = 0;
  // Keeps the host root, hands it to the player and reads the host option
  // "options.use_new_music_player" (false when absent).
  virtual void SetHost(I_Game_Host* host) = 0;
  // The entry at the current index; false (out untouched) when the index
  // is outside the list.
  virtual bool GetCurrentMusic(KvSongMusic& out) = 0;
  // Brings back the list kept by SetMusicList and plays its first entry,
  // paused unless keep_playing. Nothing without a kept list.
  virtual void RestoreMusicList(bool keep_playing) = 0;
  // Moves by the play mode and plays; automatic is an end of song. Next does
  // nothing while a local file plays.
  virtual void Next(bool automatic) = 0;
  virtual void Prev(bool automatic) = 0;
  // Pauses a playing player silently, remembering that it played.
  virtual void SuspendMusic() = 0;
  // After a suspension of a playing player: the current entry again from its
  // beginning, with the mute flag applied again.
  virtual void ResumeMusic() = 0;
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
  void PlayMusic(const KvSongMusic& song, std::int32_t flag) override;
  bool PlayLocalMusic(const char* path, std::int32_t flag) override;
  void SetMusicList(const std::vector<KvSongMusic>& list, std::uint32_t index, bool play_now) override;
  void SetPlayMode(std::int32_t mode) override { m_playMode = mode; }
  std::int32_t GetPlayMode() override { return m_playMode; }
  void Update() override;
  void SetListener(IMusicListListener* listener) override { m_listener = listener; }
  void NotifyListener(int first, int second) override;
  void PlayCurrent() override { Play(m_curIndex); }
  int AddMusicToList(const KvSongMusic& song) override;
  int DeleMusic(long long song_id) override;
  const std::vector<KvSongMusic>& GetMusicList() override { return m_songList; }
  void SetPlayObserver(IMusicPlayObserver* observer) override { m_observer = observer; }
  void SetHost(I_Game_Host* host) override;
  bool GetCurrentMusic(KvSongMusic& out) override;
  void RestoreMusicList(bool keep_playing) override;
  void Next(bool automatic) override;
  void Prev(bool automatic) override;
  void SuspendMusic() override;
  void ResumeMusic() override;
  KvMuicPlayer* GetPlayer() override { return m_player.get(); }
  bool IsNewMusicPlayer() override { return m_newPlayer; }

  // The player reads the observer at each call.
  IMusicPlayObserver* GetPlayObserver() const { return m_observer; }
  std::int32_t GetCurrentIndex() const { return m_curIndex; }

 private:
  // Starts the entry at index (an index outside the list is logged).
  void Play(std::int32_t index);
  bool HostAudioActive() const;

  std::vector<KvSongMusic> m_songList;
  std::int32_t m_curIndex = 0;
  std::int32_t m_playMode = kMusicModeInOrder;
  std::unique_ptr<KvMuicPlayer> m_player;
  IMusicListListener* m_listener = nullptr;
  // What the last start asked of the next end report (see Update).
  std::int32_t m_playFlag = 0;
  IMusicPlayObserver* m_observer = nullptr;
  std::int32_t m_suspendedState = 1;
  KvSongMusic m_lastSong;
  std::string m_localPath;
  bool m_localFlag = false;  // the last start was a local file
  I_Game_Host* m_host = nullptr;
  bool m_newPlayer = false;
  bool m_started = false;  // the first entry has started by itself
  std::vector<KvSongMusic> m_savedList;
};

}  // namespace KOV_CLIENT
