/*
 * Tests the manager through a recording sender, simulated system sources and a captured log. The
 * first fixture covers when a report is sent, what it carries and how the key store behaves. The
 * second sets clock and CPU times by hand, so each usage figure can be worked out exactly. Sources
 * and clock are global, so both fixtures restore the real ones after each test.
 */
#include "qos/qos_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"
#include "os/system_stand_in.h"
#include "os/tick.h"
#include "qos/qos_keys.h"
#include "qos/system_probes.h"
#include "qos_test_support.h"

namespace {

using qos_test::ProcessStatText;

// Keys no report lists: the store keeps any key.
constexpr int kUnlistedKey = 136;
// Read before anything is stored under it, to show what an unset key gives.
constexpr int kAbsentKey = 999;

// Each test gets a new manager and a recording sender, which stays unattached until the test calls
// Open or sets it itself.
class QosManagerTest : public ::testing::Test {
 protected:
  QosManagerTest() { qos_test::SimulateKnownSources(); }
  ~QosManagerTest() override {
    os::UseRealSystemSources();
    os::UseRealClock();
  }
  // Both calls are needed: a sender without an open result of 0 still has its reports refused.
  void Open() {
    qos.SetSender(&sender);
    qos.SetOpenResult(0);
  }
  CRQosManger qos;
  qos_test::RecordingSender sender;
  corekit::LogCapture log;
};

// The two refusals return the same -1 and differ only in the log text. Once open, the sender's own
// result comes back unchanged, which the 7 shows.
TEST_F(QosManagerTest, ReportsWaitForAnOpenSender) {
  EXPECT_EQ(qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), -1);
  EXPECT_TRUE(log.Contains("qos response null"));
  qos.SetSender(&sender);
  EXPECT_EQ(qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), -1);
  EXPECT_TRUE(log.Contains("qos init fail"));
  EXPECT_TRUE(sender.sent.empty());
  // A failed open refuses for good.
  qos.SetOpenResult(-2);
  EXPECT_EQ(qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), -1);
  qos.SetOpenResult(0);
  sender.result = 7;
  EXPECT_EQ(qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), 7);
  ASSERT_EQ(sender.sent.size(), 1u);
  EXPECT_EQ(sender.sent[0].qos_id, 5301);
}

// 0 and 31 lie just outside the range and 18 is the gap within it. The sender is open, so -2 here
// means a missing package, unlike the -1 of a sender that is not ready. Clearing the log each
// round keeps one type's message from passing for the next.
TEST_F(QosManagerTest, TypesWithoutAPackageAreRefused) {
  Open();
  for (int type : {0, 18, 31, -1}) {
    log.Clear();
    EXPECT_EQ(qos.Report(type, qos::kClientQosId), -2) << type;
    EXPECT_TRUE(log.Contains("pPackageQos == NULL")) << type;
  }
  EXPECT_TRUE(sender.sent.empty());
}

TEST_F(QosManagerTest, SampledTypesGoOnlyToOneUserInAHundred) {
  Open();
  // The unset case must come first, because the later rounds store an account in the same manager.
  // User 101 is in the sample, 100 is not.
  const struct {
    bool set;
    int user;
    bool sent;
  } cases[] = {{false, 0, false}, {true, 101, true}, {true, 100, false}};
  for (const auto& c : cases) {
    if (c.set) qos.SetIntValue(qos::kAccountId, c.user);
    for (int type :
         {qos::kSwitchChannelReport, qos::kAlistDownloadReport, qos::kEnterCommunityReport, qos::kEnterPalaceReport}) {
      sender.sent.clear();
      log.Clear();
      const int result = qos.Report(type, qos::kClientQosId);
      EXPECT_EQ(sender.sent.size(), c.sent ? 1u : 0u) << type << " user " << c.user;
      if (!c.sent) {
        // A report left out by sampling returns 0, as a sent one may, so the recorded list and the
        // empty log have to tell the two apart.
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(log.Texts().empty());
      }
    }
  }
}

