/*
 * Plays songs without sound: the position is worked out from the tick clock, and a song ends once
 * its real length has gone by. The play calls turn an address or path into a file and hand it to
 * Open, which reads the length and starts the clock through Begin. No timer runs, so Update, the
 * pauses and the state queries call Advance first to notice an end. Calls through the player
 * interface go to the journal with their results.
 */
#include "music_player.h"

#include <strings.h>

#include <algorithm>
#include <vector>

#include "ogg_length.h"
#include "os/tick.h"
#include "vfs/stand_in.h"

namespace headless_host {
namespace {

using KOV_CLIENT::kHostPlayEnded;
using KOV_CLIENT::kHostPlayIdle;
using KOV_CLIENT::kHostPlayOpening;
using KOV_CLIENT::kHostPlayPaused;
using KOV_CLIENT::kHostPlayPlaying;

std::string Text(const char* text) { return text != nullptr ? text : "null"; }

}  // namespace

// A path of "/files/music//7.ogg?x=1" loses its query, its empty segment and the leading "files",
// and becomes RemoteRoot() + "/music/7.ogg". A ".." or a backslash refuses the whole URL, so the
// result stays below the root.
std::string MusicPlayer::MapUrl(const char* url) {
  if (url == nullptr) return {};
  const char* rest = nullptr;
  if (strncasecmp(url, "https://", 8) == 0) rest = url + 8;
  if (strncasecmp(url, "http://", 7) == 0) rest = url + 7;
  if (rest == nullptr) return {};
  std::string path(rest);
  path = path.substr(0, path.find_first_of("?#"));
  const auto slash = path.find('/');
  if (slash == std::string::npos || slash == 0) return {};  // no server, or no path
  std::vector<std::string> segments;
  std::size_t at = slash;
  while (at < path.size()) {
    // For the last segment find gives npos; the min turns that into the path's size, which also
    // ends the loop.
    const std::size_t next = std::min(path.find('/', at + 1), path.size());
    const std::string segment = path.substr(at + 1, next - at - 1);
    at = next;
    if (segment.empty() || segment == ".") continue;
    if (segment == ".." || segment.find('\\') != std::string::npos) return {};
    segments.push_back(segment);
  }
  // The download server names its files below /files/.
  if (!segments.empty() && segments.front() == "files") segments.erase(segments.begin());
  if (segments.empty()) return {};
  std::string mapped = VFS::RemoteRoot();
  for (const std::string& segment : segments) mapped += "/" + segment;
  return mapped;
}

MusicPlayer::Played MusicPlayer::NowPlayed() const {
  if (!playable_) return {};
  // Position may have run past the end since the last Advance, hence the cap at the song's length.
  return {path_, std::min(Position(), length_ms_)};
}

bool MusicPlayer::Open(const std::string& path) {
  path_ = path;
  std::string reason;
  playable_ = !path.empty() && OggFileLengthMs(path, &length_ms_, &reason);
  if (!playable_) journal_.Add("music.Refused(" + (path.empty() ? std::string("no file") : reason) + ")");
  Begin();
  return playable_;
}

void MusicPlayer::Begin() {
  played_ms_ = 0;
  resumed_at_ = os::GetTickCount64();
  ended_ = !playable_;
  state_ = playable_ ? kHostPlayOpening : kHostPlayEnded;
}

// With 4000 ms played before a resume at tick 10000, tick 12500 gives 6500; in any state but
// opening or playing it stays at 4000.
std::uint64_t MusicPlayer::Position() const {
  const bool running = state_ == kHostPlayOpening || state_ == kHostPlayPlaying;
  return played_ms_ + (running ? os::GetTickCount64() - resumed_at_ : 0);
}

void MusicPlayer::Advance() {
  if ((state_ == kHostPlayOpening || state_ == kHostPlayPlaying) && Position() >= length_ms_) {
    played_ms_ = length_ms_;
    state_ = kHostPlayEnded;
    ended_ = true;
  }
}

void MusicPlayer::Update() {
  journal_.Add("music.Update");
  Advance();
  // Output begins with the first step after a start.
  if (state_ == kHostPlayOpening) state_ = kHostPlayPlaying;
}

void MusicPlayer::Release() { journal_.Add("music.Release"); }

void MusicPlayer::PlayUrl(std::int32_t song_id, const char* url) {
  const bool plays = Open(MapUrl(url));
  journal_.Add("music.PlayUrl(" + std::to_string(song_id) + "," + Text(url) + ")=" + (plays ? "1" : "0"));
}

void MusicPlayer::PlayGameSong(std::int32_t song_id, const char* http_url, const char* p2p_url) {
  // No P2P service here: the HTTP address is the one played.
  const bool plays = Open(MapUrl(http_url));
  journal_.Add("music.PlayGameSong(" + std::to_string(song_id) + "," + Text(http_url) + "," + Text(p2p_url) +
               ")=" + (plays ? "1" : "0"));
}

bool MusicPlayer::PlayFile(const char* path) {
  const bool plays = Open(path != nullptr ? path : "");
  journal_.Add("music.PlayFile(" + Text(path) + ")=" + (plays ? "1" : "0"));
  return plays;
}

std::int32_t MusicPlayer::Start() {
  // A refused file still leaves its path in path_, so Start answers 0 for it and Begin puts it
  // straight into the ended state. Without a path the answer is -1 and nothing changes.
  const std::int32_t result = path_.empty() && !playable_ ? -1 : 0;
  journal_.Add("music.Start=" + std::to_string(result));
  if (result == 0) Begin();
  return result;
}

void MusicPlayer::Stop() {
  journal_.Add("music.Stop");
  state_ = kHostPlayIdle;
  // A stopped song does not count as ended. Its path and length stay, so Start can play it again
  // from 0.
  ended_ = false;
  played_ms_ = 0;
}

void MusicPlayer::Hold() {
  Advance();
  if (state_ != kHostPlayOpening && state_ != kHostPlayPlaying) return;
  // Must come before the state changes: Position adds the running time only while the song is
  // opening or playing.
  played_ms_ = Position();
  state_ = kHostPlayPaused;
}

// Nobody listens to the headless host: both pauses are one.
void MusicPlayer::Pause() {
  journal_.Add("music.Pause");
  Hold();
}

void MusicPlayer::PauseSilently() {
  journal_.Add("music.PauseSilently");
  Hold();
}

void MusicPlayer::Resume() {
  journal_.Add("music.Resume");
  if (state_ != kHostPlayPaused) return;
  // Moves the clock's start to now, or the time spent paused would count as played.
  resumed_at_ = os::GetTickCount64();
  state_ = kHostPlayPlaying;
}

void MusicPlayer::Mute() { journal_.Add("music.Mute"); }
void MusicPlayer::Unmute() { journal_.Add("music.Unmute"); }
void MusicPlayer::SetVolume(int volume) { journal_.Add("music.SetVolume(" + std::to_string(volume) + ")"); }

bool MusicPlayer::IsReady() {
  journal_.Add(std::string("music.IsReady=") + (answers_.music_ready ? "1" : "0"));
  return answers_.music_ready;
}

std::int32_t MusicPlayer::GetPlayState() {
  Advance();
  std::int32_t state = state_;
  const std::string* new_player = options_.Peek("options.use_new_music_player");
  // The new player numbers its states the other way round: 1 and 5 change places, as do 2 and 4,
  // and 3 stays. Only the answer is turned, not state_, which the other methods compare.
  if (new_player != nullptr && (*new_player == "1" || *new_player == "true") && state >= 1 && state <= 5)
    state = 6 - state;
  journal_.Add("music.GetPlayState=" + std::to_string(state));
  return state;
}

bool MusicPlayer::HasEnded() {
  Advance();
  journal_.Add(std::string("music.HasEnded=") + (ended_ ? "1" : "0"));
  return ended_;
}

std::int32_t MusicPlayer::HostCall(int which, std::int32_t value) {
  const std::int32_t answer = answers_.host_call_answers[which];
  journal_.Add(std::string("music.HostCall") + static_cast<char>('A' + which) + "(" + std::to_string(value) +
               ")=" + std::to_string(answer));
  return answer;
}

}  // namespace headless_host
