// The UI actor controller over a human actor with a loaded skeleton: the
// starts and their signal, the end of an action with the pending actions and
// the loop-action list, the effects and adornment positions of an action,
// the partner effect and the period listeners of the five tables.
#include "actor/ui_actor_controller.h"

#include <memory>
#include <string>
#include <vector>

#include "actor/action_period_control.h"
#include "actor/action_period_listener_factory.h"
#include "actor_test_support.h"
#include "core/log/log.h"
#include "corekit/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/effect_entity.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// The stream form of one C string: u32 length, the bytes, one 0 byte.
std::string Text(const std::string& s) {
  // The length counts the characters without the closing zero byte, and is cut to 32 bits.
  const auto n = static_cast<std::uint32_t>(s.size());
  // Low byte first: "wave" becomes 4, 0, 0, 0, then its four letters, then a 0, nine bytes in all.
  std::string out{static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF), static_cast<char>((n >> 16) & 0xFF),
                  static_cast<char>(n >> 24)};
  return out + s + std::string(1, '\0');
}

// Keeps the argument bytes of every emission of its signal.
class Signals : public ISignalObserver {
 public:
  void OnSignal(CIStream& in) override {
    // The length has to be read before Skip moves the stream to its end. The payload is built from
    // pointer and length because it contains zero bytes.
    const std::uint32_t n = in.Remaining();
    const std::uint8_t* bytes = in.Skip(n);
    payloads.emplace_back(reinterpret_cast<const char*>(bytes), n);
  }
  // Nothing to free: the observers are members of the fixture or locals of a test.
  void Release() override {}
  std::vector<std::string> payloads;
};

// Journals the part switches ("hide 3", "show 3" for setPartHidden with
// true, false; "visible 3"/"invisible 3" for setPartVisible).
class Avatar : public CHumanActorEx {
 public:
  Avatar(ActorManager* owner, const char* name, Lines* journal) : CHumanActorEx(owner, name), m_journal(journal) {}
  // Neither override calls the base class, so the calls are only recorded and no part really
  // changes.
  void setPartHidden(bool hidden, int position) override {
    m_journal->push_back((hidden ? "hide " : "show ") + std::to_string(position));
  }
  void setPartVisible(bool show, int position) override {
    m_journal->push_back((show ? "visible " : "invisible ") + std::to_string(position));
  }
  void giveEffects(DancerEffectsMng* effects) { m_dancerEffects = effects; }

 private:
  Lines* m_journal;
};

