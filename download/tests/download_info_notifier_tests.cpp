/*
 * Tests which download events the notifier logs or passes to its owner, and how the switch takes
 * its value from the engine's setting. Log lines are captured and filtered by the notifier's tag,
 * while calls to the host's error handler are counted in the fixture's host journal. That count
 * adds up within a test, so later expectations include the earlier calls.
 */
#include "download/download_info_notifier.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "download_fixture.h"
#include "host/headless_host.h"

namespace {

using download_test::DownloadTest;
using KOV_CLIENT::CBTypeResourceDownloadSwitch;
using KOV_CLIENT::CDownloadInfoNotifier;

// The lines of the notifier's tag, as (category, level, text without newline).
std::vector<std::string> NotifierLines(const corekit::LogCapture& log) {
  std::vector<std::string> lines;
  for (const corekit::LoggedLine& line : log.Lines()) {
    // Other code may log during a test, so only lines that begin with the tag are kept.
    if (line.text.rfind("[B Type Resource Download]", 0) != 0) continue;
    // Drops the final newline. The text cannot be empty here, since the tag matched.
    lines.push_back(std::to_string(line.category) + " " + std::to_string(line.level) + " " +
                    line.text.substr(0, line.text.size() - 1));
  }
  return lines;
}

TEST_F(DownloadTest, TheNotifierLogsStartsAndCancelsWhileEnabled) {
  corekit::LogCapture log;
  CDownloadInfoNotifier notifier(errors);
  EXPECT_TRUE(notifier.IsEnabled());
  notifier.OnTaskStarted("a.dds", 12);
  // The largest 32-bit id shows that ids are printed unsigned; a signed print would give -1.
  notifier.OnTaskCanceled(4294967295u);
  // These three must add no line, which the exact comparison below checks.
  notifier.OnTaskProgress(12, 50);
  notifier.OnTaskFinished(12, true);
  notifier.OnTaskReport(12, 1);
  EXPECT_EQ(
      NotifierLines(log),
      (std::vector<std::string>{"10 700 [B Type Resource Download] download started, filename : a.dds, task_id : 12",
                                "10 700 [B Type Resource Download] download cancel, task_id : 4294967295"}));

  log.Clear();
  notifier.SetEnabled(false);
  notifier.OnTaskStarted("a.dds", 13);
  notifier.OnTaskCanceled(13);
  EXPECT_TRUE(NotifierLines(log).empty());
}

TEST_F(DownloadTest, OnlyCode7ReachesTheOwnerEnabledOrNot) {
  CDownloadInfoNotifier notifier(errors);
  notifier.OnTaskError(1, 3, 0);
  EXPECT_EQ(ErrorCalls(), 0);
  notifier.OnTaskError(1, 7, 0);
  EXPECT_EQ(ErrorCalls(), 1);
  notifier.SetEnabled(false);
  // The detail value makes no difference: 5 is passed on just as 0 was.
  notifier.OnTaskError(2, 7, 5);
  EXPECT_EQ(ErrorCalls(), 2);

  CDownloadInfoNotifier orphan(nullptr);
  orphan.OnTaskError(3, 7, 0);  // nobody to tell
  orphan.OnTaskError(3, 3, 0);
  EXPECT_EQ(ErrorCalls(), 2);
}

TEST_F(DownloadTest, TheSwitchTakesTheEnginesSettingAndIsOnWithoutIt) {
  KOV_CLIENT::IEngineObject* engine = wm->GetEngine();
  ASSERT_NE(engine, nullptr);
  // nullopt stands for an absent setting, which the loop removes from the options.
  const std::optional<const char*> settings[] = {"0", "false", "1", "true", std::nullopt};
  const bool expected[] = {false, false, true, true, true};
  for (std::size_t i = 0; i < std::size(settings); ++i) {
    if (settings[i]) {
      host.options().Set("Debug.EnableBTpyeDownload", *settings[i]);
    } else {
      host.options().Remove("Debug.EnableBTpyeDownload");
    }
    // A new switch is built each round because the setting is read only at construction.
    EXPECT_EQ(CBTypeResourceDownloadSwitch(engine).IsEnabled(), expected[i]) << i;
  }
  EXPECT_TRUE(CBTypeResourceDownloadSwitch(nullptr).IsEnabled());
  // Shows that the setting was really asked for, as a result of true could also come from the
  // default.
  EXPECT_FALSE(host.journal().With("options.ReadBool(Debug.EnableBTpyeDownload)").empty());
}

}  // namespace
