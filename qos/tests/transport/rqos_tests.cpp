// The transport over loopback UDP against the stand-in QoS server, run in
// this process. Report servers listen on loopback addresses of their own
// (127.0.0.2, ...), because the transport tells the directory's own entry in
// the list by its address text alone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "os/socket_stand_in.h"
#include "qos/tests/transport/transport_test_support.h"
#include "qos/transport/rqos_internal.h"

namespace {

using qos_server::Behaviour;
using qos_test::InProcessServer;
using qos_test::Opening;
using qos_test::ServerAt;

constexpr int kBusiness = 114;

Behaviour Make(std::function<void(Behaviour&)> set) {
  Behaviour b;
  set(b);
  return b;
}

qos_server::Config Config(std::vector<qos_server::Listener> servers = {}, Behaviour directory = {}) {
  qos_server::Config c;
  c.directory.behaviour = std::move(directory);
  c.servers = std::move(servers);
  return c;
}

// A report whose first integer tells the reports apart.
std::unique_ptr<QOSRep> Report(int number) {
  auto rep = std::make_unique<QOSRep>();
  rep->BusinessID = kBusiness;
  rep->QosNum = 1;
  rep->QosList[0].QosID = 5301;
  rep->QosList[0].AppendDescFlag = QOS_APPEND_DESC_COMM;
  rep->QosList[0].AppendDesc.Comm.IntNum = 1;
  rep->QosList[0].AppendDesc.Comm.IntList[0] = number;
  return rep;
}

class TransportTest : public testing::Test {
 protected:
  qos_test::ManualClock clock_;
  const int sockets_before_ = os::OpenSocketCount();
};

TEST_F(TransportTest, AListNamingOnlyTheDirectorySendsNoRequestAndEveryReportThere) {
  InProcessServer server(Config());
  ASSERT_TRUE(server.Started()) << server.Error();
  Opening open(kBusiness, "127.0.0.1", server.Port());
  ASSERT_TRUE(open.run.Wait(0));
  ASSERT_EQ(open.result, 0) << open.error;
  rqos_protohandle* h = open.handle;
  ASSERT_EQ(h->server_num, 1);
  EXPECT_EQ(h->links[0].state, RQOS_LINK_DONE);
  EXPECT_EQ(h->servers[0].flags, std::uint32_t{QOS_RESFLAG_CONNDIP_LIST | QOS_RESFLAG_GAMESVR_LIST});
  EXPECT_STREQ(h->servers[0].mask, "0.0.0.0");

  const auto records = server.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].role, "directory");
  EXPECT_EQ(records[0].kind, "request");
  EXPECT_EQ(records[0].business_id, 100);
  EXPECT_EQ(records[0].flags, 24u);

  for (int i = 0; i < 5; ++i) EXPECT_GT(rqos_send_report(h, nullptr, Report(i).get()), 0);
  ASSERT_TRUE(server.WaitForCount(0, "report", 5));
  EXPECT_EQ(server.Count(0, "request"), 1);
  const auto all = server.Records();
  EXPECT_EQ(all[1].business_id, kBusiness);
  EXPECT_EQ(all[1].reports.at(0).qos_id, 5301);
  EXPECT_GT(all[2].seq, all[1].seq);  // every message takes the next Seq

  rqos_close(&open.handle);
  EXPECT_EQ(open.handle, nullptr);
  EXPECT_EQ(os::OpenSocketCount(), sockets_before_);
}

TEST_F(TransportTest, EachServerIsAskedOnceAndItsAnswerStoredByItsFlags) {
  InProcessServer server(Config({ServerAt("127.0.0.2", Make([](Behaviour& b) {
                                            b.score = 30;
                                            b.qos_count = 3;
                                            b.game_count = 64;
                                            b.mask = "255.255.0.0";
                                            b.group_id = 7;
                                          })),
                                 ServerAt("127.0.0.3")},
                                Make([](Behaviour& b) {
                                  b.game_count = 2;
                                  b.group_id = 5;
                                })));
  ASSERT_TRUE(server.Started()) << server.Error();
  Opening open(kBusiness, "127.0.0.1", server.Port());
  ASSERT_TRUE(open.run.Wait(0));  // every server answers: no time has to pass
  ASSERT_EQ(open.result, 0) << open.error;
  for (std::size_t i = 1; i <= 2; ++i) {
    EXPECT_EQ(server.Count(i, "request"), 1) << i;
    for (const auto& r : server.Records())
      if (r.listener == server.Where(i)) {
        EXPECT_EQ(r.business_id, kBusiness);
        EXPECT_EQ(r.flags, std::uint32_t{QOS_RESFLAG_GAMESVR_LIST});
      }
  }
  EXPECT_EQ(server.Count(0, "request"), 1);

  rqos_protohandle* h = open.handle;
  ASSERT_EQ(h->server_num, 3);
  const rqos_server& directory = h->servers[0];
  EXPECT_STREQ(directory.addr, "127.0.0.1");
  EXPECT_EQ(directory.group_id, 5);
  EXPECT_EQ(directory.gamesvr_num, 2u);

  const rqos_server& full = h->servers[1];
  EXPECT_STREQ(full.addr, "127.0.0.2");
  EXPECT_EQ(full.flags, std::uint32_t{16 | 8 | 4 | 2});
  EXPECT_EQ(full.score, 30);
  EXPECT_EQ(full.group_id, 7);
  ASSERT_EQ(full.qos_num, 3);
  EXPECT_EQ(full.qos_list[2].QosID, 5302);
  EXPECT_EQ(full.qos_list[2].DurationTime, 60);
  EXPECT_STREQ(full.mask, "255.255.0.0");
  ASSERT_EQ(full.gamesvr_num, 64u);
  EXPECT_EQ(std::strlen(full.gamesvr_list[63]), 31u);
  EXPECT_EQ(std::string(full.gamesvr_list[63]).rfind("127.1.0.64", 0), 0u);

  const rqos_server& plain = h->servers[2];
  EXPECT_EQ(plain.flags, std::uint32_t{16 | 8});  // the flags asked, nothing more
  EXPECT_EQ(plain.score, 0);
  EXPECT_EQ(plain.gamesvr_num, 0u);
  EXPECT_STREQ(plain.mask, "0.0.0.0");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h->links[i].state, RQOS_LINK_DONE);
}