// Gives each test an avatar with skeleton, effects manager, controller and period control, already
// in its idle action. Actions are then ended by moving the entity's time and running a frame, not
// by waiting.
class ControllerTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // The effects are later started by these names, so their files must be in the store first.
    for (const char* effect : {"idle.spe", "act.spe", "dress.spe", "loop.spe", "mate.spe"})
      InStore(effect, "effect 1\nlength 2\n");
    avatar = MakeAvatar("ann");
    entity = avatar->getEntity();
    // The avatar takes the controller over through AddControl, so this pointer is good only as
    // long as the avatar lives.
    controller = new TUIActorControllerEx(avatar.get(), "ann", nullptr);
    ASSERT_TRUE(avatar->AddControl(controller));
    ASSERT_TRUE(avatar->AddControl(new CActionPeriodControl(avatar.get(), kActionPeriodControlName)));
    controller->Connect(kActionStartedSignal, &started);
    controller->Connect(kBackToIdleSignal, &backToIdle);
    // Set before the first start, since the controller compares and falls back to this name when
    // an action ends.
    controller->idleAction = "idle";
    // The second argument asks for looping, the third forces a start even if the action is already
    // the current one.
    controller->playAction("idle", true, true);
    // The idle start above has itself emitted a signal and may have switched parts; clearing both
    // lets each test count from zero.
    started.payloads.clear();
    parts.clear();
  }
  void TearDown() override {
    // Both avatars were built over the base fixture's owner and have to go before it does.
    avatar.reset();
    partner.reset();
    ActorTest::TearDown();
  }
  std::unique_ptr<Avatar> MakeAvatar(const char* name) {
    auto actor = std::make_unique<Avatar>(owner.get(), name, &parts);
    // The entity comes first because the effects manager is constructed with it.
    GiveEntity(*actor);
    actor->giveEffects(new DancerEffectsMng(nullptr, resMng, actor->getEntity(), nullptr, 0, nullptr));
    return actor;
  }
  // One frame of the actor (the controller's update), the engine's pass after it.
  void Frame(float ms) {
    // The actor steps before the engine, so whatever a start in this frame requested is worked on
    // by the pass that follows.
    avatar->Update(ms);
    VFS::Update(0, 0);
    engine.Pass();
  }
  // What the controller believes is running; Playing below reads what channel 0 of the actor was
  // asked for, with an empty string for none.
  std::string Current() const { return controller->getCurrentAction(); }
  std::string Playing() const {
    const char* name = avatar->getActionName(0);
    return name != nullptr ? name : "";
  }
  // Dereferenced without a check, which relies on MakeAvatar having given the avatar a manager.
  DancerEffectsMng& Effects() { return *avatar->getDancerEffects(); }
  // Runs frames of ms until the controller's action changes (at most n).
  void UntilChange(float ms, int n = 10) {
    const std::string before = Current();
    for (int i = 0; i < n && Current() == before; ++i) Frame(ms);
  }

  // Declared ahead of the avatars, which keep a pointer to it, so it is destroyed after them.
  Lines parts;
  std::unique_ptr<Avatar> avatar;
  std::unique_ptr<Avatar> partner;
  CSkeletonModelEntity* entity = nullptr;
  TUIActorControllerEx* controller = nullptr;
  Signals started;
  Signals backToIdle;
};

TEST_F(ControllerTest, TheControllerIsTheActorsExclusiveControlAndStepsTheOthers) {
  EXPECT_TRUE(controller->isExclusive());
  EXPECT_EQ(controller->getHumanActor(), avatar.get());
  EXPECT_STREQ(controller->getName(), "ann");
  // The period control is stepped through the controller: a listener added
  // after a frame sees the current action.
  static Lines journal;
  // The journal is static because the listener is deleted with the avatar in TearDown, when a
  // local would be gone, and it writes to the journal even then. Being static, it has to be
  // emptied first.
  journal.clear();
  auto* control = static_cast<CActionPeriodControl*>(avatar->FindControl(kActionPeriodControlName));
  // The period is far longer than the test, so the single 16 ms frame is bound to fall inside it.
  control->addListener(new JournalListener(6, "wave", {{0, 100000}}, &journal));
  controller->playAction("wave", false, false);
  Frame(16);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "6.doHandle"), journal.end());
}

TEST_F(ControllerTest, StartsEmitTheirSignalByteForByte) {
  controller->playAction("wave", false, false);
  ASSERT_EQ(started.payloads.size(), 1u);
  // The payload is the action being left, the controller's name and the action being started, in
  // that order.
  EXPECT_EQ(started.payloads[0], Text("idle") + Text("ann") + Text("wave"));
  EXPECT_EQ(Current(), "wave");
  EXPECT_EQ(Playing(), "wave");

  // The same action again: ignored without force, restarted with it.
  controller->dressEffects = {"dress.spe"};
  controller->actionEffects = {"act.spe"};
  // The ignored start still empties both effect lists, without playing them. Effects meant for a
  // later start have to be set again.
  controller->playAction("wave", false, false);
  EXPECT_EQ(started.payloads.size(), 1u);
  EXPECT_TRUE(controller->dressEffects.empty());
  EXPECT_TRUE(controller->actionEffects.empty());
  EXPECT_FALSE(Effects().hasEffect("dress.spe"));
  // With force the same action starts anew, so it appears both as the one left and as the one
  // started.
  controller->playAction("wave", false, true);
  ASSERT_EQ(started.payloads.size(), 2u);
  EXPECT_EQ(started.payloads[1], Text("wave") + Text("ann") + Text("wave"));

  // The idle action restarts itself without force.
  controller->playAction("idle", true, false);
  // The second idle start is not ignored, although it is the current action and force is off. That
  // takes the count from 2 over 3 to 4.
  controller->playAction("idle", true, false);
  EXPECT_EQ(started.payloads.size(), 4u);
  EXPECT_EQ(started.payloads[3], Text("idle") + Text("ann") + Text("idle"));
  // Null names and a controller without actor do nothing.
  controller->playAction(nullptr, false, true);
  // With no actor behind it, neither a forced start nor a step may do anything; the unchanged
  // count below confirms that no signal came from here.
  TUIActorControllerEx alone(nullptr, "alone", nullptr);
  alone.playAction("wave", false, true);
  alone.stepActions(16);
  EXPECT_EQ(started.payloads.size(), 4u);
}

