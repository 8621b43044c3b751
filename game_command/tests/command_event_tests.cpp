// The command event: its factory and pool, its body form, the encode,
// decode and dispatch flows, and a command's way through two event pipes.
#include "game_command/command_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "corekit/stand_in.h"
#include "game_command/command_registry.h"
#include "game_command/tests/command_test_support.h"
#include "game_command/tests/event_test_support.h"
#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

using namespace command_tests;

class CommandEvent : public testing::Test {
 protected:
  void SetUp() override { RegisterDescriptions(); }
};

TEST_F(CommandEvent, ANewEventIsPlainEmptyAndOfClass70) {
  OwnedEvent event(NewGameCommandEvent());
  ASSERT_NE(event, nullptr);
  EXPECT_STREQ(event->GetName(), "GLEvent_GameCommand");
  EXPECT_EQ(event->GetClsid(), 70u);
  EXPECT_EQ(event->GetSubClsid(), 0xFFFFFFFFu);  // command id -1
  EXPECT_EQ(event->GetCommandId(), -1);
  EXPECT_EQ(event->Body().Size(), 0u);
  EXPECT_FALSE(event->IsTransformed());
  EXPECT_EQ(event->GetRefCount(), 1);
  EXPECT_STREQ(event->GetFactory()->GetName(), "GLEvent_GameCommand");
}

TEST_F(CommandEvent, EncodingWithTheTransformOffCarriesTheFieldStream) {
  GameCommandBase base;
  base.m_player_id = PlayerId(0x0102030405060708);
  base.m_extra_value = 9;
  OwnedEvent event(base.WriteToEvent(false, 1, 77));
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->GetSubClsid(), 0u);
  EXPECT_FALSE(event->IsTransformed());
  EXPECT_EQ(BytesOf(event->Body()), FieldBytes(base));
  EXPECT_EQ(SavedForm(*event), BodyForm(0, 0, FieldBytes(base)));
  EXPECT_EQ(SavedForm(*event).size(), 9u + 12u);
  // Small bodies stay inside the event.
  EXPECT_EQ(event->Body().Capacity(), 128u);
}

// The sample of every class comes back equal through the body form, with
// the transform off and in every mode; only its round value for the round
// result, whose body carries nothing else of it.
TEST_F(CommandEvent, EveryClassRoundTripsThroughItsEventInEveryMode) {
  struct Transform {
    bool on;
    std::uint32_t mode;
  };
  const Transform transforms[] = {{false, 0}, {true, 1}, {true, 2}, {true, 3}, {true, 4}, {true, 5}};
  for (const CommandRow& row : CommandRows()) {
    for (const Transform& t : transforms) {
      SCOPED_TRACE(testing::Message() << row.name << " mode " << t.mode);
      Owned sample = Create(row.id);
      row.fill(*sample);
      OwnedEvent sent(sample->WriteToEvent(t.on, t.mode, 0xC0FFEE11));
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->GetSubClsid(), static_cast<std::uint32_t>(row.id));
      EXPECT_EQ(sent->IsTransformed(), t.on);
      const Bytes form = SavedForm(*sent);
      std::int32_t code = -1;
      OwnedEvent received = LoadedEvent(form, code);
      ASSERT_EQ(code, 0);
      EXPECT_EQ(received->IsTransformed(), t.on);
      Owned fresh = Create(row.id);
      corekit::LogCapture log;
      EXPECT_TRUE(fresh->ReadFromEvent(received.get(), t.on, t.mode, 0xC0FFEE11));
      EXPECT_TRUE(log.Texts().empty());
      EXPECT_FALSE(received->IsTransformed());
      if (row.id == CommandInfo<RespRoundCmd>::id) {
        EXPECT_EQ(static_cast<RespRoundCmd&>(*fresh).GetRoundValue(), 5);
      } else {
        EXPECT_TRUE(row.equal(*fresh, *sample));
        // The body is the field stream again, once turned back.
        EXPECT_EQ(BytesOf(received->Body()), FieldBytes(*sample));
      }
    }
  }
}

TEST_F(CommandEvent, DispatchMakesTheCommandOfTheEventsId) {
  DjNoteResultCmd dj;
  dj.LocalTime = 1234;
  dj.m_player_id = PlayerId(-5);
  OwnedEvent event(dj.WriteToEvent(true, 3, 5));
  Owned dispatched(event->Dispatch(true, 3, 5));
  ASSERT_NE(dispatched, nullptr);
  ASSERT_TRUE(typeid(*dispatched) == typeid(DjNoteResultCmd));
  EXPECT_EQ(static_cast<DjNoteResultCmd&>(*dispatched), dj);
  EXPECT_EQ(event->GetRefCount(), 1);
  // An id without a creator: null and the registry's one line.
  event->SetCommandId(3);
  corekit::LogCapture log;
  EXPECT_EQ(event->Dispatch(false, 0, 0), nullptr);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"CGameCommandCreatorFactor CreateCommand NULL 3"});
}

