#include "module_base/event_pipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

using test_support::Bytes;

class EventPipe : public testing::Test {
 protected:
  void SetUp() override { test_support::RegisterFrameworkFactories(); }

  // Hands message to the pipe from its own heap block of exactly its size,
  // so that any read past its end is caught.
  void Receive(const Bytes& message) {
    auto* copy = new std::uint8_t[message.size() + (message.empty() ? 1 : 0)];
    std::copy(message.begin(), message.end(), copy);
    pipe_.OnReceive(peer_, copy, static_cast<std::uint32_t>(message.size()));
    delete[] copy;
  }

  ComponentUserID peer_{1, 0, 1001};
  test_support::CollectingNotifier delivered_;
  test_support::RecordingSender sender_;
  CEventPipeApp pipe_{ComponentUserID(52, 0, 3), &delivered_, &sender_};
};

// Writes nothing but fails, as a body too big for its message would.
class UnwritableEvent final : public CEvent {
 public:
  const char* GetName() override { return "UnwritableEvent"; }
  std::uint32_t GetClsid() override { return 9; }

 protected:
  void SaveBody(COStream&) override { throw stream_error{stream_error::kBorrowedOverflow}; }
  void LoadBody(CIStream&) override {}
};

TEST_F(EventPipe, SendingWritesTheHeaderAndBodyAndHandsTheResultBack) {
  // Only the low 24 bits of the sub id reach the header; the body keeps all.
  CEventRemoteCall call(peer_, peer_, 0xFF123456, 1, CDynamicStreamBuf(8));
  sender_.result = 5;
  EXPECT_EQ(pipe_.SendEvent(ComponentUserID(51, 0, 9), &call), 5);
  ASSERT_EQ(sender_.messages.size(), 1u);
  const Bytes& m = sender_.messages[0];
  EXPECT_EQ(Bytes(m.begin(), m.begin() + 4), (Bytes{0x56, 0x34, 0x12, 0x00}));
  EXPECT_EQ(Bytes(m.begin() + 28, m.begin() + 32), (Bytes{0x56, 0x34, 0x12, 0xFF}));
  EXPECT_TRUE(sender_.destinations[0] == ComponentUserID(51, 0, 9));
  EXPECT_EQ(pipe_.GetSentCount(), 1u);
  // A message longer than the first 128 bytes goes out whole.
  CEventCallResult big(2, 0, CDynamicStreamBuf(8));
  const std::string payload(500, 'p');
  big.Result().Write(payload.data(), 0, 500);
  sender_.result = 0;
  EXPECT_EQ(pipe_.SendEvent(peer_, &big), 0);
  EXPECT_EQ(sender_.messages[1].size(), 4u + 12u + 500u);
  EXPECT_EQ(pipe_.GetSentCount(), 2u);
}

TEST_F(EventPipe, AnEventThatCannotBeWrittenIsNotSent) {
  UnwritableEvent event;
  corekit::LogCapture capture;
  EXPECT_EQ(pipe_.SendEvent(peer_, &event), -2);
  EXPECT_TRUE(sender_.messages.empty());
  EXPECT_EQ(pipe_.GetSentCount(), 0u);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, "SaveStream error UnwritableEvent\n");
  EXPECT_EQ(capture.Lines()[0].category, 30);
  EXPECT_EQ(capture.Lines()[0].level, 400);
  // Without a pipe nothing can go out.
  CEventPipeApp no_pipe(ComponentUserID(), nullptr, nullptr);
  CEventUserBind bind;
  EXPECT_EQ(no_pipe.SendEvent(peer_, &bind), -1);
}

TEST_F(EventPipe, ReceivedEventsReachTheNotifierWithTheirSender) {
  // Extra bytes after a body are ignored.
  Receive({0, 0, 0, 0x06, 0x99, 0x98});
  Receive({0, 0, 0, 3, 1, 0, 0, 0, 2, 0, 0, 0, 0x77});
  ASSERT_EQ(delivered_.events.size(), 2u);
  EXPECT_EQ(delivered_.events[0]->GetClsid(), event_clsid::kUserBind);
  EXPECT_TRUE(delivered_.senders[0] == peer_);
  auto* result = static_cast<CEventUserRegisterResult*>(delivered_.events[1]);
  EXPECT_EQ(result->GetResult(), 1u);
  EXPECT_EQ(result->GetLoginNumber(), 2u);
  EXPECT_EQ(pipe_.GetReceivedCount(), 2u);
  EXPECT_EQ(pipe_.GetDroppedCount(), 0u);
}

