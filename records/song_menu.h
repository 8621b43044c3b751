#pragma once
// The song menus of the song-menu service, from which the recommended-song
// list is built as KvSongMusic values. Plain polymorphic structs with no
// stream form of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "records/song_music.h"

struct VakSongMenuBase {
  virtual ~VakSongMenuBase() = default;

  // 1: a recommended-song menu.
  std::int32_t m_kind = 0;
  std::string m_menu_id;
  std::string m_name;
  long long m_value_1 = 0;
  std::int32_t m_value_2 = 0;
  long long m_value_3 = 0;
};

struct VakSongMenuSong {
  // 900000 to 999999: a local level, played under m_local_id.
  long long m_id = 0;
  std::string m_name;
  std::string m_singer;
  std::string m_text;
  std::string m_text_2;
  std::int32_t m_duration = 0;
  std::int32_t m_local_id = 0;
  std::string m_url;
  // Played from when m_url is empty.
  std::string m_url_2;
};

struct VakSongMenu : VakSongMenuBase {
  // Fills song from one song of a menu: a local level's song_id is its
  // m_local_id and its url empty; any other keeps its id and plays from
  // m_url, or m_url_2 when m_url is empty. Name, singer, text and duration
  // are copied, value_e becomes 0 and source_id the menu song's id. The
  // other members of song are left as they are.
  static void FillSongMusic(KvSongMusic& song, const VakSongMenuSong& from);

  std::vector<VakSongMenuSong> m_songs;
};

// The mark that every song built from the menu carries in value_c: the
// 32-bit FNV-1a hash of the menu id's text, plus 1.
std::int32_t SongMenuMark(const std::string& menu_id);
