// The human actor over an avatar entity of the headless engine: the lift,
// the eye blink and face action of a played action, the paired poses, the
// part flags, the dissolve through a copy actor with its lines, the scale
// reset listener, the custom texts and what destruction removes.
#include "actor/human_actor_ex.h"

#include <memory>
#include <string>
#include <vector>

#include "actor/action_period_control.h"
#include "actor/change_reset_control.h"
#include "actor/custom_text_manager.h"
#include "actor/face_action_control.h"
#include "actor_test_support.h"
#include "corekit/stand_in.h"
#include "download/actor_download_helper.h"
#include "items/stand_in.h"
#include "scene/avatar_entity.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// The avatar's answers the engine does not give: its state, the eye blink
// it is told, the copy it makes of itself (a human of its own entity).
class TestHuman : public CHumanActorEx {
 public:
  TestHuman(ActorManager* owner, const char* name, IWellknown* source, CGraphicsResMng* resMng, Lines* journal)
      : CHumanActorEx(owner, name, source), m_resMng(resMng), m_journal(journal) {
    // CHumanActorEx built alone has neither of the two controls added below, so this constructor
    // supplies them with the entity. Without them the period calls answer false and
    // createResetListener leaves no listener, as the bare actor in the last test shows.
    EXPECT_TRUE(setEntity(new AvatarEntity(resMng, std::string(name) + "_body", true, 0)));
    AddControl(new CActionPeriodControl(this, kActionPeriodControlName));
    AddControl(new CActorChangeResetControl(this));
  }
  // The name is still readable here because the base part of the object outlives this destructor's
  // body. The entries let tests check who was deleted, in which order and how often.
  ~TestHuman() override {
    if (m_journal != nullptr) m_journal->push_back("deleted " + GetName());
  }
  void setEyeBlinkEnabled(bool on) override { m_journal->push_back(on ? "blink on" : "blink off"); }
  std::int32_t getAvatarState() override { return avatarState; }
  // The attempt is journalled even when makeCopies is false and null is returned. A copy writes to
  // the same journal as its original, so its blink and deletion appear in one sequence with the
  // original's calls.
  std::unique_ptr<CHumanActorEx> newCopyActor(std::string name) override {
    m_journal->push_back("copy " + name);
    if (!makeCopies) return nullptr;
    // The copy is a TestHuman too, which is what makes the static_cast of getCopyActor() in the
    // tests valid. It gets no service source.
    return std::make_unique<TestHuman>(GetActorManager(), name.c_str(), nullptr, m_resMng, m_journal);
  }
  // Stores the pointer without attaching the control. The actor attaches and detaches it as the
  // face action goes on and off, and a test that hands one over deletes it after it is detached.
  void giveFaceControl(CAvatarFaceActionControl* control) { m_faceActionControl = control; }
  // The journal name of the avatar model ("avatar2").
  std::string model() const { return headless_engine::StateOf(getAvatarEntity()->GetEngineObject())->name; }

  // Starts at 1, the state in which a lifting action takes effect; a test sets 0 to see the lift
  // refused.
  std::int32_t avatarState = 1;
  bool makeCopies = true;

 private:
  CGraphicsResMng* m_resMng;
  Lines* m_journal;
};

// Takes a text only while open; records what it is told.
class RecordingTextManager final : public ICustomTextManager {
 public:
  // The result decides what the actor does next: on false the text stays pending and is offered
  // again at the next Update, on true it counts as shown.
  bool ShowActorText(const std::string& actorName, std::int32_t key, CustomTextInfo*) override {
    calls.push_back("show " + actorName + " " + std::to_string(key) + (open ? "" : " refused"));
    return open;
  }
  void RemoveActorWnd(const std::string& actorName, std::int32_t key) override {
    calls.push_back("wnd " + actorName + " " + std::to_string(key));
  }
  void RemoveActorText(const std::string& actorName, std::int32_t key) override {
    calls.push_back("text " + actorName + " " + std::to_string(key));
  }
  void Update(std::uint32_t) override {}
  void RefreshAll() override {}
  bool open = true;
  Lines calls;
};