TEST_F(TransportTest, AWrongDirectorySeqIsAskedAgainUpToThreeTimes) {
  {
    InProcessServer server(Config({}, Make([](Behaviour& b) { b.wrong_seq = 2; })));
    Opening open(kBusiness, "127.0.0.1", server.Port());
    ASSERT_TRUE(open.run.Wait(0));
    EXPECT_EQ(open.result, 0) << open.error;
    const auto records = server.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].seq, records[0].seq + 1);  // each attempt carries a new Seq
    EXPECT_EQ(records[2].seq, records[1].seq + 1);
  }
  {
    InProcessServer server(Config({}, Make([](Behaviour& b) { b.wrong_seq = 3; })));
    Opening open(kBusiness, "127.0.0.1", server.Port());
    ASSERT_TRUE(open.run.Wait(0));
    EXPECT_EQ(open.result, -1);
    EXPECT_STREQ(open.error, "rqos_get_qosconnd_iplist fail");
    EXPECT_EQ(open.handle, nullptr);
    EXPECT_EQ(server.Count(0, "request"), 3);
    EXPECT_EQ(os::OpenSocketCount(), sockets_before_);
  }
}

TEST_F(TransportTest, ASilentDirectoryFailsTheOpenAfterThreeWaitsOnTheOsClock) {
  InProcessServer server(Config({}, Make([](Behaviour& b) { b.silent = true; })));
  Opening open(kBusiness, "127.0.0.1", server.Port());
  ASSERT_TRUE(server.WaitForCount(0, "request", 1));
  EXPECT_FALSE(open.run.Done());  // it waits for the clock
  ASSERT_TRUE(open.run.Wait(500));
  EXPECT_EQ(open.result, -1);
  EXPECT_STREQ(open.error, "rqos_get_qosconnd_iplist fail");
  // Sent before the open ended, but the server's thread may not have read them yet.
  ASSERT_TRUE(server.WaitForCount(0, "request", 3));
  EXPECT_EQ(server.Count(0, "request"), 3);
}

TEST_F(TransportTest, ABadDirectoryReplyFailsTheOpenAndALongerHeadIsRead) {
  for (const auto reply : {qos_server::BadReply::kTruncated, qos_server::BadReply::kGarbage}) {
    InProcessServer server(Config({}, Make([reply](Behaviour& b) { b.reply = reply; })));
    Opening open(kBusiness, "127.0.0.1", server.Port());
    ASSERT_TRUE(open.run.Wait(0));
    EXPECT_EQ(open.result, -1);
    EXPECT_STREQ(open.error, "rqos_get_qosconnd_iplist fail");
    EXPECT_EQ(server.Count(0, "request"), 1);  // no second attempt
  }
  InProcessServer server(Config({ServerAt("127.0.0.2", Make([](Behaviour& b) {
                                            b.extra_head = 4;
                                            b.score = 40;
                                          }))},
                                Make([](Behaviour& b) { b.extra_head = 4; })));
  Opening open(kBusiness, "127.0.0.1", server.Port());
  ASSERT_TRUE(open.run.Wait(0));
  ASSERT_EQ(open.result, 0) << open.error;
  ASSERT_EQ(open.handle->server_num, 2);
  EXPECT_EQ(open.handle->servers[1].score, 40);
}

