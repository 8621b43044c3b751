#include "module_base/net_app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "core/released.h"
#include "corekit/stand_in.h"
#include "os/console_stand_in.h"

namespace {

// Records what a net application asks of its selector.
class RecordingSelector final : public IEventSelector {
 public:
  int Run(std::uint32_t) override { return 0; }
  void AddCallback(IEventSelectorCallback*, int) override {}
  void RemoveCallback(IEventSelectorCallback*) override {}
  void AddSource(IEventSource* source, int) override {
    sources.push_back(source);
    source->OnAttach(this);
  }
  void RemoveSource(IEventSource* source) override {
    std::erase(sources, source);
    source->OnDetach(this);
  }
  std::uint64_t AddRepeatingTimer(std::uint32_t period, int group, ITimerCallback* callback, void* user) override {
    timers.push_back({period, group, callback, user});
    return 40 + timers.size();
  }
  void RemoveTimer(std::uint64_t id) override {
    removed.push_back(id);
    timers.at(id - 41).callback->Release();
  }
  void Wake() override {}

  struct Timer {
    std::uint32_t period;
    int group;
    ITimerCallback* callback;
    void* user;
  };
  std::vector<IEventSource*> sources;
  std::vector<Timer> timers;
  std::vector<std::uint64_t> removed;
};

// A service to hand its notifier to the connection, as the pipes do.
struct Service {
  INetNotifier* Notifier() { return service->GetNotifier(); }
  Released<INetworkService> service{g_GetRumoRegistry()->GetNetworkService(5)};
};

bool WaitFor(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(BasicNetApp, WithAThreadAndASelectorStartsTheBackThreadAndTheTimerButAddsNoSource) {
  Service service;
  RecordingSelector selector;
  const int threads = corekit::RegisteredThreadCount("BackThread");
  const int live = corekit::LiveNetConnections();
  corekit::LogCapture log;
  {
    CBaseNetClient app;
    app.Start(true, 0, 0, 0x100000, service.Notifier(), &selector);
    ASSERT_NE(app.GetNetConnection(), nullptr);
    EXPECT_TRUE(selector.sources.empty());
    ASSERT_EQ(selector.timers.size(), 1u);
    EXPECT_EQ(selector.timers[0].period, 1000u);
    EXPECT_EQ(selector.timers[0].group, 1);
    EXPECT_EQ(selector.timers[0].user, nullptr);
    // The thread names itself and loops through the registry's pump.
    EXPECT_TRUE(WaitFor([&] { return corekit::RegisteredThreadCount("BackThread") >= threads + 1; }));
    EXPECT_TRUE(WaitFor([&] { return corekit::ThreadPumpPasses("BackThread") > 0; }));
    selector.timers[0].callback->OnTimer(nullptr);  // Update through the timer
  }
  EXPECT_EQ(selector.removed, std::vector<std::uint64_t>{41});
  EXPECT_TRUE(log.Contains("deleting m_netintf0x"));
  EXPECT_TRUE(log.Contains("deleted CBasicNetApp0x"));
  // The thread lets its connection go once it has ended; the service's
  // reference is the last. (Other tests' connections may end meanwhile.)
  service.service->AttachConnection(nullptr, false);
  EXPECT_TRUE(WaitFor([&] { return corekit::LiveNetConnections() <= live; }));
}

TEST(BasicNetApp, WithoutAThreadTheSelectorPumpsTheConnection) {
  Service service;
  RecordingSelector selector;
  CBaseNetServer app;
  app.Start(false, 0, 1, 0x1000000, service.Notifier(), &selector);
  ASSERT_EQ(selector.sources.size(), 1u);
  EXPECT_EQ(selector.sources[0], app.GetNetConnection()->GetPoller());
  EXPECT_EQ(selector.timers.size(), 1u);
  app.Finalize();
  EXPECT_TRUE(selector.sources.empty());  // the released connection leaves the selector
  EXPECT_EQ(selector.removed.size(), 1u);
  // A second Finalize finds neither a selector nor a connection.
  corekit::LogCapture log;
  app.Finalize();
  EXPECT_EQ(selector.removed.size(), 1u);
  EXPECT_FALSE(log.Contains("deleting m_netintf"));
  app.Update();  // without a connection: nothing
}

TEST(BasicNetApp, WithNeitherOnlyTheConnectionIsMade) {
  Service service;
  const int threads = corekit::RegisteredThreadCount("BackThread");
  const int live = corekit::LiveNetConnections();
  {
    CBaseNetClient app;
    app.Start(false, 0, 0, 0x100000, service.Notifier(), nullptr);
    EXPECT_NE(app.GetNetConnection(), nullptr);
  }
  // No back thread took a reference: the connection ends with its last
  // owner, at once, and no thread ever named itself.
  service.service->AttachConnection(nullptr, false);
  EXPECT_EQ(corekit::LiveNetConnections(), live);
  EXPECT_EQ(corekit::RegisteredThreadCount("BackThread"), threads);
}

TEST(BasicNetApp, AMissingNotifierIsRecordedAndTheStartGoesOn) {
  CBaseNetServer app;
  os::ClearConsoleLines();
  app.Start(false, 0, 1, 0x1000000, nullptr, nullptr);
  const bool listened = app.Listen(0, 0, 0);
  EXPECT_EQ(os::LastConsoleLines(), std::vector<std::string>(2, "AssertFailed: , line: 0\nexpression: m_notifier"));
  EXPECT_NE(app.GetNetConnection(), nullptr);
  EXPECT_TRUE(listened);
}

TEST(BasicNetApp, ListensInEverySecurityModeAndReportsTheAcceptRate) {
  Service service;
  for (int mode : {0, 1, 2}) {
    CBaseNetServer app;
    app.Start(false, 0, 1, 0x1000000, service.Notifier(), nullptr);
    const std::uint32_t before = app.GetLastListenTick();
    ASSERT_TRUE(app.Listen(0, mode, 0)) << mode;
    EXPECT_NE(app.GetNetConnection()->GetListenPort(), 0u);
    EXPECT_NE(app.GetLastListenTick(), before);
  }
  // A port out of range is refused.
  CBaseNetServer app;
  app.Start(false, 0, 1, 0x1000000, service.Notifier(), nullptr);
  EXPECT_FALSE(app.Listen(70000, 0, 0));

  // With the statistics interval at 0x7FFFFFFF, any accept count gives 0.
  corekit::LogCapture log;
  app.LogStats();
  EXPECT_TRUE(log.Contains("Accept rate=0"));
}

}  // namespace
