#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/path_text.h"
#include "core/text/text_convert.h"
#include "core/text/text_utils.h"
#include "core/text/time_text.h"
#include "os/codepage.h"

namespace {

TEST(SafeStrCopy, CutsToCountAndToTheDestination) {
  const struct {
    const char* source;
    std::size_t size, count;
    const char* expected;
  } cases[] = {{"abcdef", 8, 100, "abcdef"}, {"abcdef", 4, 100, "abc"}, {"abcdef", 8, 2, "ab"},
               {nullptr, 8, 5, ""},          {"abc", 1, 3, ""},         {"abc", 8, 0, ""}};
  for (const auto& c : cases) {
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(g_SafeStrCopy(buf, c.size, c.source, c.count), buf);
    EXPECT_STREQ(buf, c.expected) << (c.source ? c.source : "null") << " " << c.size << " " << c.count;
  }
}

TEST(NormalisePath, SlashesAndLowerCaseOutsideMultibyteCharacters) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"..\\Resources\\Art\\Stage\\ZK2_Zhui_A.DML", "../resources/art/stage/zk2_zhui_a.dml"},
      {"", ""},
      // GB18030 trail bytes that read as a backslash or a letter stay.
      {"A\x81\\B\\", "a\x81\\b/"},
      {"\xB0\x41\xB0Z", "\xB0\x41\xB0Z"},
      // A four-byte character: its digits and lead bytes stay.
      {"\x81\x30\x81\x30Q", "\x81\x30\x81\x30q"},
      {"ab\xFE", "ab\xFE"},  // a lead byte at the end
      // Across eight-byte blocks: a clean block before a letter, a pair
      // whose trail byte opens the next block, a backslash in the tail, and
      // the neighbours of the letters and of the backslash.
      {"abcdefghIJ", "abcdefghij"},
      {"abcdefg\x81\\hijklmN", "abcdefg\x81\\hijklmn"},
      {"abcdefgh\x81Zbcdefg\\", "abcdefgh\x81Zbcdefg/"},
      {"art/o0/p12_0.bpt", "art/o0/p12_0.bpt"},
      {"abcdefg\\ABCDEFG@[]`{", "abcdefg/abcdefg@[]`{"},
  };
  for (const auto& c : cases) {
    std::string path = c.in;
    normalise_path(path);
    EXPECT_EQ(path, c.out) << c.in;
  }
}

TEST(NormalizeSlashes, EveryBackslashAndNothingElse) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"..\\Art\\Stage\\A.XML", "../Art/Stage/A.XML"},
      {"", ""},
      {"\\\\", "//"},
      {"a/b", "a/b"},
      // Unlike normalise_path, a byte after a lead byte is not spared.
      {"\x81\\x", "\x81/x"},
  };
  for (const auto& c : cases) EXPECT_EQ(normalizeSlashes(c.in), c.out) << c.in;
}