TEST_F(CommandEvent, TheFlagLoadsByItsLowestBitAndALengthPastTheBytesFails) {
  const struct {
    std::uint8_t flag;
    bool transformed;
  } flags[] = {{0, false}, {1, true}, {2, false}, {3, true}, {254, false}, {255, true}};
  for (const auto& f : flags) {
    SCOPED_TRACE(static_cast<int>(f.flag));
    std::int32_t code = -1;
    OwnedEvent event = LoadedEvent(BodyForm(14, f.flag, {1, 2, 3}), code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(event->IsTransformed(), f.transformed);
    EXPECT_EQ(event->GetCommandId(), 14);
    EXPECT_EQ(BytesOf(event->Body()), (Bytes{1, 2, 3}));
    // Saved again, the flag is 0 or 1.
    EXPECT_EQ(SavedForm(*event)[4], f.transformed ? 1 : 0);
  }
  // A length past the bytes: stream error 1, and nothing copied or grown.
  for (const std::uint32_t length : {4u, 1000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(length);
    Bytes form = BodyForm(1, 0, {1, 2, 3});
    std::memcpy(form.data() + 5, &length, 4);
    std::int32_t code = -1;
    OwnedEvent event = LoadedEvent(form, code);
    EXPECT_EQ(code, stream_error::kOutOfRange);
    EXPECT_EQ(event->Body().Size(), 0u);
    EXPECT_EQ(event->Body().Capacity(), 128u);
  }
  // Cut inside the fixed part.
  const Bytes empty = BodyForm(1, 0, {});
  for (std::size_t size = 0; size < empty.size(); ++size) {
    std::int32_t code = -1;
    LoadedEvent(Bytes(empty.begin(), empty.begin() + static_cast<long>(size)), code);
    EXPECT_EQ(code, stream_error::kOutOfRange) << size;
  }
}

TEST_F(CommandEvent, ALargeBodyGrowsOutOfTheEventAndLoadsWhole) {
  SendAnswerCmd answer;
  answer.m_player_id = PlayerId(3);
  OwnedEvent event(answer.WriteToEvent(false, 0, 0));
  Bytes body(5000);
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<std::uint8_t>(i * 7);
  event->Body().Clear();
  event->Body().Write(body.data(), 0, static_cast<std::uint32_t>(body.size()));
  std::int32_t code = -1;
  OwnedEvent loaded = LoadedEvent(SavedForm(*event), code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(BytesOf(loaded->Body()), body);
}

TEST_F(CommandEvent, ReadingRefusesAnotherCommandsEventAndOtherEvents) {
  NoteBarResultCmd bar;
  bar.Result = 4;
  OwnedEvent event(bar.WriteToEvent(true, 2, 99));
  const Bytes transformed = BytesOf(event->Body());
  NoteResultCmd note;
  note.Result = 6;
  note.BarIndex = 3;
  const NoteResultCmd before = note;
  corekit::LogCapture log;
  EXPECT_FALSE(note.ReadFromEvent(event.get(), true, 2, 99));
  EXPECT_EQ(note, before);
  // The transform is not undone either.
  EXPECT_TRUE(event->IsTransformed());
  EXPECT_EQ(BytesOf(event->Body()), transformed);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"ReadFromEvent command id 2 is not 1 of CMD_NoteResult"});
  // The round result checks the id too.
  RespRoundCmd round;
  EXPECT_FALSE(round.ReadFromEvent(event.get(), true, 2, 99));
  EXPECT_EQ(round.GetCompressMng().CommandCount(), 0u);
  // Not a command event, or none.
  CEventUserBind bind;
  EXPECT_FALSE(note.ReadFromEvent(&bind, false, 0, 0));
  EXPECT_FALSE(note.ReadFromEvent(nullptr, false, 0, 0));
  EXPECT_FALSE(round.ReadFromEvent(&bind, false, 0, 0));
  EXPECT_EQ(note, before);
}

TEST_F(CommandEvent, AShortFieldStreamStillYieldsItsCommand) {
  NoteResultCmd note;
  note.Result = 2;
  OwnedEvent event(note.WriteToEvent(false, 0, 0));
  event->Body().Clear();
  event->Body().Write("\x02\x00", 0, 2);
  corekit::LogCapture log;
  Owned dispatched(event->Dispatch(false, 0, 0));
  ASSERT_NE(dispatched, nullptr);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"input ERROR" + std::string("NoteResultCmd")});
}