// Only lift_up carries the lifts attribute, so playing stand is what withdraws the wish to lift.
constexpr const char* kCatalogue = R"(<catalogue>
  <action id="1" name="lift_up" lifts="1"/>
  <action id="2" name="stand"/>
</catalogue>)";

// Gives each test a registered dancer with an avatar entity, an action table and one journal for
// the actor and its copies. The test side owns the dancer: registration with the owner does not
// replace the delete in TearDown. A test that destroys the dancer itself, or lets the owner do it,
// must set human to null, or TearDown would delete it a second time.
class HumanTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    ASSERT_TRUE(services.LoadText(kCatalogue));
    InStore("data/universal/avatar/avatar.cat",
            "catalogue 1\nskeleton human male npc.skl\nskeleton human female npc.skl\n"
            "action stand human male idle.ani\naction lift_up human male wave.ani\n");
    // These are the pieces the dissolve tests put on. other.pce has no entry because the call that
    // names it is expected to do nothing.
    for (const char* piece : {"hair.pce", "coat.pce", "skirt.pce", "hat.pce"})
      InStore(piece, "piece 1\nbox 0 0 0 1 1 1\n");
    human = new TestHuman(owner.get(), "dancer", services.Player(), resMng, &journal);
    ASSERT_TRUE(owner->AddActor(human));
  }
  void TearDown() override {
    if (human != nullptr) {
      // RemoveActor only unregisters, so the delete must follow it. The reference count is checked
      // afterwards, when the actor can no longer hold anything from the services.
      owner->RemoveActor(human);
      delete human;
    }
    EXPECT_EQ(services.OpenReferences(), 0);
    ActorTest::TearDown();
  }
  // The engine's calls of that operation on the model, in order.
  Lines Calls(const std::string& model, const std::string& operation) {
    // The opening parenthesis closes the operation's name, so a longer name that merely begins the
    // same way is not picked up.
    return engine.journal().With(model + "." + operation + "(");
  }

  items::StandIn services;
  Lines journal;
  TestHuman* human = nullptr;  // the owner's while registered
};

TEST_F(HumanTest, TheLiftRisesAndFallsInWholeMillisecondsWithinItsBounds) {
  human->playAction(0, "lift_up", true, true, true);
  EXPECT_TRUE(human->isLiftWanted());
  EXPECT_EQ(services.OpenReferences(), 0);
  // Progress stays between 0 and 300. Rising, 200 + 150 would be 350 and is held at 300; falling,
  // 300 - 250 gives 50, and taking 100 more stops at 0.
  const struct {
    float frame;
    std::int32_t progress;
  } rising[] = {{200, 200}, {150, 300}, {10, 300}}, falling[] = {{250, 50}, {100, 0}, {10, 0}};
  for (const auto& step : rising) {
    human->Update(step.frame);
    EXPECT_EQ(human->getLiftProgress(), step.progress) << step.frame;
  }
  human->playAction(0, "stand", true, true, true);
  EXPECT_FALSE(human->isLiftWanted());
  for (const auto& step : falling) {
    human->Update(step.frame);
    EXPECT_EQ(human->getLiftProgress(), step.progress) << step.frame;
  }
  human->Update(0.75f);  // fractions are dropped
  EXPECT_EQ(human->getLiftProgress(), 0);

  // A lifting action lifts only an avatar in state 1; without a table the
  // wish stays as it was.
  human->avatarState = 0;
  human->playAction(0, "lift_up", true, true, true);
  EXPECT_FALSE(human->isLiftWanted());
  human->avatarState = 1;
  human->playAction(0, "lift_up", true, true, true);
  // With the table present, stand would clear the wish, as it did above. That it is still set
  // afterwards shows that a failed lookup leaves it alone.
  services.SetMissing(items::StandIn::kActionTableMissing, true);
  human->playAction(0, "stand", true, true, true);
  EXPECT_TRUE(human->isLiftWanted());
  // The lift is wanted now, so progress would rise, but 0.9 is cut to 0 whole milliseconds and
  // adds nothing.
  human->Update(0.9f);
  EXPECT_EQ(human->getLiftProgress(), 0);
  EXPECT_EQ(services.OpenReferences(), 0);
}

