// The gradient dissolve listener on an avatar: the begin block, the progress
// each mode sends, the sub-parts and effects it hides and shows, and the
// reset when the action is left.
#include "actor/listeners/gradient_dissolve_listener.h"

#include <vector>

#include "corekit/stand_in.h"
#include "listener_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;
using Item = ActionControlHumanGradientDissolveDataItem;

// Follows one listener through entering an action, its periods and leaving it, and checks two
// journals: the engine's, for the begin block and the progress sent with SetFloatB, and the
// fixture's, for sub-parts and effects hidden or shown. Clearing one leaves the other as it was.
// The listener carries state between frames, namely whether the dissolve was begun, whether a
// period is handled and which item is current, so the order of frames in a test matters as much as
// their times.
ActionControlHumanGradientDissolveData Data(std::vector<Item> items, std::string action = "fade_pm") {
  ActionControlHumanGradientDissolveData data;
  data.kind = action_period_kind::kGradientDissolve;
  data.actionName = std::move(action);
  data.items = std::move(items);
  return data;
}

// Colour, the two values and the name keep their defaults; only the begin block test sets them.
Item Period(std::int32_t begin, std::int32_t end, std::int32_t mode, std::list<std::int32_t> slots = {}) {
  Item item;
  item.begin = begin;
  item.end = end;
  item.mode = mode;
  item.partSlots = std::move(slots);
  return item;
}

// The effect lines of hiding (0) or showing (1) everything the listener hides.
Lines EffectLines(const char* visible) {
  Lines lines{std::string("showEffectGroup(BODYPART_DRESS_ATTACH_EFFECT,") + visible + ")"};
  // Both ends of a range are included, so the ranges give 11, 3 and 4 slots, eighteen in all. With
  // the group's line that makes nineteen lines.
  for (const auto& [first, last] : {std::pair{23, 33}, {48, 50}, {58, 61}})
    for (int slot = first; slot <= last; ++slot)
      lines.push_back("showFixedEffect(" + std::to_string(slot) + "," + visible + ")");
  return lines;
}

// Adds a ready-made listener and short forms for the SetFloatB lines to the fixture, which owns
// the human and both journals.
class GradientDissolveTest : public ListenerTest {
 protected:
  // Made for the avatar and entered into its action.
  std::unique_ptr<CActionHumanGradientDissolveControlListener> Listener(ActionControlHumanGradientDissolveData data) {
    // The parameter ends with this call, so the returned listener must not read the data through
    // this pointer later.
    auto listener = std::make_unique<CActionHumanGradientDissolveControlListener>(&data);
    listener->setActor(human);
    listener->onActionChange("idle", data.actionName);
    return listener;
  }
  Lines Progress() { return ModelCalls("SetFloatB"); }
  // Takes the number as text, since it is compared with the journal's printed form: 49 / 99 is
  // written "0.494949".
  std::string Sent(const char* value) { return human->model().name + ".SetFloatB(" + value + ")"; }
};

TEST_F(GradientDissolveTest, ModeZeroSendsTheProgressAndALaterModeOnePeriodPlaysItBack) {
  auto listener = Listener(Data({Period(100, 200, 0), Period(300, 400, 1)}));
  EXPECT_EQ(listener->getKind(), action_period_kind::kGradientDissolve);
  for (const std::int32_t t : {50, 100, 150, 200, 250, 300, 350, 400, 450}) Frame(*listener, "fade_pm", t);
  // The first frame begins the dissolve and sends nothing before it.
  EXPECT_EQ(Progress(), (Lines{Sent("0.5"), Sent("1"), Sent("0"), Sent("1"), Sent("0.5"), Sent("0"), Sent("0")}));
  // The mode one period relies on the dissolve begun by the first period and doesn't begin
  // another.
  EXPECT_EQ(ModelCalls("BeginGradientDissolve").size(), 1u);
  EXPECT_FALSE(listener->isHandled());
}

TEST_F(GradientDissolveTest, TheBeginBlockPointsAtTheColourOnlyForExactlyThreeValues) {
  const struct {
    std::vector<float> colour;
    const char* block;
  } cases[] = {{{}, "null"}, {{1, 0.5f}, "null"}, {{1, 0.5f, 0.25f}, "1,0.5,0.25"}, {{1, 0.5f, 0.25f, 2}, "null"}};
  for (const auto& c : cases) {
    Item item = Period(0, 100, 0);
    item.colour = c.colour;
    item.valueA = 0.75f;
    item.valueB = 3;
    item.name = "edge";
    auto listener = Listener(Data({item}));
    // The journal is shared by all four cases, so without this a later case would also find the
    // earlier begin blocks.
    engine.journal().Clear();
    Frame(*listener, "fade_pm", 10);
    EXPECT_EQ(ModelCalls("BeginGradientDissolve"),
              (Lines{human->model().name + ".BeginGradientDissolve(" + c.block + ",0.75,3,edge)"}))
        << c.colour.size();
  }
}

TEST_F(GradientDissolveTest, AnActionOfModeOneItemsNeverBeginsButStillHidesAndShows) {
  auto listener = Listener(Data({Period(0, 100, 1, {12}), Period(200, 300, 1, {12})}));
  for (const std::int32_t t : {0, 50, 150, 250, 350}) Frame(*listener, "fade_pm", t);
  EXPECT_TRUE(ModelCalls("BeginGradientDissolve").empty());
  // The frames at 0, 50 and 250 fall inside periods but send no progress, because no dissolve was
  // begun. The undos at 150 and 350 send 0 regardless.
  EXPECT_EQ(Progress(), (Lines{Sent("0"), Sent("0")})) << "only the undos send";
  Lines expected{};
  // Two periods, hidden and then shown, at twenty lines a time make eighty expected lines.
  for (int period = 0; period < 2; ++period) {
    for (const char* visible : {"0", "1"}) {
      expected.push_back(std::string("showSubPart(") + visible + ",2)");
      const Lines effects = EffectLines(visible);
      expected.insert(expected.end(), effects.begin(), effects.end());
    }
  }
  EXPECT_EQ(journal, expected)
      << "slot 12's sub-part, the group, then the eighteen slots, hidden and shown in one order";
}

