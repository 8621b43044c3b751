// The song record, its ids, the play line and the song menus.
#include "records/song_music.h"

#include <gtest/gtest.h>

#include "corekit/logger.h"
#include "corekit/stand_in.h"
#include "records/song_menu.h"
#include "records/tests/record_test_support.h"
#include "records/text_encoding.h"

namespace {

using namespace record_tests;

TEST(SongIds, OnlineIdsAndLocalLevelIds) {
  const struct {
    std::int32_t id;
    bool online;
  } online[] = {{90000000, false}, {90000001, true}, {90999999, true}, {91000000, false}, {-90000001, false}};
  for (const auto& c : online) EXPECT_EQ(IsOnlineMusicSongId(c.id), c.online) << c.id;

  const struct {
    const char* name;
    std::int32_t id;
  } levels[] = {
      {"12345678.xml", 945678},
      {"abc.xml", 900000},
      {"a1b2.c3", 900012},  // digits after the first "." do not count
      {"", 900000},
      {"77", 900077},
      {"123456789012345678901234567890.xml", 967890},  // 30 digits: still in range
      {"99999999999999999999999999999", 999999},
  };
  for (const auto& c : levels) EXPECT_EQ(SongIdFromLevelFileName(c.name), c.id) << c.name;
}

TEST(KvSongMusic, BuiltFromValuesCopiedAndReleasedThroughItsFirstFace) {
  const KvSongMusic song(7, "url", "name", 1, 2, "singer", 3, 4, nullptr, 240);
  EXPECT_EQ(song.url, "url");
  EXPECT_EQ(song.text_c, "");
  EXPECT_EQ(song.duration, 240);
  EXPECT_EQ(song.value_e, 0);
  EXPECT_EQ(song.source_id, 0);
  EXPECT_STREQ(song.GetTypeName(), "KvSongMusic");
  EXPECT_EQ(song.GetTypeId(), 0x041A0046u);

  KvSongMusic* copy = new KvSongMusic(song);
  copy->value_e = 5;
  copy->source_id = 6;
  KvSongMusic other;
  other.CopyFrom(*copy);
  EXPECT_EQ(other.value_e, 5);
  EXPECT_EQ(other.source_id, 6);
  EXPECT_EQ(other.singer_name, "singer");
  // ISerializable is the first face: Release through it deletes the whole
  // record (ASan reports a mismatch or a leak otherwise).
  ISerializable* face = copy;
  EXPECT_EQ(static_cast<void*>(face), static_cast<void*>(copy));
  face->Release();
}

TEST(KvSongMusic, ThePlayLineConvertsTheNamesToTheModulesText) {
  corekit::LogCapture capture;
  // The name in UTF-8, and in GB18030 in the line.
  const KvSongMusic song(90000005, "http://music/5", "\xE6\x98\x9F\xE5\x85\x89", 0, 0, "Ann", 0, 0, "", 215);
  LogPlayMusic(song);
  const std::string expected =
      " KvMuicPlayer::PlayMusic id: 90000005 name \xD0\xC7\xB9\xE2 url: http://music/5 singername:Ann duration:215";
  ASSERT_EQ(capture.Texts().size(), 1u);
  EXPECT_EQ(capture.Texts()[0].substr(capture.Texts()[0].size() - expected.size()), expected);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::info);
}

TEST(TextEncoding, Utf8BecomesGb18030AndEmptyStaysEmpty) {
  // U+661F U+5149 in UTF-8, and the same two characters in GB18030.
  EXPECT_EQ(ConvertTextEncoding("\xE6\x98\x9F\xE5\x85\x89"), "\xD0\xC7\xB9\xE2");
  EXPECT_EQ(ConvertTextEncoding("ascii"), "ascii");
  EXPECT_EQ(ConvertTextEncoding(""), "");
}

TEST(VakSongMenu, FillSongMusicPlaysLocalLevelsByTheirLocalId) {
  const struct {
    long long id;
    const char* url;
    const char* url_2;
    long long song_id;
    const char* played_from;
  } cases[] = {
      {900000, "u", "u2", 77, ""},         // first local id
      {999999, "u", "u2", 77, ""},         // last local id
      {1000000, "u", "u2", 1000000, "u"},  // just above
      {1000000, "", "u2", 1000000, "u2"},  // the second url when the first is empty
      {899999, "", "", 899999, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    VakSongMenuSong from;
    from.m_id = c.id;
    from.m_local_id = 77;
    from.m_url = c.url;
    from.m_url_2 = c.url_2;
    from.m_name = "name";
    from.m_singer = "singer";
    from.m_text = "text";
    from.m_duration = 180;
    KvSongMusic song;
    song.url = "old";
    song.value_e = 9;
    song.value_c = 4;
    VakSongMenu::FillSongMusic(song, from);
    EXPECT_EQ(song.song_id, c.song_id);
    EXPECT_EQ(song.url, c.played_from);
    EXPECT_EQ(song.source_id, c.id);
    EXPECT_EQ(song.song_name, "name");
    EXPECT_EQ(song.singer_name, "singer");
    EXPECT_EQ(song.text_c, "text");
    EXPECT_EQ(song.duration, 180);
    EXPECT_EQ(song.value_e, 0);
    EXPECT_EQ(song.value_c, 4);  // the menu's mark is the task's to set
  }
}

TEST(VakSongMenu, TheMarkIsFnv1aOfTheMenuIdPlusOne) {
  EXPECT_EQ(SongMenuMark(""), static_cast<std::int32_t>(0x811C9DC5u + 1));
  EXPECT_EQ(SongMenuMark("a"), static_cast<std::int32_t>(0xE40C292Cu + 1));
  EXPECT_EQ(SongMenuMark("foobar"), static_cast<std::int32_t>(0xBF9CF968u + 1));
}

}  // namespace