// The token is found inside the name, whether or not more text follows it: both stand_nb_01 and
// stand_nb_ count. Outside face-action mode it drives the eye blink; in that mode it attaches or
// detaches the face control instead.
TEST_F(HumanTest, TheNoBlinkTokenSwitchesTheEyeBlinkOrTheFaceAction) {
  human->playAction(0, "stand_nb_01", true, true, true);
  human->playAction(0, "stand", true, true, true);
  human->playAction(0, nullptr, true, true, true);  // nothing at all
  // Three calls leave two entries, since a null action name does not touch the blink.
  EXPECT_EQ(journal, (Lines{"blink off", "blink on"}));

  auto* face = new CAvatarFaceActionControl(human->getEntity(), human);
  human->giveFaceControl(face);
  journal.clear();
  // Entering the mode turns the blink off once, and leaving it turns the blink on again. The
  // playAction calls in between add no entries.
  human->setFaceActionMode(true);
  EXPECT_EQ(journal, Lines{"blink off"});
  human->playAction(0, "stand", true, true, true);
  EXPECT_TRUE(human->isFaceActionOn());
  EXPECT_EQ(human->FindControl(kFaceActionControlName), face);
  human->playAction(0, "stand_nb_", true, true, true);
  EXPECT_FALSE(human->isFaceActionOn());
  EXPECT_EQ(human->FindControl(kFaceActionControlName), nullptr);
  EXPECT_EQ(journal, Lines{"blink off"}) << "face-action mode leaves the eye blink alone";
  human->setFaceActionMode(false);
  EXPECT_EQ(journal, (Lines{"blink off", "blink on"}));
  delete face;  // detached: still the caller's
}

TEST_F(HumanTest, TheFaceActionTakesANewFaceOnlyWithAName) {
  auto* face = new CAvatarFaceActionControl(human->getEntity(), human);
  std::vector<std::string> parts{"blush.eff"};
  human->setFaceAction(true, parts, "smile", 500, 100);  // no control yet: nothing
  EXPECT_FALSE(human->isFaceActionOn());
  human->giveFaceControl(face);
  human->setFaceAction(true, parts, "smile", 500, 100);
  EXPECT_TRUE(human->isFaceActionOn());
  // The wait of 150 exceeds the interval of 100. Updating the actor is enough, because the
  // attached control is updated with it.
  human->Update(150);  // past the interval: the face starts
  EXPECT_TRUE(face->isPlaying());
  // An empty name does not reconfigure the control, so the 0 duration and interval passed here do
  // not reach the smile that is playing.
  human->setFaceAction(true, parts, "", 0, 0);  // no face: the running one goes on
  EXPECT_TRUE(face->isPlaying());
  // The new face does not start at once: playing stops and the elapsed wait is back at 0, so wink
  // has to wait out its own interval.
  human->setFaceAction(true, parts, "wink", 200, 100);  // a new face stops the old
  EXPECT_FALSE(face->isPlaying());
  EXPECT_EQ(face->getElapsed(), 0);
  // Switching off detaches the control, which has to happen before the delete below so that the
  // actor keeps no attached control that is gone.
  human->setFaceAction(false, parts, "", 0, 0);
  EXPECT_EQ(human->FindControl(kFaceActionControlName), nullptr);
  delete face;
}

// The whole name has to match. The cases include one name that lacks the last letter and one with
// an extra 2 at the end, and neither zeroes the blend time.
TEST_F(HumanTest, OnlyTheEightPairedPosesZeroBlendTimeA) {
  const struct {
    const char* name;
    bool zeroed;
  } cases[] = {
      {"playercard_c24916_jiaohu_stand_mm_b_m", true},   {"playercard_c24916_jiaohu_stand_ff_b_f", true},
      {"playercard_c24916_jiaohu_stand_mf_z_f", true},   {"playercard_c24916_jiaohu_stand_mm_b", false},
      {"playercard_c24916_jiaohu_stand_mm_b_m2", false}, {"stand", false},
  };
  for (const auto& c : cases) {
    // Set afresh in each round, because a matching pose in the round before has left it at 0.
    human->setBlendTimeA(0, 0.45f);
    human->playAction(0, c.name, true, true, true);
    EXPECT_EQ(human->getBlendTimeA(0) == 0.0f, c.zeroed) << c.name;
  }
}

