/*
 * Runs a blocking remote call inside a task while the test plays the server. StartCall starts a
 * task that sends the call and waits. Answer sends a result back under a chosen call number,
 * delivers it and runs a task pass so that the waiting task can go on. The task leaves its outcome
 * in the fixture's status, error and done, which the tests read between passes.
 */
#include "platform/logic_frame/src/remote_call/call_and_wait.h"

#include <gtest/gtest.h>

#include <string>

#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"
#include "module_base/component_client.h"
#include "platform/logic_frame/tests/component_test_support.h"

namespace {

constexpr std::uint32_t kEcho = 0x7701;

// Reads one int, or throws when told to.
class IntResult final : public IRemoteCallResult {
 public:
  void ReadResult(CIStream& in) override {
    in >> value;
    // Thrown after the int is read, so a refused answer has already overwritten value.
    if (refuse) throw stream_error{stream_error::kOutOfRange};
  }
  std::int32_t value = -1;
  bool refuse = false;
};

// A registered client over a server the test answers for: what the client
// sent reaches the server's pipe, and the test sends its answers.
class CallAndWait : public test_support::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    test_support::RegisterFrameworkFactories();
    // The last error lives in the shared registry, so it is cleared before and after each test to
    // keep one test's failure out of the next.
    g_GetRumoRegistry()->ResetLastRemoteCallError();
    process.Link(server);
    process.client = client = new CComponentClient(process, &impl);
    client->Register(queue);
    CEventUserRegisterResult accepted(0, 7);
    // The test accepts the registration itself; an unregistered client's call would end in
    // kErrorNotSent.
    server.pipe.SendEvent(process.id, &accepted);
    test_support::Deliver(server);
    ASSERT_EQ(client->GetState(), client_state::kRegistered);
  }
  void TearDown() override {
    g_GetRumoRegistry()->ResetLastRemoteCallError();
    TaskTest::TearDown();
  }

  // Starts a task that calls kEcho with 41 and keeps its answer.
  void StartCall() {
    // StartCall returns while the task may still be waiting, so the task writes to fixture members
    // and not to locals.
    corekit::StartTask([this](TaskToken& token) {
      CInlineStreamBuf<16> arguments;
      COStream(arguments) << std::int32_t{41};
      status = client->CallAndWait(token, kEcho, arguments, result);
      error = g_GetRumoRegistry()->GetLastRemoteCallError();
      done = true;
    });
    // The pass runs the task up to its wait, or to its end if the call cannot be sent; only then
    // is there a call to deliver to the server.
    corekit::RunTaskPass();
    test_support::Deliver(process);
  }
  // The number of the call the client waits for; 0 when none.
  std::uint32_t PendingNumber() {
    // Call numbers are probed from 1 to 99, so a pending call numbered 100 or more would read as
    // none.
    for (std::uint32_t n = 1; n < 100; ++n)
      if (process.centre->QueryCall(n, nullptr, nullptr, nullptr) != 0) return n;
    return 0;
  }
  void Answer(std::uint32_t number, std::int32_t value, std::int32_t status_code = 0) {
    CInlineStreamBuf<16> bytes;
    COStream(bytes) << value;
    CEventCallResult answer(number, status_code, bytes);
    server.pipe.SendEvent(process.id, &answer);
    test_support::Deliver(server);
    corekit::RunTaskPass();
  }

  // Declared ahead of server, which is built from it: members are initialised in declaration
  // order.
  const ComponentUserID queue = test_support::Named("QUEUE");
  test_support::RecordingImpl impl{51};
  test_support::Process process{ComponentUserID(1, 0, 1001)};
  test_support::Process server{queue};
  CComponentClient* client = nullptr;
  IntResult result;
  // Starting at -99 and not 0 keeps a task that never finished from passing for a success.
  std::int32_t status = -99;
  int error = -99;
  bool done = false;
};

TEST_F(CallAndWait, TheAnswerResumesTheTaskWithItsResultRead) {
  StartCall();
  ASSERT_FALSE(done);
  const std::uint32_t number = PendingNumber();
  ASSERT_NE(number, 0u);
  EXPECT_EQ(server.events.back(), event_clsid::kRemoteCall);
  Answer(number + 1, 5);  // another call's answer changes nothing
  EXPECT_FALSE(done);
  Answer(number, 42);
  ASSERT_TRUE(done);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(result.value, 42);
  EXPECT_EQ(error, 0);
  // The call is forgotten: a late second answer finds nothing.
  EXPECT_EQ(PendingNumber(), 0u);
}

TEST_F(CallAndWait, EachFailureSetsItsErrorAndAnswersIt) {
  struct Case {
    const char* name;
    int expected;
  };
  // The last two cases share an error by different ways: one answer carries status 1, the other
  // status 0 with a result whose reading throws.
  for (const Case& c : {Case{"unanswered", rmi::kErrorTimeout}, Case{"failed status", rmi::kErrorFailed},
                        Case{"unreadable", rmi::kErrorFailed}}) {
    SCOPED_TRACE(c.name);
    g_GetRumoRegistry()->ResetLastRemoteCallError();
    done = false;
    result.refuse = std::string(c.name) == "unreadable";
    StartCall();
    const std::string name = c.name;
    if (name == "unanswered") {
      os::AdvanceManualClock(4999);
      corekit::RunTaskPass();
      EXPECT_FALSE(done);  // the time-out is the application's rmi_timeout, 5000 ms
      os::AdvanceManualClock(1);
      corekit::RunTaskPass();
      EXPECT_EQ(PendingNumber(), 0u);
    } else {
      Answer(PendingNumber(), 1, name == "failed status" ? 1 : 0);
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(error, c.expected);
  }
}

TEST_F(CallAndWait, ACallThatCannotBeSentFailsAtOnceAndOutsideATaskToo) {
  client->Unregister(false);
  StartCall();
  ASSERT_TRUE(done);
  EXPECT_EQ(status, rmi::kErrorNotSent);
  EXPECT_EQ(error, rmi::kErrorNotSent);
  EXPECT_EQ(PendingNumber(), 0u);

  IntResult outside;
  CInlineStreamBuf<16> nothing;
  TaskToken token(nullptr);
  // The client is still unregistered, yet the result is kErrorNoTask: the lack of a task is
  // noticed ahead of the failed send.
  EXPECT_EQ(client->CallAndWait(token, kEcho, nothing, outside), rmi::kErrorNoTask);
  EXPECT_EQ(g_GetRumoRegistry()->GetLastRemoteCallError(), rmi::kErrorNoTask);
}

}  // namespace
