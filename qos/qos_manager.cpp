/*
 * Keeps the client's report values in two maps, integers and texts, and turns them into reports on
 * request. Construction makes one reusable package per report type, shared by types 20 and 27.
 * Report checks the sender and its open result, fills the type's package from the stored values,
 * flattens it into lists and passes them to the sender. Until SetSender and a SetOpenResult of 0
 * have run, Report refuses with -1. Three locks divide the state: values_lock_ for the maps,
 * main_lock_ for the sender side, cpu_lock_ for the CPU sample.
 */
#include "qos/qos_manager.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "core/log/log.h"
#include "core/thread/thread_start.h"
#include "os/process.h"
#include "os/system_info.h"
#include "os/tick.h"
#include "qos/log_mask.h"
#include "qos/qos_keys.h"
#include "qos/qos_packages.h"
#include "qos/qos_sender.h"
#include "qos/reporter_thread.h"
#include "qos/system_probes.h"

namespace {

// package_of_type_ has 31 slots, indexed 0 to 30, so raising this bound needs a larger array as
// well.
constexpr int kLastType = qos::kReadPackTooLargeReport;
// Set after the leave report's fill: the client has left.
constexpr int kLeftCode = 5001;
// A CPU figure over a shorter time than this says nothing.
constexpr std::uint32_t kCpuSampleMs = 140;

std::atomic<bool> g_leave_reported{false};

// Report sends these types only when the account id's low 32 bits leave 1 modulo 100: id 4201
// reports, id 4202 gets 0 back and nothing is sent.
bool IsSampled(int type) {
  return type == qos::kSwitchChannelReport || type == qos::kAlistDownloadReport || type == qos::kEnterCommunityReport ||
         type == qos::kEnterPalaceReport;
}

void RunReporter(void* manager) { g_QosReporterThread(*static_cast<CRQosManger*>(manager)); }

}  // namespace

bool g_QosLeaveReported() { return g_leave_reported.load(); }

CRQosManger::CRQosManger(QosReporterEnvironment* reporter)
    : reporter_(reporter != nullptr ? reporter : &g_RealQosReporterEnvironment()), creation_time_(os::GetUnixTime()) {
  for (int type = 1; type <= kLastType; ++type) {
    // The ascending loop has already made type 20's package, so type 27 can borrow its pointer
    // while packages_ holds the one owner.
    if (type == qos::kEnterGcomDetailAgainReport) {
      package_of_type_[qos::kEnterGcomDetailAgainReport] = package_of_type_[qos::kEnterGcomDetailReport];
      continue;
    }
    std::unique_ptr<DescribedPackage> package = CreateReportPackage(type);
    if (!package) continue;
    package_of_type_[static_cast<std::size_t>(type)] = package.get();
    packages_.push_back(std::move(package));
  }
  // Should the processor count throw, process_ stays 0 and processor_count_ 1, and GetCpuUsage
  // then answers 0.
  try {
    const int processors = os::GetProcessorCount();
    if (processors < 1) g_LogError1("CRQosManger::CRQosManger GetSystemInfo error ");
    processor_count_ = processors < 1 ? 1 : processors;
    std::lock_guard lock(cpu_lock_);
    process_ = os::GetCurrentProcessId();
    cpu_sample_tick_ = os::GetTickCount();
    std::uint64_t cpu_time = 0;
    if (GetProcessTimes(cpu_time) == 0) cpu_sample_time_ = cpu_time;
  } catch (...) {
    g_LogError1("CRQosManger::CRQosManger GetSystemInfo error ");
  }
  SetIntValue(qos::kCreationTime, static_cast<int>(static_cast<std::uint32_t>(creation_time_)));
  SetValue(qos::kMacAddress, GetMacAddressText());
  g_LogInfo1("CRQosManger::CRQosManger end");
}

int CRQosManger::Init(int nType) {
  if (nType < 0) {
    g_LogInfo2a("CRQosManger::Init end nType ", nType);
    return 0;
  }
  // A thread that cannot start has printed why; reports stay refused.
  g_StartThread(&RunReporter, this);
  return 0;
}

void CRQosManger::SetSender(IRQosReponse* sender) {
  std::lock_guard lock(main_lock_);
  sender_ = sender;
}

void CRQosManger::SetOpenResult(int result) {
  std::lock_guard lock(main_lock_);
  open_result_ = result;
  open_result_set_ = true;
  open_result_changed_.notify_all();
}

bool CRQosManger::WaitForOpenResult(int max_ms) {
  std::unique_lock lock(main_lock_);
  return open_result_changed_.wait_for(lock, std::chrono::milliseconds(max_ms), [this] { return open_result_set_; });
}

void CRQosManger::SetRunningClientCount(int count) {
  std::lock_guard lock(main_lock_);
  running_clients_.store(count);
}

