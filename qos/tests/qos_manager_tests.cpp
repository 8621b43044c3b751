#include "qos/qos_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "qos/qos_sender.h"

namespace {

struct SentReport {
  std::vector<int> integers;
  std::vector<std::string> texts;
  int qos_id;
};

class RecordingSender : public IRQosReponse {
 public:
  int Open(int) override { return 0; }
  int Close() override { return 0; }
  int SendReport(const std::vector<int>& integers, const std::vector<std::string>& texts, int qos_id) override {
    sent.push_back({integers, texts, qos_id});
    return result;
  }
  std::vector<SentReport> sent;
  int result = 0;
};

class QosManagerTest : public ::testing::Test {
 protected:
  void Open() {
    qos.SetSender(&sender);
    qos.SetOpenResult(0);
  }
  CRQosManger qos;
  RecordingSender sender;
  corekit::LogCapture log;
};

TEST_F(QosManagerTest, ReportsWaitForAnOpenSender) {
  EXPECT_EQ(qos.Report(30, 5301), -1);
  EXPECT_TRUE(log.Contains("qos response null"));
  qos.SetSender(&sender);
  EXPECT_EQ(qos.Report(30, 5301), -1);
  EXPECT_TRUE(log.Contains("qos init fail"));
  EXPECT_TRUE(sender.sent.empty());
  // A failed open refuses for good.
  qos.SetOpenResult(-2);
  EXPECT_EQ(qos.Report(30, 5301), -1);
  qos.SetOpenResult(0);
  sender.result = 7;
  EXPECT_EQ(qos.Report(30, 5301), 7);
  ASSERT_EQ(sender.sent.size(), 1u);
  EXPECT_EQ(sender.sent[0].qos_id, 5301);
}

TEST_F(QosManagerTest, TypesWithoutAPackageAreRefused) {
  Open();
  for (int type : {0, 18, 31, -1}) {
    log.Clear();
    EXPECT_EQ(qos.Report(type, 5301), -2) << type;
    EXPECT_TRUE(log.Contains("pPackageQos == NULL")) << type;
  }
  EXPECT_TRUE(sender.sent.empty());
}

TEST_F(QosManagerTest, SampledTypesGoOnlyToOneUserInAHundred) {
  Open();
  const struct { bool set; int user; bool sent; } cases[] = {{false, 0, false}, {true, 101, true}, {true, 100, false}};
  for (const auto& c : cases) {
    if (c.set) qos.SetIntValue(1, c.user);
    for (int type : {6, 11, 15, 16}) {
      sender.sent.clear();
      log.Clear();
      const int result = qos.Report(type, 5301);
      EXPECT_EQ(sender.sent.size(), c.sent ? 1u : 0u) << type << " user " << c.user;
      if (!c.sent) {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(log.Texts().empty());
      }
    }
  }
}

TEST_F(QosManagerTest, TheLeaveReportIsAttemptedOncePerProcess) {
  Open();
  sender.result = -1;
  EXPECT_EQ(qos.Report(5, 5301), -1);
  EXPECT_TRUE(g_QosLeaveReported());
  sender.result = 0;
  EXPECT_EQ(qos.Report(5, 5301), 0);
  EXPECT_EQ(sender.sent.size(), 1u);
}

TEST_F(QosManagerTest, ABaseReportCarriesTypeZoneAccountAndAddress) {
  Open();
  qos.SetIntValue(45, 12);
  qos.SetValue(134, std::string(200, 'a'));
  qos.SetValue(6, "10.0.0.7");
  qos.SetIntValue(72, 1);  // carried by the role-creation package only
  EXPECT_EQ(qos.Report(30, 5301), 0);
  ASSERT_EQ(sender.sent.size(), 1u);
  EXPECT_EQ(sender.sent[0].integers, (std::vector<int>{30, 12}));
  // Texts are copied into 128-byte fields.
  EXPECT_EQ(sender.sent[0].texts, (std::vector<std::string>{std::string(127, 'a'), "10.0.0.7"}));
  EXPECT_TRUE(log.Contains("RQos Reponse: type: 30 length: 0"));
  EXPECT_TRUE(log.Contains("int1: 30"));
  EXPECT_TRUE(log.Contains("int2: 12"));
  EXPECT_TRUE(log.Contains("string2: 10.0.0.7"));
}

TEST_F(QosManagerTest, TimingItemsAppendUntilTheTextReaches128) {
  qos.SetStringValue(135, "ue", 40);
  qos.SetStringValue(135, "cwm", 12);
  qos.SetStringValue(135, "igr", 7);
  EXPECT_EQ(qos.GetStringValue(135), "ue:40,cwm:12,igr:7,");
  qos.SetValue(136, std::string(127, 'x'));
  qos.SetStringValue(136, "ab", 1);  // tested before appending: may pass 128
  EXPECT_EQ(qos.GetStringValue(136), std::string(127, 'x') + "ab:1,");
  qos.SetStringValue(136, "cd", 2);
  EXPECT_EQ(qos.GetStringValue(136), std::string(127, 'x') + "ab:1,");
}

TEST_F(QosManagerTest, AbsentKeysReadEmpty) {
  EXPECT_EQ(qos.GetStringValue(999), "");
  EXPECT_EQ(qos.GetIntValue(999), 0);
  qos.SetIntValue(999, -4);
  qos.SetValue(999, "t");
  EXPECT_EQ(qos.GetIntValue(999), -4);
  EXPECT_EQ(qos.GetStringValue(999), "t");
  // The creation time is stored when the manager is made.
  EXPECT_NE(qos.GetIntValue(10001), 0);
}

TEST_F(QosManagerTest, InitWithANegativeTypeStartsNothing) {
  EXPECT_EQ(qos.Init(-3), 0);
  EXPECT_TRUE(log.Contains("CRQosManger::Init end nType -3"));
  EXPECT_EQ(qos.Init(0), 0);
}

}  // namespace