TEST_F(HumanTest, PartFlagsFollowTheVisibilityOperations) {
  using Flags = std::map<std::int32_t, bool>;
  // With false as the second argument only parts 3 and 4 are touched; with true it is parts 0 to
  // 13. The map holds true for hidden, so a visible argument is stored negated.
  human->setPartsVisible(false, false);
  EXPECT_EQ(human->getPartHiddenFlags(), (Flags{{3, true}, {4, true}}));
  human->setPartsVisible(false, true);
  Flags all;
  for (int p = 0; p <= 13; ++p) all[p] = true;
  EXPECT_EQ(human->getPartHiddenFlags(), all);
  human->setPartVisible(true, 6);
  all[6] = false;
  EXPECT_EQ(human->getPartHiddenFlags(), all);
  human->setPartHidden(true, 6);  // not negated
  all[6] = true;
  EXPECT_EQ(human->getPartHiddenFlags(), all);
  const std::string model = human->model();
  // The engine receives the argument as given, not the stored flag. Hiding all parts sends 0,
  // setPartVisible(true, 6) sends 1, and setPartHidden(true, 6) also sends 1 although it stores
  // the opposite flag. The first setPartsVisible call adds nothing here because it leaves part 6
  // out.
  EXPECT_EQ(engine.journal().With(model + ".SetAdornmentAnimated(6,"),
            (Lines{model + ".SetAdornmentAnimated(6,0)", model + ".SetAdornmentAnimated(6,1)",
                   model + ".SetAdornmentAnimated(6,1)"}));
}

// During a dissolve the copy wears the first list of pieces and the actor the second, and both get
// the same progress value. The second number in SetVectors tells the roles apart: 0 for the copy
// at the start, 1 for the actor at the start, 2 for the actor at the end. Parts 10 and 11 are sent
// ahead of the listed ones without the caller naming them.
TEST_F(HumanTest, ADissolveRunsThroughOneCopyThatFollowsTheActorUntilItEnds) {
  corekit::LogCapture log;
  const std::string own = human->model();
  human->setBodyPart(2, "hair.pce", true);
  human->playAction(0, "stand", true, true, true);
  // A position other than 0 shows that the copy takes over the action's time as well as its name;
  // the log below reports 1.5 for both.
  human->seekAction(0, 1.5f);
  // Drops the blink entry of the playAction above, so that what follows comes from the dissolve
  // alone.
  journal.clear();
  DissolveValues values{{1, 2, 3, 4}, {5, 6, 7}};
  human->beginDissolve(values, {{4, "coat.pce"}}, {{7, "skirt.pce"}});
  CHumanActorEx* copy = human->getCopyActor();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "dancer_copy");
  EXPECT_EQ(owner->FindActorByName("dancer_copy"), copy);
  EXPECT_EQ(copy->getBodyPartName(2), "hair.pce");
  EXPECT_EQ(copy->getBodyPartName(4), "coat.pce");
  EXPECT_STREQ(copy->getActionName(0), "stand");
  const std::string copied = static_cast<TestHuman*>(copy)->model();
  EXPECT_EQ(Calls(copied, "SetVectors"),
            (Lines{copied + ".SetVectors(10,0,1,2,3,4,5,6,7)", copied + ".SetVectors(4,0,1,2,3,4,5,6,7)"}));
  EXPECT_EQ(Calls(own, "SetVectors"),
            (Lines{own + ".SetVectors(11,1,1,2,3,4,5,6,7)", own + ".SetVectors(7,1,1,2,3,4,5,6,7)"}));

  // While a copy exists the call is ignored: the journal below still holds a single copy entry.
  human->beginDissolve(values, {{2, "other.pce"}}, {});  // one copy at a time
  EXPECT_EQ(human->getCopyActor(), copy);
  EXPECT_EQ(journal, (Lines{"copy dancer_copy", "blink on"})) << "the copy plays with its own blink";

  // The copy follows the actor's blend times and visibility.
  human->setBlendTimeB(0, 0.2f);
  EXPECT_FLOAT_EQ(copy->getBlendTimeB(0), 0.2f);
  human->SetVisible(false);
  EXPECT_FALSE(copy->IsVisible());

  human->updateDissolve(0.25f);
  EXPECT_EQ(Calls(copied, "SetFloatA"), Lines{copied + ".SetFloatA(0.25)"});
  EXPECT_EQ(Calls(own, "SetFloatA"), Lines{own + ".SetFloatA(0.25)"});
  EXPECT_EQ(log.Texts(), (Lines{"action time; cur = 1.5,copy =1.5", "action real time; cur = 0,copy =0"}));

  // The engine journal still holds the actor's SetVectors calls from the start of the dissolve,
  // which would otherwise be counted with those of its end.
  engine.journal().Clear();
  human->endDissolve(values, {{4, "coat.pce"}, {9, "hat.pce"}});
  EXPECT_EQ(Calls(own, "SetVectors"),
            (Lines{own + ".SetVectors(10,2,1,2,3,4,5,6,7)", own + ".SetVectors(4,2,1,2,3,4,5,6,7)",
                   own + ".SetVectors(9,2,1,2,3,4,5,6,7)"}));
  EXPECT_EQ(human->getCopyActor(), nullptr);
  EXPECT_EQ(owner->FindActorByName("dancer_copy"), nullptr);
  EXPECT_EQ(journal.back(), "deleted dancer_copy");
  log.Clear();
  engine.journal().Clear();
  // With the copy gone, updating and ending are both without effect, so a late or repeated call
  // does no harm to the actor's parts.
  human->updateDissolve(0.5f);
  human->endDissolve(values, {{4, "coat.pce"}});
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_TRUE(Calls(own, "SetVectors").empty());
}

