/*
 * Replaces what a QoS test cannot control: the receiver of reports and the system's own figures.
 * SimulateKnownSources installs texts in the formats of the proc files, built so that a correct
 * reader arrives at the constants here, and RecordingSender keeps each report for comparison.
 */
#pragma once
// What the QoS tests share: a sender that records each report, system
// sources with known figures, and the keyed text of a hardware address.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "os/system_stand_in.h"
#include "qos/qos_sender.h"

namespace qos_test {

struct SentReport {
  std::vector<int> integers;
  std::vector<std::string> texts;
  int qos_id;
};

// Keeps copies of each report until the test clears sent. It takes no lock, so read sent on the
// thread that reports.
class RecordingSender final : public IRQosReponse {
 public:
  int Open(int) override { return 0; }
  int Close() override { return 0; }
  int SendReport(const std::vector<int>& integers, const std::vector<std::string>& texts, int qos_id) override {
    sent.push_back({integers, texts, qos_id});
    return result;
  }
  // The reports of a type (a report's first integer).
  int Count(int type) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [type](const SentReport& r) {
      return !r.integers.empty() && r.integers[0] == type;
    }));
  }
  std::vector<SentReport> sent;
  // What SendReport answers; a test sets it to play a failing sender.
  int result = 0;
};

// The text the MAC probe must give for address under key, computed here.
inline std::string KeyedText(const std::string& key, const std::vector<std::uint8_t>& address) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // Only the first six of the 32 digest bytes are used, printed in the form of a MAC address.
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), address.data(), address.size(), digest, &size);
  char text[32];
  std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", digest[0], digest[1], digest[2], digest[3],
                digest[4], digest[5]);
  return text;
}

// The figures the simulated sources give.
constexpr std::uint32_t kWorkingSetMB = 1536;
// Differs from the working set, so swapped memory fields fail a comparison.
constexpr std::uint32_t kAvailableMB = 2048;

// The second field counts pages: 1536 MiB is 393216 pages of 4096 bytes.
inline std::string StatmText(std::uint64_t resident_bytes) {
  const auto pages = resident_bytes / static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  return "700000 " + std::to_string(pages) + " 1200 300 0 90000 0\n";
}

// MemFree is far smaller, so reading the wrong line gives about 97 MiB instead of 2048.
inline std::string MemInfoText(std::uint64_t available_kib) {
  return "MemTotal:       16000000 kB\nMemFree:          100000 kB\nMemAvailable:   " + std::to_string(available_kib) +
         " kB\nBuffers:           20000 kB\n";
}

// A /proc/self/stat line whose user and kernel times are the given ms.
inline std::string ProcessStatText(std::uint64_t user_ms, std::uint64_t kernel_ms) {
  // At 100 ticks a second, 1000 ms becomes 100 ticks. The process name holds spaces and brackets,
  // so fields count correctly only from the last closing bracket.
  const auto hz = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
  return "4242 (qos (test) x) S 1 4242 4242 0 -1 4194560 900 0 0 0 " + std::to_string(user_ms * hz / 1000) + " " +
         std::to_string(kernel_ms * hz / 1000) + " 0 0 20 0 1 0 123 700000 1200\n";
}

// The summary line comes first and must not be counted as a processor.
inline std::string ProcessorStatText(int processors) {
  std::string text = "cpu  100 0 100 1000 0 0 0 0 0 0\n";
  for (int i = 0; i < processors; ++i) text += "cpu" + std::to_string(i) + " 25 0 25 250 0 0 0 0 0 0\n";
  return text + "intr 12345\nctxt 999\n";
}

// The shifts turn MiB into bytes and into KiB. Of the two adapters, the MAC text comes from eth0,
// not the loopback.
inline void SimulateKnownSources() {
  os::SimulateSystemSource(os::SystemSource::kProcessStatm, StatmText(std::uint64_t{kWorkingSetMB} << 20));
  os::SimulateSystemSource(os::SystemSource::kMemInfo, MemInfoText(std::uint64_t{kAvailableMB} << 10));
  os::SimulateSystemSource(os::SystemSource::kProcessStat, ProcessStatText(1000, 500));
  os::SimulateSystemSource(os::SystemSource::kProcessorStat, ProcessorStatText(4));
  os::SimulateAdapters({{"lo", true, {0, 0, 0, 0, 0, 0}}, {"eth0", false, {0x52, 0x54, 0x00, 0x12, 0x34, 0x56}}});
  os::SimulateProcessList({"/usr/bin/kvzk2_game"});
}

// Makes the sources unreadable; os::UseRealSystemSources brings the real ones back.
inline void RemoveEverySource() {
  for (auto source : {os::SystemSource::kProcessStatm, os::SystemSource::kMemInfo, os::SystemSource::kProcessStat,
                      os::SystemSource::kProcessorStat, os::SystemSource::kAdapters, os::SystemSource::kProcessList})
    os::RemoveSystemSource(source);
}

}  // namespace qos_test
