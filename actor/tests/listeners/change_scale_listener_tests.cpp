// The scale listener: the avatar's scale and offset through a span of
// periods, the rings' inverse size, and the restore through the scale-reset
// listener it registers.
#include "actor/listeners/change_scale_listener.h"

#include "engine/effect_stand_in.h"
#include "listener_test_support.h"
#include "scene/effect_entity.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;
using Item = ActionControlHumanChangeActorScaleDataItem;
using Listener = CActionHumanChangeActorScaleActionControlListener;

// The listener's own spelling, with its leading "../resources/". SetUp stores the same file
// without that prefix.
constexpr const char* kRing = "../resources/art/role/link/ring/20000983/20000983_start_mf_zm.spe";

class ChangeScaleTest : public ListenerTest {
 protected:
  void SetUp() override {
    ListenerTest::SetUp();
    InStore("art/role/link/ring/20000983/20000983_start_mf_zm.spe", "effect 1\nlength 1\n");
    human->getDancerEffects()->addEffect(kRing, nullptr, -1, 0, 0, 0, nullptr, false, true, true, true, 1, 1, 1);
    // The scale of 1.5 and offset of 0.4 are neither 1 nor 0, so a restore to plain defaults would
    // fail the tests. The journal is cleared afterwards to drop the line of the ring's own add.
    const KOVVec3 scale{1.5f, 1.5f, 1.5f};
    human->SetScale(&scale);
    human->SetZOffset(0.4f);
    journal.clear();
  }
  std::unique_ptr<Listener> Make(std::vector<Item> items) {
    ActionControlHumanChangeActorScalePeriodEventBaseData data;
    data.actionName = "grow";
    data.items = std::move(items);
    auto listener = std::make_unique<Listener>(&data);
    listener->setActor(human);
    return listener;
  }
  float Scale() {
    KOVVec3 scale;
    human->GetScale(&scale);
    return scale.x;
  }
  // Gives -1 when the ring is not attached, a value no test expects as a size.
  float RingSize() {
    CEffectEntity* ring = human->getDancerEffects()->findEffect(kRing);
    return ring != nullptr ? headless_engine::EffectStateOf(ring->GetEngineEffect())->scale[0] : -1;
  }
  static std::string Compensation(const char* divisor) {
    std::string line = std::string("setScaleCompensation(") + divisor;
    for (const std::string& ring : Listener::ringEffectFiles()) line += "," + ring;
    return line + ")";
  }
};

TEST_F(ChangeScaleTest, BackToBackFactorsRescaleFromTheSavedOffsetAndTheUndoRestoresTheFirstRecord) {
  // Each item reads factor, sequence, begin, end. The factor replaces the scale, giving 2 and not
  // 1.5 * 2 = 3, but multiplies the saved offset: 0.4 * 2 = 0.8. The ring gets the inverse, 1 / 2
  // = 0.5.
  auto listener = Make({{2.0f, 1, 0, 100}, {0.5f, 2, 101, 200}});
  Frame(*listener, "grow", 50);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  EXPECT_FLOAT_EQ(human->GetZOffset(), 0.8f);
  EXPECT_FLOAT_EQ(RingSize(), 0.5f);
  ASSERT_NE(human->getScaleResetListener(), nullptr);
  EXPECT_TRUE(human->getScaleResetListener()->isArmed());
  CActorChangeScaleResetListener* reset = human->getScaleResetListener();
  Frame(*listener, "grow", 80);  // the item in force still holds t
  // The second factor starts from the saved offset, 0.4 * 0.5 = 0.2; starting from the current 0.8
  // would give 0.4. The ring becomes 1 / 0.5 = 2.
  Frame(*listener, "grow", 150);
  EXPECT_EQ(human->getScaleResetListener(), reset) << "one registration for the span";
  EXPECT_FLOAT_EQ(reset->currentFactor, 0.5f);
  EXPECT_FLOAT_EQ(Scale(), 0.5f);
  EXPECT_FLOAT_EQ(human->GetZOffset(), 0.2f);
  EXPECT_FLOAT_EQ(RingSize(), 2.0f);
  EXPECT_EQ(listener->currentItem().sequence, 2);

  Frame(*listener, "grow", 250);
  EXPECT_FALSE(listener->isHandled());
  EXPECT_FLOAT_EQ(Scale(), 1.5f);
  EXPECT_FLOAT_EQ(human->GetZOffset(), 0.4f);
  EXPECT_FLOAT_EQ(RingSize(), 1.0f);
  EXPECT_EQ(human->getScaleResetListener(), nullptr);
  EXPECT_EQ(listener->currentItem().sequence, -1);
  // Three lines for four frames: the frame at 80 writes none, and the undo sets the divisor back
  // to 1.
  EXPECT_EQ(journal, (Lines{Compensation("2"), Compensation("0.5"), Compensation("1")}));
}

TEST_F(ChangeScaleTest, AScaleAskedMeanwhileIsTheOneRestored) {
  auto listener = Make({{2.0f, 1, 0, 100}});
  Frame(*listener, "grow", 10);
  const KOVVec3 asked{3, 3, 3};
  // The request becomes the value to restore: the undo ends at 3, not at the 1.5 of before the
  // change.
  human->SetScale(&asked);
  EXPECT_FLOAT_EQ(Scale(), 2.0f) << "held back while the change is in force";
  Frame(*listener, "grow", 200);
  EXPECT_FLOAT_EQ(Scale(), 3.0f);
}

TEST_F(ChangeScaleTest, AFactorOfZeroOrBelowScalesTheAvatarButLeavesTheRings) {
  // Neither factor gives a usable inverse size, so the ring stays at 1 while the avatar takes 0 or
  // -1 as it is. The undo brings back 1.5, from which the second round starts.
  for (const float factor : {0.0f, -1.0f}) {
    auto listener = Make({{factor, 1, 0, 100}});
    Frame(*listener, "grow", 10);
    EXPECT_FLOAT_EQ(Scale(), factor);
    EXPECT_FLOAT_EQ(RingSize(), 1.0f) << factor;
    Frame(*listener, "grow", 200);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
  }
}

TEST_F(ChangeScaleTest, LeavingTheActionWhileHandledRestores) {
  auto listener = Make({{2.0f, 1, 0, 1000}});
  listener->onActionChange("idle", "grow");
  Frame(*listener, "grow", 10);
  // At 10 the period still runs to 1000, so only leaving the action can cause this undo. It also
  // disables the listener, which then refuses even a time inside its period.
  listener->onActionChange("grow", "idle");
  EXPECT_FALSE(listener->isHandled());
  EXPECT_FLOAT_EQ(Scale(), 1.5f);
  EXPECT_FLOAT_EQ(human->GetZOffset(), 0.4f);
  EXPECT_FALSE(listener->needHandle("grow", 10)) << "disabled";
}

}  // namespace
}  // namespace actor_test