TEST_F(HumanTest, AnOwnerGoingMidDissolveDeletesTheCopyOnce) {
  human->beginDissolve({}, {{4, "coat.pce"}}, {});
  ASSERT_NE(human->getCopyActor(), nullptr);
  // The owner deletes its registered actors in the next step, so TearDown must find no dancer left
  // to remove.
  human = nullptr;
  owner.reset();  // the actor first, then the copy it no longer deletes
  EXPECT_EQ(journal, (Lines{"copy dancer_copy", "blink on", "deleted dancer", "deleted dancer_copy"}));
}

// A human without an avatar entity of its own whose copy has one.
class BareHuman : public CHumanActorEx {
 public:
  // Sets no entity and adds no controls, so an operation that needs an avatar entity can find one
  // only through the copy.
  BareHuman(ActorManager* owner, CGraphicsResMng* resMng, Lines* journal)
      : CHumanActorEx(owner, "bare"), m_resMng(resMng), m_journal(journal) {}
  std::unique_ptr<CHumanActorEx> newCopyActor(std::string name) override {
    return std::make_unique<TestHuman>(GetActorManager(), name.c_str(), nullptr, m_resMng, m_journal);
  }

 private:
  CGraphicsResMng* m_resMng;
  Lines* m_journal;
};

TEST_F(HumanTest, TheChainOperationsReachTheFirstAvatarEntity) {
  human->setAvatarIdFlag(true);
  const std::string own = human->model();
  EXPECT_EQ(Calls(own, "SetAdornmentHidden"), Lines{own + ".SetAdornmentHidden(5,1)"});
  // This actor lives on the stack and is never added to the owner; only its copy is a separate
  // object to be deleted.
  BareHuman bare(owner.get(), resMng, &journal);
  bare.beginDissolve({}, {}, {});
  auto* copy = static_cast<TestHuman*>(bare.getCopyActor());
  ASSERT_NE(copy, nullptr);
  bare.setAvatarIdFlag(true);  // the copy's entity, and never switched on there
  EXPECT_EQ(Calls(copy->model(), "SetAdornmentHidden"), Lines{copy->model() + ".SetAdornmentHidden(5,0)"});
  // The visible argument is inverted for the engine: false sends 1 for parts 3 and 4, the same two
  // that setPartsVisible(false, false) marks.
  bare.setHeldItemsVisible(false);
  EXPECT_EQ(Calls(copy->model(), "SetAdornmentHidden"),
            (Lines{copy->model() + ".SetAdornmentHidden(5,0)", copy->model() + ".SetAdornmentHidden(3,1)",
                   copy->model() + ".SetAdornmentHidden(4,1)"}));
  // Ends the dissolve while the actor still exists, which deletes the copy before bare goes out of
  // scope.
  bare.endDissolve({}, {});
}