TEST_F(ControllerTest, PlayActionStartsWithoutBlendingAndRestoresTheBlendTimes) {
  // Two different values, so that restoring them the wrong way round would be noticed.
  avatar->setBlendTimeA(0, 0.3f);
  avatar->setBlendTimeB(0, 0.2f);
  // The blend times the start saw, read back by an observer of the signal.
  struct Blends : ISignalObserver {
    CSkeletonActorEx* actor;
    float a = 0, b = 0;
    void OnSignal(CIStream&) override {
      a = actor->getBlendTimeA(0);
      b = actor->getBlendTimeB(0);
    }
    void Release() override {}
  } blends;
  blends.actor = avatar.get();
  // The observer is a local, so it must be disconnected with this number before the test returns;
  // the controller would otherwise keep signalling to it.
  const int connection = controller->Connect(kActionStartedSignal, &blends);
  controller->playAction("wave", false, false);
  controller->Disconnect(kActionStartedSignal, connection);
  // During the start both times are a tiny positive number, not zero, which leaves practically no
  // blend.
  EXPECT_FLOAT_EQ(blends.a, 0.00001f);
  EXPECT_FLOAT_EQ(blends.b, 0.00001f);
  // By the time playAction returns, the actor's own blend times are back.
  EXPECT_FLOAT_EQ(avatar->getBlendTimeA(0), 0.3f);
  EXPECT_FLOAT_EQ(avatar->getBlendTimeB(0), 0.2f);
}

TEST_F(ControllerTest, AnActionEndsWithinItsLastFrameOnceItsMinimumTimeHasPassed) {
  controller->playAction("wave", false, false);  // 10 s long
  entity->SetActionTime(9.0f);
  Frame(500);  // 9.5 s: more than a frame left
  EXPECT_EQ(Current(), "wave");
  // A frame under 0.01 ms only advances the entity.
  entity->SetActionTime(9.999999f);
  const float before = avatar->getActionTime(0);
  // Elapsed time is noted beside the action's time to tell the two apart: the 0.005 ms step moves
  // the entity but is not counted by the controller.
  const float elapsed = controller->getElapsed();
  avatar->Update(0.005f);
  EXPECT_EQ(Current(), "wave");
  EXPECT_FLOAT_EQ(controller->getElapsed(), elapsed);
  EXPECT_NE(avatar->getActionTime(0), before);
  // At 9.6 s only 0.4 s of the 10 s are left, less than the 0.5 s frame, so the action ends in
  // this one.
  entity->SetActionTime(9.6f);
  Frame(500);  // within the last frame
  EXPECT_EQ(Current(), "idle");
  // The return to idle has a signal of its own that carries only the name, in addition to the
  // ordinary start signal checked below.
  ASSERT_EQ(backToIdle.payloads.size(), 1u);
  EXPECT_EQ(backToIdle.payloads[0], Text("ann"));
  EXPECT_EQ(started.payloads.back(), Text("wave") + Text("ann") + Text("idle"));

  // A looping action never ends by itself.
  controller->playAction("bow", true, false);
  // The frame carries the time past the end at 10 s, yet "bow" remains current because it was
  // started looping.
  entity->SetActionTime(9.9f);
  Frame(500);
  EXPECT_EQ(Current(), "bow");
}