TEST_F(CommandEvent, ReleasedEventsAreReusedWithoutNewBlocks) {
  OwnedEvent warm_a(NewGameCommandEvent()), warm_b(NewGameCommandEvent());
  const auto& pool = static_cast<GameCommandEventFactory*>(warm_a->GetFactory())->Pool();
  const std::int32_t blocks = pool.BlockCount();
  GLEvent_GameCommand* a = warm_a.get();
  GLEvent_GameCommand* b = warm_b.get();
  warm_a.reset();
  warm_b.reset();
  EXPECT_EQ(pool.LiveCount(), 0);
  for (int round = 0; round < 3; ++round) {
    OwnedEvent first(NewGameCommandEvent()), second(NewGameCommandEvent());
    EXPECT_TRUE((first.get() == a && second.get() == b) || (first.get() == b && second.get() == a));
    // A reused block holds a fresh event.
    EXPECT_EQ(first->GetCommandId(), -1);
    EXPECT_EQ(first->Body().Size(), 0u);
    first->SetCommandId(9);
    first->SetTransformed(true);
    first->Body().Write("abc", 0, 3);
  }
  EXPECT_EQ(pool.BlockCount(), blocks);
}

TEST_F(CommandEvent, TheLeakReportNamesTheEventsStillOut) {
  OwnedEvent first(NewGameCommandEvent());
  IEventFactory* factory = first->GetFactory();
  {
    OwnedEvent second(NewGameCommandEvent()), third(NewGameCommandEvent());
    corekit::LogCapture log;
    factory->ReportLeaks();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "GLEvent_GameCommand has 3leaks\n");
    EXPECT_EQ(log.Lines()[0].category, 10);
    EXPECT_EQ(log.Lines()[0].level, 500);
  }
  first.reset();
  corekit::LogCapture log;
  factory->ReportLeaks();
  EXPECT_TRUE(log.Lines().empty());
}

// Runs in a process of its own (as every test does): no command event has
// been made before it.
TEST(CommandEventFactory, EightThreadsMakingTheFirstEventRegisterOneFactory) {
  ASSERT_EQ(corekit::EventFactoryRegistrations(70), 0u);
  std::atomic<int> waiting{8};
  std::vector<GLEvent_GameCommand*> events(8, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) {
      }
      events[i] = NewGameCommandEvent();
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(corekit::EventFactoryRegistrations(70), 1u);
  ASSERT_NE(events[0], nullptr);
  IEventFactory* factory = events[0]->GetFactory();
  for (GLEvent_GameCommand* event : events) {
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetFactory(), factory);
  }
  for (GLEvent_GameCommand* event : events) event->Release();
}

// A class 70 of somebody else's: no command event, and an error line.
TEST(CommandEventFactory, AnotherEventUnderClass70GivesNoEvent) {
  ASSERT_EQ(corekit::EventFactoryRegistrations(70), 0u);
  test_support::EventFactories().RegisterFactory(70, new CEventFactory<CEventUserBind>("Other"));
  NoteResultCmd note;
  corekit::LogCapture log;
  EXPECT_EQ(note.WriteToEvent(false, 0, 0), nullptr);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"NewGameCommandEvent not a GLEvent_GameCommand: CEventUserBind"});
  RespRoundCmd round;
  EXPECT_EQ(round.WriteToEvent(false, 0, 0), nullptr);
}

// Two processes' event pipes joined in memory: a command sent by one is
// dispatched by the other with its fields; a message whose header names
// another command than its body is dropped and counted.
TEST_F(CommandEvent, ACommandTravelsBetweenTwoEventPipes) {
  const ComponentUserID client_id(1, 0, 1001), server_id(53, 0, 7);
  test_support::LoopbackSender client_wire(client_id), server_wire(server_id);
  test_support::CollectingNotifier at_server;
  CEventPipeApp client(client_id, nullptr, &client_wire);
  CEventPipeApp server(server_id, &at_server, &server_wire);
  client_wire.Connect(&server);

  ParkourNoteResultCmd sent;
  sent.m_player_id = PlayerId(1001);
  sent.FireMusicTime = 777;
  sent.ComboHitNeedCount = 5;
  OwnedEvent event(sent.WriteToEvent(true, 4, 31337));
  EXPECT_EQ(client.SendEvent(server_id, event.get()), 0);
  EXPECT_EQ(client_wire.Flush(), 1);
  ASSERT_EQ(at_server.events.size(), 1u);
  GLEvent_GameCommand* received = AsGameCommandEvent(at_server.events[0]);
  ASSERT_NE(received, nullptr);
  Owned command(received->Dispatch(true, 4, 31337));
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(static_cast<ParkourNoteResultCmd&>(*command), sent);

  // The header says command 5, the body command 65.
  test_support::RecordingSender recorder;
  CEventPipeApp recording(client_id, nullptr, &recorder);
  recording.SendEvent(server_id, event.get());
  Bytes message = recorder.messages.at(0);
  message[0] = 5;
  corekit::LogCapture log;
  server.OnReceive(client_id, message.data(), static_cast<std::uint32_t>(message.size()));
  EXPECT_EQ(at_server.events.size(), 1u);
  EXPECT_EQ(server.GetDroppedCount(), 1u);
  EXPECT_TRUE(log.Contains("sub clsid mismatch 5 65"));
}

}  // namespace
