// The dancer effects manager over the headless engine: the lift of a raised
// dancer, keys and group visibility, fades and lifetimes, the three stores,
// the effect pass, materials, hand-over between dancers, and the no-offset
// list.
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "corekit/stand_in.h"
#include "engine/effect_stand_in.h"
#include "host/effect_context.h"
#include "os/console_stand_in.h"
#include "platform/client_frame/avatar/effectmng/no_offset_effect_list.h"
#include "platform/client_frame/avatar/entity_cache_pool/entity_cache_pool.h"
#include "scene/effect_entity.h"
#include "scene/model_entity.h"
#include "scene/scene_entity.h"
#include "scene/tests/scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::CEffectEntity;
using KOV_CLIENT::DancerEffectsMng;

// A name the shipped no-offset list holds a fragment of ("_foot_").
constexpr const char* kListed = "../resources/art/eff/pet/pet_foot_print.spe";

// The smallest item addItemEffects accepts. It owns its copy of the names but merely borrows the
// model, which the test that made it must release after the effects hung on it are gone.
class Item final : public KOV_CLIENT::IDancerEffectItem {
 public:
  Item(int kind, int id, std::vector<std::string> names, KOV_CLIENT::CModelEntity* model)
      : kind_(kind), id_(id), names_(std::move(names)), model_(model) {}
  std::int32_t GetKind() const override { return kind_; }
  std::int32_t GetId() const override { return id_; }
  const std::vector<std::string>& GetEffectNames() const override { return names_; }
  KOV_CLIENT::CModelEntity* GetModel() const override { return model_; }

 private:
  int kind_, id_;
  std::vector<std::string> names_;
  KOV_CLIENT::CModelEntity* model_;
};

class Context final : public KOV_CLIENT::IEffectContext {
 public:
  int QueryEffectLevel(int, int) override { return 1; }
  KOV_CLIENT::IUIImageObject* LoadImageObject(const char*) override { return nullptr; }
  void ReleaseImageObject(KOV_CLIENT::IUIImageObject*) override {}
};

// One dancer and one scene per test; the manager itself comes from Make, because the tests differ
// in whether the dancer is raised and whether a pool is used.
class EffectsTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The list is shared by the whole process, so it is read afresh here; the lift cases rely on
    // its "_foot_" entry.
    KOV_CLIENT::NoOffsetEffectList::Instance().load(KOV_CLIENT::kNoOffsetEffectFile);
    engineScene = renderer()->CreateScene("dancers");
    scene = std::make_unique<KOV_CLIENT::CSceneEntity>(manager, engineScene, 0);
    dancer = factory->CreateModelEntity(kModel, "dancer", 0, true, 0);
  }
  void TearDown() override {
    // The manager goes first: its destructor takes effects off the dancer and out of the scene, so
    // both must still exist. The engine scene follows its wrapper, and the render system shuts
    // down last.
    mng.reset();
    factory->ReleaseEntity(dancer);
    scene.reset();
    engineScene->Release();
    manager->GetRenderSystem()->Shutdown();
    SceneTest::TearDown();
  }
  // A second call replaces the manager. The new one is built before the old one is destroyed, so
  // for a moment both refer to the same dancer.
  DancerEffectsMng& Make(bool raised, KOV_CLIENT::I_Entity_Cache_Pool* pool = nullptr) {
    mng = std::make_unique<DancerEffectsMng>(scene.get(), manager, dancer, nullptr, raised ? 1 : 0, pool);
    return *mng;
  }
  // addEffect with the arguments the tests do not vary.
  void Add(const char* name, const char* group = nullptr, float lifetime = -1.0f, const char* key = nullptr,
           bool allowRaise = true, bool inScene = false, bool excludeFromPass = true) {
    // The third coordinate is 1.0, so a lifted effect reads 1.13 and one lowered without a lift
    // 0.87.
    mng->addEffect(name, group, lifetime, 0.5f, 0.25f, 1.0f, key, inScene, allowRaise, excludeFromPass, true, 1, 1, 1);
  }
  // Reads the third axis alone, the one the lift changes.
  float OffsetZ(const CEffectEntity* entity) {
    float x = 0, y = 0, z = 0;
    entity->GetOffsetPosition(&x, &y, &z);
    return z;
  }
  CEffectEntity* Find(const char* key) { return mng->findEffect(key); }

  ZARO::IScene* engineScene = nullptr;
  std::unique_ptr<KOV_CLIENT::CSceneEntity> scene;
  KOV_CLIENT::CModelEntity* dancer = nullptr;
  std::unique_ptr<DancerEffectsMng> mng;
};

