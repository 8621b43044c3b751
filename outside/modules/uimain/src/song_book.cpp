/*
 * Takes one song through stages that only move forward: waiting, audio, level, then played or
 * refused. Update picks the song and starts the first fetch; OnSongEnded leads on to the level's
 * fetch, and OnResourceDownloaded only sets flags that the next Update acts on. CheckLevel then
 * extracts and verifies the level and hands over to Play. Failures after the pick end in Refuse,
 * which cleans up and closes the book, so no second song is tried.
 */
#include "song_book.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/signal/signal_dispatcher.h"
#include "corekit/logger.h"
#include "corekit/program_log.h"
#include "host/host_ui.h"
#include "music/music_download_manager.h"
#include "music/music_manager.h"
#include "music/out_match_music_download_mng.h"
#include "music/trans_center.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "records/song_music.h"

namespace uimain {
namespace {

namespace fs = std::filesystem;

// Store names are read where the client reads them, below its resources.
constexpr const char* kStore = "../resources/";

// The local id of a song's level: the song id's digits modulo 100000, plus
// 900000, as the music store files levels.
std::uint32_t LevelSongId(std::uint32_t song) { return song % 100000 + 900000; }

// The same relative name serves twice: as the name asked of the downloads and, after kStore, as
// the path the file is read from.
std::string LevelArchiveName(std::uint32_t song) { return "level/" + std::to_string(song) + ".zip"; }
std::string LevelListName(std::uint32_t song) { return "level/" + std::to_string(song) + ".md5"; }

// Returns false only when the file cannot be opened; an empty file gives true and empty bytes.
// Binary mode keeps archive bytes unchanged.
bool ReadWhole(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The server's MD5 list: "<md5>  <file name>" a line, as md5sum writes it.
std::map<std::string, std::string> ReadMd5List(const std::string& text) {
  std::map<std::string, std::string> digests;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string md5, name;
    // A line counts only with two fields and a first field of 32 characters, so blank or short
    // lines are skipped. A name listed twice keeps its last digest.
    if (fields >> md5 >> name && md5.size() == 32) digests[name] = md5;
  }
  return digests;
}

// Hears the out-of-match queue's end of a song's download.
class SongEnded final : public ISignalObserver {
 public:
  // Holds the book by reference, so the connection has to be cut before the book goes; Disconnect
  // does that.
  explicit SongEnded(SongBook& book) : book_(book) {}
  void OnSignal(CIStream& arguments) override {
    std::uint32_t song = 0;
    std::int32_t code = 0;
    // The arguments are read in the order song, then code; swapping them would compare a result
    // code with the song id.
    arguments >> song >> code;
    book_.OnSongEnded(song, code);
  }
  // The observer is made with new and handed to Connect, so nothing in the book deletes it; it
  // frees itself on release.
  void Release() override { delete this; }

