#include "qos/system_probes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"
#include "os/system_info.h"
#include "os/system_stand_in.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "qos_test_support.h"

namespace {

using os::SystemSource;
using qos_test::KeyedText;

class SystemProbesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    MacKey(nullptr);
    os::UseRealSystemSources();
  }
  static void MacKey(const char* key) { g_GetRumoRegistry()->GetSettings()->SetNamedString(kQosMacKeySetting, key); }
  corekit::LogCapture log;
};

TEST_F(SystemProbesTest, MemoryFiguresFromTheirSources) {
  const auto page_kib = static_cast<std::uint32_t>(sysconf(_SC_PAGESIZE) / 1024);
  const struct {
    const char* name;
    std::optional<std::string> statm, meminfo;  // nullopt: the source is missing
    std::uint32_t mb, kb, available_mb;
  } cases[] = {
      {"1536 MiB", qos_test::StatmText(std::uint64_t{1536} << 20), qos_test::MemInfoText(3 * 1024 * 1024 + 512), 1536,
       1536 * 1024, 3072},
      {"one page; less than 1 MiB free", "9 1 1 1 0 1 0\n", "MemAvailable:     1023 kB\n", 0, page_kib, 0},
      {"both missing", std::nullopt, std::nullopt, 0, 0, 0},
      {"no numbers", "700 lots 3", "MemAvailable: lots kB\n", 0, 0, 0},
      {"one field; no available memory line", "700\n", "MemFree: 300 kB\n", 0, 0, 0},
      {"empty texts", "", "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::pair<SystemSource, const std::optional<std::string>*> sources[] = {
        {SystemSource::kProcessStatm, &c.statm}, {SystemSource::kMemInfo, &c.meminfo}};
    for (const auto& [source, text] : sources) {
      if (*text)
        os::SimulateSystemSource(source, **text);
      else
        os::RemoveSystemSource(source);
    }
    EXPECT_EQ(GetProcessMemoryMB(), c.mb);
    EXPECT_EQ(GetProcessMemoryKB(), c.kb);
    EXPECT_EQ(GetAvailPhysMemoryMB(), c.available_mb);
  }
}

TEST_F(SystemProbesTest, TheRunningSystemGivesFigures) {
  EXPECT_GT(GetProcessMemoryKB(), 0u);
  EXPECT_GT(GetAvailPhysMemoryMB(), 0u);
  EXPECT_GE(os::GetProcessorCount(), 1);
  std::uint64_t kernel = 0, user = 0;
  EXPECT_TRUE(os::GetProcessTimes(&kernel, &user));
  // This test program is among the running processes.
  std::map<std::string, int> processes;
  PrintEnumProcess(processes);
  EXPECT_GE(processes["qos_tests"], 1);
}