TEST_F(ControllerTest, AnActionNotPlayedYetEndsAtTheNextFrameAfterItsMinimumTime) {
  // "missing" is no action of the skeleton: its length is 0.
  controller->playAction("wave", false, false);
  // The last value is the minimum time in seconds, which getMinimumTime reports once the action
  // has started.
  controller->pendingAction = {"missing", false, 0.5f};
  // Puts "wave" at its end, so the next frame goes on to the pending action.
  entity->SetActionTime(10.0f);
  Frame(16);
  ASSERT_EQ(Current(), "missing");
  EXPECT_FLOAT_EQ(controller->getMinimumTime(), 0.5f);
  // With a length of 0 the action would be over at once; the minimum time holds it, as 0.3 s is
  // still less than 0.5 s.
  Frame(300);
  EXPECT_EQ(Current(), "missing");
  Frame(300);  // 0.6 s
  EXPECT_EQ(Current(), "idle");
}

TEST_F(ControllerTest, PendingActionsPlayInTurnThenIdleFollows) {
  // A start forgets the pending action: outside code sets them after it.
  controller->playAction("wave", false, false);
  controller->pendingAction = {"bow", false, 0};
  controller->secondPendingAction = {"wave", false, 0};
  entity->SetActionTime(10.0f);
  Frame(16);
  EXPECT_EQ(Current(), "bow");
  // Taking the first pending action moves the second one up and leaves its place empty, so the
  // next end finds "wave" in turn.
  EXPECT_EQ(controller->pendingAction.name, "wave");
  EXPECT_TRUE(controller->secondPendingAction.name.empty());
  entity->SetActionTime(10.0f);
  Frame(16);
  EXPECT_EQ(Current(), "wave");
  EXPECT_TRUE(controller->pendingAction.name.empty());
  // The signal waits until nothing is pending: passing from one pending action to the next does
  // not count as a return to idle.
  EXPECT_TRUE(backToIdle.payloads.empty());
  entity->SetActionTime(10.0f);
  Frame(16);
  EXPECT_EQ(Current(), "idle");
  EXPECT_EQ(backToIdle.payloads.size(), 1u);
}

TEST_F(ControllerTest, LoopActionListsPlayOnceOrOnAndOn) {
  // Both items are played from "wave" on. Without any repeat the list runs to "bow" and then idle;
  // repeatList wraps from "bow" back to "wave"; a repeat value on "wave" keeps the list on that
  // item, so "bow" is not reached.
  const struct {
    bool repeatList;
    std::int32_t repeatValue;
    std::vector<std::string> expected;  // the actions of seven ends
  } cases[] = {
      {false, 0, {"bow", "idle", "idle", "idle"}},
      {true, 0, {"bow", "wave", "bow", "wave"}},
      {false, 1, {"wave", "wave", "wave", "wave"}},
  };
  for (const auto& c : cases) {
    // Forced, so each case starts from idle whatever the one before left running.
    controller->playAction("idle", true, true);
    controller->loopActions = {{"wave", 0, {"loop.spe"}, {12}, "", "", "", 0, 0, c.repeatValue},
                               {"bow", 0, {}, {14}, "", "", "", 0, 0, 0}};
    // An iterator into the list, so it has to be set again after each new assignment of
    // loopActions.
    controller->currentItem = controller->loopActions.begin();
    controller->listMode = true;
    controller->repeatList = c.repeatList;
    controller->playCurrentLoopItem();
    EXPECT_TRUE(Effects().hasEffect("loop.spe"));
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
      // Moving the time to the end makes each frame finish one action, so the loop records four
      // ends.
      entity->SetActionTime(10.0f);
      Frame(16);
      seen.push_back(Current());
    }
    EXPECT_EQ(seen, c.expected) << c.repeatList << " " << c.repeatValue;
  }
  // The list that ended was emptied and left list mode; its item positions
  // were switched off.
  // The last case's five starts of "wave" follow the second case's last.
  EXPECT_EQ(controller->getSameActionCount(), 6);
  // repeatList is still false from the last case, so this single item is played once and the list
  // is over.
  controller->loopActions = {{"wave", 0, {}, {}, "", "", "", 0, 0, 0}};
  controller->currentItem = controller->loopActions.begin();
  controller->listMode = true;
  // An entry under the item's action, there only to show that the end of the list erases it.
  controller->visiblePeriods["wave"] = {};
  controller->playCurrentLoopItem();
  entity->SetActionTime(10.0f);
  Frame(16);
  EXPECT_FALSE(controller->listMode);
  EXPECT_TRUE(controller->loopActions.empty());
  EXPECT_EQ(controller->visiblePeriods.count("wave"), 0u);
  EXPECT_EQ(Current(), "idle");
}

