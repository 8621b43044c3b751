// The reporter thread of managers of the tests' own, held at its steps by an
// environment: what reports are refused at each stage, the adapter name, the
// errors of the set-up and the process checks; then end to end against
// kvzk2_qos_server as a child process.
#include "qos/reporter_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"
#include "os/management_stand_in.h"
#include "os/system_stand_in.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "qos/rin_qos.h"
#include "qos/system_probes.h"
#include "qos/tests/qos_server_child.h"
#include "qos/tests/transport/transport_test_support.h"
#include "qos/video_info.h"
#include "qos_server/server.h"
#include "qos_test_support.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(20);

// A place the reporter thread waits at while the test keeps it closed.
class Gate {
 public:
  void Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  void Pass() {
    std::unique_lock lock(mutex_);
    reached_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool WaitReached() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [this] { return reached_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  bool reached_ = false;
};

// A sender whose open waits at its gate and answers as told.
class HeldSender final : public IRQosReponse {
 public:
  int Open(int business_id) override {
    opened_with = business_id;
    gate.Pass();
    return open_result;
  }
  int Close() override { return 0; }
  int SendReport(const std::vector<int>& integers, const std::vector<std::string>& texts, int qos_id) override {
    return recording.SendReport(integers, texts, qos_id);
  }
  Gate gate;
  int open_result = 0;
  int opened_with = 0;
  qos_test::RecordingSender recording;
};

// The thread's steps: the test's sender (a real one of its own without it),
// adapter records of the test's own descriptions (the real query without
// them), the real process list, sleeps that end when the test wakes them,
// and a stop.
class HeldEnvironment final : public QosReporterEnvironment {
 public:
  IRQosReponse* CreateSender() override {
    create.Pass();
    if (fail_create) throw std::runtime_error("no sender");
    if (sender != nullptr) return sender;
    real_sender = std::make_unique<CRinQos>();
    return real_sender.get();
  }
  void QueryAdapters(VideoInfo& video) override {
    adapters.Pass();
    if (fail_query) throw std::runtime_error("no adapters");
    if (descriptions.empty()) return QosReporterEnvironment::QueryAdapters(video);
    for (std::size_t i = 0; i < descriptions.size(); ++i)
      std::strncpy(video.adapters[i].description, descriptions[i].c_str(), sizeof video.adapters[i].description - 1);
  }
  void ListProcesses(std::map<std::string, int>& processes) override {
    QosReporterEnvironment::ListProcesses(processes);
    std::lock_guard lock(mutex_);
    ++checks_;
  }
  void Sleep(std::uint32_t ms) override {
    std::unique_lock lock(mutex_);
    slept_ms_ = ms;
    const int mine = ++sleeps_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return stop_ || wakes_ >= mine; });
  }
  bool Stopped() override {
    std::lock_guard lock(mutex_);
    if (stop_) {
      ended_ = true;
      changed_.notify_all();
    }
    return stop_;
  }

  // Waits until the thread sleeps for the nth time.
  bool WaitForSleep(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return sleeps_ >= n; });
  }
  void Wake() {
    std::lock_guard lock(mutex_);
    ++wakes_;
    changed_.notify_all();
  }
  // Stops the thread and waits until it has ended: it touches nothing after.
  void StopAndWait() {
    std::unique_lock lock(mutex_);
    stop_ = true;
    changed_.notify_all();
    ASSERT_TRUE(changed_.wait_for(lock, kPatience, [this] { return ended_; })) << "the reporter did not stop";
  }
  int Checks() {
    std::lock_guard lock(mutex_);
    return checks_;
  }
  std::uint32_t SleptMs() {
    std::lock_guard lock(mutex_);
    return slept_ms_;
  }

  Gate create, adapters;
  IRQosReponse* sender = nullptr;
  std::unique_ptr<CRinQos> real_sender;
  bool fail_create = false;
  bool fail_query = false;
  std::vector<std::string> descriptions;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int sleeps_ = 0, wakes_ = 0, checks_ = 0;
  std::uint32_t slept_ms_ = 0;
  bool stop_ = false, ended_ = false;
};