TEST_F(SystemProbesTest, ProcessesAreCountedByExecutableName) {
  const struct {
    const char* name;
    std::vector<std::string> executables;
    std::map<std::string, int> counted;
  } cases[] = {
      {"two copies", {"/usr/bin/kvzk2_game", "/opt/kov/kvzk2_game", "/bin/bash"}, {{"kvzk2_game", 2}, {"bash", 1}}},
      {"names differing in case", {"/a/Kvzk2_game", "/b/kvzk2_game"}, {{"Kvzk2_game", 1}, {"kvzk2_game", 1}}},
      {"unreadable processes are not counted", {"", "/bin/sh", ""}, {{"sh", 1}}},
      {"none readable", {"", ""}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    os::SimulateProcessList(c.executables);
    std::map<std::string, int> processes;
    PrintEnumProcess(processes);
    EXPECT_EQ(processes, c.counted);
  }
  // Without a process list: the error, and the caller's map as it was.
  os::RemoveSystemSource(SystemSource::kProcessList);
  std::map<std::string, int> processes{{"kept", 3}};
  PrintEnumProcess(processes);
  EXPECT_EQ(processes, (std::map<std::string, int>{{"kept", 3}}));
  EXPECT_TRUE(log.Contains("PrintEnumProcess EnumProcesses error"));
  // The full client's Windows name is this platform's program.
  EXPECT_EQ(os::ExecutableFileName("kvzk2_game.exe"), "kvzk2_game");
  EXPECT_EQ(os::ExecutableFileName("KVZK2_GAME.EXE"), "KVZK2_GAME");
  EXPECT_EQ(os::ExecutableFileName("kvzk2_game"), "kvzk2_game");
  EXPECT_EQ(os::ExecutableFileName(".exe"), "");
}

TEST_F(SystemProbesTest, CpuTimesAndProcessors) {
  os::SimulateSystemSource(SystemSource::kProcessStat, qos_test::ProcessStatText(1500, 250));
  std::uint64_t kernel = 0, user = 0;
  ASSERT_TRUE(os::GetProcessTimes(&kernel, &user));
  EXPECT_EQ(user, 1500u * 10000u);
  EXPECT_EQ(kernel, 250u * 10000u);
  for (const char* bad : {"", "12 (x) S 1", "12 no parentheses S 1 2 3 4 5 6 7 8 9 10 11 12 13",
                          "12 (x) S 1 2 3 4 5 6 7 8 9 10 eleven 12 13"}) {
    os::SimulateSystemSource(SystemSource::kProcessStat, bad);
    EXPECT_FALSE(os::GetProcessTimes(&kernel, &user)) << bad;
  }
  os::RemoveSystemSource(SystemSource::kProcessStat);
  EXPECT_FALSE(os::GetProcessTimes(&kernel, &user));

  os::SimulateSystemSource(SystemSource::kProcessorStat, qos_test::ProcessorStatText(6));
  EXPECT_EQ(os::GetProcessorCount(), 6);
  os::SimulateSystemSource(SystemSource::kProcessorStat, "cpu  1 2 3\nintr 4\n");
  EXPECT_EQ(os::GetProcessorCount(), 0);
  os::RemoveSystemSource(SystemSource::kProcessorStat);
  EXPECT_EQ(os::GetProcessorCount(), 0);
}

TEST_F(SystemProbesTest, TheMacTextIsAKeyedHashOfTheFirstAdapter) {
  const std::vector<std::uint8_t> eth0 = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
  const std::vector<std::uint8_t> eth1 = {0x02, 0x42, 0xAC, 0x11, 0x00, 0x02};
  const struct {
    const char* name;
    std::vector<os::SimulatedAdapter> adapters;
    const std::vector<std::uint8_t>* expected;  // null: no adapter
  } cases[] = {
      {"no adapter", {}, nullptr},
      {"loopback only", {{"lo", true, {0, 0, 0, 0, 0, 0}}}, nullptr},
      {"loopback with an address", {{"lo", true, eth0}}, nullptr},
      {"several: the first with an address",
       {{"lo", true, {}},
        {"tun0", false, {}},
        {"zero", false, {0, 0, 0, 0, 0, 0}},
        {"eth1", false, eth1},
        {"eth0", false, eth0}},
       &eth1},
      {"an address of another length", {{"ib0", false, {1, 2, 3, 4, 5, 6, 7, 8}}, {"eth0", false, eth0}}, &eth0},
  };
  MacKey("machine key one");
  const std::regex form("[0-9A-F]{2}(-[0-9A-F]{2}){5}");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    os::SimulateAdapters(c.adapters);
    const std::string text = GetMacAddressText();
    if (c.expected == nullptr) {
      EXPECT_EQ(text, "");
      continue;
    }
    EXPECT_TRUE(std::regex_match(text, form)) << text;
    EXPECT_EQ(text, KeyedText("machine key one", *c.expected));
    EXPECT_EQ(GetMacAddressText(), text);
  }

  os::SimulateAdapters({{"eth0", false, eth0}});
  const std::string one = GetMacAddressText();
  MacKey("machine key two");
  const std::string two = GetMacAddressText();
  EXPECT_NE(one, two);
  EXPECT_EQ(two, KeyedText("machine key two", eth0));
  // The address itself never shows.
  for (const std::string& text : {one, two}) EXPECT_EQ(text.find("52-54-00-12-34-56"), std::string::npos);
  // Without a key, or an empty one: the empty text of a machine without an adapter.
  MacKey("");
  EXPECT_EQ(GetMacAddressText(), "");
  MacKey(nullptr);
  EXPECT_EQ(GetMacAddressText(), "");
  // A missing adapter list is no adapter.
  MacKey("machine key one");
  os::RemoveSystemSource(SystemSource::kAdapters);
  EXPECT_EQ(GetMacAddressText(), "");
}

TEST_F(SystemProbesTest, TheManagerStoresTheMacTextAndNeverTheAddress) {
  MacKey("machine key one");
  os::SimulateAdapters({{"eth0", false, {0x52, 0x54, 0x00, 0x12, 0x34, 0x56}}});
  CRQosManger qos;
  EXPECT_EQ(qos.GetStringValue(qos::kMacAddress), KeyedText("machine key one", {0x52, 0x54, 0x00, 0x12, 0x34, 0x56}));
  qos_test::RecordingSender sender;
  qos.SetSender(&sender);
  qos.SetOpenResult(0);
  for (int type : {qos::kLoginReport, qos::kPlayerHardwareInfoReport}) qos.Report(type, qos::kClientQosId);
  ASSERT_EQ(sender.sent.size(), 2u);
  EXPECT_EQ(sender.sent[0].texts[8], qos.GetStringValue(qos::kMacAddress));
  EXPECT_EQ(sender.sent[1].texts[2], qos.GetStringValue(qos::kMacAddress));
  for (const auto& text : log.Texts()) {
    for (const char* raw : {"52-54-00-12-34-56", "52:54:00:12:34:56", "525400123456"})
      EXPECT_EQ(text.find(raw), std::string::npos) << text;
    EXPECT_EQ(text.find(qos.GetStringValue(qos::kMacAddress)), std::string::npos) << text;
  }
}

}  // namespace
