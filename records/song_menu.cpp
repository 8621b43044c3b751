/*
 * Turns songs of a menu into KvSongMusic values and hashes menu ids into marks. FillSongMusic
 * leaves value_c alone, so the mark has to be stored in the song separately.
 */
#include "records/song_menu.h"

namespace {

bool IsLocalLevelId(long long id) { return id >= 900000 && id <= 999999; }

}  // namespace

void VakSongMenu::FillSongMusic(KvSongMusic& song, const VakSongMenuSong& from) {
  if (IsLocalLevelId(from.m_id)) {
    song.song_id = from.m_local_id;
    song.url.clear();
  } else {
    song.song_id = from.m_id;
    song.url = !from.m_url.empty() ? from.m_url : from.m_url_2;
  }
  song.song_name = from.m_name;
  song.singer_name = from.m_singer;
  song.text_c = from.m_text;
  song.duration = from.m_duration;
  song.value_e = 0;
  song.source_id = from.m_id;
}

std::int32_t SongMenuMark(const std::string& menu_id) {
  std::uint32_t hash = 2166136261u;
  // Taking the byte as unsigned keeps the hash the same where char is signed.
  for (const char c : menu_id) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // The sum wraps: a hash of 4294967295 gives 0.
  return static_cast<std::int32_t>(hash + 1);
}
