// The report sender against kvzk2_qos_server as a child process: its record
// file shows what reached the wire.
#include "qos/rin_qos.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "os/socket_stand_in.h"
#include "qos/tests/qos_server_child.h"
#include "qos/tests/transport/transport_test_support.h"
#include "qos_server/server.h"

namespace {

class RinQosTest : public testing::Test {
 protected:
  void SetUp() override {
    os::UseHostNames({{"qos-reports", 0x7F000001}});
    Settings()->SetNamedString(kQosReportServerSetting, nullptr);
    Settings()->SetNamedInt64(kQosReportServerPortSetting, 0);
  }
  void TearDown() override { os::UseSystemNameResolution(); }
  static ISettings* Settings() { return g_GetRumoRegistry()->GetSettings(); }
};

TEST_F(RinQosTest, WithoutTheHostSettingOpenFailsAtOnceAndNothingIsSent) {
  CRinQos sender;
  EXPECT_EQ(sender.SendReport({1}, {"a"}, 5301), -1);  // before Open
  const int datagram_sockets = os::SocketsCreated(os::SocketKind::kDatagram);
  EXPECT_EQ(sender.Open(114), -1);
  Settings()->SetNamedString(kQosReportServerSetting, "no-such-host");
  EXPECT_EQ(sender.Open(114), -1);
  Settings()->SetNamedString(kQosReportServerSetting, "qos-reports");
  Settings()->SetNamedInt64(kQosReportServerPortSetting, 65536);
  EXPECT_EQ(sender.Open(114), -1);
  EXPECT_EQ(os::SocketsCreated(os::SocketKind::kDatagram), datagram_sockets);
  EXPECT_EQ(sender.SendReport({1}, {"a"}, 5301), -1);
  EXPECT_EQ(sender.Close(), 0);
  EXPECT_EQ(sender.Close(), 0);
}

TEST_F(RinQosTest, ASilentDirectoryFailsOpenWithTheTransportsCode) {
  qos_test::ChildQosServer server("qos-reports", {"--directory", "silent"});
  qos_test::ManualClock clock;
  CRinQos sender;
  int result = 1;
  qos_test::Background open([&] { result = sender.Open(114); });
  EXPECT_EQ(server.RecordWith("request", 1).size(), 1u);
  EXPECT_TRUE(open.Wait(500));
  EXPECT_EQ(result, -2);
  EXPECT_EQ(sender.SendReport({1}, {"a"}, 5301), -1);
  EXPECT_EQ(sender.Close(), 0);
  // The server is read before it is stopped: datagrams still in its socket
  // when it stops are never recorded.
  EXPECT_EQ(server.RecordWith("request", 3).size(), 3u);
  EXPECT_EQ(server->Stop(), 0);
  EXPECT_TRUE(server.RecordWith("report", 0).empty());
}

TEST_F(RinQosTest, ReportsReachTheServerCutAsTheFormAllows) {
  qos_test::ChildQosServer server("qos-reports");
  CRinQos sender;
  ASSERT_EQ(sender.Open(114), 0) << server->Output();

  std::vector<int> integers;
  for (int i = 0; i < 31; ++i) integers.push_back(i * 1000 - 7);
  std::vector<std::string> texts;
  for (int i = 0; i < 12; ++i) texts.push_back("text " + std::to_string(i));
  texts[3] = std::string(200, 'L');
  EXPECT_GT(sender.SendReport(integers, texts, 5301), 0);
  EXPECT_GT(sender.SendReport({}, {}, 5301), 0);

  const auto reports = server.RecordWith("report", 2);
  ASSERT_EQ(reports.size(), 2u) << server->Output();
  const qos_server::Record& full = reports[0];
  EXPECT_EQ(full.business_id, 114);
  EXPECT_EQ(full.client_id, "");
  EXPECT_EQ(full.server_id, "");
  ASSERT_EQ(full.reports.size(), 1u);
  EXPECT_EQ(full.reports[0].qos_id, 5301);
  EXPECT_EQ(full.reports[0].value, 0);
  EXPECT_EQ(full.reports[0].description, 2);
  EXPECT_EQ(full.reports[0].integers, std::vector<std::int32_t>(integers.begin(), integers.begin() + 30));
  std::vector<std::string> carried(texts.begin(), texts.begin() + 10);
  carried[3] = std::string(127, 'L');
  EXPECT_EQ(full.reports[0].texts, carried);

  ASSERT_EQ(reports[1].reports.size(), 1u);
  EXPECT_TRUE(reports[1].reports[0].integers.empty());
  EXPECT_TRUE(reports[1].reports[0].texts.empty());

  // Opening again closes the first transport: its sockets do not stay behind.
  const int sockets = os::OpenSocketCount();
  ASSERT_EQ(sender.Open(114), 0);
  EXPECT_EQ(os::OpenSocketCount(), sockets);

  EXPECT_EQ(sender.Close(), 0);
  EXPECT_EQ(sender.Close(), 0);
  EXPECT_EQ(sender.SendReport({1}, {}, 5301), -1);
  EXPECT_EQ(server->Stop(), 0);
  EXPECT_TRUE(server->Contains("kvzk2_qos_server: stopped"));
  // Its lines come as every stand-in program's do, time-stamped.
  const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} info +\[kvzk2_qos_server\] 127\.0\.0\.1:)");
  EXPECT_TRUE(std::regex_search(server->Output(), stamped)) << server->Output();
}

}  // namespace
