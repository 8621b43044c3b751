/*
 * Builds song records, sorts song ids into the online and the local range, logs a played song and
 * registers the fields of KvSongMusic for its stream form. The functions share no state;
 * DeclareSongRecords describes the members by name and pointer.
 */
#include "records/song_music.h"

#include "core/log/log.h"
#include "core/reflection/register.h"
#include "records/declarations.h"
#include "records/text_encoding.h"

namespace {

// A std::string must not be built from a null pointer, so the constructor passes each of its texts
// through here.
std::string TextOrEmpty(const char* text) { return text != nullptr ? text : std::string(); }

}  // namespace

KvSongMusic::KvSongMusic(long long song_id_, const char* url_, const char* song_name_, std::int32_t value_a_,
                         std::int32_t value_b_, const char* singer_name_, std::int32_t value_c_, std::int32_t value_d_,
                         const char* text_c_, std::int32_t duration_)
    : song_id(song_id_),
      url(TextOrEmpty(url_)),
      song_name(TextOrEmpty(song_name_)),
      value_a(value_a_),
      value_b(value_b_),
      singer_name(TextOrEmpty(singer_name_)),
      value_c(value_c_),
      value_d(value_d_),
      text_c(TextOrEmpty(text_c_)),
      duration(duration_) {}

bool IsOnlineMusicSongId(std::int32_t song_id) { return song_id >= 90000001 && song_id < 91000000; }

// "map_1234567.x" gives 934567. Names whose digits end in the same five share an id.
std::int32_t SongIdFromLevelFileName(const std::string& name) {
  std::int32_t local = 0;
  for (const char c : name) {
    if (c == '.') break;
    // Reducing at each digit keeps local at 99999 or less, so the next step reaches 999999 at most
    // and cannot overflow.
    if (c >= '0' && c <= '9') local = (local * 10 + (c - '0')) % 100000;
  }
  return 900000 + local;
}

void LogPlayMusic(const KvSongMusic& song) {
  g_Log<LogCat::SystemLog, LogLevel::info>(
      " KvMuicPlayer::PlayMusic id: ", song.song_id, " name ", ConvertTextEncoding(song.song_name), " url: ", song.url,
      " singername:", ConvertTextEncoding(song.singer_name), " duration:", song.duration);
}

namespace records_detail {

void DeclareSongRecords() {
  // The fields are listed in the members' declaration order, which the stream form follows; keep
  // both in step.
  oxa::reflection::Record<KvSongMusic>("KvSongMusic")
      .Field("song_id", &KvSongMusic::song_id)
      .Field("url", &KvSongMusic::url)
      .Field("song_name", &KvSongMusic::song_name)
      .Field("value_a", &KvSongMusic::value_a)
      .Field("value_b", &KvSongMusic::value_b)
      .Field("singer_name", &KvSongMusic::singer_name)
      .Field("value_c", &KvSongMusic::value_c)
      .Field("value_d", &KvSongMusic::value_d)
      .Field("text_c", &KvSongMusic::text_c)
      .Field("duration", &KvSongMusic::duration)
      .Field("value_e", &KvSongMusic::value_e)
      .Field("source_id", &KvSongMusic::source_id)
      .Creator();
}

}  // namespace records_detail
