// The recommended menu's songs made into play-list records with the menu's
// key (the conversion of GetNewRecomSongListTask), beside a hand-written
// loop filling plain structs with the same fields and the same FNV-1a key;
// and the conversion alone at several menu sizes, whose cost grows by song.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "client_flow/minigame/tui_login_initres.h"
#include "records/song_menu.h"

namespace {

VakSongMenu Menu(int songs) {
  VakSongMenu menu;
  menu.m_kind = 1;
  menu.m_menu_id = "recommended-1";
  for (int i = 0; i < songs; ++i) {
    VakSongMenuSong& song = menu.m_songs.emplace_back();
    song.m_id = 90000001 + i;
    song.m_name = "song name " + std::to_string(i);
    song.m_singer = "a singer of the band";
    song.m_text = "text";
    song.m_duration = 180 + i % 60;
    song.m_url = "https://127.0.0.1/songs/" + std::to_string(90000001 + i) + ".ogg";
  }
  return menu;
}

// The fields a play-list record takes from a menu song.
struct PlainSong {
  long long song_id = 0;
  std::string url;
  std::string song_name;
  std::string singer_name;
  std::string text_c;
  std::int32_t duration = 0;
  std::int32_t key_low = 0;
  std::int32_t key_high = 0;
  long long source_id = 0;
};

void AnchorFill(const VakSongMenu& menu, const std::string& id, std::vector<PlainSong>& out) {
  std::uint32_t hash = 2166136261u;
  for (const char c : id) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  const std::uint32_t key = hash + 1u;
  out.reserve(out.size() + menu.m_songs.size());
  for (const VakSongMenuSong& song : menu.m_songs) {
    PlainSong& plain = out.emplace_back();
    plain.song_id = song.m_id;
    plain.url = song.m_url.empty() ? song.m_url_2 : song.m_url;
    plain.song_name = song.m_name;
    plain.singer_name = song.m_singer;
    plain.text_c = song.m_text;
    plain.duration = song.m_duration;
    plain.key_low = static_cast<std::int32_t>(key);
    plain.source_id = song.m_id;
  }
}

void BM_Goal_SongMenuToPlayList(benchmark::State& state) {
  const VakSongMenu menu = Menu(1000);
  std::vector<KvSongMusic> list;
  std::vector<PlainSong> plain;
  bench::CompareWithAnchor(
      state, 2.0,
      [&] {
        list.clear();
        KOV_CLIENT::AppendSongMenu(menu, menu.m_menu_id, list);
        benchmark::DoNotOptimize(list.data());
      },
      [&] {
        plain.clear();
        AnchorFill(menu, menu.m_menu_id, plain);
        benchmark::DoNotOptimize(plain.data());
      },
      [] {});
}
BENCHMARK(BM_Goal_SongMenuToPlayList);

void BM_SongMenuToPlayList(benchmark::State& state) {
  const VakSongMenu menu = Menu(static_cast<int>(state.range(0)));
  std::vector<KvSongMusic> list;
  for (auto _ : state) {
    list.clear();
    KOV_CLIENT::AppendSongMenu(menu, menu.m_menu_id, list);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SongMenuToPlayList)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