TEST_F(ControllerTest, AdornmentPositionsFollowTheIdleAndTheOtherActions) {
  controller->idlePositions = {9, 10, 23};
  controller->actionPositions = {22};
  controller->idleEffects = {"idle.spe"};
  controller->actionEffects = {"act.spe"};
  controller->playAction("wave", false, false);
  // Positions 9 and 23 are ignored; 10 is part 0, 22 part 12.
  EXPECT_EQ(parts, (Lines{"hide 0", "invisible 0", "show 12", "visible 12"}));
  EXPECT_FALSE(Effects().hasEffect("idle.spe"));
  EXPECT_TRUE(Effects().hasEffect("act.spe"));
  parts.clear();
  controller->playAction("idle", true, false);
  // Back to idle is the mirror image: the action's part 12 goes first, then the idle part 0
  // returns.
  EXPECT_EQ(parts, (Lines{"hide 12", "invisible 12", "show 0", "visible 0"}));
  EXPECT_TRUE(Effects().hasEffect("idle.spe"));
  EXPECT_FALSE(Effects().hasEffect("act.spe"));
  // The applied list keeps the positions as they were given, including 9 and 23, which switched no
  // part.
  EXPECT_EQ(controller->getAppliedIdlePositions(), (std::list<int>{9, 10, 23}));
  EXPECT_TRUE(controller->getAppliedActionPositions().empty());
  // A new idle action: the old idle's positions switched off and forgotten.
  parts.clear();
  controller->refreshAction(0, nullptr);
  // Only part 0 is touched: the idle positions were the ones in force, and the action's had
  // already been switched off.
  EXPECT_EQ(parts, (Lines{"hide 0", "invisible 0"}));
  EXPECT_TRUE(controller->idlePositions.empty());
  EXPECT_TRUE(controller->actionPositions.empty());
}

TEST_F(ControllerTest, ADressAdornmentEndsWithItsActionAndItsOneLogLine) {
  controller->dressEffects = {"dress.spe"};
  controller->playAction("wave", false, false);
  // The effect is filed under a group name of its own, which sets it apart from the action's other
  // effects.
  EXPECT_EQ(Effects().getGroups().at("dress.spe"), "dress_action");
  controller->dressAdornmentShown = true;
  // Position 15 is part 5, by the same offset of 10 as the other adornment positions.
  controller->dressAdornmentPosition = 15;
  parts.clear();
  corekit::LogCapture capture;
  entity->SetActionTime(10.0f);
  Frame(16);
  // The skeleton actor's debug lines of the played actions aside.
  std::vector<std::string> lines;
  for (const auto& line : capture.Lines())
    if (line.category != 260) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"$HI_CYAN$Show Adornment Pos:15\n"}));
  EXPECT_EQ(capture.Lines().front().level, LogLevel::info);
  EXPECT_EQ(parts, (Lines{"hide 5", "invisible 5"}));
  EXPECT_FALSE(controller->dressAdornmentShown);
  EXPECT_EQ(Current(), "idle");
}

