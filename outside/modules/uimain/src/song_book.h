#pragma once
// The lobby's song book on the home page: once the page is made and the
// lobby has given the play list (its song menu), it takes the list's first
// song and readies it as a player's pick would: what the store lacks is
// fetched (the audio through the hub's out-of-match queue, the level
// archive with the server's MD5 list of its files through the resource
// downloads), the music store extracts the archive, the level is checked
// against the server's MD5 by the music download manager, and the hub
// plays the song. A song whose level is not the server's (or that cannot
// be fetched) is refused: it leaves the play list, its files are removed
// and the reason is logged; the session goes on.
//
// Stepped by the module's Update on the frame thread; everything it holds
// of the client goes at Shutdown, while the client is still there.
#include <cstdint>
#include <string>

#include "download/resource_download_notifier.h"
#include "journal.h"
#include "music/music_download_callbacks.h"

class ISignalDispatcher;

namespace KOV_CLIENT {
class HostUI;
class IDownloadResourceManager;
class ITransCenter;
class UIGlobalSharedInterface;
}  // namespace KOV_CLIENT

namespace uimain {

class SongBook final : public KOV_CLIENT::IResoureDownloadNotifier, public KOV_CLIENT::IMusicLevelCallBack {
 public:
  // Where the song book stands; kPlayed and kRefused are for good.
  enum class Stage { kWaiting, kSong, kLevel, kPlayed, kRefused };

  explicit SongBook(Context& context) : context_(context) {}
  // Shutdown must have run while the client was there.
  ~SongBook() override = default;
  SongBook(const SongBook&) = delete;
  SongBook& operator=(const SongBook&) = delete;

  // One step. share: the UI shared state (the hub); host: the home page's
  // window's host UI (null until the page is made).
  void Update(KOV_CLIENT::UIGlobalSharedInterface* share, KOV_CLIENT::HostUI* host);
  // Lets go of the hub's queue and the resource download.
  void Shutdown();

  Stage stage() const { return stage_; }
  std::uint32_t song() const { return song_; }

  // The audio's download ended (the out-of-match queue's signal).
  void OnSongEnded(std::uint32_t song, std::int32_t code);

  // The resource downloads' report of the level archive and its list.
  void OnResourceDownloaded(std::uint32_t download_id, bool ok) override;
  // Both faces' progress; nothing to show.
  void OnDownloadProgress(std::uint32_t, std::uint32_t) override {}
  // The music download manager's verdict on the level.
  void OnLevelFileResult(const char* level_name, int code) override;
  void OnDownloadFilename(std::uint32_t, const char*) override {}
  void OnDownloadFileSize(std::uint32_t, std::uint32_t) override {}
  int OnDownloadCompleted(std::uint32_t, int) override { return 0; }

 private:
  // The play list's first song; false while the list is empty.
  bool Pick(KOV_CLIENT::ITransCenter& hub);
  void FetchLevel(KOV_CLIENT::IDownloadResourceManager* downloads);
  // The archive, extracted when the level is not there yet, then the check.
  void CheckLevel(KOV_CLIENT::ITransCenter& hub);
  void Play(KOV_CLIENT::ITransCenter& hub);
  void Refuse(KOV_CLIENT::ITransCenter* hub, const std::string& reason);
  void Disconnect();
  void Log(int level, const std::string& text) const;

  Context& context_;
  Stage stage_ = Stage::kWaiting;
  KOV_CLIENT::ITransCenter* hub_ = nullptr;
  KOV_CLIENT::IDownloadResourceManager* downloads_ = nullptr;
  std::uint32_t song_ = 0;
  ISignalDispatcher* queue_signals_ = nullptr;
  int ended_connection_ = 0;
  std::uint32_t level_download_ = 0;
  bool level_arrived_ = false;
  bool level_ok_ = false;
  int level_result_ = 1;      // none yet
  std::string level_folder_;  // where the music store keeps the song's level files
};

}  // namespace uimain
