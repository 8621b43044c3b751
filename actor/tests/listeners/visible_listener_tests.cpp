// The visibility listener over a human whose dancer effects journal their
// calls: hiding and showing, the extra entry of each period and the switch
// between periods, the start and end effects, the effects attached late,
// the play state and the logged index errors.
#include "actor/listeners/visible_listener.h"

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor/action_period_listener_factory.h"
#include "corekit/stand_in.h"
#include "listener_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

using Extra = ActionControlHumanVisibleExtraDataItem;

// Steps a visibility listener through chosen times and compares the avatar's state and the exact
// order of effect calls after each step. Entry and Data build the record, in which the extra entry
// at an index belongs to the period at the same index. Added and Lit spell the expected journal
// lines, and Take hands the journal over and empties it, so each check covers the calls since the
// one before. The listener keeps its current period between frames, so the result of a frame
// depends on the frames before it.
Extra Entry(bool keepAvatarState, bool effectsOn, const char* startEffect = "", const char* endEffect = "") {
  Extra entry;
  entry.keepAvatarState = keepAvatarState;
  entry.effectsOn = effectsOn;
  entry.startEffect = startEffect;
  entry.endEffect = endEffect;
  return entry;
}

// The periods leave gaps: 50, 250 and 450 fall into periods 0, 1 and 2, while 150, 350 and 600
// fall outside. The number of extras is free and may be smaller than three, which the tests of
// missing entries use.
ActionControlHumanVisibleData Data(std::vector<Extra> extras, std::vector<std::string> effectNames = {"glow.spe"}) {
  ActionControlHumanVisibleData data;
  data.kind = action_period_kind::kVisible;
  data.actionName = "dance";
  data.periods = {{0, 100}, {200, 300}, {400, 500}};
  data.m_extra_event_data_vector = std::move(extras);
  data.effectNames = std::move(effectNames);
  return data;
}

// The journal line of an effect the listener adds.
std::string Added(const std::string& file) {
  return "addEffect(" + file + ",action_human_visible_eff,-1,0,0,0,null,0,0,1,1,1,1,1)";
}
std::string Lit(const std::string& name, bool on) {
  return "setEffectHighLight(" + name + "," + (on ? "1" : "0") + ")";
}

class VisibleTest : public ListenerTest {
 protected:
  // The avatar's hidden flag and its adornment switch (the model's
  // highlight goes with the switch, but a lit effect lights the model too).
  std::string Avatar() {
    const auto& hidden = human->getAvatarEntity()->GetHiddenAdornments();
    // The word "adorned" is added when the flag's id is in the list of hidden adornments, so it
    // stands for a listed id and not for an adornment on show.
    const bool adornment = std::find(hidden.begin(), hidden.end(), CHumanActorEx::kAvatarIdFlag) != hidden.end();
    return std::string(human->IsVisible() ? "shown" : "hidden") + (adornment ? " adorned" : "");
  }
  // The exchange leaves an empty journal behind; a second call without a frame in between returns
  // no lines.
  Lines Take() { return std::exchange(journal, {}); }
};

TEST_F(VisibleTest, APeriodHidesTheAvatarWithItsEntryAndLeavingShowsItWithTheEndEffect) {
  auto data = Data({Entry(true, true, "start.spe", "end.spe"), Entry(false, false), Entry(true, true)});
  CActionHumanVisibleControlListener listener(&data);
  listener.setActor(human);

  Frame(listener, "dance", 50);
  EXPECT_EQ(Avatar(), "hidden");
  // The order counts: the named effects are lit first, then the start effect is added, and it is
  // lit after that because it has to exist by then.
  EXPECT_EQ(Take(), (Lines{Lit("glow.spe", true), Added("start.spe"), Lit("start.spe", true)}));
  // glow.spe is not attached: it waits.
  EXPECT_EQ(listener.pendingEffects(), (std::list<std::string>{"glow.spe"}));

  Frame(listener, "dance", 150);
  EXPECT_EQ(Avatar(), "shown");
  // The end effect is added but gets no highlight call, unlike the start effect.
  EXPECT_EQ(Take(), (Lines{Lit("glow.spe", false), Added("end.spe")}));
  EXPECT_TRUE(listener.pendingEffects().empty());

  // Period 1 keeps nothing: the effects stay dark and the avatar is marked.
  Frame(listener, "dance", 250);
  EXPECT_EQ(Avatar(), "hidden adorned");
  EXPECT_EQ(listener.currentPeriod(), 1);
  // Three calls from one frame: the move from entry 0 to entry 1 turns the effects off, the
  // handling turns them on, and entry 1, whose effectsOn is false, turns them off again.
  EXPECT_EQ(Take(), (Lines{Lit("glow.spe", false), Lit("glow.spe", true), Lit("glow.spe", false)}));

  // Straight on into period 2: switched from period 1's entry, not hidden again.
  Frame(listener, "dance", 450);
  EXPECT_EQ(Avatar(), "hidden");
  // No frame landed in the gap from 301 to 399, so the listener is still handled and no undo runs.
  // Entries 1 and 2 differ in both flags, which lights glow.spe and takes the avatar's mark away.
  EXPECT_EQ(Take(), (Lines{Lit("glow.spe", true)}));
  EXPECT_TRUE(listener.isHandled());
}