// A manager with its held reporter; the thread is stopped before either goes.
struct Reporter {
  Reporter() = default;
  ~Reporter() {
    if (!started) return;
    // A test that failed early may have left the thread at a gate.
    environment.create.Open();
    sender.gate.Open();
    environment.adapters.Open();
    environment.StopAndWait();
  }
  void Start() {
    started = true;
    EXPECT_EQ(qos.Init(0), 0);
  }
  // The running-client count as the home-page report (type 19) carries it,
  // after the type, the zone and keys 141 to 145.
  int RunningClients() {
    sender.recording.sent.clear();
    qos.Report(qos::kEnterHomePageReport, qos::kClientQosId);
    return sender.recording.sent.size() == 1 ? sender.recording.sent[0].integers[7] : -1;
  }

  HeldSender sender;
  HeldEnvironment environment;
  CRQosManger qos{&environment};
  bool started = false;
};

class ReporterTest : public ::testing::Test {
 protected:
  ReporterTest() {
    qos_test::SimulateKnownSources();
    os::SimulateProcessList({"/usr/bin/bash"});
    os::SimulateVideoControllers({});
  }
  ~ReporterTest() override {
    os::UseRealManagement();
    os::UseRealSystemSources();
  }
  corekit::LogCapture log;
};

TEST_F(ReporterTest, ReportsAreRefusedUntilTheOpenResultZeroIsPublished) {
  Reporter r;
  r.environment.sender = &r.sender;
  r.environment.create.Close();
  r.sender.gate.Close();
  r.environment.adapters.Close();
  r.Start();

  ASSERT_TRUE(r.environment.create.WaitReached());
  EXPECT_EQ(r.qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), -1);
  EXPECT_TRUE(log.Contains("qos response null"));

  r.environment.create.Open();
  ASSERT_TRUE(r.sender.gate.WaitReached());
  log.Clear();
  EXPECT_EQ(r.qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), -1);
  EXPECT_TRUE(log.Contains("qos init fail"));
  EXPECT_EQ(r.sender.opened_with, 114);

  // Opened, but the adapter query still runs.
  r.sender.gate.Open();
  ASSERT_TRUE(r.environment.adapters.WaitReached());
  EXPECT_TRUE(log.Contains("CRQosManger::Init end 0"));
  log.Clear();
  EXPECT_EQ(r.qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), -1);
  EXPECT_TRUE(log.Contains("qos init fail"));
  EXPECT_TRUE(r.sender.recording.sent.empty());

  r.environment.adapters.Open();
  ASSERT_TRUE(r.qos.WaitForOpenResult(20000));
  EXPECT_EQ(r.qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), 0);
  EXPECT_EQ(r.sender.recording.Count(30), 1);
}

// What a host that waits for the reporter before it reports looks for.
TEST_F(ReporterTest, TheFirstProcessCheckComesOnlyOnceReportsAreAllowed) {
  Reporter r;
  r.environment.sender = &r.sender;
  r.environment.adapters.Close();
  const int before = os::ProcessListings();
  r.Start();
  ASSERT_TRUE(r.environment.adapters.WaitReached());
  EXPECT_FALSE(os::WaitForProcessListings(before + 1, std::chrono::milliseconds(0)));
  r.environment.adapters.Open();
  ASSERT_TRUE(os::WaitForProcessListings(before + 1, kPatience));
  EXPECT_EQ(r.qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), 0);
  EXPECT_EQ(r.sender.recording.Count(30), 1);
}

TEST_F(ReporterTest, AFailedOpenRefusesEveryReportAndTheProcessChecksRunAllTheSame) {
  for (const int failed : {-1, -2}) {
    SCOPED_TRACE(failed);
    Reporter r;
    r.environment.sender = &r.sender;
    r.sender.open_result = failed;
    r.Start();
    ASSERT_TRUE(r.environment.WaitForSleep(1));
    EXPECT_TRUE(log.Contains("CRQosManger::Init end " + std::to_string(failed)));
    log.Clear();
    EXPECT_EQ(r.qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), -1);
    EXPECT_TRUE(log.Contains("qos init fail"));
    EXPECT_EQ(r.environment.Checks(), 1);
    EXPECT_EQ(r.environment.SleptMs(), 300000u);
    r.environment.Wake();
    ASSERT_TRUE(r.environment.WaitForSleep(2));
    EXPECT_EQ(r.environment.Checks(), 2);
    EXPECT_TRUE(r.sender.recording.sent.empty());
  }
}

