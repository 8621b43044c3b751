// The skeleton actor: its defaults without an entity, what it forwards to
// its entity (blend times, seeking, emphasis, frozen actions, bone
// children), the log line of a played action, its effect-period listeners
// and what it does with its managers and attachment.
#include "actor/skeleton_actor_ex.h"

#include <cstring>

#include "actor/action_period_control.h"
#include "actor/action_period_listener_factory.h"
#include "actor_test_support.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "corekit/stand_in.h"
#include "engine/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/effect_entity.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;
using EffectTable = std::map<std::string, std::vector<std::string>>;

// A kind-13 listener that keeps the entries it was made with and merges
// those handed to it later, a key it holds keeping its list.
class EffectListener : public ActionPeriodBaseListener {
 public:
  explicit EffectListener(ActionPeriodEventBaseData* data) {
    // EffectListenerOf asks the control for this kind, so the listener has to carry it to be found
    // again.
    m_kind = action_period_kind::kPeriodEffect;
    // Null data or data of another type gives a null cast, which leaves the table empty instead of
    // failing.
    if (auto* effect = dynamic_cast<ActionPeriodEffectData*>(data)) table = effect->effects;
    // Counted over all instances, so a test can tell a newly made listener from entries merged
    // into an existing one.
    ++made;
  }
  void appendEventData(ActionPeriodEventBaseData* data) override {
    // Counts every call, even one whose data turns out to be of another type and adds nothing.
    ++appended;
    // A range insert into a map skips keys already there: with wave -> a.spe held, a later wave ->
    // c.spe is dropped while bow -> b.spe is added.
    if (auto* effect = dynamic_cast<ActionPeriodEffectData*>(data))
      table.insert(effect->effects.begin(), effect->effects.end());
  }
  // A static function, because the creator registry takes a plain function; the caller receives
  // the raw pointer and owns the listener.
  static IActionPeriodListener* Make(ActionPeriodEventBaseData* data) { return new EffectListener(data); }

  EffectTable table;
  int appended = 0;
  static inline int made = 0;
};

// Hands the test the managers' and the attachment's fields.
class TestActor : public CSkeletonActorEx {
 public:
  using CSkeletonActorEx::CSkeletonActorEx;
  // Sets the inherited pointer directly. The actor deletes the manager when it is destroyed, so a
  // test must hand over a heap object and not delete it itself.
  void GiveTexts(DancerTextMng* texts) { m_dancerTexts = texts; }
  void GiveEffects(DancerEffectsMng* effects) { m_dancerEffects = effects; }
};

// An adornment whose one effect hangs on the model given.
class EffectItem final : public IDancerEffectItem {
 public:
  explicit EffectItem(CModelEntity* model) : m_model(model) {}
  // Kind 3 and id 7 together form the key {3, 7} under which the effects manager files this item's
  // effects.
  std::int32_t GetKind() const override { return 3; }
  std::int32_t GetId() const override { return 7; }
  const std::vector<std::string>& GetEffectNames() const override { return m_names; }
  CModelEntity* GetModel() const override { return m_model; }

 private:
  std::vector<std::string> m_names{"glow.spe"};
  CModelEntity* m_model;
};

// Counts releases in the test's own variable and does not delete itself, so it can live on the
// test's stack.
class Attachment : public IActorAttachment {
 public:
  explicit Attachment(int* releases) : m_releases(releases) {}
  void Release() override { ++*m_releases; }

 private:
  int* m_releases;
};

// Swaps the registered creator of effect-period listeners for EffectListener during each test and
// puts the earlier one back afterwards, so other tests are not affected.
class SkeletonActorTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // The earlier creator has to be read before the next line overwrites it; TearDown has no other
    // way to get it back.
    previous = g_GetActionPeriodListenerCreator(action_period_kind::kPeriodEffect);
    g_SetActionPeriodListenerCreator(action_period_kind::kPeriodEffect, &EffectListener::Make);
    // The counter is static and would otherwise carry over from the test before.
    EffectListener::made = 0;
    actor = std::make_unique<TestActor>(owner.get(), "dancer");
  }
  void TearDown() override {
    // The actor was built over the base fixture's owner, so it goes before the base tears down.
    actor.reset();
    g_SetActionPeriodListenerCreator(action_period_kind::kPeriodEffect, previous);
    ActorTest::TearDown();
  }
  // The new control is handed to the actor; the returned pointer is only for looking at it while
  // the actor lives.
  CActionPeriodControl* AddPeriodControl() {
    auto* control = new CActionPeriodControl(nullptr, kActionPeriodControlName);
    EXPECT_TRUE(actor->AddControl(control));
    return control;
  }
  // Null both when there is no listener of the kind and when the one found is not an
  // EffectListener.
  EffectListener* EffectListenerOf(CActionPeriodControl* control) {
    return dynamic_cast<EffectListener*>(control->findListener(action_period_kind::kPeriodEffect));
  }
  const headless_engine::ObjectState& ModelState(CSkeletonModelEntity* entity) {
    // A missing state fails the test through the EXPECT below but still yields an empty object, so
    // the caller can hold a reference without meeting a null pointer.
    const headless_engine::ObjectState* state = headless_engine::StateOf(entity->GetEngineObject());
    static const headless_engine::ObjectState none;
    EXPECT_NE(state, nullptr);
    return state != nullptr ? *state : none;
  }

  ActionPeriodListenerCreator previous = nullptr;
  std::unique_ptr<TestActor> actor;
};