// The flag belongs to the process, not to the manager, so a new fixture does not reset it. The
// test skips when an earlier attempt has already set it, as happens when the tests are repeated in
// one process.
TEST_F(QosManagerTest, TheLeaveReportIsAttemptedOncePerProcess) {
  if (g_QosLeaveReported()) GTEST_SKIP() << "the leave report was attempted in this process";
  Open();
  qos.SetIntValue(qos::kExitCode, 77);
  // The sender fails the first attempt, to show that a failed attempt counts too: the second call
  // returns 0 and sends nothing, although the sender would now accept it.
  sender.result = -1;
  EXPECT_EQ(qos.Report(qos::kLeaveGameReport, qos::kClientQosId), -1);
  EXPECT_TRUE(g_QosLeaveReported());
  ASSERT_EQ(sender.sent.size(), 1u);
  // The exit code as it stood at the fill; the after-leave code afterwards.
  EXPECT_EQ(sender.sent[0].integers[4], 77);
  EXPECT_EQ(qos.GetIntValue(qos::kExitCode), 5001);
  // The login and leave times joined, with both unset: "/" alone.
  EXPECT_EQ(sender.sent[0].texts[3], "/");
  sender.result = 0;
  EXPECT_EQ(qos.Report(qos::kLeaveGameReport, qos::kClientQosId), 0);
  EXPECT_EQ(sender.sent.size(), 1u);
}

// Type 30 has the base fields alone, so exactly two integers and two texts are expected. The
// 200-character account shows the cut to 127.
TEST_F(QosManagerTest, ABaseReportCarriesTypeZoneAccountAndAddress) {
  Open();
  qos.SetIntValue(qos::kZoneId, 12);
  qos.SetValue(qos::kAccountText, std::string(200, 'a'));
  qos.SetValue(qos::kClientAddress, "10.0.0.7");
  qos.SetIntValue(qos::kRunningEnv, 1);  // carried by the role-creation package only
  EXPECT_EQ(qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), 0);
  ASSERT_EQ(sender.sent.size(), 1u);
  EXPECT_EQ(sender.sent[0].integers, (std::vector<int>{30, 12}));
  // Texts are copied into 128-byte fields.
  EXPECT_EQ(sender.sent[0].texts, (std::vector<std::string>{std::string(127, 'a'), "10.0.0.7"}));
  EXPECT_TRUE(log.Contains("RQos Reponse: type: 30 length: 0"));
  EXPECT_TRUE(log.Contains("int1: 30"));
  EXPECT_TRUE(log.Contains("int2: 12"));
  // The account and the address are logged masked.
  EXPECT_TRUE(log.Contains("string1: ***"));
  EXPECT_TRUE(log.Contains("string2: ***"));
  EXPECT_FALSE(log.Contains("10.0.0.7"));
}

// Each item is added as "name:value,". The 127 characters are below the limit, so "ab:1," still
// goes in and makes 132; at 132 the next item is dropped whole.
TEST_F(QosManagerTest, TimingItemsAppendUntilTheTextReaches128) {
  qos.SetStringValue(qos::kLoginCost, "ue", 40);
  qos.SetStringValue(qos::kLoginCost, "cwm", 12);
  qos.SetStringValue(qos::kLoginCost, "igr", 7);
  EXPECT_EQ(qos.GetStringValue(qos::kLoginCost), "ue:40,cwm:12,igr:7,");
  qos.SetValue(kUnlistedKey, std::string(127, 'x'));
  qos.SetStringValue(kUnlistedKey, "ab", 1);  // tested before appending: may pass 128
  EXPECT_EQ(qos.GetStringValue(kUnlistedKey), std::string(127, 'x') + "ab:1,");
  qos.SetStringValue(kUnlistedKey, "cd", 2);
  EXPECT_EQ(qos.GetStringValue(kUnlistedKey), std::string(127, 'x') + "ab:1,");
}

