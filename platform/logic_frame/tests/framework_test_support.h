#pragma once
// Shared pieces of the framework's tests: a manual clock with a check that
// every task ended, pipe ends that record or forward messages, and the
// framework's event factories.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"
#include "module_base/event_pipe.h"
#include "module_base/framework_events.h"
#include "os/console_stand_in.h"
#include "os/tick.h"

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

inline IEventFactoryRegistry& EventFactories() { return *g_GetRumoRegistry()->GetEventFactoryRegistry(); }

// Registers the framework's factories; later calls keep the first ones.
inline void RegisterFrameworkFactories() { g_RegisterFrameworkEventFactories(EventFactories()); }

// Time stands still unless a test advances it; every task a test started
// must have ended when it is over.
class TaskTest : public testing::Test {
 protected:
  static constexpr std::uint32_t kStart = 100000;
  void SetUp() override { os::UseManualClock(kStart); }
  void TearDown() override {
    EXPECT_EQ(corekit::LiveTaskCount(), 0);
    os::UseRealClock();
  }
};

// Keeps every message sent through it.
class RecordingSender final : public IPipeSender {
 public:
  std::int32_t Send(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) override {
    destinations.push_back(to);
    messages.emplace_back(bytes, bytes + length);
    return result;
  }
  std::vector<ComponentUserID> destinations;
  std::vector<Bytes> messages;
  std::int32_t result = 0;
};

// Keeps messages until Flush hands them to the receiver's pipe end, as
// received from own_id: a connection that delivers in a later frame.
class LoopbackSender final : public IPipeSender {
 public:
  explicit LoopbackSender(const ComponentUserID& own_id) : own_id_(own_id) {}
  // Where messages go whose receiver has no route of its own.
  void Connect(IPipeNotifier* peer) { peer_ = peer; }
  void Route(const ComponentUserID& to, IPipeNotifier* peer) { routes_[to] = peer; }
  std::int32_t Send(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) override {
    if (result != 0) return result;
    queued_.push_back({to, Bytes(bytes, bytes + length)});
    return 0;
  }
  // Delivers what is queued, each message from its own block of exactly its
  // size; the number delivered.
  int Flush() {
    auto messages = std::move(queued_);
    queued_.clear();
    for (const auto& [to, m] : messages) {
      auto route = routes_.find(to);
      IPipeNotifier* peer = route != routes_.end() ? route->second : peer_;
      peer->OnReceive(own_id_, m.data(), static_cast<std::uint32_t>(m.size()));
    }
    return static_cast<int>(messages.size());
  }

  // Not 0: every send fails with it, and the message is lost.
  std::int32_t result = 0;

 private:
  ComponentUserID own_id_;
  IPipeNotifier* peer_ = nullptr;
  std::map<ComponentUserID, IPipeNotifier*> routes_;
  std::vector<std::pair<ComponentUserID, Bytes>> queued_;
};

// The events handed on by an event pipe, each kept with a reference.
class CollectingNotifier final : public IEventPipeNotifier {
 public:
  ~CollectingNotifier() {
    for (IEvent* e : events) e->Release();
  }
  void OnEvent(const ComponentUserID& from, IEvent* event) override {
    event->AddRef();
    senders.push_back(from);
    events.push_back(event);
  }
  std::vector<ComponentUserID> senders;
  std::vector<IEvent*> events;
};

// What an event writes as a pipe message.
inline Bytes Encoded(IEvent& event) {
  RecordingSender sender;
  CEventPipeApp pipe(ComponentUserID(), nullptr, &sender);
  EXPECT_EQ(pipe.SendEvent(ComponentUserID(), &event), 0);
  return sender.messages.empty() ? Bytes{} : sender.messages.front();
}

// The console lines body prints: where failed assertions are printed.
inline std::string PrintedBy(const std::function<void()>& body) { return os::ConsoleTextOf(body); }

inline bool RecordsAssertion(const std::string& printed, const std::string& expression) {
  return printed.find("expression: " + expression + "\n") != std::string::npos;
}

}  // namespace test_support
