// The role-creation page's operations-log reports: the members each of the
// four records carries, the stay report's counter texts and caps, and no
// report without an account record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "client_flow/tests/create_newrole/page_fixture.h"

namespace {

using KOV_CLIENT::TUIwnd_create_newrole;

// Reads the reports back from the scripted lobby, which keeps them in the order they were sent.
// Entering the page already sends one, so a report triggered by a test starts at index 1.
class PlogTest : public newrole_test::PageFixture {
 protected:
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const VersionKvGamePlogData& r : app_->lobby.plogs) out.push_back(r.event_name);
    return out;
  }
};

TEST(PlogStats, EachKindIsCappedAndLabelled) {
  struct Case {
    int kind;
    std::int64_t value;
    const char* text;
  };
  // Kinds 1 to 3 are counters capped at 99. Kind 4 takes milliseconds, cuts them to whole seconds
  // and caps at 999999: 75500 gives 75, 999 gives 0, and 1000000000 would be 1000000 and is
  // capped. Cutting goes towards zero, so -1500 gives -1.
  const Case cases[] = {
      {1, -1, "1:-1"},
      {1, 99, "1:99"},
      {1, 100, "1:99"},
      {2, 150, "2:99"},
      {3, 7, "3:7"},
      {4, 75500, "4:75"},
      {4, 999, "4:0"},
      {4, 1000000000, "4:999999"},
      {4, 999999999, "4:999999"},
      {4, -1500, "4:-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(TUIwnd_create_newrole::FormatStat(c.kind, c.value), c.text);
  // The labels follow the kinds 1 to 4, so each one lines up with the counter at the same place in
  // the open key.
  EXPECT_EQ(TUIwnd_create_newrole::BuildStatLabels(), "修改性别_随机改名_手动改名_停留时间");
  // Kinds outside 1 to 4 give an empty text, not a null pointer, which this comparison would
  // reject.
  EXPECT_STREQ(TUIwnd_create_newrole::GetStatLabel(0), "");
  EXPECT_STREQ(TUIwnd_create_newrole::GetStatLabel(5), "");
}

TEST_F(PlogTest, TheShowReportCarriesTheAccountAndTheRecordsDefaults) {
  Lobby().record.account_id = 0xF0000001u;  // zero-extended, not sign-extended
  Lobby().record.login_type = 31;
  Lobby().record.client_type = 8;
  corekit::LogCapture capture;
  Enter();
  ASSERT_EQ(Events(), (std::vector<std::string>{"show_create_char"}));
  const VersionKvGamePlogData& r = Lobby().plogs[0];
  // Read as a signed 32-bit number the id would be -268435455; the report has to carry the
  // positive 4026531841.
  EXPECT_EQ(r.account_value, 0xF0000001LL);
  EXPECT_EQ(r.value_a, -1);
  EXPECT_EQ(r.value_b, 0);
  EXPECT_EQ(r.value_c, 0);
  EXPECT_EQ(r.account_value_b, 31);
  EXPECT_EQ(r.account_value_c, 8);
  EXPECT_EQ(r.open_key, "");
  EXPECT_EQ(r.open_id, "");
  EXPECT_EQ(r.create_role_mode, "");
  EXPECT_EQ(r.extra_text, "");
  EXPECT_EQ(r.text_c, "");
  EXPECT_TRUE(capture.Contains("TUIwnd_create_newrole::RecordKvGamePlogTask"));
}

TEST_F(PlogTest, TheFirstStayReportOfAnUntouchedPage) {
  Enter();
  corekit::LogCapture capture;
  // A frame of 0 ms adds no time, so the next 600 frames of 100 ms make exactly 60000.
  Frames(1, 0);
  Frames(600, 100);
  EXPECT_EQ(Events().size(), 1u);  // 60000 ms is not yet over the minute
  Frames(1, 100);
  ASSERT_EQ(Events(), (std::vector<std::string>{"show_create_char", "stay_in_create_char"}));
  const VersionKvGamePlogData& r = Lobby().plogs[1];
  // The total is now 60100 ms, cut to 60 seconds. The first counter starts at -1 and the other two
  // at 0.
  EXPECT_EQ(r.open_key, "1:-1_2:0_3:0_4:60");
  EXPECT_EQ(r.open_id, "修改性别_随机改名_手动改名_停留时间");
  EXPECT_EQ(r.create_role_mode, "1");
  EXPECT_EQ(r.extra_text, "");
  EXPECT_TRUE(capture.Contains("[create_role] plog openkey:1:-1_2:0_3:0_4:60"));
  EXPECT_TRUE(capture.Contains("[create_role] plog openid:修改性别_随机改名_手动改名_停留时间"));
  // Not while the page is hidden.
  page_->ShowWindow(false);
  // Another 70000 ms would pass the next minute if they counted, but the total stays at 60100.
  Frames(700, 100);
  EXPECT_EQ(Events().size(), 2u);
  EXPECT_EQ(page_->GetStayTotalMs(), 60100);
}

TEST_F(PlogTest, TheCapsReachTheStayReport) {
  Enter();
  // More clicks than the cap allows, so the report shows 99 and not 150.
  for (int i = 0; i < 150; ++i) page_->OnRandomNickClicked(0);
  RunTasks();
  Frames(1, 0);
  // One huge frame is enough: 1000000000 ms are 1000000 seconds, one above the cap.
  Frames(1, 1000000000);
  ASSERT_EQ(Events().back(), "stay_in_create_char");
  EXPECT_EQ(Lobby().plogs.back().open_key, "1:-1_2:99_3:0_4:999999");
}

TEST_F(PlogTest, TheRoleCreationClientsReportsSayZero) {
  g_SetSharedIntSetting("CREATE_ROLE", 1);
  Enter();
  page_->ReportPlogAfterCreate("3_start cartoon");
  page_->ReportPlogDownloadFinished();
  ASSERT_EQ(Events(), (std::vector<std::string>{"show_create_char", "after_create", "minigame_download_finish"}));
  // With the setting at 1 the mode reads "0"; the stay report of an ordinary client above carries
  // "1".
  EXPECT_EQ(Lobby().plogs[1].create_role_mode, "0");
  EXPECT_EQ(Lobby().plogs[1].extra_text, "3_start cartoon");
  EXPECT_EQ(Lobby().plogs[2].create_role_mode, "");
}

TEST_F(PlogTest, WithoutAnAccountRecordNothingIsSentOrLogged) {
  Lobby().has_record = false;
  corekit::LogCapture capture;
  Enter();
  page_->ReportPlogAfterCreate("3_start cartoon");
  page_->ReportPlogDownloadFinished();
  page_->ReportPlogStay();
  EXPECT_TRUE(Lobby().plogs.empty());
  EXPECT_FALSE(capture.Contains("TUIwnd_create_newrole::RecordKvGamePlogTask"));
  EXPECT_FALSE(capture.Contains("TUIwnd_create_newrole::ReportPlogAfterCreate"));
  // The text a stay report would have logged for an untouched page at zero time; its absence shows
  // that the record is checked before the log is written.
  EXPECT_FALSE(capture.Contains("[create_role] plog openkey:1:-1_2:0_3:0_4:0"));
}

}  // namespace
