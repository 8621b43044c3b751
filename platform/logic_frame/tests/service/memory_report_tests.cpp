#include "module_base/memory_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "os/process.h"
#include "os/process_stand_in.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSimulated = 4000000000u;

// An address space whose figures are known: an image with a reserved gap,
// a shared file mapping, an anonymous allocation with a reserved head, the
// heap, and between them free areas of 4096 and 65536 bytes.
constexpr const char* kMaps =
    "00000000-00001000 r--p 00000000 08:01 100 /usr/lib/libdemo.so\n"
    "00001000-00003000 r-xp 00001000 08:01 100 /usr/lib/libdemo.so\n"
    "00003000-00004000 ---p 00003000 08:01 100 /usr/lib/libdemo.so\n"
    "00004000-00005000 rw-p 00004000 08:01 100 /usr/lib/libdemo.so\n"
    "00006000-00008000 rw-s 00000000 08:01 200 /data/shared.map\n"
    "00018000-00019000 ---p 00000000 00:00 0 \n"
    "00019000-0001c000 rw-p 00000000 00:00 0 \n"
    "0001c000-0001d000 rw-p 00000000 00:00 0                          [heap]\n"
    "not a mapping line\n"
    "00030000-00020000 rw-p 00000000 00:00 0 \n";

// Runs each test in a scratch tree <tmp>/bin with <tmp>/logs beside it, so
// that the marker file and the log stay away from every other test.
class MemoryReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kov_memreport_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "logs");
    previous_ = fs::current_path();
    fs::current_path(root_ / "bin");
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(root_);
    os::ForgetSimulatedProcesses();
  }
  static void Marker() { std::ofstream("memprint.conf") << "anything"; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  fs::path Log() const { return root_ / "logs" / "a_client_memlog.log"; }

  fs::path root_;
  fs::path previous_;
};

TEST_F(MemoryReportTest, NothingWithoutTheMarkerFile) {
  g_PrintMemoryUsage("AFTER create wnd mng");
  EXPECT_FALSE(fs::exists(Log()));
}

TEST_F(MemoryReportTest, EachCallAppendsOneEntry) {
  Marker();
  os::SimulateProcess(os::GetCurrentProcessId(), kMaps);
  g_PrintMemoryUsage("before go net mode");
  g_PrintMemoryUsage("before go net mode");
  const std::string entry =
      "before go net mode\n"
      "virtual newmem: =49152 \n"
      "file newmem: =28672 \n"
      "programe newmem: =20480 \n"
      "\n\n";
  EXPECT_EQ(Read(Log()), entry + entry);
}

TEST_F(MemoryReportTest, TotalsAbove2GiBArePrintedWhole) {
  Marker();
  os::SimulateProcess(os::GetCurrentProcessId(), "00001000-c0001000 rw-p 00000000 00:00 0\n");
  g_PrintMemoryUsage("big");
  EXPECT_EQ(Read(Log()), "big\nvirtual newmem: =3221225472 \nfile newmem: =0 \nprograme newmem: =3221225472 \n\n\n");
}

TEST_F(MemoryReportTest, TheWalkSortsEveryBlockByStateAndStorage) {
  os::SimulateProcess(kSimulated, kMaps);
  MemoryStatistics stats;
  g_DumpMemoryReport(&stats, kSimulated, nullptr);
  EXPECT_EQ(stats.committed, 16384u + 8192u + 12288u + 4096u);
  EXPECT_EQ(stats.reserved, 4096u + 4096u);
  EXPECT_EQ(stats.image, 20480u);
  EXPECT_EQ(stats.mapped, 8192u);
  EXPECT_EQ(stats.private_memory, 20480u);
  // The free area above the last mapping is larger than 2 000 000 000 bytes.
  EXPECT_EQ(stats.free, 69632u);
  EXPECT_EQ(stats.largest_free, 65536u);
  EXPECT_EQ(stats.free_sizes, (std::vector<std::uint32_t>{4096, 65536}));
  // A walk starts from zero.
  g_DumpMemoryReport(&stats, kSimulated, nullptr);
  EXPECT_EQ(stats.free_sizes.size(), 2u);
  // A process that cannot be opened leaves everything zero.
  g_DumpMemoryReport(&stats, kSimulated + 1, nullptr);
  EXPECT_EQ(stats.committed, 0u);
  EXPECT_TRUE(stats.free_sizes.empty());
}

TEST_F(MemoryReportTest, WithAStemTheRegionMapIsWritten) {
  os::SimulateProcess(kSimulated, kMaps);
  MemoryStatistics stats;
  g_DumpMemoryReport(&stats, kSimulated, "map");
  g_DumpMemoryReport(&stats, kSimulated, "map");
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(".")) files.push_back(e.path().filename());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  // <stem>-<date and time>-<counter>.txt, the counter growing with each named report.
  const std::string name = files[0].string();
  EXPECT_EQ(name.rfind("map-", 0), 0u);
  EXPECT_EQ(name.size(), std::string("map-2024-01-01-00-00-00-0.txt").size());
  EXPECT_EQ(name.substr(name.size() - 6), "-0.txt");
  EXPECT_EQ(files[1].string().substr(files[1].string().size() - 6), "-1.txt");

  const std::string map = Read(files[0]);
  EXPECT_EQ(map.rfind("BeginMemOutput.\n", 0), 0u);
  EXPECT_EQ(map.substr(map.size() - 14), "EndMemOutput.\n");
  std::istringstream lines(map);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  // The image region: its start, storage, size, blocks and module path.
  EXPECT_EQ(all.at(1).rfind("0000000000000000     Image  ", 0), 0u) << all.at(1);
  EXPECT_NE(all.at(1).find("   20480      4  -R--     /usr/lib/libdemo.so"), std::string::npos) << all.at(1);
  EXPECT_EQ(all.at(3).rfind("   0000000000001000  Image                8192         ER-- ---", 0), 0u) << all.at(3);
  EXPECT_NE(all.at(3).find("ER-- ---"), std::string::npos) << all.at(3);
  EXPECT_NE(all.at(4).find("Reserve"), std::string::npos) << all.at(4);
  EXPECT_NE(all.at(5).find("-RWC ---"), std::string::npos) << all.at(5);
  EXPECT_NE(all.at(6).find("Free   "), std::string::npos) << all.at(6);
  EXPECT_NE(map.find("Mapped "), std::string::npos);
  EXPECT_NE(map.find("Default heap\n"), std::string::npos);
}

}  // namespace