TEST_F(TransportTest, ServerAnswersWithAWrongSeqOrBadBytesAreIgnoredAndTheServersTimeOut) {
  InProcessServer server(Config({ServerAt("127.0.0.2", Make([](Behaviour& b) {
                                            b.wrong_seq = 1;
                                            b.score = 50;
                                          })),
                                 ServerAt("127.0.0.3", Make([](Behaviour& b) {
                                            b.reply = qos_server::BadReply::kTruncated;
                                            b.score = 50;
                                          })),
                                 ServerAt("127.0.0.4", Make([](Behaviour& b) {
                                            b.reply = qos_server::BadReply::kGarbage;
                                            b.score = 50;
                                          }))}));
  Opening open(kBusiness, "127.0.0.1", server.Port());
  for (std::size_t i = 1; i <= 3; ++i) ASSERT_TRUE(server.WaitForCount(i, "request", 1));
  EXPECT_FALSE(open.run.Done());
  ASSERT_TRUE(open.run.Wait(250));
  ASSERT_EQ(open.result, 0) << open.error;
  for (int i = 1; i <= 3; ++i) {
    const rqos_server& s = open.handle->servers[i];
    EXPECT_EQ(s.flags, std::uint32_t{16} | kRqosTimedOut) << i;  // no score stored
    EXPECT_EQ(s.score, 0) << i;
    EXPECT_EQ(server.Count(i, "request"), 1) << i;  // asked once
  }
}

TEST_F(TransportTest, ASilentServerIsNeverChosenAfterItsTimeOut) {
  InProcessServer server(Config({ServerAt("127.0.0.2", Make([](Behaviour& b) { b.silent = true; }))}));
  Opening open(kBusiness, "127.0.0.1", server.Port());
  ASSERT_TRUE(server.WaitForCount(1, "request", 1));
  ASSERT_TRUE(open.run.Wait(250));
  ASSERT_EQ(open.result, 0) << open.error;
  EXPECT_TRUE(open.handle->servers[1].flags & kRqosTimedOut);
  for (int i = 0; i < 40; ++i) EXPECT_GT(rqos_send_report(open.handle, nullptr, Report(i).get()), 0);
  ASSERT_TRUE(server.WaitForCount(0, "report", 40));
  EXPECT_EQ(server.Count(1, "report"), 0);
}

TEST_F(TransportTest, AScoreOfTwentyIsNeverChosenAndTwentyOneIs) {
  InProcessServer server(Config({ServerAt("127.0.0.2", Make([](Behaviour& b) { b.score = 20; })),
                                 ServerAt("127.0.0.3", Make([](Behaviour& b) { b.score = 21; }))}));
  Opening open(kBusiness, "127.0.0.1", server.Port());
  ASSERT_TRUE(open.run.Wait(0));
  ASSERT_EQ(open.result, 0) << open.error;
  constexpr int kReports = 60;
  for (int i = 0; i < kReports; ++i) EXPECT_GT(rqos_send_report(open.handle, nullptr, Report(i).get()), 0);
  const auto arrived = [&] { return server.Count(0, "report") + server.Count(2, "report"); };
  for (int spins = 0; arrived() < kReports && spins < 20000; ++spins)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(arrived(), kReports);
  EXPECT_EQ(server.Count(1, "report"), 0);
  EXPECT_GT(server.Count(0, "report"), 0);
  EXPECT_GT(server.Count(2, "report"), 0);
}

TEST_F(TransportTest, WithNoEligibleServerASendReturnsMinusOneAndSendsNothing) {
  auto config = Config({ServerAt("127.0.0.2", Make([](Behaviour& b) { b.silent = true; }))});
  config.list_self = false;
  InProcessServer server(config);
  Opening open(kBusiness, "127.0.0.1", server.Port());
  ASSERT_TRUE(server.WaitForCount(1, "request", 1));
  ASSERT_TRUE(open.run.Wait(250));
  ASSERT_EQ(open.result, 0) << open.error;
  ASSERT_EQ(open.handle->server_num, 1);
  EXPECT_EQ(rqos_send_report(open.handle, nullptr, Report(1).get()), -1);
  EXPECT_EQ(server.Records().size(), 2u);
  for (const auto& r : server.Records()) EXPECT_NE(r.kind, "report");
}

TEST_F(TransportTest, AReportThatDoesNotPackIsNotSent) {
  InProcessServer server(Config());
  Opening open(kBusiness, "127.0.0.1", server.Port());
  ASSERT_TRUE(open.run.Wait(0));
  ASSERT_EQ(open.result, 0) << open.error;
  auto report = Report(1);
  report->QosNum = 9;
  EXPECT_EQ(rqos_send_report(open.handle, nullptr, report.get()), -1);
  // The ids' last bytes are cleared, so that an unterminated id still packs.
  report = Report(2);
  std::memset(report->CltID, 'c', sizeof report->CltID);
  EXPECT_GT(rqos_send_report(open.handle, nullptr, report.get()), 0);
  ASSERT_TRUE(server.WaitForCount(0, "report", 1));
  EXPECT_EQ(server.Records().back().reports.at(0).integers, std::vector<std::int32_t>{2});
  EXPECT_EQ(server.Records().back().client_id, std::string(31, 'c'));
}

}  // namespace
