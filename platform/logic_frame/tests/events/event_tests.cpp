#include "module_base/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "module_base/event_factory.h"
#include "module_base/framework_events.h"

namespace {

// A text body, so that every stream error code can be provoked.
class TextEvent final : public CEvent {
 public:
  ~TextEvent() override { ++destroyed; }
  const char* GetName() override { return "TextEvent"; }
  std::uint32_t GetClsid() override { return 99; }
  static inline int destroyed = 0;
  std::string text = "hello";

 protected:
  void SaveBody(COStream& out) override { out << text; }
  void LoadBody(CIStream& in) override { in >> text; }
};

TEST(CEvent, TheLastReleaseReturnsTheEventToItsFactorysPool) {
  auto* factory = new CEventFactory<TextEvent>("TextEvent");
  IEvent* event = factory->Create();
  EXPECT_EQ(static_cast<CEvent*>(event)->GetFactory(), factory);
  EXPECT_EQ(event->AddRef(), 2);
  EXPECT_EQ(event->Release(), 1);
  EXPECT_EQ(factory->Pool().LiveCount(), 1);
  const int destroyed = TextEvent::destroyed;
  EXPECT_EQ(event->Release(), 0);
  EXPECT_EQ(TextEvent::destroyed, destroyed + 1);
  EXPECT_EQ(factory->Pool().LiveCount(), 0);
  EXPECT_EQ(factory->Pool().BlockCount(), 1);
  // The block is reused: no second block from the heap.
  IEvent* again = factory->Create();
  EXPECT_EQ(again, event);
  EXPECT_EQ(static_cast<TextEvent*>(again)->text, "hello");
  EXPECT_EQ(factory->Pool().BlockCount(), 1);
  again->Release();
  factory->Release();
}

// An event whose construction fails while fail is set.
class FragileEvent final : public CEvent {
 public:
  FragileEvent() {
    if (fail) throw std::runtime_error("no event");
  }
  const char* GetName() override { return "FragileEvent"; }
  std::uint32_t GetClsid() override { return 98; }
  static inline bool fail = false;

