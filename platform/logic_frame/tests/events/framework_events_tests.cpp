#include "module_base/framework_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

using test_support::Bytes;

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

CDynamicStreamBuf Blob(const std::string& text) {
  CDynamicStreamBuf blob(16);
  blob.Write(text.data(), 0, static_cast<std::uint32_t>(text.size()));
  return blob;
}

ComponentUserID Named(const char* name) {
  ComponentUserID id(51, 2, 0);
  id.SetName(name);
  return id;
}

const Bytes kNoId = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // kind 0xFFFF, zone 0, value 0
const Bytes kUser1001 = {0x01, 0, 0, 0, 0xE9, 0x03, 0, 0, 0, 0, 0, 0};
const Bytes kLobby = {0x33, 0, 0x02, 0, 0, 0, 0, 0x59, 0x42, 0x42, 0x4F, 0x4C};  // "LOBBY" packed

// Each framework event as a pipe message, byte for byte, and read back into
// an event that writes the same bytes again.
TEST(FrameworkEvents, WireFormOfEveryClassAndItsRoundTrip) {
  test_support::RegisterFrameworkFactories();
  CEventRemoteCall fresh_call;
  CEventRemoteCall call(ComponentUserID(1, 0, 1001), Named("LOBBY"), 0x00123456, 7, Blob("abc"));
  CEventCallResult fresh_result;
  CEventCallResult result(7, 0, Blob("xy"));
  CEventCallResult failed(8, 1, CDynamicStreamBuf(8));
  CEventUserRegister reg;
  CEventUserUnRegister unreg;
  CEventUserBind bind;
  CEventUserRegisterResult reg_result(2, 0x01020304);
  CEventUserUnRegisterResult unreg_result(6, 9);
  CEventUserBindResult bind_result(0, 0xFFFFFFFF);
  const struct {
    IEvent* event;
    Bytes wire;
  } cases[] = {
      {&fresh_call, Concat({{0, 0, 0, 0}, kNoId, kNoId, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}})},
      {&call, Concat({{0x56, 0x34, 0x12, 0x00},
                      kUser1001,
                      kLobby,
                      {0x56, 0x34, 0x12, 0x00, 7, 0, 0, 0},
                      {3, 0, 0, 0, 'a', 'b', 'c'}})},
      {&fresh_result, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {&result, {0, 0, 0, 1, 7, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'x', 'y'}},
      {&failed, {0, 0, 0, 1, 8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {&reg, {0, 0, 0, 2}},
      {&unreg, {0, 0, 0, 4}},
      {&bind, {0, 0, 0, 6}},
      {&reg_result, {0, 0, 0, 3, 2, 0, 0, 0, 4, 3, 2, 1}},
      {&unreg_result, {0, 0, 0, 5, 6, 0, 0, 0, 9, 0, 0, 0}},
      {&bind_result, {0, 0, 0, 7, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event->GetName());
    EXPECT_EQ(test_support::Encoded(*c.event), c.wire);
    test_support::CollectingNotifier received;
    CEventPipeApp pipe(ComponentUserID(), &received, nullptr);
    pipe.OnReceive(ComponentUserID(1, 0, 5), c.wire.data(), static_cast<std::uint32_t>(c.wire.size()));
    ASSERT_EQ(received.events.size(), 1u);
    IEvent* back = received.events[0];
    EXPECT_EQ(back->GetClsid(), c.event->GetClsid());
    EXPECT_STREQ(back->GetName(), c.event->GetName());
    EXPECT_EQ(test_support::Encoded(*back), c.wire);
  }
  // Fields as the component layer reads them.
  EXPECT_EQ(call.GetSubClsid(), 0x00123456u);
  EXPECT_EQ(call.GetCallNumber(), 7u);
  EXPECT_TRUE(call.GetTarget() == Named("LOBBY"));
  EXPECT_EQ(reg_result.GetResult(), 2u);
  EXPECT_EQ(reg_result.GetLoginNumber(), 0x01020304u);
  EXPECT_EQ(fresh_call.GetSubClsid(), 0u);
}

// Records what is registered, in order; owns the factories it is given.
class RecordingRegistry final : public IEventFactoryRegistry {
 public:
  ~RecordingRegistry() {
    for (auto& [id, factory] : registered) factory->Release();
  }
  int RegisterFactory(std::uint32_t class_id, IEventFactory* factory) override {
    registered.emplace_back(class_id, factory);
    return 0;
  }
  IEvent* CreateEvent(std::uint32_t) override { return nullptr; }
  void Shutdown() override {}
  std::vector<std::pair<std::uint32_t, IEventFactory*>> registered;
};

TEST(FrameworkEvents, FactoriesAreRegisterdInTheProtocolsOrderUnderTheirClassNames) {
  RecordingRegistry registry;
  g_RegisterFrameworkEventFactories(registry);
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {0, "CEventRemoteCall"},     {1, "CEventCallResult"},         {2, "CEventUserRegister"},
      {4, "CEventUserUnRegister"}, {3, "CEventUserRegisterResult"}, {5, "CEventUserUnRegisterResult"},
      {6, "CEventUserBind"},       {7, "CEventUserBindResult"}};
  ASSERT_EQ(registry.registered.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(registry.registered[i].first, expected[i].first);
    EXPECT_EQ(registry.registered[i].second->GetName(), expected[i].second);
    // Each factory makes events of its own class.
    IEvent* event = registry.registered[i].second->Create();
    EXPECT_EQ(event->GetClsid(), expected[i].first);
    event->Release();
  }
  EXPECT_EQ(g_FrameworkEventName(8), nullptr);
}

TEST(FrameworkEvents, TheSharedRegistryKeepsTheFirstFactoryOfAClass) {
  test_support::RegisterFrameworkFactories();
  IEventFactoryRegistry& registry = test_support::EventFactories();
  IEvent* first = registry.CreateEvent(event_clsid::kUserBind);
  ASSERT_NE(first, nullptr);
  IEventFactory* factory = static_cast<CEvent*>(first)->GetFactory();
  test_support::RegisterFrameworkFactories();
  IEvent* second = registry.CreateEvent(event_clsid::kUserBind);
  EXPECT_EQ(static_cast<CEvent*>(second)->GetFactory(), factory);
  EXPECT_EQ(registry.CreateEvent(8), nullptr);
  EXPECT_EQ(registry.CreateEvent(0xFFFFFF80u), nullptr);
  first->Release();
  second->Release();
}

}  // namespace