TEST_F(EffectsTest, ARaisedDancerLiftsOnlyWhatItMay) {
  struct Case {
    const char* what;
    bool raised, allowRaise, simple;
    const char* name;
    float z;
  };
  // The lift needs all three at once: a raised dancer, the caller's permission and a name that is
  // not listed. The first row has them and gets 1.0 + 0.13 = 1.13; the others each lack one, or
  // use the simple form, and stay at 1.0.
  const Case cases[] = {
      {"raised, allowed", true, true, false, kEffect, 1.13f},
      {"raised, not allowed", true, false, false, kEffect, 1.0f},
      {"raised, a listed fragment", true, true, false, kListed, 1.0f},
      {"not raised", false, true, false, kEffect, 1.0f},
      {"the simple form never lifts", true, true, true, kEffect, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(c.raised);
    if (c.simple) {
      // The ninth argument is true here and still has no effect: the simple form does not pass it
      // on as a permission to lift.
      mng->addEffectSimple(c.name, nullptr, -1, 0.5f, 0.25f, 1.0f, nullptr, false, true, true, true);
    } else {
      mng->addEffect(c.name, nullptr, -1, 0.5f, 0.25f, 1.0f, nullptr, false, c.allowRaise, true, true, 1, 1, 1);
    }
    // The key was null, so the effect is recorded under its resource name.
    ASSERT_NE(Find(c.name), nullptr);
    EXPECT_FLOAT_EQ(OffsetZ(Find(c.name)), c.z);
    EXPECT_EQ(Find(c.name)->GetParentModel(), dancer);
  }
}

TEST_F(EffectsTest, TakeLowersAndAdoptLiftsAgainOnAnotherDancer) {
  Make(true);
  // Added without the lift, so the offset starts at 1.0 and the later lowering can be told apart
  // from undoing a lift.
  Add(kEffect, "g", 500.0f, "k", /*allowRaise=*/false);
  float lifetime = 0;
  // The fourth argument wins over the first: "ignored" has no record, yet the effect under "k" is
  // handed over.
  CEffectEntity* taken = mng->takeEffect("ignored", false, &lifetime, "k");
  ASSERT_NE(taken, nullptr);
  // No update has run since the effect was added, so its whole life is left.
  EXPECT_FLOAT_EQ(lifetime, 500.0f);
  EXPECT_FALSE(mng->hasEffect("k"));
  // The key's group entry goes with the record.
  EXPECT_TRUE(mng->getGroups().empty());
  EXPECT_EQ(taken->GetParentModel(), nullptr);
  // Lowered although it was never lifted.
  EXPECT_FLOAT_EQ(OffsetZ(taken), 0.87f);

  KOV_CLIENT::CModelEntity* other = factory->CreateModelEntity(kModel, "other", 0, true, 0);
  {
    // The inner scope ends this manager before its target is released below.
    DancerEffectsMng second(scene.get(), manager, other, nullptr, 1, nullptr);
    second.adoptEffect(kEffect, "g2", taken, lifetime, 0, 0, 2.0f, "k2", false);
    ASSERT_EQ(second.findEffect("k2"), taken);
    EXPECT_EQ(taken->GetParentModel(), other);
    // The offset is set anew from the argument, 2.0 + 0.13, and does not build on the 0.87 the
    // effect arrived with.
    EXPECT_FLOAT_EQ(OffsetZ(taken), 2.13f);
    EXPECT_EQ(second.getEffects().at("k2").excludeFromPass, 0);
    EXPECT_EQ(second.getGroups().at("k2"), "g2");
    // A disabled manager takes nothing over: the entity is released at once.
    second.setEnabled(false);
    // Taking still works while disabled, since the switch stops creation and adoption but not
    // removal.
    CEffectEntity* again = second.takeEffect("k2", false, nullptr, nullptr);
    // Counted after the take and before the adoption, so the drop checked below can come from
    // nothing but the release of this effect.
    const int live = engine.LiveObjects();
    mng->setEnabled(false);
    mng->adoptEffect(kEffect, nullptr, again, -1, 0, 0, 0, nullptr, true);
    EXPECT_FALSE(mng->hasEffect(kEffect));
    EXPECT_LT(engine.LiveObjects(), live);
  }
  factory->ReleaseEntity(other);
}

TEST_F(EffectsTest, KeysReplaceAndVisibilityComesFromTheResourceName) {
  Make(false);
  Add(kEffect, nullptr, -1, "k");
  // Taken with the first effect alive. After the replacement the count must be the same: one
  // engine object gone, one new.
  const int live = engine.LiveObjects();
  Add(kEffect, nullptr, -1, "k");
  EXPECT_EQ(mng->getEffects().size(), 1u);
  EXPECT_NE(Find("k"), nullptr);
  EXPECT_EQ(engine.LiveObjects(), live) << "the first effect was released";

  // The group under the resource name decides a keyed effect's visibility.
  mng->setGroupVisible("hidden", false);
  // Its own group entry is written after the effect is made.
  Add(kListed, "hidden");
  // Visibility is asked while the effect is being made, when kListed has no group entry yet, so
  // the hidden group does not reach this first effect.
  EXPECT_TRUE(Find(kListed)->IsVisible());
  Add(kListed, "shown", -1, "other key");
  // By now the entry kListed -> "hidden" exists. This effect has another key and another group,
  // but the lookup goes by its resource name and finds that entry.
  EXPECT_FALSE(Find("other key")->IsVisible()) << "asked with the resource name, whose group is hidden";
  Add(kEffect, "hidden", -1, "third");
  EXPECT_TRUE(Find("third")->IsVisible()) << "kEffect's own key has no group entry";

  // setAllVisible forgets the groups: another group's change does not
  // bring the first back.
  mng->setAllVisible(false);
  EXPECT_TRUE(mng->getGroupVisibilities().empty());
  // Reaches the keys whose group is "shown", here "other key". The effect under kListed belongs to
  // "hidden" and stays as setAllVisible left it.
  mng->setGroupVisible("shown", true);
  EXPECT_FALSE(Find(kListed)->IsVisible());
  EXPECT_TRUE(Find("other key")->IsVisible());
}

TEST_F(EffectsTest, FadesAndLifetimesEndOnTheirFrame) {
  Make(false);
  {
    SCOPED_TRACE("a lifetime of 0 lives one update");
    Add(kEffect, nullptr, 0.0f, "zero");
    // A step of 0 ms leaves a lifetime of 0 in place; the 1 ms step after it ends the effect. A
    // negative lifetime such as the default -1 would never run out.
    mng->update(0.0f);
    EXPECT_TRUE(mng->hasEffect("zero"));
    mng->update(1.0f);
    EXPECT_FALSE(mng->hasEffect("zero"));
  }
  {
    SCOPED_TRACE("fade-out of 0 releases on the next update, fade-in of 0 ends at 1.0");
    Add(kEffect, nullptr, -1, "out");
    Add(kEffect, nullptr, -1, "in");
    // Starts away from 1.0, so that the opaque result below must come from the fade and not from
    // the default.
    mng->setEffectAlpha("in", 0.25f);
    mng->fadeEffect("out", false, 0);
    mng->fadeEffect("in", true, 0);
    mng->update(16.0f);
    EXPECT_FALSE(mng->hasEffect("out"));
    ASSERT_TRUE(mng->hasEffect("in"));
    EXPECT_FLOAT_EQ(Find("in")->GetTransparence(), 1.0f);
    // The finished fade clears its flag and the effect stays, whereas a finished fade-out removes
    // the record.
    EXPECT_EQ(mng->getEffects().at("in").fadeIn, 0);
  }
  {
    SCOPED_TRACE("a fade-in steps its alpha by whole milliseconds");
    mng->fadeEffect("in", true, 100);
    // The alpha is set from the time elapsed before the step: the first update shows 0 / 100 = 0.0
    // and then counts 40 ms, the second shows 40 / 100 = 0.40 and counts up to 80. The half
    // milliseconds are cut off at each step, so the total is 80 and not 81.
    mng->update(40.5f);
    EXPECT_FLOAT_EQ(Find("in")->GetTransparence(), 0.0f);
    mng->update(40.5f);
    EXPECT_FLOAT_EQ(Find("in")->GetTransparence(), 0.40f);
    EXPECT_EQ(mng->getEffects().at("in").fadeElapsed, 80);
  }
  {
    SCOPED_TRACE("time scale 0 freezes fades and lifetimes, the entities still update");
    Add(kEffect, nullptr, 10.0f, "life");
    // The fixed slots are updated apart from the list effects, so one is filled to see that it
    // keeps running too.
    mng->setFixedEffect(3, kEffect, true);
    mng->setTimeScale(0.0f);
    const auto* effect = headless_engine::EffectStateOf(Find("life")->GetEngineEffect());
    ASSERT_NE(effect, nullptr);
    const long before = headless_engine::StateOf(Find("life")->GetEngineEffect())->updates;
    const long fixedBefore = headless_engine::StateOf(mng->getFixedEffect(3)->GetEngineEffect())->updates;
    // 3000 ms against a life of 10 ms: any time reaching the countdown would remove the effect.
    // The fade stays at the 80 ms it had reached before.
    for (int i = 0; i < 3; ++i) mng->update(1000.0f);
    EXPECT_TRUE(mng->hasEffect("life"));
    EXPECT_FLOAT_EQ(mng->getEffects().at("life").lifetime, 10.0f);
    EXPECT_EQ(mng->getEffects().at("in").fadeElapsed, 80);
    // Each update still calls the engine effect once, so three calls add 3 even though time stands
    // still for the record.
    EXPECT_EQ(headless_engine::StateOf(Find("life")->GetEngineEffect())->updates, before + 3);
    EXPECT_EQ(headless_engine::StateOf(mng->getFixedEffect(3)->GetEngineEffect())->updates, fixedBefore + 3);
    // A paused effect keeps its life when time runs again.
    mng->setTimeScale(1.0f);
    mng->pauseEffect("life");
    // 50 ms would use up the 10 ms left five times over. The pause holds the life back, and the
    // same step after resumeEffect ends the effect.
    mng->update(50.0f);
    EXPECT_TRUE(mng->hasEffect("life"));
    mng->resumeEffect("life");
    mng->update(50.0f);
    EXPECT_FALSE(mng->hasEffect("life"));
  }
}

TEST_F(EffectsTest, TheThreeStoresAreReleasedApart) {
  Make(false);
  KOV_CLIENT::CModelEntity* hat = factory->CreateModelEntity(kModel, "hat", 0, true, 0);
  // Two names give two effects under the one pair (7, 42), both hung on the hat and not on the
  // dancer.
  const Item item(7, 42, {kEffect, kListed}, hat);
  Add(kEffect, "a");
  Add(kListed, "b");
  mng->setFixedEffect(0, kEffect, true);
  // 0 and 63 are the two ends of the valid range; the loop below tries the neighbours -1 and 64.
  mng->setFixedEffect(63, kEffect, true);
  mng->addItemEffects(&item, true);
  ASSERT_EQ(mng->getItemEffects().at({7, 42}).size(), 2u);
  EXPECT_EQ(mng->getItemEffects().at({7, 42})[0]->GetParentModel(), hat);
  EXPECT_EQ(hat->GetChildEffects().size(), 2u);

  // The effect added without a key is recorded under its resource name, so removing group "a"
  // frees exactly that key and leaves group "b" alone.
  mng->removeEffectGroup("a");
  EXPECT_FALSE(mng->hasEffect(kEffect));
  EXPECT_TRUE(mng->hasEffect(kListed));
  // Null stands for every list effect, with or without a group. The fixed and item stores are not
  // touched, as the next checks show.
  mng->removeEffectGroup(nullptr);
  EXPECT_TRUE(mng->getEffects().empty());
  EXPECT_TRUE(mng->getGroups().empty());
  EXPECT_NE(mng->getFixedEffect(0), nullptr);
  EXPECT_NE(mng->getFixedEffect(63), nullptr);
  EXPECT_EQ(mng->getItemEffects().at({7, 42}).size(), 2u);

  // Slots outside 0..63 are ignored by every slot operation.
  for (int index : {-1, 64, -2147483647 - 1, 1000}) {
    mng->setFixedEffect(index, kEffect, true);
    mng->showFixedEffect(index, false);
    mng->clearFixedEffect(index);
    EXPECT_EQ(mng->getFixedEffect(index), nullptr);
  }
  mng->showFixedEffect(0, false);
  EXPECT_FALSE(mng->getFixedEffect(0)->IsVisible());

  // The item's effects leave the item's model, not the dancer.
  mng->removeItemEffectsOfKind(7);
  // The pair is still in the map with an empty list, so at() does not throw here.
  EXPECT_TRUE(mng->getItemEffects().at({7, 42}).empty());
  EXPECT_TRUE(hat->GetChildEffects().empty());
  mng->clearFixedEffects();
  EXPECT_EQ(mng->getFixedEffect(0), nullptr);
  EXPECT_TRUE(dancer->GetChildEffects().empty());
  // Released after its effects have left it and before TearDown destroys the manager, which has
  // nothing of the hat's left to give back.
  factory->ReleaseEntity(hat);
}

TEST_F(EffectsTest, FinishedMeansTheAnimationsLengthHasPlayed) {
  Make(false);
  // A key without a record counts as finished, so a caller waiting for an effect that has gone
  // does not wait forever.
  EXPECT_TRUE(mng->isEffectFinished("none"));
  Add(kEffect, nullptr, -1, "k");  // 2.5 s long
  mng->update(2000.0f);
  EXPECT_FALSE(mng->isEffectFinished("k"));
  // 2000 + 600 = 2600 ms passes the length of 2500 ms, while the 2000 ms before it did not.
  mng->advanceEffect("k", 600);
  EXPECT_TRUE(mng->isEffectFinished("k"));
  // No engine effect: length 0, never finished.
  Add("../resources/art/eff/none.spe", nullptr, -1, "empty");
  // The entity exists and is recorded although no engine effect came with it, so the answer is not
  // the one for a missing record.
  ASSERT_EQ(Find("empty")->GetEngineEffect(), nullptr);
  EXPECT_FALSE(mng->isEffectFinished("empty"));
}

TEST_F(EffectsTest, TheEffectPassSubmitsTheVisibleActiveIncludedOnes) {
  Make(false);
  // Five effects, of which three each fail one condition of the pass: excluded, hidden or not
  // active. "a" and "b" meet them all, one on the dancer and one in the scene.
  Add(kEffect, nullptr, -1, "a", true, false, /*excludeFromPass=*/false);
  Add(kEffect, nullptr, -1, "excluded", true, false, true);
  Add(kEffect, nullptr, -1, "hidden", true, false, false);
  Add(kEffect, nullptr, -1, "inactive", true, false, false);
  Add(kEffect, nullptr, -1, "b", true, /*inScene=*/true, false);
  mng->setEffectVisible("hidden", false);
  Find("inactive")->SetActive(false);
  // Adding the effects writes to the journal as well; clearing it just before the pass leaves the
  // pass's own calls to compare.
  engine.journal().Clear();
  mng->renderEffects(manager->GetRenderSystem());
  auto name = [&](const char* key) { return headless_engine::StateOf(Find(key)->GetEngineEffect())->name; };
  // The whole sequence is compared: the batch opens once, the effects follow in key order, and the
  // flush comes before the batch is closed.
  EXPECT_EQ(Journal("renderer."),
            (Lines{"renderer.SetEffectBatch(1)", "renderer.SubmitEffect(" + name("a") + ")",
                   "renderer.SubmitEffect(" + name("b") + ")", "renderer.FlushEffects", "renderer.SetEffectBatch(0)"}));
  // Placed in the scene, not on the dancer.
  EXPECT_EQ(Find("b")->GetInSceneMarker(), 1);
  EXPECT_EQ(Find("b")->GetParentModel(), nullptr);
  // "b" is the one entity in the scene; the four others hang on the dancer. Removing it must take
  // it out of the scene as well.
  EXPECT_EQ(scene->GetEntities().size(), 1u);
  mng->removeEffect("b");
  EXPECT_TRUE(scene->GetEntities().empty());
}

TEST_F(EffectsTest, MaterialReferencesStayWhereTheyBelong) {
  Make(false);
  Add(kEffect, nullptr, -1, "k");
  // Stays valid across takeEffect and adoptEffect, which pass the same entity on. It must not be
  // read once removeEffect has released the effect.
  const auto* effect = headless_engine::EffectStateOf(Find("k")->GetEngineEffect());
  {
    SCOPED_TRACE("without a record the new material goes back");
    // The answer is false and no material stays alive, so a failed call leaves the caller nothing
    // to give back.
    EXPECT_FALSE(mng->setEffectMaterial("none", "glow", "M", "m.mat"));
    EXPECT_EQ(engine.LiveMaterials(), 0);
  }
  {
    SCOPED_TRACE("refused by the effect (no such slot)");
    EXPECT_FALSE(mng->setEffectMaterial("k", "nothing", "M", "m.mat"));
    EXPECT_EQ(engine.LiveMaterials(), 0);
  }
  {
    SCOPED_TRACE("bound: ours and the effect's reference; a second bind replaces the first");
    EXPECT_TRUE(mng->setEffectMaterial("k", "glow", "M", "m.mat"));
    EXPECT_EQ(engine.LiveMaterials(), 1);
    // One reference is held by the record and one by the effect. Replacing M with N drops both of
    // M's, so one material with two references remains.
    EXPECT_EQ(engine.MaterialReferences(), 2);
    EXPECT_TRUE(mng->setEffectMaterial("k", "glow", "N", "n.mat"));
    EXPECT_EQ(engine.LiveMaterials(), 1);
    EXPECT_EQ(engine.MaterialReferences(), 2);
    EXPECT_TRUE(mng->setEffectMaterial("k", "sparks", "M", "m.mat"));
    EXPECT_EQ(effect->materials.size(), 2u);
    // A second slot adds a second material: 2 materials with 2 references each make 4.
    EXPECT_EQ(engine.MaterialReferences(), 4);
  }
  {
    SCOPED_TRACE("a taken effect keeps its bindings, our references go back");
    CEffectEntity* taken = mng->takeEffect("k", false, nullptr, nullptr);
    EXPECT_EQ(engine.LiveMaterials(), 2);
    // The record gives back its two references, 4 - 2 = 2, and the effect's own keep both
    // materials alive.
    EXPECT_EQ(engine.MaterialReferences(), 2);
    EXPECT_EQ(effect->materials.size(), 2u);
    // The adopting record starts without bound materials, so the two remaining references can go
    // back only when the effect itself is released.
    mng->adoptEffect(kEffect, nullptr, taken, -1, 0, 0, 0, "k", true);
    // Released with the effect: nothing is left.
    mng->removeEffect("k");
    EXPECT_EQ(engine.LiveMaterials(), 0);
    EXPECT_EQ(engine.MaterialReferences(), 0);
  }
  {
    SCOPED_TRACE("removing the record unbinds and releases");
    Add(kEffect, nullptr, -1, "k");
    ASSERT_TRUE(mng->setEffectMaterial("k", "glow", "M", "m.mat"));
    // Read before the removal, since the effect cannot be asked for its name afterwards. The
    // journal still holds the unbinding call under that name.
    const std::string name = headless_engine::StateOf(Find("k")->GetEngineEffect())->name;
    engine.journal().Clear();
    mng->removeEffect("k");
    EXPECT_GE(engine.journal().IndexOf(name + ".BindMaterial(glow,null)"), 0);
    EXPECT_EQ(engine.LiveMaterials(), 0);
  }
}

TEST_F(EffectsTest, EverythingGoesBackWithTheManager) {
  const int before = engine.LiveObjects();
  {
    SCOPED_TRACE("through the factory");
    Make(true);
    const Item item(1, 2, {kEffect}, dancer);
    Add(kEffect, "g", -1, "a");
    Add(kEffect, nullptr, -1, "b", true, true);
    mng->setFixedEffect(5, kEffect, true);
    mng->addItemEffects(&item, true);
    // One engine object each for the two list effects, the fixed one and the item's one.
    EXPECT_EQ(engine.LiveObjects(), before + 4);
    mng.reset();
    EXPECT_EQ(engine.LiveObjects(), before);
    EXPECT_TRUE(dancer->GetChildEffects().empty());
    EXPECT_TRUE(scene->GetEntities().empty());
  }
  {
    SCOPED_TRACE("through the cache pool");
    // Declared outside the manager's life: the manager gives its effects back to the pool, so it
    // is reset before this scope ends.
    KOV_CLIENT::CEntityCachePool pool(factory);
    Make(false, &pool);
    // Nothing was preloaded, so both requests miss and the factory makes the effects. On return
    // the pool does not find them in use and sends them to the factory, which brings the live
    // count below back to its start.
    Add(kEffect, nullptr, -1, "a");
    mng->setFixedEffect(0, kEffect, true);
    mng.reset();
    for (const auto& [key, entities] : pool.GetInUseEntities()) EXPECT_TRUE(entities.empty()) << key;
  }
  EXPECT_EQ(engine.LiveObjects(), before);
}

TEST_F(EffectsTest, ANullTargetIsAssertedAndChangesNothing) {
  Make(false);
  Add(kEffect, nullptr, -1, "k");
  // Emptied first, so that the assertion must be the one line found.
  os::ClearConsoleLines();
  mng->bindTarget(nullptr);
  ASSERT_EQ(os::LastConsoleLines().size(), 1u);
  const std::string line = os::LastConsoleLines()[0];
  // rfind with position 0 tests for a prefix; the line number that follows is left out of the
  // comparison.
  EXPECT_EQ(line.rfind("AssertFailed: platform/client_frame/avatar/effectmng/effect_mng.cpp, line: ", 0), 0u);
  EXPECT_NE(line.find("\nexpression: bindTarget"), std::string::npos);
  EXPECT_EQ(mng->getTarget(), dancer);
  EXPECT_EQ(Find("k")->GetParentModel(), dancer);

  // A new target takes the attached effects, not those in the scene.
  KOV_CLIENT::CModelEntity* other = factory->CreateModelEntity(kModel, "other", 0, true, 0);
  Add(kEffect, nullptr, -1, "placed", true, true);
  mng->setFixedEffect(1, kEffect, true);
  // The attached list effect and the fixed one move to the new model. "placed" has no parent model
  // before or after, because its marker puts it in the scene.
  mng->bindTarget(other);
  EXPECT_EQ(Find("k")->GetParentModel(), other);
  EXPECT_EQ(mng->getFixedEffect(1)->GetParentModel(), other);
  EXPECT_EQ(Find("placed")->GetParentModel(), nullptr);
  EXPECT_TRUE(dancer->GetChildEffects().empty());
  // The manager's effects now hang on the second model, so they are released before it is.
  mng.reset();
  factory->ReleaseEntity(other);
}

// Works on a list of its own rather than on the process's one, so the files loaded here do not
// decide which effects are lifted elsewhere.
class NoOffsetListTest : public testing::Test {
 protected:
  void TearDown() override {
    std::filesystem::remove(path);
    KOV_CLIENT::NoOffsetEffectList::Instance().load(KOV_CLIENT::kNoOffsetEffectFile);
  }
  KOV_CLIENT::NoOffsetEffectList& Load(const std::string& text) {
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before load reads it. A second call overwrites the first text.
    std::ofstream(path) << text;
    list.load(path.c_str());
    return list;
  }
  // The process id keeps test processes running side by side from sharing one file.
  std::string path =
      (std::filesystem::temp_directory_path() / ("no_offset_" + std::to_string(::getpid()) + ".xml")).string();
  KOV_CLIENT::NoOffsetEffectList list;
};

TEST_F(NoOffsetListTest, TheFileDecidesAndBadFilesExemptNothing) {
  list.load(KOV_CLIENT::kNoOffsetEffectFile);
  EXPECT_EQ(list.fragments(), (std::vector<std::string>{"_foot_", "eff_seat_", "/ground/", "water_level"}));
  // Matching is a plain substring search: "pet_foot_print" contains "_foot_", but "/foot.spe"
  // lacks both underscores.
  EXPECT_TRUE(list.matches("../art/eff/pet_foot_print.spe"));
  EXPECT_FALSE(list.matches("../art/eff/foot.spe"));

  list.load("../resources/config/client/3droom/missing.xml");
  // load empties the list before it opens the file, so a failed load leaves nothing of the four
  // earlier fragments.
  EXPECT_TRUE(list.fragments().empty());
  EXPECT_FALSE(list.matches("_foot_"));
  // An empty name and an element without one are skipped, while the repeated "x" is kept twice and
  // in order.
  EXPECT_TRUE(Load("<a><b name='x'/><b name=''/><b other='y'/><b name='x'/></a>").fragments() ==
              (std::vector<std::string>{"x", "x"}));
  // The document element is not closed. The element read before the error does not count either:
  // the file is taken whole or not at all.
  EXPECT_TRUE(Load("<a><b name='x'/>").fragments().empty()) << "a file that does not parse";
  EXPECT_FALSE(list.matches(""));
}

TEST_F(NoOffsetListTest, TheBoundHoldsWithOneWarning) {
  std::string text = "<a>";
  // 4100 names against a bound of 4096: f0 to f4095 are kept, f4096 to f4099 are dropped, and so
  // is the 261-byte name after them. Five names dropped still give one warning.
  for (int i = 0; i < 4100; ++i) text += "<b name='f" + std::to_string(i) + "'/>";
  text += "<b name='" + std::string(261, 'l') + "'/></a>";
  corekit::LogCapture log;
  Load(text);
  int warnings = 0;
  for (const std::string& line : log.Texts()) warnings += line.find("NoOffsetEffectList:") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  ASSERT_EQ(list.fragments().size(), KOV_CLIENT::kMaxNoOffsetFragments);
  EXPECT_EQ(list.fragments().back(), "f4095");
  // In the first file the count was already full when the long name came. Here there is room, so
  // the length alone decides: 261 bytes are dropped, 260 are kept.
  Load("<a><b name='" + std::string(261, 'l') + "'/><b name='" + std::string(260, 'k') + "'/></a>");
  EXPECT_EQ(list.fragments(), std::vector<std::string>{std::string(260, 'k')});
}

}  // namespace
}  // namespace scene_test