TEST(RelativePath, OnlyTwoLeadingDots) {
  const struct {
    const char* text;
    bool relative;
  } cases[] = {
      {"../stage/cam01.camera.xml", true},
      {"..", true},
      {"..\\cam", true},
      {"./cam", false},
      {".cam", false},
      {"cam/../x", false},
      {"cam..", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isRelativePath(c.text), c.relative) << (c.text != nullptr ? c.text : "null");
}

TEST(FileStem, AfterTheLastSlashBeforeTheFirstDot) {
  const struct {
    const char* path;
    const char* stem;
  } cases[] = {
      {"../stage/cam01.camera.xml", "cam01"},
      {"cam01", "cam01"},
      {"dir/noext", "noext"},
      {"..\\stage\\cam02.xml", "cam02"},  // backslashes are separators too
      {"a.b/c", "c"},                     // a dot of the folder does not cut
      {"dir/", ""},
      {".hidden", ""},
      {nullptr, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(getFileStem(c.path), c.stem) << (c.path != nullptr ? c.path : "null");
}

TEST(PlainFileName, OnlyANameThatStaysInItsFolder) {
  const struct {
    const char* name;
    bool plain;
  } cases[] = {
      {"wave", true},    {"wave.xml", true}, {"a..b", true},  {"..hidden", true}, {nullptr, false},
      {"", false},       {".", false},       {"..", false},   {"a/b", false},     {"a\\b", false},
      {"c:wave", false}, {"/wave", false},   {"../x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << (c.name != nullptr ? c.name : "null");
}

TEST(FormatMidAndShort, KeepTheFirst31And15Characters) {
  char mid[64];
  std::memset(mid, 'x', sizeof mid);
  g_FormatMid(mid, "%s", std::string(40, 'm').c_str());
  EXPECT_EQ(std::string(mid), std::string(31, 'm'));
  EXPECT_EQ(mid[32], 'x');  // nothing past the 32-byte destination
  char shrt[32];
  std::memset(shrt, 'x', sizeof shrt);
  g_FormatShort(shrt, "%d", 1234567890);
  EXPECT_STREQ(shrt, "1234567890");
  g_FormatShort(shrt, "%s", "0123456789abcdefXYZ");
  EXPECT_STREQ(shrt, "0123456789abcde");
  EXPECT_EQ(shrt[16], 'x');
  EXPECT_EQ(g_IntToString(-42), "-42");
}

TEST(TimeToString, NonPositiveTimesGiveTheFixedText) {
  for (std::int64_t t : {0LL, -1LL, -86400LL * 365}) EXPECT_STREQ(g_TimeToString(t), "1970-01-01 08:00:00") << t;
}

class TimeZone : public testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved_ = tz != nullptr ? tz : "";
    had_ = tz != nullptr;
  }
  void TearDown() override {
    if (had_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void Use(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  std::string saved_;
  bool had_ = false;
};

TEST_F(TimeZone, PositiveTimesAreLocalTimeIn19Characters) {
  Use("UTC0");
  EXPECT_STREQ(g_TimeToString(1700000000), "2023-11-14 22:13:20");
  EXPECT_EQ(std::strlen(g_TimeToString(1)), 19u);
  EXPECT_STREQ(g_TimeToString(1), "1970-01-01 00:00:01");
}

TEST_F(TimeZone, TheSameTimeTwiceReusesTheCachedResult) {
  Use("UTC0");
  EXPECT_EQ(g_LocalTime(1700000001).tm_hour, 22);
  // The zone changes, but the cache answers for the same value...
  Use("CST-8");
  EXPECT_EQ(g_LocalTime(1700000001).tm_hour, 22);
  // ...and a new value is converted afresh.
  EXPECT_EQ(g_LocalTime(1700000002).tm_hour, 6);
}

TEST(TextConvert, Gb18030AndUtf8BothWays) {
  const wchar_t* wide = L"中文 ok";
  const struct {
    bool utf8;
    const char* bytes;
  } cases[] = {{false, "\xD6\xD0\xCE\xC4 ok"}, {true, "\xE4\xB8\xAD\xE6\x96\x87 ok"}};
  for (const auto& c : cases) {
    WideToMultiByte narrow(wide, c.utf8);
    EXPECT_STREQ(narrow.multibyte(), c.bytes);
    EXPECT_EQ(narrow.wide(), wide);  // the given side is only referred to
    MultiByteToWide back(c.bytes, c.utf8);
    EXPECT_STREQ(back.wide(), wide);
  }
}

// Results held in the converter and results on the heap, on either side of
// the converter's own room (128 bytes: 32 wide units or 128 narrow ones,
// terminator included).
TEST(TextConvert, TextsOfEveryLengthAroundTheConvertersOwnRoom) {
  for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 127u, 128u, 129u, 300u}) {
    std::string narrow_text;
    std::wstring wide_text;
    for (std::size_t i = 0; i < length; ++i) {
      narrow_text.push_back(static_cast<char>('a' + i % 26));
      wide_text.push_back(static_cast<wchar_t>(L'a' + i % 26));
    }
    MultiByteToWide wide(narrow_text.c_str());
    EXPECT_EQ(std::wstring(wide.wide()), wide_text) << length;
    WideToMultiByte narrow(wide_text.c_str());
    EXPECT_EQ(std::string(narrow.multibyte()), narrow_text) << length;
  }
}

TEST(TextConvert, NullTextOwnsNothing) {
  WideToMultiByte a(nullptr);
  EXPECT_EQ(a.multibyte(), nullptr);
  EXPECT_EQ(a.wide(), nullptr);
  MultiByteToWide b(nullptr, true);
  EXPECT_EQ(b.wide(), nullptr);
}

TEST(TextConvert, InvalidBytesAreReplacedNotDropped) {
  MultiByteToWide bad(
      "a\xFF"
      "b",
      true);
  EXPECT_STREQ(bad.wide(),
               L"a\xFFFD"
               L"b");
}

// The Windows calling contract, for plain ASCII (copied unit by unit) as
// for other text: -1 counts the terminator, size 0 measures, a buffer too
// small gets nothing.
TEST(TextConvert, TheCallingContractHoldsForAsciiAndOtherText) {
  const struct {
    const char* text;
    int first_three;  // wide characters of the first three bytes
  } cases[] = {{"plain ascii", 3}, {"\xE4\xB8\xAD ok", 1}};
  for (const auto& [text, first_three] : cases) {
    SCOPED_TRACE(text);
    const int length = os::MultiByteToWideChar(os::kCodePageUtf8, text, -1, nullptr, 0);
    std::vector<wchar_t> wide(length + 1, L'#');
    EXPECT_EQ(os::MultiByteToWideChar(os::kCodePageUtf8, text, -1, wide.data(), length - 1), 0);
    EXPECT_EQ(os::MultiByteToWideChar(os::kCodePageUtf8, text, -1, wide.data(), length), length);
    EXPECT_EQ(wide[length - 1], L'\0');
    EXPECT_EQ(wide[length], L'#');
    EXPECT_EQ(os::MultiByteToWideChar(os::kCodePageUtf8, text, 3, nullptr, 0), first_three);
    const int bytes = os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), -1, nullptr, 0);
    std::vector<char> narrow(bytes, '#');
    EXPECT_EQ(os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), -1, narrow.data(), bytes - 1), 0);
    EXPECT_EQ(os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), -1, narrow.data(), bytes), bytes);
    EXPECT_EQ(narrow.back(), '\0');
  }
}