TEST_F(SkeletonActorTest, WithoutAnEntityEveryQueryAnswersItsDefaultAndNothingIsLogged) {
  corekit::LogCapture capture;
  // A played action is logged at 800 in category 260. With that level switched on, an empty
  // capture is due to the missing entity and not to filtering.
  g_GetRumoRegistry()->ObtainLogger()->SetLevel(260, 800);
  actor->playAction(0, "wave", true, true, true);
  g_GetRumoRegistry()->ObtainLogger()->SetLevel(260, -1);
  EXPECT_TRUE(capture.Lines().empty());

  // Channel 0 is tried beside a higher one because some calls, such as setBlendTimes and
  // seekAction, act on channel 0 alone.
  for (int channel : {0, 3}) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(actor->getActionTime(channel), -1.0f);
    EXPECT_EQ(actor->getOwnActionTime(channel), -1.0f);
    EXPECT_EQ(actor->getActionLength(channel), -1.0f);
    EXPECT_EQ(actor->getBlendTimeA(channel), -1.0f);
    EXPECT_EQ(actor->getBlendTimeB(channel), -1.0f);
    EXPECT_EQ(actor->getTransitionModeValue(channel), -1);
    EXPECT_EQ(actor->getActionName(channel), nullptr);
    EXPECT_EQ(actor->getNextActionName(channel), nullptr);
    EXPECT_FALSE(actor->isActionLooped(channel));
    EXPECT_FALSE(actor->isNextActionLooped(channel));
  }
  EXPECT_FALSE(actor->isEntityLoaded());
  EXPECT_EQ(actor->getBoneMatrixByIndex(0), nullptr);
  EXPECT_EQ(actor->getRootBoneMatrix(), nullptr);
  EXPECT_EQ(actor->getHeadBoneMatrix(), nullptr);
  EXPECT_EQ(actor->getBoneMatrix("Bip01"), nullptr);
  // The flags that are the actor's own still move.
  actor->freezeActions();
  // Freezing is remembered by the actor, so it works with no entity behind it.
  EXPECT_TRUE(actor->areActionsFrozen());
  actor->unloadEntity();
  // With nothing to unload the unloaded flag stays false; with an entity the same call sets it.
  EXPECT_FALSE(actor->isEntityUnloaded());
}

TEST_F(SkeletonActorTest, APlayedActionLogsItsNameAtDebugInItsCategoryOnlyWhileThatLevelIsOn) {
  GiveEntity(*actor);
  corekit::LogCapture capture;
  ILogger* logger = g_GetRumoRegistry()->ObtainLogger();
  logger->SetLevel(260, 800);
  actor->playAction(0, "wave", true, true, true);
  // The limit of 700 lies below the line's 800, so "bow" is not logged. It is still asked of the
  // entity, as the last check shows.
  logger->SetLevel(260, 700);
  actor->playAction(0, "bow", true, true, true);
  logger->SetLevel(260, -1);
  std::vector<std::string> lines;
  for (const corekit::LoggedLine& line : capture.Lines()) {
    EXPECT_EQ(line.category, 260);
    EXPECT_EQ(line.level, 800);
    lines.push_back(line.text);
  }
  // The newline is part of the logged text, and the list holds one entry because the second action
  // was filtered.
  EXPECT_EQ(lines, std::vector<std::string>{"wave\n"});
  EXPECT_STREQ(actor->getActionName(0), "bow");
}

