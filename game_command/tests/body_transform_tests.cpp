// The body transform: the flag's state machine of the two operations, and
// the five modes' contract.
#include "game_command/body_transform.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game_command/command_event.h"
#include "game_command/game_command.h"
#include "game_command/tests/command_test_support.h"
#include "game_command/tests/event_test_support.h"

namespace {

using namespace command_tests;

const Bytes kBody = {0x10, 0x00, 0xFF, 0x7F, 0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
constexpr std::uint32_t kParameter = 0x12345678;

OwnedEvent EventWith(const Bytes& body, bool transformed) {
  OwnedEvent event(NewGameCommandEvent());
  event->Body().Write(body.data(), 0, static_cast<std::uint32_t>(body.size()));
  event->SetTransformed(transformed);
  return event;
}

Bytes Sent(std::uint32_t mode, std::uint32_t parameter, Bytes body) {
  ApplySendTransform(mode, parameter, body.data(), static_cast<std::uint32_t>(body.size()));
  return body;
}

TEST(BodyTransform, TheFlagsStateMachine) {
  const Bytes mode1 = Sent(1, kParameter, kBody);
  const struct {
    const char* what;
    bool send;  // OnSendTransform, else OnReceiveTransform
    bool transform;
    std::uint32_t mode;
    bool flag_before;
    Bytes body_before;
    bool flag_after;
    Bytes body_after;
  } cases[] = {
      {"send, switch off", true, false, 1, false, kBody, false, kBody},
      {"send, already transformed", true, true, 1, true, kBody, true, kBody},
      {"send, mode 1", true, true, 1, false, kBody, true, mode1},
      {"send, mode 0 only sets the flag", true, true, 0, false, kBody, true, kBody},
      {"send, mode 6 only sets the flag", true, true, 6, false, kBody, true, kBody},
      {"receive, switch off keeps the transformed bytes", false, false, 1, true, mode1, true, mode1},
      {"receive, plain body", false, true, 1, false, kBody, false, kBody},
      {"receive, mode 1", false, true, 1, true, mode1, false, kBody},
      {"receive, mode 0 only clears the flag", false, true, 0, true, kBody, false, kBody},
      {"receive, mode 6 only clears the flag", false, true, 6, true, kBody, false, kBody},
  };
  GameCommandBase command;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OwnedEvent event = EventWith(c.body_before, c.flag_before);
    if (c.send) {
      command.OnSendTransform(c.transform, c.mode, kParameter, event.get());
    } else {
      command.OnReceiveTransform(c.transform, c.mode, kParameter, event.get());
    }
    EXPECT_EQ(event->IsTransformed(), c.flag_after);
    EXPECT_EQ(BytesOf(event->Body()), c.body_after);
  }
  // Sending twice transforms once.
  OwnedEvent event = EventWith(kBody, false);
  command.OnSendTransform(true, 3, kParameter, event.get());
  command.OnSendTransform(true, 3, kParameter, event.get());
  EXPECT_EQ(BytesOf(event->Body()), Sent(3, kParameter, kBody));
  // Through the encode flow: the switch off on both sides leaves it plain.
  NoteResultCmd note;
  note.Result = 2;
  OwnedEvent plain(note.WriteToEvent(false, 2, kParameter));
  EXPECT_FALSE(plain->IsTransformed());
  EXPECT_EQ(BytesOf(plain->Body()), FieldBytes(note));
}

// The bytes each mode sends for kBody and kParameter, worked out by hand from
// the formulas of each mode (docs/ARCHITECTURE.md), which a peer implements:
// a changed formula that still inverts fails here.
TEST(BodyTransform, EachModeSendsItsKnownBytes) {
  const Bytes known[] = {
      {0x65, 0xCD, 0xDA, 0x34, 0x04, 0xE3, 0xE8, 0xF1, 0xA2, 0x84, 0x26, 0x60, 0x4B},
      {0x88, 0x57, 0x35, 0x94, 0xFC, 0x5C, 0x3C, 0x1C, 0x84, 0x64, 0x44, 0x24, 0x8C},
      {0x68, 0xAC, 0x2F, 0x6B, 0x8F, 0xEA, 0x8D, 0x88, 0x7C, 0xA6, 0xC8, 0xA8, 0x07},
      {0xC2, 0x18, 0xB3, 0xBA, 0xB2, 0x09, 0x3F, 0x52, 0xCE, 0x21, 0x53, 0x62, 0xD2},
      {0x70, 0x51, 0x32, 0x17, 0x7C, 0x55, 0x36, 0x13, 0xF8, 0x29, 0xCB, 0x12, 0x68},
  };
  for (std::uint32_t mode = 1; mode <= 5; ++mode) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    EXPECT_EQ(Sent(mode, kParameter, kBody), known[mode - 1]);
    // The receiving side turns the known bytes back.
    Bytes received = known[mode - 1];
    ApplyReceiveTransform(mode, kParameter, received.data(), static_cast<std::uint32_t>(received.size()));
    EXPECT_EQ(received, kBody);
  }
}

TEST(BodyTransform, EveryModeRoundTripsEveryLength) {
  const std::uint32_t parameters[] = {0, 1, 0x80, kParameter, 0xFFFFFFFF};
  std::vector<Bytes> bodies = {{}, {0x00}, {0xAB}, kBody};
  Bytes long_body(1000);
  for (std::size_t i = 0; i < long_body.size(); ++i) long_body[i] = static_cast<std::uint8_t>(i * 31 + 7);
  bodies.push_back(long_body);
  for (std::uint32_t mode = 1; mode <= 5; ++mode) {
    for (const std::uint32_t parameter : parameters) {
      for (const Bytes& body : bodies) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " parameter " << parameter << " size " << body.size());
        Bytes bytes = Sent(mode, parameter, body);
        EXPECT_EQ(bytes.size(), body.size());
        EXPECT_EQ(Sent(mode, parameter, body), bytes);  // by the bytes, mode and parameter alone
        ApplyReceiveTransform(mode, parameter, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(bytes, body);
      }
      // A long body is transformed at all.
      EXPECT_NE(Sent(mode, parameter, long_body), long_body);
    }
  }
}

TEST(BodyTransform, TheFiveModesGiveFiveResults) {
  std::set<Bytes> results;
  for (std::uint32_t mode = 1; mode <= 5; ++mode) results.insert(Sent(mode, kParameter, kBody));
  results.insert(kBody);
  EXPECT_EQ(results.size(), 6u);
  // Another parameter gives other bytes in every mode.
  for (std::uint32_t mode = 1; mode <= 5; ++mode)
    EXPECT_NE(Sent(mode, kParameter, kBody), Sent(mode, kParameter + 0x01010101, kBody)) << mode;
}

}  // namespace
