// The silhouette listener: the tag that keeps it out, its one period, the
// effect under its one group-and-key text, and what the effect's node gets.
#include "actor/listeners/silhouette_listener.h"

#include "engine/effect_stand_in.h"
#include "listener_test_support.h"
#include "scene/effect_entity.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

ActionControlSilhouetteData Data(std::string action, std::int32_t begin, std::int32_t end) {
  ActionControlSilhouetteData data;
  data.kind = action_period_kind::kSilhouette;
  data.actionName = std::move(action);
  data.item.begin = begin;
  data.item.end = end;
  data.item.effectFile = "sil.spe";
  data.item.nodeName = "quad";
  // The corners are uneven on purpose: lu has one number too many, lb two too few, rb is absent,
  // and the nines of x must not turn up in the result.
  data.item.corners = {{"ru", {1, 2, 3}}, {"lu", {4, 5, 6, 99}}, {"lb", {7}}, {"x", {9, 9, 9}}};
  return data;
}

class SilhouetteTest : public ListenerTest {
 protected:
  void SetUp() override {
    ListenerTest::SetUp();
    // The name and the node have to match effectFile and nodeName in Data, or the lookups of quad
    // find no entry.
    InStore("sil.spe", "effect 1\nlength 1\nsub quad\nsilhouette quad\n");
  }
  // The constructor gets the address of a by-value parameter that ends with this call, so the
  // helper relies on the listener keeping no pointer to it.
  std::unique_ptr<CActionSilhouetteControlListener> Listener(ActionControlSilhouetteData data) {
    auto listener = std::make_unique<CActionSilhouetteControlListener>(&data);
    listener->setActor(human);
    return listener;
  }
  const headless_engine::EffectState* Silhouette() {
    CEffectEntity* effect = human->getDancerEffects()->findEffect("silhouette_effect_group");
    return effect != nullptr ? headless_engine::EffectStateOf(effect->GetEngineEffect()) : nullptr;
  }
};

// The text after the first "_b" decides: it must be the end or another underscore. In pair_bow_b
// the first match runs on into "ow", so the proper tag at the end no longer counts.
TEST_F(SilhouetteTest, OnlyTheFirstTagDecidesAndATaggedActionNeverHandles) {
  const struct {
    const char* name;
    bool tagged;
  } cases[] = {{"pair_b", true},      {"pair_b_z", true}, {"pair_bow", false},
               {"pair_bow_b", false}, {"pair", false},    {"_b", true}};
  for (const auto& c : cases) {
    auto listener = Listener(Data(c.name, 0, 100));
    EXPECT_EQ(listener->hasActionTag(c.name, "_b"), c.tagged) << c.name;
    Frame(*listener, c.name, 10);
    EXPECT_EQ(listener->isHandled(), !c.tagged) << c.name;
    // The rounds share one human, so the action is left here to take the effect off before the
    // next listener starts.
    listener->onActionChange(c.name, "idle");
  }
}

TEST_F(SilhouetteTest, TheEffectsNodeGetsTheCornersInOrderAndTheSkeletonModel) {
  auto listener = Listener(Data("pose", 0, 100));
  journal.clear();
  Frame(*listener, "pose", 0);  // a period from 0 handles at once
  ASSERT_TRUE(listener->isHandled());
  EXPECT_EQ(journal,
            (Lines{"addEffect(sil.spe,silhouette_effect_group,-1,0,0,0,silhouette_effect_group,0,1,1,1,1,1,1)"}));
  const headless_engine::EffectState* state = Silhouette();
  ASSERT_NE(state, nullptr);
  // ru, lu, lb, rb: the long corner read to three, the short and the missing with zeros.
  EXPECT_EQ(state->silhouette_corners.at("quad"), "1,2,3;4,5,6;7,0,0;0,0,0");
  EXPECT_EQ(state->silhouette_models.at("quad"), human->model().name);

  Frame(*listener, "pose", 100);
  Frame(*listener, "pose", 101);
  EXPECT_EQ(journal.back(), "removeEffect(silhouette_effect_group)");
  EXPECT_EQ(Silhouette(), nullptr);
  EXPECT_FALSE(listener->isHandled());
}

TEST_F(SilhouetteTest, LeavingWhileHandledRemovesTheEffectAndTheControlKeepsItUnderMinusOne) {
  ActionControlSilhouetteData data = Data("pose", 0, 1000);
  human->addActionPeriodListener(new CActionSilhouetteControlListener(&data));
  // The test works on through the pointer found under -1 and does not delete the listener it
  // handed over.
  IActionPeriodListener* listener = human->periodControl()->findListener(-1);
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(human->periodControl()->findListener(action_period_kind::kSilhouette), nullptr);
  Frame(*listener, "pose", 10);
  ASSERT_TRUE(listener->isHandled());
  journal.clear();
  listener->onActionChange("pose", "idle");
  EXPECT_EQ(journal, (Lines{"removeEffect(silhouette_effect_group)"}));
  EXPECT_FALSE(listener->isHandled());
}

TEST_F(SilhouetteTest, WithoutDancerEffectsOrAnEffectOnlyTheFlagFollows) {
  RecordingHuman bare(owner.get(), "bare", resMng, &journal, false);
  ActionControlSilhouetteData data = Data("pose", 0, 100);
  CActionSilhouetteControlListener listener(&data);
  listener.setActor(&bare);
  Frame(listener, "pose", 10);
  EXPECT_TRUE(listener.isHandled());
  Frame(listener, "pose", 200);
  EXPECT_FALSE(listener.isHandled());

  data.item.effectFile = "missing.spe";  // the manager gives no effect back
  auto missing = Listener(data);
  // This listener runs on the fixture's human, which does have dancer effects, so here the effect
  // is lacking because of its file.
  Frame(*missing, "pose", 10);
  EXPECT_TRUE(missing->isHandled());
}

}  // namespace
}  // namespace actor_test