// Every malformed message is dropped with its one line, counted, and never
// delivered; none is read past its end.
TEST_F(EventPipe, MalformedMessagesAreDroppedWithTheirLogLines) {
  const Bytes call_header = {0, 0, 0, 0};
  Bytes call_without_arguments = call_header;
  call_without_arguments.resize(4 + 32, 0);  // both ids, sub id and call number, no length
  Bytes call_cut_arguments = call_without_arguments;
  call_cut_arguments.insert(call_cut_arguments.end(), {5, 0, 0, 0, 'a', 'b', 'c', 'd'});
  Bytes call_other_sub_id = call_without_arguments;
  call_other_sub_id[0] = 1;       // header sub id 1
  call_other_sub_id[4 + 24] = 2;  // body sub id 2
  call_other_sub_id.insert(call_other_sub_id.end(), {0, 0, 0, 0});
  Bytes call_huge_arguments = call_without_arguments;
  call_huge_arguments.insert(call_huge_arguments.end(), {0xFF, 0xFF, 0xFF, 0xFF, 'a'});
  const struct {
    const char* what;
    Bytes message;
    std::vector<std::string> lines;
    bool counted_as_received;  // an event was made for it
  } cases[] = {
      {"empty message", {}, {"no clsid or sub_clsid", "stream error 1"}, true},
      {"three bytes", {6, 0, 0}, {"no clsid or sub_clsid", "stream error 1"}, true},
      {"unknown class", {0, 0, 0, 71}, {"unknown clsid 71"}, false},
      {"top byte 128", {0, 0, 0, 0x80}, {"unknown clsid -128"}, false},
      {"top byte 255", {1, 2, 3, 0xFF, 0, 0, 0, 0}, {"unknown clsid -1"}, false},
      {"caller cut", {0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0}, {"stream error 1"}, true},
      {"no argument length", call_without_arguments, {"stream error 1"}, true},
      {"arguments cut", call_cut_arguments, {"stream error 1"}, true},
      {"argument length past the end", call_huge_arguments, {"stream error 1"}, true},
      {"call result of 6 bytes", {0, 0, 0, 1, 7, 0, 0, 0, 0, 0}, {"stream error 1"}, true},
      {"result bytes cut", {0, 0, 0, 1, 7, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 'x'}, {"stream error 1"}, true},
      {"register result cut", {0, 0, 0, 3, 1, 0, 0, 0, 2, 0, 0}, {"stream error 1"}, true},
      {"unregister result cut", {0, 0, 0, 5, 1}, {"stream error 1"}, true},
      {"bind result cut", {0, 0, 0, 7}, {"stream error 1"}, true},
      // The header's sub id must be the body's: 0 for a bind, the low 24
      // bits of a call's.
      {"bind with a sub id", {0xEF, 0xCD, 0xAB, 0x06}, {"sub clsid mismatch 11259375 0"}, true},
      {"call whose header disagrees", call_other_sub_id, {"sub clsid mismatch 1 2"}, true},
  };
  std::uint32_t received = 0, dropped = 0;
  os::UseManualClock(5000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    os::AdvanceManualClock(1000);  // each its own line
    corekit::LogCapture capture;
    Receive(c.message);
    std::vector<std::string> net_lines;
    for (const auto& line : capture.Lines())
      if (line.category == 30) {
        EXPECT_EQ(line.level, 400);
        net_lines.push_back(line.text.substr(0, line.text.size() - 1));
      }
    EXPECT_EQ(net_lines, c.lines);
    EXPECT_TRUE(delivered_.events.empty());
    received += c.counted_as_received ? 1 : 0;
    EXPECT_EQ(pipe_.GetReceivedCount(), received);
    EXPECT_EQ(pipe_.GetDroppedCount(), ++dropped);
  }
  os::UseRealClock();
}

// A sender of nothing but bad messages writes a line of each kind a second,
// which says how many were left out; another sender is heard all the same.
TEST_F(EventPipe, RepeatedDropsOfOneSenderWriteALineASecond) {
  os::UseManualClock(5000);
  corekit::LogCapture capture;
  for (int i = 0; i < 20000; ++i) {
    Receive({0, 0, 0, 71});
    if (i % 100 == 99) os::AdvanceManualClock(10);  // two seconds in all
  }
  Receive({0, 0, 0, 1, 7});
  const std::uint8_t other[] = {0, 0, 0, 72};
  pipe_.OnReceive(ComponentUserID(1, 0, 4242), other, sizeof other);
  os::UseRealClock();
  std::vector<std::string> lines;
  for (const auto& line : capture.Lines())
    if (line.category == 30) lines.push_back(line.text.substr(0, line.text.size() - 1));
  // The last 9 999 wait for the next line of their kind.
  EXPECT_EQ(lines, (std::vector<std::string>{"unknown clsid 71", "unknown clsid 71 (9999 more)", "stream error 1",
                                             "unknown clsid 72"}));
  EXPECT_EQ(pipe_.GetDroppedCount(), 20002u);
}

TEST_F(EventPipe, ReSendNoticesAreKeptOnlyBetweenKind52AndKind52Or58) {
  os::UseManualClock(777);
  ComponentUserID peer(52, 0, 0);
  peer.SetName("GATE");
  corekit::LogCapture capture;
  pipe_.NotifyReSendConn(peer);
  std::uint32_t tick = 0;
  EXPECT_TRUE(pipe_.GetReSendTime(peer, tick));
  EXPECT_EQ(tick, 777u);
  EXPECT_TRUE(capture.Contains("NotifyReSendConn GATE"));
  // Another peer kind, or an own kind other than 52 and 58, records nothing.
  pipe_.NotifyReSendConn(ComponentUserID(53, 0, 8));
  EXPECT_FALSE(pipe_.GetReSendTime(ComponentUserID(53, 0, 8), tick));
  CEventPipeApp client_pipe(ComponentUserID(1, 0, 1), nullptr, nullptr);
  client_pipe.NotifyReSendConn(peer);
  EXPECT_FALSE(client_pipe.GetReSendTime(peer, tick));
  CEventPipeApp pipe58(ComponentUserID(58, 0, 1), nullptr, nullptr);
  pipe58.NotifyReSendConn(peer);
  EXPECT_TRUE(pipe58.GetReSendTime(peer, tick));
  os::UseRealClock();
}

TEST_F(EventPipe, EndingThePipeHasTheFactoriesReportWhatIsStillOut) {
  Receive({0, 0, 0, 6});
  ASSERT_EQ(delivered_.events.size(), 1u);
  corekit::LogCapture capture;
  { CEventPipeApp other(ComponentUserID(), nullptr, nullptr); }
  EXPECT_TRUE(capture.Contains("CEventUserBind has 1leaks"));
}

}  // namespace