// Integers and texts are kept apart under one key: storing "t" leaves the -4 in place.
TEST_F(QosManagerTest, AbsentKeysReadEmpty) {
  EXPECT_EQ(qos.GetStringValue(kAbsentKey), "");
  EXPECT_EQ(qos.GetIntValue(kAbsentKey), 0);
  qos.SetIntValue(kAbsentKey, -4);
  qos.SetValue(kAbsentKey, "t");
  EXPECT_EQ(qos.GetIntValue(kAbsentKey), -4);
  EXPECT_EQ(qos.GetStringValue(kAbsentKey), "t");
  // The creation time is stored when the manager is made.
  EXPECT_NE(qos.GetIntValue(qos::kCreationTime), 0);
}

// For keys 201 and 10043 a nonzero value, even -5, asks for a measurement and is not stored
// itself, while 0 is stored as given. The simulated set is 1536 MiB, or 1536 * 1024 KiB. The
// neighbours 200 and 202 store their value plainly.
TEST_F(QosManagerTest, TheWorkingSetKeysStoreTheMeasuredFigure) {
  const struct {
    int key;
    int value;
    int stored;
  } cases[] = {{201, 1, 1536}, {201, -5, 1536}, {201, 0, 0}, {10043, 1, 1536 * 1024},
               {10043, 0, 0},  {200, 9, 9},     {202, 9, 9}};
  for (const auto& c : cases) {
    qos.SetIntValue(c.key, c.value);
    EXPECT_EQ(qos.GetIntValue(c.key), c.stored) << c.key << " " << c.value;
  }
  // Measured afresh each time.
  os::SimulateSystemSource(os::SystemSource::kProcessStatm, qos_test::StatmText(std::uint64_t{100} << 20));
  qos.SetIntValue(qos::kProcessMemory, 1);
  EXPECT_EQ(qos.GetIntValue(qos::kProcessMemory), 100);
}

// The CPU figure under the manual clock, from given CPU times.
class CpuUsageTest : public ::testing::Test {
 protected:
  // The clock is set before a test builds its manager, whose constructor takes the first CPU
  // sample. Every later interval is counted from that tick.
  void SetUp() override {
    os::UseManualClock(50000);
    qos_test::SimulateKnownSources();
  }
  void TearDown() override {
    os::UseRealSystemSources();
    os::UseRealClock();
  }
  // Split into two parts that always add up to ms, odd values included: 3139 gives 1569 and 1570.
  static void CpuTime(std::uint64_t ms) {
    os::SimulateSystemSource(os::SystemSource::kProcessStat, ProcessStatText(ms / 2, ms - ms / 2));
  }
  static void Processors(int n) {
    os::SimulateSystemSource(os::SystemSource::kProcessorStat, qos_test::ProcessorStatText(n));
  }
  corekit::LogCapture log;
};

// 2000 ms of CPU time in 1000 ms on four processors is 2000 / 4000, or 50. The call at 139 ms must
// not move the sample: the next one, 1 ms later, sees the full 140 ms and gives 140 / 560, or 25.
TEST_F(CpuUsageTest, FourProcessorsTwoKeptBusyGiveFifty) {
  Processors(4);
  CpuTime(1000);
  CRQosManger qos;
  EXPECT_EQ(qos.GetCpuUsage(), 0);  // nothing measured yet
  os::AdvanceManualClock(1000);
  CpuTime(3000);
  EXPECT_EQ(qos.GetCpuUsage(), 50);
  // Closer than 140 ms: the previous figure, whatever the process did.
  os::AdvanceManualClock(139);
  CpuTime(3139);
  EXPECT_EQ(qos.GetCpuUsage(), 50);
  // 140 ms after the last sample, one processor busy: 25.
  os::AdvanceManualClock(1);
  CpuTime(3140);
  EXPECT_EQ(qos.GetCpuUsage(), 25);
}