TEST_F(SkeletonActorTest, BlendTimesOfChannelZeroOnlyAndSeekingAnyChannelMovesChannelZero) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  Play(entity, "wave");
  // Channel 1 gets two values that differ from each other and from 0.8, so a write by
  // setBlendTimes to the wrong channel or a mix-up of A and B would show.
  actor->setBlendTimeA(1, 0.2f);
  actor->setBlendTimeB(1, 0.3f);
  actor->setBlendTimes(0.8f);
  EXPECT_EQ(actor->getBlendTimeA(0), 0.8f);
  EXPECT_EQ(actor->getBlendTimeB(0), 0.8f);
  EXPECT_EQ(actor->getBlendTimeA(1), 0.2f);
  EXPECT_EQ(actor->getBlendTimeB(1), 0.3f);

  // The channel argument does not choose where the seek lands: asked for channel 3, it moves
  // channel 0 to 2.5 s and leaves channel 3 at 0.
  actor->seekAction(3, 2.5f);
  EXPECT_FLOAT_EQ(actor->getActionTime(0), 2.5f);
  EXPECT_FLOAT_EQ(actor->getOwnActionTime(0), 2.5f);
  EXPECT_EQ(actor->getActionTime(3), 0.0f);
  EXPECT_FLOAT_EQ(actor->getActionLength(0), 10.0f);
}

TEST_F(SkeletonActorTest, EmphasisIsOneEngineParameterByItsSwitchAndMode) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  // The switch outranks the mode: mode 2 gives 1.4 when on, but the neutral 1.0 when off.
  const struct {
    bool on;
    int mode;
    float value;
  } cases[] = {{true, 2, 1.4f}, {true, 1, 2.0f}, {false, 2, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on << "," << c.mode);
    actor->setEmphasis(c.on, c.mode);
    const headless_engine::ObjectState& state = ModelState(entity);
    // The count stays at 1 over all three rounds, so each call overwrites the same parameter and
    // does not add another.
    EXPECT_EQ(state.param_count, 1);
    EXPECT_EQ(state.params[0], c.value);
  }
}

TEST_F(SkeletonActorTest, FrozenActionsAreNotAppliedNeitherByApplyNorByPlayUntilUnfrozen) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  Play(entity, "wave");
  // Four rounds of store, engine and entity updates give a requested action time to reach the
  // entity. Zero milliseconds keep the playing time from moving.
  const auto step = [&] {
    for (int i = 0; i < 4; ++i) {
      VFS::Update(0, 0);
      engine.Pass();
      entity->Update(0);
    }
  };
  actor->freezeActions();
  actor->playAction(0, "bow", true, true, true);
  actor->applyActions();
  // The same number of rounds is run here as after unfreezing, so "wave" still playing is the
  // effect of the freeze and not of checking too early.
  step();
  EXPECT_STREQ(entity->GetCurrentActionName(0), "wave");
  EXPECT_STREQ(actor->getActionName(0), "bow");  // asked for, not played

  actor->unfreezeActions();
  EXPECT_FALSE(actor->areActionsFrozen());
  // The request made while frozen was kept, so applying it is enough and "bow" need not be played
  // again.
  actor->applyActions();
  step();
  EXPECT_STREQ(entity->GetCurrentActionName(0), "bow");
}

TEST_F(SkeletonActorTest, EffectPeriodsMakeNoListenerForAnEmptyListButOneForAnEmptyTable) {
  CActionPeriodControl* control = AddPeriodControl();
  actor->addEffectPeriodListener("wave", {});
  actor->setEffectPeriodListener("wave", {});
  // The counter is checked beside the lookup because a listener made and dropped at once would
  // leave no trace in the control.
  EXPECT_EQ(EffectListener::made, 0);
  EXPECT_EQ(control->findListener(action_period_kind::kPeriodEffect), nullptr);

  // The table form has no such check for emptiness: an empty table still makes a listener, with
  // nothing in it.
  actor->addEffectPeriodListeners({});
  EffectListener* listener = EffectListenerOf(control);
  ASSERT_NE(listener, nullptr);
  EXPECT_TRUE(listener->table.empty());
  // A second table replaces the first listener.
  actor->addEffectPeriodListeners({{"wave", {"a.spe", "b.spe"}}, {"bow", {"c.spe"}}});
  // The listener has to be looked up again, since the pointer from before belongs to the one that
  // was replaced.
  listener = EffectListenerOf(control);
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->table, (EffectTable{{"bow", {"c.spe"}}, {"wave", {"a.spe", "b.spe"}}}));
  // A single listener left in the control shows that the second was put in place of the first, not
  // beside it.
  EXPECT_EQ(control->listeners().size(), 1u);
}