TEST_F(ReporterTest, KeyEightHoldsTheFirstAdapterNameThatIsNotEmpty) {
  const struct {
    std::vector<std::string> descriptions;
    const char* expected;
  } cases[] = {
      {{"Stand-in GPU"}, "Stand-in GPU"},
      {{"", "", "Second card"}, "Second card"},
      {{"", ""}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    Reporter r;
    r.environment.sender = &r.sender;
    r.environment.descriptions = c.descriptions;
    r.qos.SetValue(qos::kAdapterName, "before");
    r.Start();
    ASSERT_TRUE(r.qos.WaitForOpenResult(20000));
    EXPECT_EQ(r.qos.GetStringValue(qos::kAdapterName), c.expected);
  }
}

TEST_F(ReporterTest, AnErrorInTheSetUpIsLoggedAndTheThreadGoesOn) {
  // A property that does not convert ends the real query, after the name.
  os::ManagementValue name, wide;
  name.type = wide.type = os::ManagementValue::Type::kText;
  name.text = L"Half read";
  wide.text = L"wide";
  const struct {
    const char* name;
    std::function<void(Reporter&)> setup;
    int report;  // what a report gives afterwards
    const char* refusal;
  } cases[] = {
      {"no sender", [](Reporter& r) { r.environment.fail_create = true; }, -1, "qos response null"},
      {"the query throws", [](Reporter& r) { r.environment.fail_query = true; }, 0, nullptr},
      {"a property does not convert",
       [&](Reporter&) {
         os::SimulateVideoControllers({{{L"Description", name}, {L"CurrentHorizontalResolution", wide}}});
       },
       0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Reporter r;
    r.environment.sender = &r.sender;
    c.setup(r);
    r.Start();
    ASSERT_TRUE(r.environment.WaitForSleep(1));
    EXPECT_TRUE(log.Contains("CRQosManger::Init end error "));
    EXPECT_EQ(r.environment.Checks(), 1);
    EXPECT_EQ(r.qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), c.report);
    if (c.refusal != nullptr) {
      EXPECT_TRUE(log.Contains(c.refusal));
    }
    // The name is stored only after a query that returned.
    EXPECT_EQ(r.qos.GetStringValue(qos::kAdapterName), "");
  }
}

TEST_F(ReporterTest, TheRunningClientCountFollowsEachCheck) {
  Reporter r;
  r.environment.sender = &r.sender;
  r.qos.SetRunningClientCount(5);  // the first check replaces it
  r.Start();
  ASSERT_TRUE(r.environment.WaitForSleep(1));
  EXPECT_EQ(r.RunningClients(), 0);
  // Two copies of the full client, and a program of a name that only begins like it.
  os::SimulateProcessList({"/opt/a/kvzk2_game", "/usr/bin/bash", "/opt/b/kvzk2_game", "/opt/c/kvzk2_game_old", ""});
  r.environment.Wake();
  ASSERT_TRUE(r.environment.WaitForSleep(2));
  EXPECT_EQ(r.RunningClients(), 2);
  // A list that cannot be read counts none.
  os::RemoveSystemSource(os::SystemSource::kProcessList);
  r.environment.Wake();
  ASSERT_TRUE(r.environment.WaitForSleep(3));
  EXPECT_EQ(r.RunningClients(), 0);
}

TEST_F(ReporterTest, OnlyInitWithATypeOfZeroOrMoreStartsTheThread) {
  Reporter r;
  r.environment.sender = &r.sender;
  EXPECT_EQ(r.qos.Init(-3), 0);
  EXPECT_TRUE(log.Contains("CRQosManger::Init end nType -3"));
  EXPECT_EQ(r.qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), -1);
  EXPECT_TRUE(log.Contains("qos response null"));
  r.Start();
  ASSERT_TRUE(r.environment.WaitForSleep(1));
  EXPECT_EQ(r.environment.Checks(), 1);
}

// End to end: the real sender opens through kvzk2_qos_server's directory.
class ReporterEndToEndTest : public ReporterTest {
 protected:
  ReporterEndToEndTest() { Settings()->SetNamedString(kQosMacKeySetting, "end-to-end machine key"); }
  ~ReporterEndToEndTest() override { Settings()->SetNamedString(kQosMacKeySetting, nullptr); }
  static ISettings* Settings() { return g_GetRumoRegistry()->GetSettings(); }
};

