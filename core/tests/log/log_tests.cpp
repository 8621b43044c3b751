/*
 * Drives log calls through the process-wide logger and compares the lines a LogCapture collects
 * with the expected text, level and return value. A call is first held against the threshold of
 * its category; if it passes, its values are formatted one after another into a bounded line,
 * which gets a newline at the end. The formatters and the parsers of category and level names are
 * also called directly. Levels and modes live in the shared logger and outlast a test, so a test
 * that changes them puts them back, and a capture has to exist before the lines it is to see.
 */
#include "core/log/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <limits>
#include <string>

#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"

namespace {

constexpr int kCategory = 99;  // a category no other code uses

// Every call reaches the same logger through the registry, so a level set in one test is still in
// force in the next unless it is reset.
ILogger& Logger() { return *g_GetRumoRegistry()->ObtainLogger(); }

// Copies out the captured lines of one category in the order they were written, so that lines
// logged elsewhere under other categories don't upset the counts.
std::vector<corekit::LoggedLine> LinesOf(const corekit::LogCapture& capture, int category) {
  std::vector<corekit::LoggedLine> out;
  for (auto& line : capture.Lines())
    if (line.category == category) out.push_back(line);
  return out;
}

// The size counts the terminator: 8 bytes hold 7 characters. A text that fits returns its length;
// a cut one returns -1, yet what was kept is still terminated, except at size 0, where the buffer
// isn't touched.
TEST(SafeSprintf, SizesAndCuts) {
  char buf[8];
  // Size 0 writes nothing.
  buf[0] = 'x';
  EXPECT_EQ(g_SafeSprintf(buf, 0, "%s", "abc"), -1);
  EXPECT_EQ(buf[0], 'x');
  // Size 1 with a non-empty text writes only the terminator.
  EXPECT_EQ(g_SafeSprintf(buf, 1, "%s", "abc"), -1);
  EXPECT_STREQ(buf, "");
  // An exact fit is not a cut; one more character is.
  EXPECT_EQ(g_SafeSprintf(buf, 8, "%s", "1234567"), 7);
  EXPECT_EQ(g_SafeSprintf(buf, 8, "%s", "12345678"), -1);
  EXPECT_STREQ(buf, "1234567");
}

TEST(LogPieces, DisabledLevelFormatsNothingAndDoesNotWrite) {
  // A line passes when its level is no more verbose than the threshold: with the threshold at
  // error, info is dropped and error itself still gets through.
  Logger().SetLevel(kCategory, LogLevel::error);
  corekit::LogCapture capture;
  EXPECT_EQ(log_pieces("", kCategory, LogLevel::info, 0, 0, "hidden"), 0);
  EXPECT_TRUE(LinesOf(capture, kCategory).empty());
  // The result counts the 5 characters of the text, without the newline that the captured line
  // ends with.
  EXPECT_EQ(log_pieces("", kCategory, LogLevel::error, 0, 0, "shown"), 5);
  const auto lines = LinesOf(capture, kCategory);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "shown\n");
  EXPECT_EQ(lines[0].level, LogLevel::error);
  Logger().SetLevel(kCategory, LogLevel::Default);
}

// The copy of the thresholds that the inline test reads follows every change
// of a level or mode, made by anyone, and stops once forgotten.
TEST(LogThresholds, AMirroredTableFollowsLevelsAndModes) {
  std::atomic<int> table[256] = {};
  Logger().SetLevel(kCategory, LogLevel::error);
  // Mirroring fills the table at once from the levels in force, so the error level set just before
  // is already there without a further change.
  Logger().MirrorThresholds(table, 256);
  EXPECT_EQ(table[kCategory].load(), LogLevel::error);
  Logger().SetLevel(kCategory, LogLevel::Default);
  EXPECT_EQ(table[kCategory].load(), LogLevel::info);
  Logger().SetCategoryMode(kCategory, 1, 0);
  // INT_MIN lies below every level, so a reader that only compares numbers drops even emerg and
  // needs no separate test for a category switched off.
  EXPECT_EQ(table[kCategory].load(), INT_MIN);
  Logger().SetCategoryMode(kCategory, 1, 1);
  EXPECT_EQ(table[kCategory].load(), LogLevel::info);
  // The table lives on this test's stack, so the logger has to let go of it before the test
  // returns; otherwise a later level change would write into a dead frame.
  Logger().ForgetThresholds(table);
  Logger().SetLevel(kCategory, LogLevel::debug);
  // The change to debug doesn't arrive here: the entry keeps the info it held when the table was
  // forgotten.
  EXPECT_EQ(table[kCategory].load(), LogLevel::info);
  Logger().SetLevel(kCategory, LogLevel::Default);
}

