// The graphic log: its file, its lines and its one file per process.
#include "scene/graphic_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os/process.h"
#include "scene_test_support.h"

namespace {

using KOV_CLIENT::CGraphicLog;

// Stores each line as its own std::string, so the character pointer has to stay valid only for the
// duration of the call.
class Capture final : public KOV_CLIENT::IGraphicLogTarget {
 public:
  void Write(const char* line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// Takes calendar values and turns them into what std::tm stores: years since 1900 and months from
// 0, so 2024 and 3 become 124 and 2. The weekday and the day of the year stay 0.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// The process's log files in EngineLog.
std::vector<std::filesystem::path> OwnLogFiles() {
  std::vector<std::filesystem::path> found;
  // The underscore after the id keeps process 42 from also matching the files of process 421.
  const std::string prefix = "GraphicLog_" + std::to_string(os::GetCurrentProcessId()) + "_";
  std::error_code error;
  // With the error code, a missing EngineLog folder gives an empty iteration instead of an
  // exception, which the check before the first log call relies on.
  for (const auto& entry : std::filesystem::directory_iterator("EngineLog", error))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

TEST(GraphicLog, TheFileNameAndTheLineReadAsTheyShould) {
  // The name's fields carry no leading zeros (3_5_7), while the line's time is padded to two
  // digits (07:08:09).
  EXPECT_EQ(KOV_CLIENT::GraphicLogFileName(4242, Time(2024, 3, 5, 7, 8, 9), 12),
            "EngineLog/GraphicLog_4242_2024_3_5_7_8_9_12.log");
  EXPECT_EQ(KOV_CLIENT::GraphicLogLine(Time(2024, 3, 5, 7, 8, 9), "set_transition_mode:Ann"),
            "07:08:09:GRAPHIC_LOG:set_transition_mode:Ann");
}

TEST(GraphicLog, LongMessagesArePrintedWholeAndCutAfterTheTag) {
  CGraphicLog log("no_such_folder/graphic.log");  // its own file never opens
  Capture capture;
  log.SetTarget(&capture);
  // 2000 characters are cut to 999. With the 8 of the time and the 13 of the tag the line is 1020
  // long, inside the limit of 1023 checked below.
  const std::string long_text(2000, 'a');
  KOV_CLIENT::GraphicLog(&log, "%s", long_text.c_str());
  // 600 characters plus "|7" make 602, which is longer than 512 but shorter than the cut at 999,
  // so this message must arrive whole.
  const std::string mid(600, 'b');
  KOV_CLIENT::GraphicLog(&log, "%s|%d", mid.c_str(), 7);
  ASSERT_EQ(capture.lines.size(), 2u);
  const std::string& cut = capture.lines[0];
  const std::size_t tag = cut.find(":GRAPHIC_LOG:");
  ASSERT_EQ(tag, 8u);  // "HH:MM:SS"
  EXPECT_EQ(cut.substr(tag + 13), std::string(999, 'a'));
  EXPECT_LE(cut.size(), 1023u);
  EXPECT_EQ(capture.lines[1].substr(tag + 13), mid + "|7");  // past the first 512-character buffer
  // Capture is declared after the log and so is destroyed before it. Taking the target away here
  // keeps the log from holding a pointer to a dead object.
  log.SetTarget(nullptr);
  KOV_CLIENT::GraphicLog(&log, "%s", "dropped");  // no folder: dropped silently
  EXPECT_EQ(capture.lines.size(), 2u);
}

TEST(GraphicLog, TheProcessWritesOneFileMadeOnTheFirstCall) {
  if (!scene_test::AloneInProcess()) GTEST_SKIP() << "needs a process of its own (run it through CTest)";
  // Holds only if nothing earlier in this process has asked for the log, hence the check for a
  // process of its own.
  EXPECT_TRUE(OwnLogFiles().empty());
  CGraphicLog* log = KOV_CLIENT::GetGraphicLog();
  ASSERT_EQ(KOV_CLIENT::GetGraphicLog(), log);
  const auto files = OwnLogFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ("EngineLog/" + files[0].filename().string(), log->GetPath());
  KOV_CLIENT::GraphicLog(log, "%s:%s", "set_transition_mode", "Ann");
  // The file is read while the log still exists, so the line must have reached the file by the
  // time GraphicLog returns.
  std::ifstream in(files[0]);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Skips the eight characters of the time, which differ from run to run.
  EXPECT_EQ(text.substr(8), ":GRAPHIC_LOG:set_transition_mode:Ann\n");
  std::filesystem::remove(files[0]);
}

}  // namespace