TEST_F(ControllerTest, APartnerEffectFollowsThePartnersBoneWithinItsWindow) {
  partner = MakeAvatar("bob");
  // The partner is found by the name "bob" through the scene's actor manager, so it has to be
  // added there before the item plays.
  ASSERT_TRUE(owner->AddActor(partner.get()));
  controller->sceneActors = owner.get();
  // The window is in milliseconds: from 1500 to 2500 only the sample at 2 s falls inside. A window
  // of 0 to 0 means the whole action.
  const struct {
    std::int32_t first, last;
    std::vector<bool> shown;  // at 0, then at 1 s, 2 s, 3 s of the action
  } cases[] = {
      {1500, 2500, {false, false, true, false}},
      {0, 0, {true, true, true, true}},
  };
  for (const auto& c : cases) {
    controller->loopActions = {{"wave", 0, {}, {}, "bob", "mate.spe", "Bip01", c.first, c.last, 1}};
    controller->currentItem = controller->loopActions.begin();
    controller->listMode = true;
    controller->playCurrentLoopItem();
    // Read before any frame, so the first sample is the state that the start itself leaves behind.
    std::vector<bool> shown{controller->isPartnerEffectShown()};
    for (float s : {1.0f, 2.0f, 3.0f}) {
      // Stops 16 ms short, so that the frame lands on the sample time: 1.984 s plus 0.016 s is 2
      // s.
      entity->SetActionTime(s - 0.016f);
      Frame(16);
      // Both the controller's flag and the effects manager must agree for a sample to count as
      // shown.
      shown.push_back(controller->isPartnerEffectShown() && Effects().hasEffect("mate.spe"));
    }
    EXPECT_EQ(shown, c.shown) << c.first;
    // Leaves list mode so the next case begins from a plain idle action.
    controller->listMode = false;
    controller->playAction("idle", true, true);
  }
  // Placed at the bone's point, without its turn.
  controller->loopActions = {{"wave", 0, {}, {}, "bob", "mate.spe", "Bip01", 0, 0, 1}};
  controller->currentItem = controller->loopActions.begin();
  controller->listMode = true;
  controller->playCurrentLoopItem();
  // The frame places the effect at the bone; its location is read after this.
  Frame(16);
  const KOVMat4* bone = partner->getBoneMatrix("Bip01");
  ASSERT_NE(bone, nullptr);
  CEffectEntity* effect = Effects().findEffect("mate.spe");
  ASSERT_NE(effect, nullptr);
  // Indices 3 and 7 are x and y of the translation and match the bone. Index 0 belongs to the
  // rotation part and stays at 1, so no turn was copied.
  EXPECT_EQ(effect->GetLocation()->m[3], bone->m[3]);
  EXPECT_EQ(effect->GetLocation()->m[7], bone->m[7]);
  EXPECT_EQ(effect->GetLocation()->m[0], 1.0f);
  // The end of the item hides and removes it.
  controller->loopActions.front().repeat = 0;
  entity->SetActionTime(10.0f);
  Frame(16);
  EXPECT_FALSE(controller->isPartnerEffectShown());
  EXPECT_FALSE(Effects().hasEffect("mate.spe"));
  // The fixture owns the partner, so it is taken out of the manager before TearDown destroys it.
  owner->RemoveActor(partner.get());
}

// The period data of the five tables, as the installed creators see it.
struct Seen {
  // The kinds in the order in which the creators were called.
  std::vector<std::int32_t> kinds;
  ActionControlHumanVisibleData visible;
  ActionControlHumanCutData cut;
  ActionControlHumanDissolveData dissolve;
  ActionControlHumanMusicData music;
  ActionPeriodUIEffectData effect;
};
// The creators are lambdas without captures and cannot carry a pointer to the test, so they record
// into this one shared object. It lasts for the whole program and must be reset before each use.
Seen& Data() {
  static Seen seen;
  return seen;
}
// The member pointer selects the field of Seen to fill, and D follows from it. The data passed in
// must be of that field's type. It is copied here because only the copy can be relied on after the
// call.
template <class D>
IActionPeriodListener* Keep(ActionPeriodEventBaseData* data, D Seen::*slot) {
  Data().kinds.push_back(data->kind);
  Data().*slot = *dynamic_cast<D*>(data);
  // Has no periods and no journal, so it does nothing but carry the kind by which the control
  // finds it.
  return new JournalListener(data->kind, data->actionName, {}, nullptr);
}

