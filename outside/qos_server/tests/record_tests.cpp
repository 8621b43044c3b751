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