int CRQosManger::Report(int type, int qos_id) {
  IRQosReponse* sender = nullptr;
  int open_result = -1;
  {
    // Copied out so that main_lock_ is not held while the package is filled and sent.
    std::lock_guard lock(main_lock_);
    sender = sender_;
    open_result = open_result_;
  }
  if (sender == nullptr) {
    g_LogError1("qos response null");
    return -1;
  }
  if (open_result != 0) {
    g_LogError1("qos init fail");
    return -1;
  }
  // Unsigned keeps the remainder within 0 to 99 when the low half is negative as an int: -1
  // becomes 4294967295 and gives 95.
  const unsigned sample = static_cast<unsigned>(GetIntValue(qos::kAccountId)) % 100;
  DescribedPackage* package =
      type >= 1 && type <= kLastType ? package_of_type_[static_cast<std::size_t>(type)] : nullptr;
  if (package == nullptr) {
    g_LogInfo1("pPackageQos == NULL");
    return -2;
  }
  if (IsSampled(type) && sample != 1) return 0;
  // Set before the fill: a failed send does not allow a second attempt.
  if (type == qos::kLeaveGameReport && g_leave_reported.exchange(true)) return 0;
  // The type is the first integer sent, so the shared package must be stamped anew for each of its
  // two types.
  if (type == qos::kEnterGcomDetailReport || type == qos::kEnterGcomDetailAgainReport) package->type = type;

  Fill(*package);
  if (type == qos::kLeaveGameReport) SetIntValue(qos::kExitCode, kLeftCode);
  std::vector<int> integers;
  std::vector<std::string> texts;
  std::vector<bool> masked;
  package->AppendLists(integers, texts, &masked);
  const int result = sender->SendReport(integers, texts, qos_id);

  g_Log<LogCat::SystemLog, LogLevel::info>("RQos Reponse: type: ", type, " length: ", result);
  for (std::size_t i = 0; i < integers.size(); ++i)
    g_Log<LogCat::SystemLog, LogLevel::info>("int", static_cast<int>(i + 1), ": ", integers[i]);
  for (std::size_t i = 0; i < texts.size(); ++i)
    g_Log<LogCat::SystemLog, LogLevel::info>("string", static_cast<int>(i + 1), ": ",
                                             masked[i] ? qos::MaskedForLog(texts[i]) : texts[i]);
  return result;
}

// The probes run before values_lock_ is taken, so measuring memory holds up no other user of the
// maps.
void CRQosManger::SetIntValue(int key, int value) {
  if (value != 0 && key == qos::kProcessMemory) value = static_cast<int>(GetProcessMemoryMB());
  if (value != 0 && key == qos::kWorkingSetKB) value = static_cast<int>(GetProcessMemoryKB());
  std::lock_guard lock(values_lock_);
  integers_[key] = value;
}

void CRQosManger::SetValue(int key, const std::string& text) {
  std::lock_guard lock(values_lock_);
  texts_[key] = text;
}

// With 127 characters stored, name "load" and number 35 still append "load:35," and make 135; the
// next call changes nothing.
void CRQosManger::SetStringValue(int key, const std::string& name, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", number);
  std::lock_guard lock(values_lock_);
  std::string& text = texts_[key];
  if (text.size() >= 128) return;
  text += name;
  text += ':';
  text += digits;
  text += ',';
}

// The reference outlives the lock: map nodes stay in place when other keys are inserted, and the
// empty text is static.
const std::string& CRQosManger::GetStringValue(int key) {
  static const std::string empty;
  std::lock_guard lock(values_lock_);
  auto it = texts_.find(key);
  return it == texts_.end() ? empty : it->second;
}

std::string CRQosManger::TextValue(int key) {
  std::lock_guard lock(values_lock_);
  auto it = texts_.find(key);
  return it == texts_.end() ? std::string() : it->second;
}

int CRQosManger::GetIntValue(int key) {
  std::lock_guard lock(values_lock_);
  auto it = integers_.find(key);
  return it == integers_.end() ? 0 : it->second;
}

// Callers hold cpu_lock_, which guards process_. The summed times count 100 ns units, so
// 50,000,000 become 5000 ms. With process_ at 0 the result is 0 but milliseconds is not written,
// so callers initialise it.
int CRQosManger::GetProcessTimes(std::uint64_t& milliseconds) {
  if (process_ == 0) return 0;
  std::uint64_t kernel = 0, user = 0;
  if (!os::GetProcessTimes(&kernel, &user)) {
    g_LogError1("CRQosManger::GetProcessTimes error ");
    return -1;
  }
  milliseconds = (kernel + user) / 10000;
  return 0;
}

int CRQosManger::GetCpuUsage() {
  int percent = 0;
  {
    std::lock_guard lock(cpu_lock_);
    if (process_ == 0) return 0;
    const std::uint32_t now = os::GetTickCount();
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x90 gives 160 ms.
    const std::uint32_t elapsed = now - cpu_sample_tick_;
    if (elapsed >= kCpuSampleMs) {
      std::uint64_t cpu_time = 0;
      if (GetProcessTimes(cpu_time) == 0) {
        // The times' lower 32 bits, as the sample always kept them; the
        // product in 64 bits, so that it does not wrap.
        const std::uint32_t used = static_cast<std::uint32_t>(cpu_time) - static_cast<std::uint32_t>(cpu_sample_time_);
        cpu_percent_ = static_cast<int>(static_cast<std::uint32_t>(std::uint64_t{used} * 100 / elapsed));
        cpu_sample_time_ = cpu_time;
      }
      cpu_sample_tick_ = now;
    }
    percent = cpu_percent_;
  }
  // cpu_percent_ adds up all processors: 400 ms used within 200 ms is 200, which on 8 processors
  // returns 25. The constructor keeps the divisor at 1 or more.
  return percent / processor_count_;
}