class PeriodTablesTest : public ControllerTest {
 protected:
  // The creators installed before come back after each test.
  const SavedCreators saved;
  // The saved member is constructed before SetUp runs and destroyed after TearDown, so it sees the
  // creators as they were before these are installed.
  void SetUp() override {
    ControllerTest::SetUp();
    // Reset after the base has played its idle action, so nothing from that start or from an
    // earlier test is left in the record.
    Data() = Seen{};
    namespace k = action_period_kind;
    g_SetActionPeriodListenerCreator(k::kVisible, [](ActionPeriodEventBaseData* d) { return Keep(d, &Seen::visible); });
    g_SetActionPeriodListenerCreator(k::kCut, [](ActionPeriodEventBaseData* d) { return Keep(d, &Seen::cut); });
    g_SetActionPeriodListenerCreator(k::kDissolve,
                                     [](ActionPeriodEventBaseData* d) { return Keep(d, &Seen::dissolve); });
    g_SetActionPeriodListenerCreator(k::kMusic, [](ActionPeriodEventBaseData* d) { return Keep(d, &Seen::music); });
    g_SetActionPeriodListenerCreator(k::kUIEffect, [](ActionPeriodEventBaseData* d) { return Keep(d, &Seen::effect); });
  }
  CActionPeriodControl& Control() {
    return *static_cast<CActionPeriodControl*>(avatar->FindControl(kActionPeriodControlName));
  }
};

TEST_F(PeriodTablesTest, EachTableOfTheStartedActionMakesItsListenerInOrder) {
  // The cut data's chair is looked up among the scene's actors by this name.
  auto chair = std::make_unique<CSkeletonActorEx>(owner.get(), "chair");
  ASSERT_TRUE(owner->AddActor(chair.get()));
  controller->sceneActors = owner.get();
  controller->visiblePeriods["wave"] = {{"glow"}, {{0, 100}, {200, 300}}};
  // The third value is the side. Only the item with side 0 reaches the listener, so sideB exists
  // to be left out.
  ZARO::ActionPeriodCutItem sideA{0, 500, 0, "Bone02", {1, 2, 3}, {4, 5, 6}, {0, 1, 0}, 0};
  ZARO::ActionPeriodCutItem sideB{600, 900, 1, "", {}, {}, {}, 0};
  ZARO::ActionPeriodHumanCutEventInfo cut({sideA, sideB});
  // The table keeps a pointer to the event info, not a copy, so cut has to live until the action
  // has started.
  controller->cutPeriods["wave"] = {0, &cut};
  UIDissolvePeriods dissolve;
  dissolve.record.items.push_back({0, 800, 1, 2, 3, 4, 5, 6, 1, {3, 4}});
  dissolve.fromParts = {{3, "a.dml"}};
  dissolve.toParts = {{4, "b.dml"}, {5, "c.dml"}};
  controller->dissolvePeriods["wave"] = dissolve;
  ActionPeriodHumanMusicEventInfo music;
  music.items.push_back({100, 2000, "song.ogg", 7});
  controller->musicPeriods["wave"] = music;
  // A made-up address that is only passed along and compared, and must not be dereferenced.
  auto* window = reinterpret_cast<TUIEffectRes*>(0x1234);
  // Two effects are entered, but the listener is made for key 0 alone, so "other.eff" must not
  // turn up below.
  controller->uiEffectPeriods["wave"] = {{{0, {"ui.eff", {50, 60}}}, {1, {"other.eff", {0, 1}}}}, window};
  // An entry for an action that is not started; it would add a second visible kind if the tables
  // were not looked up by action name.
  controller->visiblePeriods["bow"] = {};

  controller->playAction("wave", false, false);
  const Seen& seen = Data();
  // The order is that of the tables and not of the kind numbers: 2 comes before 1.
  EXPECT_EQ(seen.kinds, (std::vector<std::int32_t>{0, 2, 1, 3, 5}));
  EXPECT_EQ(seen.visible.actionName, "wave");
  EXPECT_EQ(seen.visible.effectNames, (std::vector<std::string>{"glow"}));
  ASSERT_EQ(seen.visible.periods.size(), 2u);
  EXPECT_EQ(seen.visible.periods.back().begin, 200);
  EXPECT_EQ(seen.cut.actionName, "wave");
  EXPECT_EQ(seen.cut.chairActor, chair.get());
  ASSERT_EQ(seen.cut.items.size(), 1u);
  EXPECT_EQ(seen.cut.items[0].boneName, "Bone02");
  EXPECT_EQ(seen.cut.items[0].to.x, 4.0f);
  EXPECT_EQ(seen.cut.items[0].direction.y, 1.0f);
  EXPECT_EQ(seen.dissolve.dissolveActionName, "wave");
  // The dissolve data names its action in a field of its own and leaves the common one empty; the
  // music data likewise has its own field.
  EXPECT_TRUE(seen.dissolve.actionName.empty());
  ASSERT_EQ(seen.dissolve.items.size(), 1u);
  EXPECT_EQ(seen.dissolve.items[0].p6, 6.0f);
  EXPECT_EQ(seen.dissolve.items[0].partSlots, (std::list<std::int32_t>{3, 4}));
  EXPECT_EQ(seen.dissolve.fromParts, (std::map<std::int32_t, std::string>{{3, "a.dml"}}));
  EXPECT_EQ(seen.dissolve.toParts, (std::map<std::int32_t, std::string>{{4, "b.dml"}, {5, "c.dml"}}));
  EXPECT_EQ(seen.music.musicActionName, "wave");
  EXPECT_EQ(seen.music.soundActor, avatar.get());
  ASSERT_EQ(seen.music.items.size(), 1u);
  EXPECT_EQ(seen.music.items[0].music, "song.ogg");
  EXPECT_EQ(seen.music.items[0].value, 7u);
  EXPECT_EQ(seen.effect.actionName, "wave");
  EXPECT_EQ(seen.effect.effectPath, "ui.eff");
  EXPECT_EQ(seen.effect.begin, 50);
  EXPECT_EQ(seen.effect.end, 60);
  EXPECT_EQ(seen.effect.effectWindow, window);
  // The avatar's control holds each of them.
  for (std::int32_t kind : {0, 1, 2, 3, 5}) EXPECT_NE(Control().findListener(kind), nullptr) << kind;
  // The chair is a local, so it leaves the manager before it is destroyed at the end of the test.
  owner->RemoveActor(chair.get());
}