TEST_F(SkeletonActorTest, ASecondKindThirteenEntryMergesIntoTheFirstListener) {
  CActionPeriodControl* control = AddPeriodControl();
  // Without a listener of the kind the entry is added as a new one.
  actor->setEffectPeriodListener("wave", {"a.spe"});
  EffectListener* first = EffectListenerOf(control);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->table, (EffectTable{{"wave", {"a.spe"}}}));

  // "bow" is a new key and is added, while "wave" is already held and keeps a.spe. Both go through
  // appendEventData, so the listener count stays at 1.
  actor->setEffectPeriodListener("bow", {"b.spe"});
  actor->setEffectPeriodListener("wave", {"c.spe"});
  EXPECT_EQ(EffectListenerOf(control), first);
  EXPECT_EQ(EffectListener::made, 1);
  EXPECT_EQ(first->appended, 2);
  EXPECT_EQ(first->table, (EffectTable{{"bow", {"b.spe"}}, {"wave", {"a.spe"}}}));

  // addEffectPeriodListener always makes a new one, in place of the first.
  actor->addEffectPeriodListener("bow", {"d.spe"});
  // The new listener starts from its own data alone: the merged "wave" entry is gone, and the
  // pointer in first must not be used from here on.
  EXPECT_EQ(EffectListener::made, 2);
  EXPECT_EQ(EffectListenerOf(control)->table, (EffectTable{{"bow", {"d.spe"}}}));
}

TEST_F(SkeletonActorTest, WithoutThePeriodControlAListenerIsDeletedAndNoEntryIsSet) {
  Lines journal;
  // The actor takes over the listener even when it has no control to put it in, and the journal
  // shows it deleted at once.
  actor->addActionPeriodListener(new JournalListener(4, "wave", {{0, 100}}, &journal));
  EXPECT_EQ(journal, Lines{"4.deleted"});
  actor->setEffectPeriodListener("wave", {"a.spe"});
  // setEffectPeriodListener looks for the control before making anything, whereas
  // addEffectPeriodListener below makes its listener first and then drops it.
  EXPECT_EQ(EffectListener::made, 0);
  actor->addEffectPeriodListener("wave", {"a.spe"});  // made, then let go (ASan: no leak)
  EXPECT_EQ(EffectListener::made, 1);
}

TEST_F(SkeletonActorTest, BoneChildrenAreOnlyOtherSkeletonActors) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  TestActor prop(owner.get(), "prop");
  CSkeletonModelEntity* propEntity = GiveEntity(prop);
  Actor plain(owner.get(), "plain");

  // An actor that is no skeleton actor and a null pointer are both ignored, without touching the
  // children already there.
  actor->AttachBoneChild(&plain);
  actor->AttachBoneChild(nullptr);
  EXPECT_TRUE(ModelState(entity).children.empty());
  actor->AttachBoneChild(&prop);
  // The engine state records children by name, so the comparison is with the name of the prop's
  // engine object.
  EXPECT_EQ(ModelState(entity).children, std::vector<std::string>{ModelState(propEntity).name});
  actor->DetachBoneChild(&plain);
  EXPECT_EQ(ModelState(entity).children.size(), 1u);
  actor->DetachBoneChild(&prop);
  EXPECT_TRUE(ModelState(entity).children.empty());
  // Attached again so that ClearBoneChildren has something to remove. The test ends with no child
  // left, and prop goes out of scope before the fixture's actor does.
  actor->AttachBoneChild(&prop);
  actor->ClearBoneChildren();
  EXPECT_TRUE(ModelState(entity).children.empty());
}

TEST_F(SkeletonActorTest, TheTextManagerFollowsTheVisibilityAndGoesWithTheAttachment) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  auto* texts = new DancerTextMng(resMng, entity, nullptr, 0);
  actor->GiveTexts(texts);
  // Declared before the attachment and outside the actor, so the count can still be read after the
  // actor is gone.
  int releases = 0;
  Attachment attachment(&releases);
  actor->setAttachment(&attachment);
  EXPECT_EQ(actor->getDancerTexts(), texts);
  EXPECT_EQ(actor->getDancerEffects(), nullptr);

  actor->SetVisible(false);
  EXPECT_FALSE(texts->isEnabled());
  EXPECT_FALSE(actor->IsVisible());
  // A frame is run while hidden, to cover stepping the texts in their disabled state.
  actor->Update(16);
  actor->SetVisible(true);
  EXPECT_TRUE(texts->isEnabled());
  // The reset has to happen inside the test: the attachment is a local, and waiting for TearDown
  // would release it after its lifetime.
  actor.reset();  // the texts deleted (ASan), the attachment released once
  EXPECT_EQ(releases, 1);
}