TEST_F(HumanTest, WithoutACopyTheDissolveChangesNothing) {
  human->makeCopies = false;
  // The copy is asked for before anything is changed. When none comes back, the actor does not put
  // on the skirt either, and no vectors are sent.
  human->beginDissolve({}, {{4, "coat.pce"}}, {{7, "skirt.pce"}});
  EXPECT_EQ(human->getCopyActor(), nullptr);
  EXPECT_TRUE(Calls(human->model(), "SetVectors").empty());
  EXPECT_EQ(human->getBodyPartName(7), "");
}

// An armed listener holds back a new scale until the reset, while a new Z offset goes through at
// once, multiplied by the factor. The reset then applies the held scale of 5 and the plain offset:
// 1.0 * 3.0 = 3.0 before it, 1.0 after it.
TEST_F(HumanTest, TheScaleWaitsForAnArmedResetListener) {
  const KOVVec3 two{2, 2, 2}, five{5, 5, 5};
  human->SetScale(&two);
  human->SetZOffset(0.5f);
  human->createResetListener(1);
  human->createResetListener(3);  // no listener of that kind
  CActorChangeScaleResetListener* listener = human->getScaleResetListener();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->getId(), 1);
  // This arms the listener; the scale and offset set before it existed were applied directly.
  human->setResetListenerValue(1, true);
  human->setScaleResetFactor(2, 4.0f);  // another id: ignored
  human->setScaleResetFactor(1, 3.0f);
  human->SetScale(&five);
  human->SetZOffset(1.0f);
  KOVVec3 scale;
  human->GetScale(&scale);
  EXPECT_FLOAT_EQ(scale.x, 2.0f) << "not applied while armed";
  EXPECT_FLOAT_EQ(human->GetZOffset(), 3.0f) << "applied times the factor";
  human->resetChange(1);
  human->GetScale(&scale);
  EXPECT_FLOAT_EQ(scale.x, 5.0f);
  EXPECT_FLOAT_EQ(human->GetZOffset(), 1.0f);
  EXPECT_EQ(human->getScaleResetListener(), listener) << "a reset keeps the listener";
  human->removeResetListener(1);
  EXPECT_EQ(human->getScaleResetListener(), nullptr);
  // With the listener removed, the scale is applied immediately again.
  human->SetScale(&two);
  human->GetScale(&scale);
  EXPECT_FLOAT_EQ(scale.x, 2.0f);
}

TEST_F(HumanTest, CustomTextsWaitForTheManagerAndGoWithTheActor) {
  // The manager must outlive the actor, whose destructor calls it. That is why this test deletes
  // the dancer itself instead of leaving it to TearDown, which runs after this local is gone.
  RecordingTextManager texts;
  human->setCustomText(7, nullptr);
  human->setCustomText(3, nullptr);
  human->Update(16);
  EXPECT_EQ(human->pendingCustomTextCount(), 2u);
  human->setCustomTextManager(&texts);
  texts.open = false;
  human->Update(16);
  EXPECT_EQ(human->pendingCustomTextCount(), 2u);
  texts.open = true;
  human->Update(16);
  EXPECT_EQ(human->pendingCustomTextCount(), 0u);
  EXPECT_TRUE(human->isCustomTextShown(3));
  // The texts are offered in order of key, not of arrival: 7 was set first but 3 is shown first. A
  // refusal of 3 does not keep 7 from being tried in the same Update.
  EXPECT_EQ(texts.calls, (Lines{"show dancer 3 refused", "show dancer 7 refused", "show dancer 3", "show dancer 7"}));
  texts.calls.clear();
  owner->RemoveActor(human);
  delete human;
  human = nullptr;
  EXPECT_EQ(texts.calls, (Lines{"wnd dancer 3", "text dancer 3", "wnd dancer 7", "text dancer 7"}));
}