TEST_F(PeriodTablesTest, TheCutListenerIsCancelledByAMatchingItemsLowByte) {
  // An item cancels only if its side is 0 and the low byte of its extra value is not zero. 0x100
  // has a low byte of 0 and does not cancel, nor does a 1 on side 1.
  const struct {
    std::int32_t extra;
    std::int32_t side;
    bool made;
  } cases[] = {{0, 0, true}, {1, 0, false}, {0x100, 0, true}, {1, 1, true}};
  for (const auto& c : cases) {
    Data() = Seen{};
    ZARO::ActionPeriodHumanCutEventInfo cut({{0, 500, c.side, "", {}, {}, {}, c.extra}});
    controller->cutPeriods["bow"] = {0, &cut};
    // Forced, because from the second case on "bow" is already the current action and would be
    // ignored.
    controller->playAction("bow", false, true);
    EXPECT_EQ(!Data().kinds.empty(), c.made) << c.extra << " " << c.side;
  }
  // Without a scene actor manager there is no chair.
  EXPECT_EQ(Data().cut.chairActor, nullptr);
}

TEST_F(PeriodTablesTest, ActionsWithoutEntriesOrWithoutAUIEffectOfKeyZeroMakeNothing) {
  // The only effect has key 1, so there is none under key 0 to make a listener from.
  controller->uiEffectPeriods["bow"] = {{{1, {"ui.eff", {0, 1}}}}, nullptr};
  controller->playAction("bow", false, false);
  controller->playAction("wave", false, false);
  EXPECT_TRUE(Data().kinds.empty());
  // Without a creator the kind makes nothing (the listener issues install theirs).
  g_SetActionPeriodListenerCreator(action_period_kind::kVisible, nullptr);
  // An empty entry is enough to ask for a listener, so it is the missing creator that is tested
  // here.
  controller->visiblePeriods["bow"] = {};
  controller->playAction("bow", false, true);
  EXPECT_EQ(Control().findListener(action_period_kind::kVisible), nullptr);
}

}  // namespace
}  // namespace actor_test
