/*
 * Checks that CStubFactoryManager finds a factory by its id, passes stub creation and recycling on
 * to it, and logs an error naming the active application when no factory has the id. StubFactory
 * records the pointers it receives, and its preset answer tells which factory served a call.
 */
#include "module_base/stub_factory_manager.h"

#include <gtest/gtest.h>

#include "core/tests/registry/null_application.h"
#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

class StubFactory final : public IStubFactory {
 public:
  StubFactory(std::uint32_t id, std::int32_t answer) : id_(id), answer_(answer) {}
  std::int32_t CreateStub(void* first, void* second) override {
    last_first = first;
    last_second = second;
    return answer_;
  }
  void RecycleStub(void* stub) override { recycled = stub; }
  std::uint32_t GetId() override { return id_; }
  void* last_first = nullptr;
  void* last_second = nullptr;
  void* recycled = nullptr;

 private:
  std::uint32_t id_;
  std::int32_t answer_;
};

// The application the errors name.
class Lobby final : public test_support::NullApplication {
 public:
  Lobby() : NullApplication({51, 0, 0}) {
    id.SetName("LOBBY");
    g_GetRumoRegistry()->RegisterApplication(this);
    g_GetRumoRegistry()->ActivateApplication(this);
  }
  // The registry is global while this object lives on a test's stack, so it has to be taken out
  // before it dies.
  ~Lobby() { g_GetRumoRegistry()->UnregisterApplication(this); }
};

TEST(CStubFactoryManager, StubsAreMadeAndRecycledByTheFactoryOfTheirId) {
  // Both factories claim id 4, so the answer 11 or 22 shows which one the manager kept. They are
  // declared before the manager and outlive it.
  StubFactory first(4, 11), second(4, 22);
  CStubFactoryManager manager;
  manager.RegisterFactory(&first);
  manager.RegisterFactory(&second);  // the id keeps its first factory
  EXPECT_EQ(manager.GetFactory(4), &first);
  int a = 0, b = 0;
  EXPECT_EQ(manager.CreateStub(4, &a, &b), 11);
  EXPECT_EQ(first.last_first, &a);
  EXPECT_EQ(first.last_second, &b);
  manager.RecycleStub(4, &a);
  EXPECT_EQ(first.recycled, &a);
  EXPECT_EQ(second.recycled, nullptr);
}

TEST(CStubFactoryManager, UnknownIdsAreCriticalErrorsNamingTheApplication) {
  Lobby lobby;
  CStubFactoryManager manager;
  corekit::LogCapture capture;
  EXPECT_EQ(manager.GetFactory(9), nullptr);
  EXPECT_EQ(manager.CreateStub(9, nullptr, nullptr), -1);
  manager.RecycleStub(9, nullptr);
  // Each of the three calls logs exactly one line in its own wording; creating or recycling does
  // not add the lookup's error as well.
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"get stub factory error, id: 9 curr app: LOBBY",
                                                       "create stub error, id: 9 curr app: LOBBY",
                                                       "recycle stub error, id: 9 curr app: LOBBY"}));
  for (const auto& line : capture.Lines()) EXPECT_EQ(line.level, 300);
}

}  // namespace