TEST_F(ReporterEndToEndTest, ReportsReachTheServerWithTheStoredValuesAndTheKeyedMac) {
  qos_test::ChildQosServer server("127.0.0.1");
  os::ManagementValue gpu;
  gpu.type = os::ManagementValue::Type::kText;
  gpu.text = L"amdgpu 1002:73bf";
  os::SimulateVideoControllers({{{L"Description", gpu}}});
  Reporter r;  // the real sender and the real query
  r.Start();
  ASSERT_TRUE(r.qos.WaitForOpenResult(20000));
  ASSERT_TRUE(log.Contains("CRQosManger::Init end 0")) << server->Output();
  EXPECT_EQ(r.qos.GetStringValue(qos::kAdapterName), "amdgpu 1002:73bf");

  r.qos.SetIntValue(qos::kZoneId, 7);
  r.qos.SetValue(qos::kAccountText, "4000000001");
  r.qos.SetValue(qos::kClientAddress, "10.0.0.7");
  r.qos.SetValue(qos::kProcessorName, "Stand-in CPU");
  r.qos.SetValue(qos::kOperatingSystem, "Debian 12");
  for (int key : {184, 183, 185, 186, 187, 2, 10015, 10014, 10028}) r.qos.SetIntValue(key, key + 1);
  EXPECT_GT(r.qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), 0);
  EXPECT_GT(r.qos.Report(qos::kPlayerHardwareInfoReport, qos::kClientQosId), 0);

  const auto reports = server.RecordWith("report", 2);
  ASSERT_EQ(reports.size(), 2u) << server->Output();
  const std::string mac = qos_test::KeyedText("end-to-end machine key", {0x52, 0x54, 0x00, 0x12, 0x34, 0x56});
  ASSERT_EQ(reports[0].reports.size(), 1u);
  EXPECT_EQ(reports[0].business_id, 114);
  EXPECT_EQ(reports[0].reports[0].integers, (std::vector<std::int32_t>{30, 7}));
  EXPECT_EQ(reports[0].reports[0].texts, (std::vector<std::string>{"4000000001", "10.0.0.7"}));
  ASSERT_EQ(reports[1].reports.size(), 1u);
  EXPECT_EQ(reports[1].reports[0].integers,
            (std::vector<std::int32_t>{22, 7, 185, 184, 186, 187, 188, 3, 10016, 10015, 10029}));
  EXPECT_EQ(reports[1].reports[0].texts,
            (std::vector<std::string>{"4000000001", "10.0.0.7", mac, "Stand-in CPU", "amdgpu 1002:73bf", "Debian 12"}));
  // The directory exchange came first.
  EXPECT_FALSE(server.RecordWith("request", 1).empty());

  for (const std::string& text : log.Texts()) {
    for (const char* secret : {"4000000001", "10.0.0.7", "52-54-00-12-34-56", "525400123456"})
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
    EXPECT_EQ(text.find(mac), std::string::npos) << text;
  }
  EXPECT_EQ(server->Stop(), 0);
}

TEST_F(ReporterEndToEndTest, ASilentDirectoryLeavesEveryReportRefused) {
  qos_test::ChildQosServer server("127.0.0.1", {"--directory", "silent"});
  qos_test::ManualClock clock;
  Reporter r;
  r.Start();
  // Each of the directory's waits ends as the clock moves on.
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!log.Contains("CRQosManger::Init end ") && std::chrono::steady_clock::now() < end) {
    os::AdvanceManualClock(100);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(log.Contains("CRQosManger::Init end -2")) << server->Output();
  ASSERT_TRUE(r.environment.WaitForSleep(1));
  EXPECT_EQ(r.environment.Checks(), 1);
  EXPECT_EQ(r.qos.Report(qos::kReadPackTooLargeReport, qos::kClientQosId), -1);
  EXPECT_TRUE(log.Contains("qos init fail"));
  // The server is read before it is stopped: datagrams still in its socket
  // when it stops are never recorded.
  EXPECT_EQ(server.RecordWith("request", 3).size(), 3u);
  EXPECT_EQ(server->Stop(), 0);
  EXPECT_TRUE(server.RecordWith("report", 0).empty());
}

}  // namespace