// Texts longer than the converter's own measuring room, with bytes that
// are no UTF-8 among them: what a measure counts is what is written, and a
// buffer too small is left as it was (a fixed-size text keeps its old value).
TEST(TextConvert, LongTextsGiveWhatTheirMeasureSaysAndATooSmallBufferKeepsItsBytes) {
  for (const std::size_t chars : {1u, 127u, 128u, 129u, 300u, 2000u}) {
    SCOPED_TRACE(chars);
    std::string utf8;
    std::wstring expected;
    for (std::size_t i = 0; i < chars; ++i) {
      const bool bad = i % 50 == 49;
      utf8 += bad ? "\xFF" : "\xE4\xB8\xAD";
      expected.push_back(bad ? L'\xFFFD' : L'\x4E2D');
    }
    const int length = os::MultiByteToWideChar(os::kCodePageUtf8, utf8.c_str(), -1, nullptr, 0);
    ASSERT_EQ(length, static_cast<int>(chars) + 1);
    std::vector<wchar_t> wide(length, L'#');
    EXPECT_EQ(os::MultiByteToWideChar(os::kCodePageUtf8, utf8.c_str(), -1, wide.data(), length - 1), 0);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), L'#'), length);
    ASSERT_EQ(os::MultiByteToWideChar(os::kCodePageUtf8, utf8.c_str(), -1, wide.data(), length), length);
    EXPECT_EQ(std::wstring(wide.data()), expected);

    const int bytes = os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), -1, nullptr, 0);
    std::vector<char> narrow(bytes, '#');
    EXPECT_EQ(os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), -1, narrow.data(), bytes - 1), 0);
    EXPECT_EQ(std::count(narrow.begin(), narrow.end(), '#'), bytes);
    ASSERT_EQ(os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), -1, narrow.data(), bytes), bytes);
    std::vector<wchar_t> back(length);
    ASSERT_EQ(os::MultiByteToWideChar(os::kCodePageGb18030, narrow.data(), -1, back.data(), length), length);
    EXPECT_EQ(std::wstring(back.data()), expected);
  }
}

}  // namespace