TEST(LogThresholds, LinesFollowModesAndCategoriesBeyondTheTable) {
  corekit::LogCapture capture;
  // A category that is switched off writes nothing at any level.
  Logger().SetCategoryMode(kCategory, 1, 0);
  // emerg is the most urgent level, so if it's held back, the less urgent ones are too.
  EXPECT_EQ(log_pieces("", kCategory, LogLevel::emerg, 0, 0, "off"), 0);
  Logger().SetCategoryMode(kCategory, 1, 1);
  EXPECT_EQ(log_pieces("", kCategory, LogLevel::emerg, 0, 0, "on"), 2);
  // Categories past the table ask the logger on every line.
  constexpr int kFar = 1000;
  Logger().SetLevel(kFar, LogLevel::error);
  EXPECT_EQ(log_pieces("", kFar, LogLevel::info, 0, 0, "hidden"), 0);
  EXPECT_EQ(log_pieces("", kFar, LogLevel::error, 0, 0, "shown"), 5);
  Logger().SetLevel(kFar, LogLevel::Default);
  EXPECT_EQ(log_pieces("", kFar, LogLevel::info, 0, 0, "default"), 7);
  std::vector<std::string> texts;
  for (const auto& line : capture.Lines())
    if (line.category == kCategory || line.category == kFar) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"on\n", "shown\n", "default\n"}));
}

TEST(LogPieces, LineIsCutAt1022Characters) {
  corekit::LogCapture capture;
  const struct {
    size_t length;
    size_t kept;
  } cases[] = {{1021, 1021}, {1022, 1022}, {1023, 1022}, {5000, 1022}};
  for (const auto& c : cases) {
    capture.Clear();
    const std::string text(c.length, 'a');
    // With 1021 characters, one place is left and the tail gives only its leading space; from 1022
    // on nothing of the tail is seen. The newline comes on top of the 1022.
    log_pieces("", kCategory, LogLevel::error, 0, 0, text, " tail", 17);
    const auto lines = LinesOf(capture, kCategory);
    ASSERT_EQ(lines.size(), 1u) << c.length;
    const std::string expected = c.length >= 1022 ? std::string(c.kept, 'a') : (text + " tail17").substr(0, 1022);
    EXPECT_EQ(lines[0].text, expected + "\n") << c.length;
  }
}

TEST(LogPieces, SeparatorFollowsEveryValueButTheLast) {
  corekit::LogCapture capture;
  // The 9 returned is not the length of the text, which has 7 characters before its newline: it
  // fits three values of one character and three separators of two, the last one counted though it
  // isn't written.
  EXPECT_EQ(log_pieces(", ", kCategory, LogLevel::error, 0, 0, "a", 1, std::string("b")), 9);
  const auto lines = LinesOf(capture, kCategory);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "a, 1, b\n");
}

TEST(LogPieces, PieceFormatsByValueType) {
  corekit::LogCapture capture;
  // This array has no terminator, so its length has to come from its type; reading on to a NUL
  // would run past its end.
  const char unterminated[3] = {'x', 'y', 'z'};
  int object = 0;
  char pointer_text[32];
  // The address differs from run to run, so the expected text is made with %p here instead of
  // being spelled out.
  std::snprintf(pointer_text, sizeof pointer_text, "%p", static_cast<void*>(&object));
  log_pieces("|", kCategory, LogLevel::error, 0, 0, -5, 4000000000u, static_cast<unsigned short>(65535), -9000000000LL,
             18446744073709551615ull, static_cast<signed char>(-128), std::string("st\0r", 4), unterminated,
             static_cast<const void*>(&object), static_cast<const void*>(nullptr), static_cast<const char*>(nullptr));
  // signed char prints as a number, not as a character; a std::string ends at its first NUL, so
  // four bytes give "st"; and a null pointer reads "(nil)" as void* but "(null)" as const char*.
  const auto lines = LinesOf(capture, kCategory);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, std::string("-5|4000000000|65535|-9000000000|18446744073709551615|-128|st|xyz|") +
                               pointer_text + "|(nil)|(null)\n");
}

TEST(LogPieces, FloatsPrintAsPercentG) {
  corekit::LogCapture capture;
  char expected[128];
  // %g keeps six significant digits, so 1234567 becomes 1.23457e+06, and 0.1f widened to double
  // still prints as 0.1.
  std::snprintf(expected, sizeof expected, "%g|%g|%g|%g|%g|%g\n", 0.5, 1e-7, 1234567.0, -2.0,
                std::numeric_limits<double>::infinity(), static_cast<double>(0.1f));
  log_pieces("|", kCategory, LogLevel::error, 0, 0, 0.5f, 1e-7, 1234567.0f, -2.0,
             std::numeric_limits<float>::infinity(), 0.1f);
  const auto lines = LinesOf(capture, kCategory);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, expected);
  // A piece that does not fit is cut like any other.
  char small[4];
  EXPECT_EQ(log_detail::Piece(small, sizeof small, 1234.5), -1);
  EXPECT_STREQ(small, "123");
}

