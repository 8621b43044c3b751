// What the QoS stand-in keeps of the datagrams it receives: the latest
// records in memory and a record file under its size, however many come.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qos_server/codec.h"
#include "qos_server/server.h"

namespace {

using namespace qos_server;

std::vector<std::uint8_t> Report(std::uint32_t seq) {
  Message m;
  m.head.seq = seq;
  ReportBody report;
  report.business_id = 7;
  report.client_id = "client";
  ReportEntry entry;
  entry.qos_id = 5301;
  entry.value = static_cast<std::int32_t>(seq);
  entry.description = 2;
  entry.integers = {1, 2, 3};
  entry.texts = {"a text of the report"};
  report.entries.push_back(entry);
  m.body = report;
  return Encode(m);
}

TEST(QosServerRecords, TwentyThousandReportsKeepTheLatestAndAFileUnderItsSize) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qos_records_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "kvzk2_qos_server.record").string();
  Config config;
  config.record_path = path;
  config.kept_records = 500;
  config.record_file_bytes = 64 << 10;
  Server server(config);
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  std::thread serving([&] { server.Run(); });

  const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(server.Bound()[0].port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const auto send = [&](std::uint32_t seq) {
    const std::vector<std::uint8_t> bytes = Report(seq);
    ::sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  };
  constexpr std::uint32_t kReports = 20000;
  for (std::uint32_t seq = 1; seq < kReports; ++seq) {
    send(seq);
    if (seq % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // datagrams may still be lost
  }
  // The last one, until it is heard.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool heard = false;
  while (!heard && std::chrono::steady_clock::now() < end) {
    send(kReports);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::vector<Record> records = server.Records();
    heard = !records.empty() && records.back().seq == kReports;
  }
  server.Stop();
  serving.join();
  ::close(socket);
  ASSERT_TRUE(heard);

  const std::vector<Record> records = server.Records();
  EXPECT_EQ(records.size(), 500u);
  for (std::size_t i = 1; i < records.size(); ++i) EXPECT_LE(records[i - 1].seq, records[i].seq);
  // The file: under its size plus a line, whole lines only, the latest last.
  EXPECT_LE(std::filesystem::file_size(path), (64u << 10) + 512);
  const std::vector<Record> filed = ReadRecordFile(path);
  std::ifstream in(path);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(filed.size(), lines);
  ASSERT_FALSE(filed.empty());
  EXPECT_GT(filed.size(), 100u);
  EXPECT_EQ(filed.back().seq, kReports);
  EXPECT_EQ(filed.back().reports.at(0).texts, std::vector<std::string>{"a text of the report"});
  std::filesystem::remove_all(folder);
}

// The largest report the codec takes: eight entries of 30 integers and ten
// texts of 127 bytes.
std::vector<std::uint8_t> LargestReport(std::uint32_t seq) {
  Message m;
  m.head.seq = seq;
  ReportBody report;
  ReportEntry entry;
  entry.qos_id = 5301;
  entry.description = 2;
  entry.integers.assign(30, 7);
  entry.texts.assign(10, std::string(127, 't'));
  report.entries.assign(8, entry);
  m.body = report;
  return Encode(m);
}

// A server on its own thread and a socket sending to its directory.
struct Flood {
  explicit Flood(Config c) : server(std::move(c)) {
    std::string error;
    EXPECT_TRUE(server.Start(&error)) << error;
    serving = std::thread([this] { server.Run(); });
    to.sin_family = AF_INET;
    to.sin_port = htons(server.Bound()[0].port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  }
  ~Flood() {
    server.Stop();
    serving.join();
    ::close(socket);
  }
  void Send(const std::vector<std::uint8_t>& bytes) {
    ::sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  // Sends n datagrams, pausing now and then (datagrams may still be lost),
  // then the report of last_seq until it is kept.
  bool SendAll(int n, std::uint32_t last_seq, const std::function<std::vector<std::uint8_t>(int)>& datagram) {
    for (int i = 0; i < n; ++i) {
      Send(datagram(i));
      if (i % 200 == 199) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      Send(Report(last_seq));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const std::vector<Record> records = server.Records();
      if (!records.empty() && records.back().seq == last_seq) return true;
    }
    return false;
  }
  Server server;
  std::thread serving;
  int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
};

// 12 000 datagrams that do not decode and 20 000 reports from one sender
// write a line a second of each kind in the log, and the undecodable ones as
// few in the record, each saying how many it stands for; every report heard
// keeps its record line.
TEST(QosServerRecords, FloodsOfJunkAndReportsWriteAFewLogLinesAndTheReportsRecords) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qos_flood_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "kvzk2_qos_server.record").string();
  std::mutex mutex;
  std::vector<std::string> lines;
  Config config;
  config.record_path = path;
  config.log = [&](const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
  };
  std::size_t heard = 0;
  {
    Flood flood(config);
    const std::vector<std::uint8_t> junk(40, 0xFF);
    ASSERT_TRUE(flood.SendAll(12000, 1, [&](int) { return junk; }));
    ASSERT_TRUE(flood.SendAll(20000, 20002, [](int i) { return Report(static_cast<std::uint32_t>(i) + 2); }));
    // Until the counts of the junk's last second are said in both.
    const auto counted = [&] {
      std::lock_guard lock(mutex);
      bool logged = false, recorded = false;
      for (const std::string& line : lines)
        logged = logged || (line.find("undecodable") != std::string::npos && line.find(" more)") != std::string::npos);
      for (const Record& r : ReadRecordFile(path)) recorded = recorded || (r.kind == "undecodable" && r.more > 0);
      return logged && recorded;
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!counted() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const Record& r : flood.server.Records()) heard += r.kind == "report";
  }
  std::lock_guard lock(mutex);
  EXPECT_LT(lines.size(), 40u);
  int junk_lines = 0, counted = 0;
  for (const std::string& line : lines) {
    junk_lines += line.find("undecodable") != std::string::npos;
    counted += line.find(" more)") != std::string::npos;
  }
  EXPECT_GE(junk_lines, 1);
  EXPECT_GE(counted, 1);
  const std::vector<Record> filed = ReadRecordFile(path);
  std::uint64_t undecodable = 0, reports = 0, stood_for = 0;
  for (const Record& r : filed) {
    if (r.kind == "undecodable") {
      ++undecodable;
      stood_for += 1 + r.more;
    }
    reports += r.kind == "report";
  }
  EXPECT_GE(undecodable, 1u);
  EXPECT_LT(undecodable, 20u);
  EXPECT_GT(stood_for, undecodable);
  EXPECT_LE(stood_for, 12000u);
  EXPECT_GT(heard, 1000u);
  EXPECT_GE(reports, heard);
  std::filesystem::remove_all(folder);
}

// By default the records kept in memory cost under 32 MB whatever they
// hold: 10 000 records of the largest reports would not.
TEST(QosServerRecords, TheKeptRecordsOfTheLargestReportsStayUnderTheirBytes) {
  const Config defaults;
  const std::size_t largest = LargestReport(1).size();
  ASSERT_GT(defaults.kept_records * largest, std::size_t{32} << 20);
  Config config;
  config.kept_bytes = 1 << 20;  // the default's bound, smaller
  Flood flood(config);
  ASSERT_TRUE(flood.SendAll(1000, 1001, [](int i) { return LargestReport(static_cast<std::uint32_t>(i) + 1); }));
  const std::vector<Record> kept = flood.server.Records();
  // The last report may have been sent again and again before it was heard.
  std::size_t largest_kept = 0;
  for (const Record& r : kept) largest_kept += r.reports.size() == 8;
  EXPECT_LE(largest_kept * largest, std::size_t{1} << 20);
  EXPECT_GE(largest_kept * largest * 2, std::size_t{1} << 20);
  EXPECT_EQ(kept.back().seq, 1001u);
  ASSERT_EQ(kept.front().reports.size(), 8u);
  EXPECT_EQ(kept.front().reports[7].texts.back(), std::string(127, 't'));
  EXPECT_LE(defaults.kept_bytes, std::size_t{24} << 20);
}

TEST(QosServerRecords, TheBoundsComeFromTheCommandLine) {
  Config config;
  std::string error;
  ASSERT_TRUE(ParseArguments({"--keep", "25", "--record-bytes", "4096"}, &config, &error)) << error;
  EXPECT_EQ(config.kept_records, 25u);
  EXPECT_EQ(config.record_file_bytes, 4096u);
  for (const char* bad : {"0", "-1", "many", "99999999999"}) {
    Config c;
    EXPECT_FALSE(ParseArguments({"--keep", bad}, &c, &error)) << bad;
    EXPECT_EQ(error, std::string("bad keep: ") + bad);
  }
}

}  // namespace