 protected:
  void SaveBody(COStream&) override {}
  void LoadBody(CIStream&) override {}
};

TEST(CEventObjectPool, AFailedConstructionLeavesNoLiveBlockAndKeepsTheBlock) {
  auto* factory = new CEventFactory<FragileEvent>("FragileEvent");
  FragileEvent::fail = true;
  EXPECT_THROW(factory->Create(), std::runtime_error);
  FragileEvent::fail = false;
  EXPECT_EQ(factory->Pool().LiveCount(), 0);
  EXPECT_EQ(factory->Pool().BlockCount(), 1);
  // The idle block serves the next event.
  IEvent* event = factory->Create();
  EXPECT_EQ(factory->Pool().LiveCount(), 1);
  EXPECT_EQ(factory->Pool().BlockCount(), 1);
  event->Release();
  factory->Release();
}

TEST(CEvent, QueryInterfaceAnswersOnlyIEventAndIWellknown) {
  CEventUserBind event;
  for (std::uint32_t id : {IEvent::kInterfaceId, IWellknown::kInterfaceId}) {
    void* out = nullptr;
    EXPECT_EQ(event.QueryInterface(id, &out), 0);
    EXPECT_EQ(out, static_cast<IEvent*>(&event));
  }
  EXPECT_EQ(event.GetRefCount(), 3);
  void* untouched = &event;
  EXPECT_EQ(event.QueryInterface(2, &untouched), -1);
  EXPECT_EQ(untouched, &event);
  EXPECT_EQ(event.GetRefCount(), 3);
}

TEST(CEvent, ALocalEventWithoutFactoryIsLeftToItsOwner) {
  TextEvent local;
  EXPECT_EQ(local.Release(), 0);
  EXPECT_EQ(local.GetRefCount(), 1);
  EXPECT_EQ(local.text, "hello");
}

TEST(CEvent, SaveAndLoadReturnTheCodeOfTheStreamError) {
  // Out of range: a call result from 6 bytes.
  const std::uint8_t six[6] = {1, 0, 0, 0, 0, 0};
  CBorrowedStreamBuf short_body(six, sizeof six);
  CIStream short_in(short_body);
  CEventCallResult result;
  EXPECT_EQ(result.Load(short_in), 1);
  // Invalid string: the byte after the text is not 0.
  const std::uint8_t bad_text[6] = {1, 0, 0, 0, 'x', 'y'};
  CBorrowedStreamBuf bad(bad_text, sizeof bad_text);
  CIStream bad_in(bad);
  TextEvent text;
  EXPECT_EQ(text.Load(bad_in), 2);
  // Borrowed buffer overflow: writing past bytes owned by someone else.
  std::uint8_t room[4] = {};
  CBorrowedStreamBuf borrowed(room, sizeof room);
  COStream out(borrowed);
  EXPECT_EQ(text.Save(out), 3);
  // A body that fits loads without error.
  const std::uint8_t good[7] = {2, 0, 0, 0, 'o', 'k', 0};
  CBorrowedStreamBuf fine(good, sizeof good);
  CIStream fine_in(fine);
  EXPECT_EQ(text.Load(fine_in), 0);
  EXPECT_EQ(text.text, "ok");
}

TEST(CEventObjectPool, HalfTheIdleBlocksAreFreedOnlyWhenMoreThan50OutnumberHalfTheLive) {
  // 260 live; returning 60 leaves 200 live and 60 idle: 120 is not above 200,
  // so every block stays.
  auto* factory = new CEventFactory<TextEvent>("TextEvent");
  std::vector<IEvent*> events;
  for (int i = 0; i < 260; ++i) events.push_back(factory->Create());
  for (int i = 0; i < 60; ++i) events[i]->Release();
  EXPECT_EQ(factory->Pool().LiveCount(), 200);
  EXPECT_EQ(factory->Pool().BlockCount(), 260);
  for (int i = 60; i < 260; ++i) events[i]->Release();
  factory->Release();

  // 52 live returned one by one: the return that leaves 51 idle beside one
  // live event frees 25 of them; 27 blocks remain, and the last return (27
  // idle) frees nothing.
  factory = new CEventFactory<TextEvent>("TextEvent");
  events.clear();
  for (int i = 0; i < 52; ++i) events.push_back(factory->Create());
  for (int i = 0; i < 50; ++i) events[i]->Release();
  EXPECT_EQ(factory->Pool().BlockCount(), 52);
  events[50]->Release();
  EXPECT_EQ(factory->Pool().BlockCount(), 27);
  events[51]->Release();
  EXPECT_EQ(factory->Pool().BlockCount(), 27);
  EXPECT_EQ(factory->Pool().LiveCount(), 0);
  factory->Release();  // frees the idle blocks (the leak checker sees to that)

  // A pool that does not trim keeps all of them.
  CEventObjectPool keeping(sizeof(TextEvent), false);
  std::vector<void*> blocks;
  for (int i = 0; i < 52; ++i) blocks.push_back(keeping.Take([](void* block) { return block; }));
  for (void* block : blocks) keeping.Return(block);
  EXPECT_EQ(keeping.BlockCount(), 52);
  EXPECT_EQ(keeping.LiveCount(), 0);
}

#if defined(__SANITIZE_ADDRESS__)
// A free block is poisoned after its link: a use of a released event is
// reported.
TEST(CEventObjectPoolDeathTest, AReleasedEventsBlockIsPoisoned) {
  auto* factory = new CEventFactory<TextEvent>("TextEvent");
  auto* event = static_cast<TextEvent*>(factory->Create());
  event->text = "kept";
  event->Release();
  EXPECT_DEATH(event->text.push_back('x'), "use-after-poison");
  factory->Release();
}
#endif

TEST(CEventFactory, ReportsLeaksOnlyWhileEventsAreOut) {
  auto* factory = new CEventFactory<TextEvent>("TextEvent");
  corekit::LogCapture capture;
  factory->ReportLeaks();
  EXPECT_TRUE(capture.Lines().empty());
  IEvent* kept = factory->Create();
  factory->Create()->Release();
  factory->ReportLeaks();
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "TextEvent has 1leaks\n");
  EXPECT_EQ(lines[0].category, 10);
  EXPECT_EQ(lines[0].level, 500);
  EXPECT_STREQ(factory->GetName(), "TextEvent");
  kept->Release();
  factory->Release();
}

}  // namespace