TEST(LogPieces, ConvenienceCallsFixCategoryAndLevel) {
  corekit::LogCapture capture;
  g_LogInfo3b("count ", 3, " done");
  g_LogError4("id ", -7, " n ", 8u);
  g_LogWarning1("careful");
  const struct {
    int level;
    const char* text;
  } expected[] = {
      {LogLevel::info, "count 3 done\n"}, {LogLevel::error, "id -7 n 8\n"}, {LogLevel::warning, "careful\n"}};
  const auto lines = LinesOf(capture, LogCat::SystemLog);
  // This stops the test on a wrong count, because the loop below indexes the lines. It also means
  // nothing else may log to SystemLog while the capture is open.
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].level, expected[i].level);
    EXPECT_EQ(lines[i].text, expected[i].text);
  }
}

TEST(LogTables, CategoryNames) {
  const struct {
    const char* name;
    int number;
  } cases[] = {{"default", 0},   {"SystemLog", 10}, {"NetLog", 30},     {"LoginLog", 10}, {"ProcedureLog", 40},
               {"LogStack", 50}, {"ClientLog", 70}, {"Operation", 250}, {"systemlog", 0}, {"SYSTEMLOG", 0},
               {"Unknown", 0},   {"", 0},           {"10", 0}};
  // Category names match only in their exact case, and digits aren't read as a number, so
  // "systemlog" and "10" both fall back to 0, as does a null name. LoginLog shares number 10 with
  // SystemLog.
  for (const auto& c : cases) EXPECT_EQ(g_ParseLogCategory(c.name), c.number) << c.name;
  EXPECT_EQ(g_ParseLogCategory(nullptr), 0);
}

TEST(LogTables, LevelNames) {
  const struct {
    const char* name;
    int number;
  } cases[] = {{"default", -1},  {"emerg", 100},  {"fatal", 200}, {"critical", 300}, {"error", 400},  {"warning", 500},
               {"WARNING", 500}, {"Notice", 600}, {"info", 700},  {"debug", 800},    {"debug2", 900}, {"debug3", 1000},
               {"debug4", 1100}, {"750", 750},    {"verbose", 0}, {"12abc", 12},     {"", 0}};
  // Unlike categories, level names match in any case, and other text is read by its leading
  // digits: "750" gives 750, "12abc" gives 12, and "verbose", having none, gives 0.
  for (const auto& c : cases) EXPECT_EQ(g_ParseLogLevel(c.name), c.number) << c.name;
}

TEST(LogPieces, Int64AndStringPieceFormatters) {
  char buf[8];
  EXPECT_EQ(FormatInt64(-123, buf, 8), 4);
  EXPECT_STREQ(buf, "-123");
  EXPECT_EQ(FormatInt64(123456789, buf, 8), -1);
  EXPECT_EQ(FormatInt64(1, buf, 0), -1);
  EXPECT_EQ(FormatStringPiece("abc", buf, 8), 3);
  EXPECT_STREQ(buf, "abc");
  // The most negative value takes all twenty characters; one less is a cut.
  char wide[32];
  // 19 digits, the sign and the terminator need 21 bytes. The magnitude of this value doesn't fit
  // a long long, so a formatter that merely negated it would overflow.
  EXPECT_EQ(FormatInt64(std::numeric_limits<long long>::min(), wide, 21), 20);
  EXPECT_STREQ(wide, "-9223372036854775808");
  EXPECT_EQ(FormatInt64(std::numeric_limits<long long>::min(), wide, 20), -1);
  EXPECT_STREQ(wide, "-922337203685477580");
  EXPECT_EQ(FormatStringPiece("abcdefgh", buf, 8), -1);
  EXPECT_STREQ(buf, "abcdefg");
}

TEST(LogForms, TextAloneAtInfoAndTextWithValueAtError) {
  corekit::LogCapture capture;
  LogString700("[DelayDestroy] done");
  // The value follows the text with nothing put between them; the space before -7 belongs to the
  // text.
  log_text_value("CGameCommandCreatorFactor CreateCommand NULL ", -7);
  const auto lines = LinesOf(capture, LogCat::SystemLog);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::info);
  EXPECT_EQ(lines[0].text, "[DelayDestroy] done\n");
  EXPECT_EQ(lines[1].level, LogLevel::error);
  EXPECT_EQ(lines[1].text, "CGameCommandCreatorFactor CreateCommand NULL -7\n");
}

}  // namespace