// The last step uses 600 - 400 = 200 ms of CPU time over the 400 ms since the failed call, which
// gives 50. Had the failed call left the tick alone, the interval would be 1400 ms and the figure
// 14.
TEST_F(CpuUsageTest, AFailedReadKeepsTheFigureAndTheSampleButMovesTheTick) {
  Processors(1);
  CpuTime(0);
  CRQosManger qos;
  os::AdvanceManualClock(1000);
  CpuTime(400);
  EXPECT_EQ(qos.GetCpuUsage(), 40);
  os::RemoveSystemSource(os::SystemSource::kProcessStat);
  os::AdvanceManualClock(1000);
  EXPECT_EQ(qos.GetCpuUsage(), 40);
  EXPECT_TRUE(log.Contains("CRQosManger::GetProcessTimes error "));
  // Measured from the failed call's tick, against the last good CPU time.
  os::AdvanceManualClock(400);
  CpuTime(600);
  EXPECT_EQ(qos.GetCpuUsage(), 50);
}

TEST_F(CpuUsageTest, LongIntervalsDoNotWrap) {
  Processors(1);
  CpuTime(0);
  CRQosManger qos;
  // 13 hours of one busy processor: 100, where a 32-bit product would wrap.
  constexpr std::uint32_t kThirteenHours = 13u * 3600u * 1000u;
  os::AdvanceManualClock(kThirteenHours);
  CpuTime(kThirteenHours);
  EXPECT_EQ(qos.GetCpuUsage(), 100);
}

// The source is removed before the manager is built, because the constructor reads the processor
// count. With one processor assumed, 700 ms of 1000 gives 70.
TEST_F(CpuUsageTest, WithoutAProcessorCountOneIsAssumed) {
  os::RemoveSystemSource(os::SystemSource::kProcessorStat);
  CpuTime(0);
  CRQosManger qos;
  EXPECT_TRUE(log.Contains("CRQosManger::CRQosManger GetSystemInfo error "));
  os::AdvanceManualClock(1000);
  CpuTime(700);
  EXPECT_EQ(qos.GetCpuUsage(), 70);
}

TEST_F(CpuUsageTest, WithEverySourceMissingTheManagerStillReports) {
  qos_test::RemoveEverySource();
  // With a key set, the empty MAC text below can only come from the missing adapter.
  g_GetRumoRegistry()->GetSettings()->SetNamedString(kQosMacKeySetting, "a key, but no adapter");
  CRQosManger qos;
  EXPECT_TRUE(log.Contains("CRQosManger::CRQosManger GetSystemInfo error "));
  EXPECT_TRUE(log.Contains("CRQosManger::GetProcessTimes error "));
  EXPECT_TRUE(log.Contains("CRQosManger::CRQosManger end"));
  EXPECT_EQ(qos.GetStringValue(qos::kMacAddress), "");
  qos.SetIntValue(qos::kProcessMemory, 1);
  qos.SetIntValue(qos::kWorkingSetKB, 1);
  EXPECT_EQ(qos.GetIntValue(qos::kProcessMemory), 0);
  EXPECT_EQ(qos.GetIntValue(qos::kWorkingSetKB), 0);
  os::AdvanceManualClock(1000);
  EXPECT_EQ(qos.GetCpuUsage(), 0);

  qos_test::RecordingSender sender;
  qos.SetSender(&sender);
  qos.SetOpenResult(0);
  qos.SetIntValue(qos::kFpsOp, 0);
  for (int type : {qos::kPlayerHardwareInfoReport, qos::kPlayerFpsInfoReport, qos::kSgcomAreaFpsInfoReport})
    EXPECT_EQ(qos.Report(type, qos::kClientQosId), 0) << type;
  ASSERT_EQ(sender.sent.size(), 3u);
  // The MAC text is empty; the fresh memory figures are 0.
  EXPECT_EQ(sender.sent[0].texts[2], "");
  const auto& fps = sender.sent[1].integers;
  // The two memory figures stand fourth and third from the end of the integers, here and in the
  // area report.
  EXPECT_EQ(std::vector<int>(fps.end() - 4, fps.end() - 2), (std::vector<int>{0, 0}));
  const auto& area = sender.sent[2].integers;
  EXPECT_EQ(std::vector<int>(area.end() - 4, area.end() - 2), (std::vector<int>{0, 0}));
  // The setting lives in the global registry, so it is cleared for the tests that follow.
  g_GetRumoRegistry()->GetSettings()->SetNamedString(kQosMacKeySetting, nullptr);
}

}  // namespace