TEST_F(SkeletonActorTest, TheDancerEffectsFollowTheFrameTheVisibilityAndTheAdornments) {
  // The file must be in the store before the manager is asked for an effect of that name.
  InStore("glow.spe", "effect 1\nlength 2\n");
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  auto* effects = new DancerEffectsMng(nullptr, resMng, entity, nullptr, 0, nullptr);
  actor->GiveEffects(effects);
  EXPECT_EQ(actor->getDancerEffects(), effects);
  effects->addEffect("glow.spe", nullptr, 100, 0, 0, 0, "short", false, false, true, true, 1, 1, 1);
  ASSERT_TRUE(effects->hasEffect("short"));
  actor->Update(150);  // its life of 100 ms runs out in the actor's frame
  EXPECT_FALSE(effects->hasEffect("short"));

  // The adornment's bone attachment on the entity, its effects on the item's model.
  auto* hat = new CSkeletonModelEntity(resMng, "hat", "npc.chr", 0, false);
  hat->BeginLoad(true, 0, 1, nullptr, 0);
  ZARO::AttachRecord attach;
  attach.bone_key = 0;
  attach.id = 1;
  attach.entity = hat;  // the entity's from now on
  // The item names the actor's own entity as its model, not the hat, so bone attachment and
  // effects can be checked apart.
  EffectItem item(entity);
  // The record only points to the attach record and the item, so both locals must live until
  // detachAdornment has run.
  const ActorAdornmentRecord adornment{&attach, &item};
  actor->attachAdornment(&adornment, 1);
  EXPECT_EQ(entity->GetBoneAttachments().at(0).size(), 1u);
  const auto& items = effects->getItemEffects();
  ASSERT_EQ(items.count({3, 7}), 1u);
  ASSERT_EQ(items.at({3, 7}).size(), 1u);
  // Valid only while the adornment is attached; the pointer is not used after detachAdornment
  // removes the item's effects.
  CEffectEntity* glow = items.at({3, 7})[0];
  actor->SetVisible(false);
  EXPECT_FALSE(glow->IsVisible());
  actor->SetVisible(true);
  EXPECT_TRUE(glow->IsVisible());
  actor->detachAdornment(&adornment);
  // The bone keeps its entry with an empty list, so at(0) does not throw here. In the effects
  // manager, by contrast, the whole {3, 7} entry disappears.
  EXPECT_TRUE(entity->GetBoneAttachments().at(0).empty());
  EXPECT_EQ(effects->getItemEffects().count({3, 7}), 0u);
  actor->detachAdornment(nullptr);
  actor.reset();  // the effects deleted with the actor (ASan)
}

TEST_F(SkeletonActorTest, BoneLookupsGoThroughTheSkeletonByExactName) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  const KOVMat4* root = actor->getRootBoneMatrix();
  ASSERT_NE(root, nullptr);
  // Index 7 is the y of the translation: the matrix is stored by rows with the translation in the
  // fourth column.
  EXPECT_FLOAT_EQ(root->m[7], 1.0f);  // Bip01 stands at y 1
  // Pointers are compared, not values: the actor hands out the entity's own matrix and not a copy.
  EXPECT_EQ(actor->getBoneMatrix("Bip01"), entity->GetBoneMatrix(0));
  EXPECT_EQ(actor->getBoneMatrix("bip01"), nullptr);
  EXPECT_EQ(actor->getBoneMatrix(nullptr), nullptr);
  EXPECT_EQ(actor->getHeadBoneMatrix(), nullptr);  // the test skeleton has no head
  EXPECT_EQ(actor->getBoneMatrixByIndex(0), entity->GetBoneMatrix(0));
}

TEST_F(SkeletonActorTest, TheEntityFlagsOfLoadingAndUnloading) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  EXPECT_TRUE(actor->isEntityLoaded());
  actor->unloadEntity();
  EXPECT_TRUE(actor->isEntityUnloaded());
  EXPECT_FALSE(actor->isEntityLoaded());
  actor->reloadEntity(true, 0);
  // The unloaded flag falls as soon as the reload is asked for, before any engine pass is run.
  EXPECT_FALSE(actor->isEntityUnloaded());
  // The entity pointer from before is still the right one: unloading and reloading work on the
  // same entity object.
  EXPECT_NE(entity->GetEngineObject(), nullptr);
}

}  // namespace
}  // namespace actor_test