TEST_F(HumanTest, WithoutTheActorDownloadsTheActorHasNoHelperAndAnUnloadedActorCountsAsLoaded) {
  EXPECT_EQ(human->getDownloads(), nullptr);
  human->reloadEntity(true, 0);
  human->unloadEntity();
  int notLoaded = 0;
  EXPECT_TRUE(human->IsAllEntitiesLoaded(&notLoaded));
  EXPECT_EQ(notLoaded, 0) << "an unloaded actor asks its entities nothing";
}

// Journals the calls the actor hands to all listeners.
class SwitchListener final : public JournalListener {
 public:
  // The base is given no journal; the overrides below write to m_calls, with the kind in front so
  // that two listeners can share one list.
  SwitchListener(std::int32_t kind, Lines* journal) : JournalListener(kind, "stand", {{0, 100}}, nullptr) {
    m_calls = journal;
  }
  void onPlayStateChanged(bool playing) override {
    m_calls->push_back(std::to_string(getKind()) + (playing ? " playing" : " paused"));
  }
  void stopHandle() override { m_calls->push_back(std::to_string(getKind()) + " stop"); }
  void applyInitial() override { m_calls->push_back(std::to_string(getKind()) + " reapply"); }

 private:
  Lines* m_calls;
};

TEST_F(HumanTest, ThePeriodOperationsReachEveryListenerOfTheControl) {
  Lines calls;
  human->addActionPeriodListener(new SwitchListener(3, &calls));
  human->addActionPeriodListener(new SwitchListener(8, &calls));
  // Kind 3 has a listener but is not handled yet, and kind 5 has none; both answer false.
  EXPECT_FALSE(human->isActionPeriodHandled(3));
  EXPECT_FALSE(human->isActionPeriodHandled(5));
  human->setActionPeriodsPlaying(false);
  human->stopActionPeriods();
  human->notifyGradientListeners();
  // Pausing and stopping reach both listeners in the order they were added, but
  // notifyGradientListeners reapplies only the one of kind 8.
  EXPECT_EQ(calls, (Lines{"3 paused", "8 paused", "3 stop", "8 stop", "8 reapply"}));
  ActionPeriodEventParam* param = human->ensureActionPeriodParam("dress");
  // The parameter is made once for each name: a repeated name returns the same object, another
  // name a different one.
  EXPECT_EQ(human->ensureActionPeriodParam("dress"), param);
  EXPECT_NE(human->ensureActionPeriodParam("other"), param);
}

TEST_F(HumanTest, WithoutItsControlsTheActorAnswersFalseAndKeepsNothing) {
  CHumanActorEx bare(owner.get(), "bare");
  EXPECT_FALSE(bare.isActionPeriodHandled(1));
  bare.createResetListener(1);
  EXPECT_EQ(bare.getScaleResetListener(), nullptr);
  // Without an avatar entity: the defaults.
  EXPECT_EQ(bare.getAvatarState(), 0);
  EXPECT_EQ(bare.getAvatarModelValue(0), -1);
  EXPECT_EQ(bare.setDressColor(1, "c", nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(bare.getCosmeticNames().empty());
  float base[4];
  EXPECT_FALSE(bare.getBaseValues(base));
  // The text is dropped rather than queued, unlike with the dancer, which keeps its texts pending
  // while it has no manager.
  bare.setCustomText(1, nullptr);
  EXPECT_EQ(bare.pendingCustomTextCount(), 0u);
  EXPECT_TRUE(bare.isMale());
}

}  // namespace
}  // namespace actor_test