// A fresh listener counts period 0 as its current one. Finding period 2 first is therefore a move
// from entry 0 to entry 2, though period 0 was not played.
TEST_F(VisibleTest, TheFirstPeriodFoundSwitchesFromPeriodZerosEntry) {
  struct Case {
    const char* what;
    std::int32_t firstTime;
    Lines said;
    const char* avatar;
  };
  // Period 0 lights the effects and marks the avatar; period 2 does neither.
  const Case cases[] = {
      {"period 0 first: nothing switched before the handling", 50, {Lit("glow.spe", true)}, "hidden adorned"},
      {"period 2 first: switched off from period 0's entry",
       450,
       {Lit("glow.spe", false), Lit("glow.spe", true), Lit("glow.spe", false)},
       "hidden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto data = Data({Entry(false, true), Entry(true, true), Entry(true, false)});
    CActionHumanVisibleControlListener listener(&data);
    listener.setActor(human);
    // Period 0's marks stand as if it had run.
    human->setAvatarIdFlag(true);
    // Drops whatever the preparation wrote, so that the frame's calls stand alone.
    journal.clear();
    Frame(listener, "dance", c.firstTime);
    EXPECT_EQ(Take(), c.said);
    EXPECT_EQ(Avatar(), c.avatar);
    // The listener is still handled here, so the avatar is put back by hand. Left hidden, it would
    // not be handled at all in the next round.
    human->setAvatarIdFlag(false);
    human->SetVisible(true);
    journal.clear();
  }
}

TEST_F(VisibleTest, MissingEntriesAreLoggedAndSwitchNothingButTheAvatarStillHides) {
  corekit::LogCapture log;
  // Two periods with entries, the third without: its index equals the count.
  auto data = Data({Entry(false, true, "start.spe", "end.spe"), Entry(true, true)});
  CActionHumanVisibleControlListener listener(&data);
  listener.setActor(human);
  // Time 450 is in period 2, but two entries give the valid indexes 0 and 1. The start effect of
  // entry 0 is not used in its place.
  Frame(listener, "dance", 450);
  EXPECT_EQ(Avatar(), "hidden");
  EXPECT_EQ(Take(), (Lines{Lit("glow.spe", true)}));
  Frame(listener, "dance", 600);
  EXPECT_EQ(Avatar(), "shown");
  EXPECT_EQ(Take(), (Lines{Lit("glow.spe", false)}));
  // The frame at 450 writes the first two lines, one from the period search and one from the
  // handling. The frame at 600 finds no period and writes just the undo's line.
  EXPECT_EQ(log.Texts(),
            (Lines{"CActionHumanVisibleControlListener::isInPeriod [ActionVisibleListenerExtend] iCurPeriod = 2, "
                   "m_extra_event_data_vector.size() = 2",
                   "CActionHumanVisibleControlListener::doHandle [ActionVisibleListenerExtend] m_iCurPeriod = 2, "
                   "m_extra_event_data_vector.size() = 2",
                   "CActionHumanVisibleControlListener::undoHandle [ActionVisibleListenerExtend] iLastPeriod = 2, "
                   "m_extra_event_data_vector.size() = 2"}));

  // No entries at all: two info lines, and hiding and showing still happen.
  log.Clear();
  auto bare = Data({});
  CActionHumanVisibleControlListener plain(&bare);
  plain.setActor(human);
  Frame(plain, "dance", 250);
  EXPECT_EQ(Avatar(), "hidden");
  Frame(plain, "dance", 350);
  EXPECT_EQ(Avatar(), "shown");
  // With an empty list the period search logs nothing, although index 1 has no entry either; the
  // handling and the undo report it in words of their own.
  EXPECT_EQ(log.Texts(), (Lines{"CActionHumanVisibleControlListener::doHandle [ActionVisibleListenerExtend] "
                                "m_extra_event_data_vector is empty!",
                                "CActionHumanVisibleControlListener::undoHandle [ActionVisibleListenerExtend] "
                                "m_extra_event_data_vector is empty!"}));
}

TEST_F(VisibleTest, SkipEffectDropsTheStartAndEndEffectsOnly) {
  auto data = Data({Entry(false, true, "start.spe", "end.spe")});
  data.skipEffect = true;
  CActionHumanVisibleControlListener listener(&data);
  listener.setActor(human);
  Frame(listener, "dance", 50);
  EXPECT_EQ(Avatar(), "hidden adorned");
  // The start effect is still lit by name although it was not added: skipEffect holds back the
  // add, not the highlight call.
  EXPECT_EQ(Take(), (Lines{Lit("glow.spe", true), Lit("start.spe", true)}));
  Frame(listener, "dance", 150);
  EXPECT_EQ(Avatar(), "shown");
  EXPECT_EQ(Take(), (Lines{Lit("glow.spe", false)}));
}

TEST_F(VisibleTest, AnEffectAttachedDuringThePeriodIsSwitchedOnAtTheNextFrame) {
  auto data = Data({Entry(true, true)}, {"glow.spe", "ring.spe"});
  CActionHumanVisibleControlListener listener(&data);
  listener.setActor(human);
  DancerEffectsMng* effects = human->getDancerEffects();
  // ring.spe is attached before the first frame, so the handling finds it and glow.spe alone is
  // left waiting.
  effects->addEffect("ring.spe", "mine", -1, 0, 0, 0, nullptr, false, false, true, true, 1, 1, 1);
  Frame(listener, "dance", 10);
  EXPECT_EQ(listener.pendingEffects(), (std::list<std::string>{"glow.spe"}));
  Frame(listener, "dance", 20);
  journal.clear();
  effects->addEffect("glow.spe", "mine", -1, 0, 0, 0, nullptr, false, false, true, true, 1, 1, 1);
  // Removes the line of the test's own addEffect, which would otherwise come before the listener's
  // calls.
  journal.clear();
  Frame(listener, "dance", 30);
  // An effect that turns up late is lit and also made visible. It then leaves the waiting list, so
  // the frame at 40 has nothing to do.
  EXPECT_EQ(Take(), (Lines{Lit("glow.spe", true), "setEffectVisible(glow.spe,1)"}));
  EXPECT_TRUE(listener.pendingEffects().empty());
  Frame(listener, "dance", 40);
  EXPECT_TRUE(Take().empty());
}

TEST_F(VisibleTest, AHiddenAvatarIsLeftAloneAndThePlayStateShowsAndHidesAgain) {
  auto data = Data({Entry(true, true)});
  CActionHumanVisibleControlListener listener(&data);
  listener.setActor(human);
  // The avatar is hidden by something other than the listener. Since the listener does not take it
  // over, it will not show it at the period's end either.
  human->SetVisible(false);
  Frame(listener, "dance", 50);
  EXPECT_FALSE(listener.isHandled());
  EXPECT_TRUE(journal.empty());

  human->SetVisible(true);
  // The period is still running, so the next frame after the avatar is shown again starts the
  // handling late.
  Frame(listener, "dance", 60);
  ASSERT_TRUE(listener.isHandled());
  listener.onPlayStateChanged(false);
  EXPECT_EQ(Avatar(), "shown");
  EXPECT_FALSE(listener.isHandled());
  // No frame comes between the two calls: the listener hides the avatar again from the time of the
  // last frame.
  listener.onPlayStateChanged(true);  // still at 60, inside period 0
  EXPECT_EQ(Avatar(), "hidden");
  EXPECT_TRUE(listener.isHandled());

  // Outside every period switching on hides nothing.
  Frame(listener, "dance", 150);
  listener.onPlayStateChanged(false);
  listener.onPlayStateChanged(true);
  EXPECT_EQ(Avatar(), "shown");
}

TEST_F(VisibleTest, AnAvatarHiddenWhenTheDataWasMadeLosesTheGroupOnTheFirstFrame) {
  auto data = Data({Entry(true, true, "start.spe")});
  data.actorWasVisible = false;
  CActionPeriodEventListenerFactory maker(human);
  // The test takes ownership of the pointer the factory returns. The cast below checks that
  // kVisible leads to the visibility listener.
  std::unique_ptr<IActionPeriodListener> made(maker.createListener(&data));
  ASSERT_NE(dynamic_cast<CActionHumanVisibleControlListener*>(made.get()), nullptr);
  made->setActor(human);
  Frame(*made, "dance", 50);
  // The handling runs in full first, start effect included, and the group is removed at the end of
  // the same frame.
  EXPECT_EQ(Take(), (Lines{Lit("glow.spe", true), Added("start.spe"), Lit("start.spe", true),
                           "removeEffectGroup(action_human_visible_eff)"}));
  Frame(*made, "dance", 60);  // once only
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace actor_test