 private:
  SongBook& book_;
};

}  // namespace

void SongBook::Log(int level, const std::string& text) const { corekit::ProgramLog("songbook", level, text); }

void SongBook::Update(KOV_CLIENT::UIGlobalSharedInterface* share, KOV_CLIENT::HostUI* host) {
  // The two final stages return at once, which keeps a refused song from being picked again.
  if (stage_ == Stage::kPlayed || stage_ == Stage::kRefused) return;
  KOV_CLIENT::ITransCenter* hub = share != nullptr ? share->GetTransCenter() : nullptr;
  if (hub == nullptr) return;
  // Kept for OnSongEnded and FetchLevel, which are not given a hub but need one to refuse the
  // song.
  hub_ = hub;
  if (stage_ == Stage::kWaiting) {
    // Leaving here keeps the stage at kWaiting, so the next step tries again. Once Pick succeeds,
    // the rest of this branch always leaves kWaiting, so a song is picked once.
    if (host == nullptr || !Pick(*hub)) return;
    downloads_ = host->GetAResourceManager();
    KOV_CLIENT::IMusicDownaLoadManager* music = hub->GetMusicDownloadMng();
    std::string path;
    // Audio already in the store skips the queue and goes straight to the level.
    if (music != nullptr && music->GetOggFilePath(0, (std::to_string(song_) + ".ogg").c_str(), &path)) {
      Log(LogLevel::info, "song " + std::to_string(song_) + ": its audio is in the store");
      return FetchLevel(downloads_);
    }
    KOV_CLIENT::IOutMusicDownloadMng* queue = hub->GetOutMatchMusicDownloadMng();
    if (queue == nullptr) return Refuse(hub, "there is no song download queue");
    queue_signals_ = queue->GetSignalDispatcher();
    ended_connection_ = queue_signals_->Connect(KOV_CLIENT::kSignalOutMatchSongEnded, new SongEnded(*this));
    // The answer is only logged. What moves the book on is the ended signal, which is why the
    // observer is connected before the song is added.
    const int added = queue->AddSong(song_, song_);
    Log(LogLevel::info,
        "song " + std::to_string(song_) + ": fetching its audio (the queue answered " + std::to_string(added) + ")");
    stage_ = Stage::kSong;
    return;
  }
  // The download's report only raises level_arrived_; extraction and checking run here, in the
  // module's own step.
  if (stage_ == Stage::kLevel && level_arrived_) {
    if (!level_ok_) return Refuse(hub, "its level archive or the server's MD5 list could not be fetched");
    CheckLevel(*hub);
  }
}

bool SongBook::Pick(KOV_CLIENT::ITransCenter& hub) {
  KOV_CLIENT::IMusicManager* music = hub.GetMusicManager();
  if (music == nullptr || music->GetMusicList().empty()) return false;
  song_ = static_cast<std::uint32_t>(music->GetMusicList().front().song_id);
  context_.journal.Call("SongBook", "Picked", song_);
  Log(LogLevel::info, "song " + std::to_string(song_) + ", the first of the lobby's play list of " +
                          std::to_string(music->GetMusicList().size()));
  return true;
}

// Ignores signals for other songs and signals outside the audio stage. The connection is dropped
// before the result is looked at, since success and failure alike need no further signal.
void SongBook::OnSongEnded(std::uint32_t song, std::int32_t code) {
  if (stage_ != Stage::kSong || song != song_) return;
  Disconnect();
  if (code != KOV_CLIENT::kMusicDownloadOk) return Refuse(hub_, "its audio could not be fetched");
  Log(LogLevel::info, "song " + std::to_string(song_) + ": its audio arrived");
  FetchLevel(downloads_);
}

// Asks for the archive and its list in one request, so a single report covers both. The request's
// id lands in level_download_, by which OnResourceDownloaded knows its own report.
void SongBook::FetchLevel(KOV_CLIENT::IDownloadResourceManager* downloads) {
  stage_ = Stage::kLevel;
  if (downloads == nullptr) return Refuse(hub_, "there are no resource downloads for its level");
  // Queued even when the store holds both: the download then ends at once.
  downloads->QueueDownload({LevelArchiveName(song_), LevelListName(song_)}, this, false, &level_download_, 0, 0, false);
}

void SongBook::OnResourceDownloaded(std::uint32_t download_id, bool ok) {
  if (stage_ != Stage::kLevel || download_id != level_download_) return;
  // Zero means no download is pending, so Refuse and Shutdown will not cancel one that has ended.
  level_download_ = 0;
  level_arrived_ = true;
  level_ok_ = ok;
}

// Leaves the song either played or refused. The list is read before the store is asked, because
// both a level already there and a freshly extracted one are compared with it.
void SongBook::CheckLevel(KOV_CLIENT::ITransCenter& hub) {
  level_arrived_ = false;
  KOV_CLIENT::IMusicDownaLoadManager* music = hub.GetMusicDownloadMng();
  if (music == nullptr) return Refuse(&hub, "there is no music download manager");
  std::string list;
  if (!ReadWhole(kStore + LevelListName(song_), &list)) return Refuse(&hub, "the server's MD5 list is not there");
  const std::map<std::string, std::string> digests = ReadMd5List(list);
  // Song 1234567 gives 34567 + 900000 = 934567 here, while the level's file keeps the full id,
  // 1234567.xml.
  const std::uint32_t level_song = LevelSongId(song_);
  const std::string level = std::to_string(song_) + ".xml";
  std::string path;
  CDynamicStreamBuf archive;
  // When the level is already in the store, this block is skipped and archive stays empty.
  if (!music->GetLevelFilePath(level_song, level.c_str(), &path)) {
    std::string bytes;
    if (!ReadWhole(kStore + LevelArchiveName(song_), &bytes)) return Refuse(&hub, "its level archive is not there");
    archive.Write(bytes.data(), 0, static_cast<std::uint32_t>(bytes.size()));
    std::string saved;
    music->SaveLevelZip((std::to_string(song_) + ".zip").c_str(), archive, &saved);
    // Set before the level is looked up again, so that Refuse can remove extracted files even when
    // the archive turns out to hold no such level.
    level_folder_ = fs::path(saved).parent_path().string();
    // What the archive gave: the listed files the extraction left beside it.
    int extracted = 0;
    // With an error code, a missing file counts as 0 instead of throwing. Three listed files with
    // two present are logged as 2 of the 3. The count is only reported; it does not decide the
    // outcome.
    std::error_code error;
    for (const auto& [name, md5] : digests)
      extracted += fs::is_regular_file(fs::path(saved).parent_path() / name, error);
    context_.journal.Call("SongBook", "Extracted", std::to_string(song_) + ".zip", extracted);
    Log(LogLevel::info, "level archive " + std::to_string(song_) + ".zip extracted: " + std::to_string(extracted) +
                            " of the " + std::to_string(digests.size()) + " files the server lists");
    if (!music->GetLevelFilePath(level_song, level.c_str(), &path))
      return Refuse(&hub, "its level archive held no level " + level);
  }
  // Also covers the level that was in the store already, for which no folder has been set yet.
  level_folder_ = fs::path(path).parent_path().string();
  // The list is keyed by bare file name, so the folder is cut from the path the store gave.
  const std::string file = fs::path(path).filename().string();
  const auto listed = digests.find(file);
  if (listed == digests.end()) return Refuse(&hub, "the server's MD5 list names no level file " + file);
  CDynamicStreamBuf read;
  std::string digest;
  // The level read becomes the current one, which the check compares.
  music->GetLevelFile(level_song, 0, level.c_str(), read, &digest);
  // Clears any earlier verdict. The result is read as soon as the verify call returns, so
  // OnLevelFileResult has to run during that call, while the book is registered.
  level_result_ = 1;
  music->RegisterCallBack(this);
  music->VerifyLevelFileMd5ToMatchRes(level.c_str(), listed->second.c_str(), archive);
  music->UnregisterCallBack(this);
  context_.journal.Call("SongBook", "Checked", file, level_result_);
  if (level_result_ != KOV_CLIENT::kLevelFileCurrent)
    return Refuse(&hub, "its level file " + file + " has the MD5 " + digest + ", not the server's " + listed->second);
  Log(LogLevel::info, "level file " + file + " checked against the server's MD5 " + listed->second);
  Play(hub);
}

void SongBook::OnLevelFileResult(const char*, int code) { level_result_ = code; }

// Searches the play list afresh instead of keeping the picked entry, because the list may have
// changed while the files were fetched.
void SongBook::Play(KOV_CLIENT::ITransCenter& hub) {
  KOV_CLIENT::IMusicManager* music = hub.GetMusicManager();
  if (music == nullptr) return Refuse(&hub, "there is no music manager");
  for (const KvSongMusic& entry : music->GetMusicList()) {
    if (entry.song_id != song_) continue;
    music->PlayMusic(entry, 0);
    stage_ = Stage::kPlayed;
    context_.journal.Call("SongBook", "Played", song_);
    Log(LogLevel::info, "song " + std::to_string(song_) + " plays");
    return;
  }
  Refuse(&hub, "it left the play list");
}

// Stops the signal and any pending download before removing files. The hub may be null; then the
// play list and the hub's own folders are left out, and the audio path is just the file name.
void SongBook::Refuse(KOV_CLIENT::ITransCenter* hub, const std::string& reason) {
  Disconnect();
  if (level_download_ != 0 && downloads_ != nullptr) downloads_->CancelDownload(level_download_);
  level_download_ = 0;
  stage_ = Stage::kRefused;
  if (hub != nullptr)
    if (KOV_CLIENT::IMusicManager* music = hub->GetMusicManager()) music->DeleMusic(song_);
  // What the song brought: its audio, its archive and list, the level files
  // extracted or copied for it.
  const std::string id = std::to_string(song_);
  std::vector<fs::path> files = {std::string(hub != nullptr ? hub->GetOggFolder() : "") + id + ".ogg",
                                 kStore + LevelArchiveName(song_), kStore + LevelListName(song_)};
  const std::string level_song = std::to_string(LevelSongId(song_));
  // For song 1234567 these are 1234567.zip, .xml and .xm6, looked for in the folder the store
  // reported and in 934567 below the hub's level folder. If both are the same folder, the second
  // removal finds nothing and adds 0.
  for (const char* extension : {".zip", ".xml", ".xm6"}) {
    if (!level_folder_.empty()) files.push_back(fs::path(level_folder_) / (id + extension));
    if (hub != nullptr) files.push_back(fs::path(hub->GetLevelFolder()) / level_song / (id + extension));
  }
  int removed = 0;
  std::error_code error;
  // Adds 1 only for a file that was really removed; missing files and errors add 0 and do not stop
  // the loop.
  for (const fs::path& file : files) removed += fs::remove(file, error);
  context_.journal.Call("SongBook", "Refused", song_, removed);
  Log(LogLevel::error, "song " + id + " refused: " + reason + "; " + std::to_string(removed) + " of its files removed");
}

// Can be called again at no cost: the first call clears both fields, and a zero connection counts
// as none.
void SongBook::Disconnect() {
  if (queue_signals_ != nullptr && ended_connection_ != 0)
    queue_signals_->Disconnect(KOV_CLIENT::kSignalOutMatchSongEnded, ended_connection_);
  queue_signals_ = nullptr;
  ended_connection_ = 0;
}

// Leaves the stage and the song's files as they are; only the ties to the client are cut. The
// cancel needs downloads_, so that pointer is cleared after it.
void SongBook::Shutdown() {
  Disconnect();
  if (level_download_ != 0 && downloads_ != nullptr) downloads_->CancelDownload(level_download_);
  level_download_ = 0;
  downloads_ = nullptr;
  hub_ = nullptr;
}

}  // namespace uimain