TEST_F(GradientDissolveTest, PartsHiddenBeforeStayHiddenAndUnrecordedOnesComeBack) {
  // This writes a record of its own for sub-part 2, which the listener must find and respect when
  // it shows parts again.
  human->setPartVisible(false, 2);  // slot 12, hidden before the period
  human->setPartVisible(true, 3);   // slot 13, visible before
  // Slot 57 is sub-part 13's and has no record; 9 and 23 are no sub-parts.
  auto listener = Listener(Data({Period(0, 100, 0, {12, 13, 57, 9, 23})}));
  Frame(*listener, "fade_pm", 10);
  using Flags = std::map<std::int32_t, bool>;
  // The map holds true for hidden. During the period all three are hidden, whatever their state
  // was before.
  EXPECT_EQ(human->getPartHiddenFlags(), (Flags{{2, true}, {3, true}, {13, true}}));
  Frame(*listener, "fade_pm", 200);
  // Sub-part 2 keeps its earlier hidden state. Sub-part 13 had no record and counts as visible
  // before, so it comes back like sub-part 3.
  EXPECT_EQ(human->getPartHiddenFlags(), (Flags{{2, true}, {3, false}, {13, false}}));
}

TEST_F(GradientDissolveTest, BackToBackPeriodsAreOneSpanAndTheUndoShowsTheCurrentItemsParts) {
  auto listener = Listener(Data({Period(0, 100, 0, {12}), Period(101, 200, 0, {14})}));
  Frame(*listener, "fade_pm", 50);
  Frame(*listener, "fade_pm", 150);  // the second item's progress, nothing hidden again
  // The second item's own times are used: (150 - 101) / (200 - 101) = 49 / 99. The frame at 50
  // only began the dissolve and sent nothing.
  EXPECT_EQ(Progress(), (Lines{Sent("0.494949")}));
  EXPECT_EQ(journal.size(), 20u) << "sub-part 2, the group and the eighteen slots, once";
  Frame(*listener, "fade_pm", 250);
  using Flags = std::map<std::int32_t, bool>;
  // Sub-part 2 was hidden by the first item; the undo shows the second's.
  EXPECT_EQ(human->getPartHiddenFlags(), (Flags{{2, true}}));
}

TEST_F(GradientDissolveTest, APeriodOfOneMillisecondSendsZeroAtItsBegin) {
  auto listener = Listener(Data({Period(100, 100, 0), Period(101, 200, 0)}));
  for (const std::int32_t t : {100, 100, 101}) Frame(*listener, "fade_pm", t);
  // The first frame begins and sends nothing. The second is at the begin of a period without
  // length and gives 0; at 101 the next item has just started, which is 0 again.
  EXPECT_EQ(Progress(), (Lines{Sent("0"), Sent("0")}));
}

TEST_F(GradientDissolveTest, LeavingTheActionOutsideThePeriodsStillClearsTheDissolve) {
  auto listener = Listener(Data({Period(0, 100, 0, {12})}));
  Frame(*listener, "fade_pm", 10);
  Frame(*listener, "fade_pm", 200);  // undone: progress 0, parts shown
  // Both journals are emptied, so what follows can only come from onActionChange.
  engine.journal().Clear();
  journal.clear();
  listener->onActionChange("fade_pm", "idle");
  EXPECT_EQ(Progress(), (Lines{Sent("0")})) << "the begun dissolve is reset";
  EXPECT_TRUE(journal.empty()) << "nothing was hidden any more";

  // Left while handled: the undo, then the reset of the dissolve.
  listener->onActionChange("idle", "fade_pm");
  Frame(*listener, "fade_pm", 10);
  engine.journal().Clear();
  listener->onActionChange("fade_pm", "idle");
  // One 0 more than when left outside a period: the first comes from the undo, the second from the
  // reset.
  EXPECT_EQ(Progress(), (Lines{Sent("0"), Sent("0")}));
  EXPECT_FALSE(listener->isHandled());
  // The time 10 lies inside the period, so only the disabled state can make this false.
  EXPECT_FALSE(listener->needHandle("fade_pm", 10)) << "disabled";
}

TEST_F(GradientDissolveTest, WithoutAHumanActorOrItsDataNothingHappens) {
  corekit::LogCapture log;
  ActionControlHumanGradientDissolveData data = Data({Period(0, 100, 0)});
  CActionHumanGradientDissolveControlListener unbound(&data);
  // No actor was set, so there is nothing to reset; the call logs one line at level 400 and
  // returns.
  unbound.onActionChange("fade_pm", "idle");
  EXPECT_EQ(log.Texts(), (Lines{"action_animation:destructor m_actor is null"}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, 400);

  ActionControlHumanWaterLevelData other;
  other.actionName = "fade_pm";
  CActionHumanGradientDissolveControlListener wrong(&other);
  wrong.setActor(human);
  wrong.onActionChange("idle", "fade_pm");
  Frame(wrong, "fade_pm", 0);
  EXPECT_FALSE(wrong.isHandled());
  // The water level data did have an action name. That it is missing here shows nothing was taken
  // over from data of the wrong type.
  EXPECT_TRUE(wrong.data().actionName.empty());
}

}  // namespace
}  // namespace actor_test
