// The water-level control over an avatar of the headless engine: the line
// from the model's box and the level, the shader of every material, the
// error line at the first material without one, and who holds the actor.
#include "actor/water_level_display_control.h"

#include <memory>
#include <string>

#include "actor_test_support.h"
#include "corekit/stand_in.h"
#include "engine/skeleton.h"
#include "scene/avatar_entity.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

class WaterLevelTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    InStore("wader.skl", "skeleton 1\nbox -1 0.5 -1 1 2.5 1\nbone Bip01 - 0 1 0 0 0 0 1\n");
    InStore("data/universal/avatar/avatar.cat", "catalogue 1\nskeleton human male wader.skl\n");
    InStore("legs.pce", "piece 1\nmesh legs.mat Skin\nmesh socks.mat Cloth\n");
    InStore("coat.pce", "piece 1\nmesh coat.mat Cloth\nmesh collar.mat Cloth\n");
    human = new CHumanActorEx(owner.get(), "wader");
    ASSERT_TRUE(owner->AddActor(human));
    ASSERT_TRUE(human->setEntity(new AvatarEntity(resMng, "wader_body", true, 0)));
    model = dynamic_cast<ZARO::IAvatarModel*>(human->getEntity()->GetEngineObject());
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override {
    owner->RemoveActor(human);
    delete human;
    ActorTest::TearDown();
  }
  void Dress() {
    ASSERT_TRUE(model->SetBodyPartResource("legs.pce"));
    ASSERT_TRUE(model->SetBodyPartResource("coat.pce"));
    ASSERT_EQ(model->GetShaderCount(), 4);
  }
  // The shader's "waterLevel", or -1 when it holds none.
  float ShaderLevel(int index) {
    float value = -1;
    ZARO::INewShader* shader = model->GetShader(index);
    if (shader != nullptr) shader->GetFloat("waterLevel", &value);
    return value;
  }

  CHumanActorEx* human = nullptr;  // the owner's while registered
  ZARO::IAvatarModel* model = nullptr;
};

TEST_F(WaterLevelTest, TheLineRisesWithTheRatioFromTheBottomOfTheBoxToItsTop) {
  Dress();
  struct Case {
    float ratio, height;
  };
  for (const Case c : {Case{0, 0.5f}, Case{0.5f, 1.5f}, Case{1, 2.5f}}) {
    CAvatarWaterLevelDisplayControl control(human, c.ratio);
    EXPECT_EQ(control.getWaterLevel(), 0.0f);
    control.update(16);
    EXPECT_FLOAT_EQ(control.getWaterLevel(), c.height) << c.ratio;
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(ShaderLevel(i), c.height) << c.ratio << " material " << i;
  }
  // The listener's level takes the ratio's place.
  CAvatarWaterLevelDisplayControl control(human, 0.5f);
  control.setLevel(0.25f);
  control.update(16);
  EXPECT_FLOAT_EQ(ShaderLevel(3), 1.0f);
  EXPECT_FLOAT_EQ(control.getRatio(), 0.5f);
}

TEST_F(WaterLevelTest, TheFirstMaterialWithoutAShaderEndsThePassWithOneErrorLine) {
  corekit::LogCapture log;
  // Unclothed: no materials, nothing to say.
  CAvatarWaterLevelDisplayControl control(human, 1);
  control.update(16);
  EXPECT_FLOAT_EQ(control.getWaterLevel(), 2.5f);
  EXPECT_TRUE(log.Texts().empty());

  Dress();
  ASSERT_TRUE(headless_engine::TakeShaderAway(model, 2));
  control.update(16);
  EXPECT_FLOAT_EQ(ShaderLevel(0), 2.5f);
  EXPECT_FLOAT_EQ(ShaderLevel(1), 2.5f);
  EXPECT_EQ(ShaderLevel(3), -1.0f);  // past the missing one
  EXPECT_EQ(log.Texts(), (Lines{"CAvatarWaterLevelDisplayControl::update [WaterLevelDisplay] cannot get the "
                                "INewShader of idx 2!"}));
}

TEST_F(WaterLevelTest, TheControlKeepsTheActorItHoldsAndTakesOnlyAHumanOtherwise) {
  corekit::LogCapture log;
  auto* held = new CAvatarWaterLevelDisplayControl(human, 0.5f);
  ASSERT_TRUE(human->AddControl(held));  // the actor owns it from now on
  EXPECT_EQ(held->getActor(), human);
  EXPECT_EQ(human->FindControl("CAvatarWaterLevelDisplayControl"), held);
  EXPECT_EQ(log.Texts(), (Lines{"CAvatarWaterLevelDisplayControl::set_actor [WaterLevelDisplay] there's already an "
                                "actor."}));

  CAvatarWaterLevelDisplayControl loose(nullptr, 0.5f);
  Actor plain(owner.get(), "plain");
  loose.setActor(&plain);
  EXPECT_EQ(loose.getActor(), nullptr);
  loose.update(16);  // no actor: nothing
  loose.setActor(human);
  EXPECT_EQ(loose.getActor(), human);
  EXPECT_EQ(log.Texts().size(), 1u);
  EXPECT_STREQ(loose.getName(), "CAvatarWaterLevelDisplayControl");
  EXPECT_FALSE(loose.isExclusive());
}

}  // namespace
}  // namespace actor_test
