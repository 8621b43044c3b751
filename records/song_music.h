#pragma once
// KvSongMusic: one song as the music code handles it (the online player's
// current and previous song, the songs of a recommended song menu), and the
// two classifications of song ids. Generic stream form over its fields in
// declaration order.
#include <cstdint>
#include <string>

#include "core/reflection/type_code.h"
#include "records/shared_record.h"

class KvSongMusic;
KOV_REFLECTED_CLASS(KvSongMusic, 1050, 70);

// Its ISerializable face comes first, IPersistable second.
class KvSongMusic final : public SharedRecord<KvSongMusic, ISerializable, IPersistable> {
 public:
  KvSongMusic() = default;
  // value_e and source_id start at 0; a null text is empty.
  KvSongMusic(long long song_id_, const char* url_, const char* song_name_, std::int32_t value_a_,
              std::int32_t value_b_, const char* singer_name_, std::int32_t value_c_, std::int32_t value_d_,
              const char* text_c_, std::int32_t duration_);

  // 0 or less: no song.
  long long song_id = 0;
  std::string url;
  // UTF-8, as are singer_name and text_c.
  std::string song_name;
  std::int32_t value_a = 0;
  std::int32_t value_b = 0;
  std::string singer_name;
  // The mark of the song menu the song came from (SongMenuMark).
  std::int32_t value_c = 0;
  std::int32_t value_d = 0;
  std::string text_c;
  std::int32_t duration = 0;
  // The play list's local-file flag: set, url is the path of a local file.
  std::int32_t value_e = 0;
  // The song-menu entry it was built from.
  long long source_id = 0;
};

// Ids of the online music service: 90000001 up to 90999999. A caller with a
// 64-bit song_id passes its low 32 bits.
bool IsOnlineMusicSongId(std::int32_t song_id);

// The local id of a level file, 900000 to 999999: the digits of the name
// before its first ".", in order, as a decimal number modulo 100000, plus
// 900000 (no digits give 900000). A digit run of any length still lands in
// range: the number is reduced as it is read.
std::int32_t SongIdFromLevelFileName(const std::string& name);

// The online music player's line for a song it plays (SystemLog, info):
// " KvMuicPlayer::PlayMusic id: <id> name <name> url: <url> singername:<singer>
// duration:<duration>", the names converted to the module's text.
void LogPlayMusic(const KvSongMusic& song);
