#include "music/music_fade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"
#include "host/host_services.h"
#include "host/host_ui.h"

namespace {

using KOV_CLIENT::CMusicControlFadeInOut;
using KOV_CLIENT::I_MusicEntityControl;

// An engine music object as the fade sees it: what it was told.
class Entity final : public KOV_CLIENT::IMusicEntity {
 public:
  void SetVolume(float volume) override { volumes.push_back(volume); }
  void SetControl(I_MusicEntityControl* c) override {
    control = c;
    ++set_control_calls;
  }
  void SetFlag(bool) override {}
  void Start() override {}
  void Stop() override {}
  void Release() override {}
  // What the engine does each frame step.
  void Step(std::uint32_t ms) {
    if (control != nullptr) control->Update(this, ms);
  }
  std::vector<float> volumes;
  I_MusicEntityControl* control = nullptr;
  int set_control_calls = 0;
};

TEST(MusicFade, TheTwoCurvesOverOneSecond) {
  const struct {
    std::int32_t mode;
    float at_500ms;
  } curves[] = {{KOV_CLIENT::kFadeLinear, 0.5f}, {KOV_CLIENT::kFadeSquareRoot, std::sqrt(0.5f)}, {7, std::sqrt(0.5f)}};
  for (const auto& c : curves) {
    CMusicControlFadeInOut fade(1.0f, 0.0f, 1.0f, false);
    fade.SetCurveMode(c.mode);
    Entity entity;
    fade.Attach(&entity);
    entity.Step(500);
    entity.Step(500);
    // The first step sets the start volume, the second the curve at 500 ms,
    // and reaching the duration the end volume, letting the entity go.
    ASSERT_EQ(entity.volumes.size(), 3u) << c.mode;
    EXPECT_FLOAT_EQ(entity.volumes[0], 0.0f);
    EXPECT_NEAR(entity.volumes[1], c.at_500ms, 1e-6) << c.mode;
    EXPECT_FLOAT_EQ(entity.volumes[2], 1.0f);
    EXPECT_EQ(entity.control, nullptr);
    EXPECT_EQ(fade.AttachedCount(), 0u);
  }
}

TEST(MusicFade, AFadeDownAndTheDefaultCurve) {
  // The role-creation page's form: one second, 1 to 0, linear.
  CMusicControlFadeInOut fade(1.0f, 1.0f, 0.0f, false);
  Entity entity;
  fade.Attach(&entity);
  for (int i = 0; i < 4; ++i) entity.Step(250);
  ASSERT_EQ(entity.volumes.size(), 5u);
  EXPECT_FLOAT_EQ(entity.volumes[0], 1.0f);
  EXPECT_NEAR(entity.volumes[1], 1.0f - std::sqrt(0.25f), 1e-6);
  EXPECT_NEAR(entity.volumes[2], 1.0f - std::sqrt(0.5f), 1e-6);
  EXPECT_FLOAT_EQ(entity.volumes[4], 0.0f);
}

TEST(MusicFade, NegativeInputsAndNoDurationEndAtTheFirstStep) {
  const struct {
    float seconds, start, end, expected_end;
  } cases[] = {{0, 0.2f, 0.8f, 0.8f}, {-3, 0.2f, 0.8f, 0.8f}, {0, -1, -2, 0.0f}, {NAN, 0.5f, NAN, 0.0f}};
  for (const auto& c : cases) {
    CMusicControlFadeInOut fade(c.seconds, c.start, c.end, false);
    for (std::int32_t mode : {0, 1}) {
      fade.SetCurveMode(mode);
      Entity entity;
      fade.Attach(&entity);
      entity.Step(16);
      // Only the end volume: no step was divided by a zero duration.
      ASSERT_EQ(entity.volumes.size(), 1u) << c.seconds;
      EXPECT_EQ(entity.volumes[0], c.expected_end) << c.seconds;
      EXPECT_EQ(entity.control, nullptr);
    }
  }
  // A negative start is 0: the first step sets 0.
  Entity entity;  // outlives the control, which lets it go when destroyed
  CMusicControlFadeInOut fade(1.0f, -0.5f, 1.0f, false);
  fade.Attach(&entity);
  entity.Step(0);
  EXPECT_EQ(entity.volumes, std::vector<float>{0.0f});
}

TEST(MusicFade, AttachDetachAndStrangers) {
  CMusicControlFadeInOut fade(1.0f, 0.0f, 1.0f, false);
  Entity a, b, stranger;
  fade.Attach(&a);
  fade.Attach(&a);  // one entry, one SetControl
  fade.Attach(nullptr);
  fade.Attach(&b);
  EXPECT_EQ(fade.AttachedCount(), 2u);
  EXPECT_EQ(a.set_control_calls, 1);

  fade.Update(&stranger, 100);  // not attached: nothing changes
  EXPECT_TRUE(stranger.volumes.empty());
  fade.Detach(&stranger);
  EXPECT_EQ(stranger.set_control_calls, 0);

  a.Step(600);
  a.Step(100);
  fade.RestartAll();
  a.Step(100);
  ASSERT_EQ(a.volumes.size(), 3u);
  EXPECT_NEAR(a.volumes[1], std::sqrt(0.6f), 1e-6);
  EXPECT_EQ(a.volumes[2], 0.0f);  // the fade started again

  fade.Detach(&a);
  EXPECT_EQ(a.control, nullptr);
  EXPECT_EQ(fade.AttachedCount(), 1u);
  fade.DetachAll();
  EXPECT_EQ(b.control, nullptr);
  EXPECT_EQ(fade.AttachedCount(), 0u);
}

TEST(MusicFade, EachEntityKeepsItsOwnTimeInAnyStepOrder) {
  Entity entities[4];
  CMusicControlFadeInOut fade(1.0f, 0.0f, 1.0f, false);
  fade.SetCurveMode(KOV_CLIENT::kFadeLinear);
  for (Entity& e : entities) fade.Attach(&e);
  // Frames stepping the entities in changing orders, each with its own step.
  const int orders[][4] = {{3, 1, 0, 2}, {0, 1, 2, 3}, {2, 3, 1, 0}, {2, 3, 1, 0}};
  for (const auto& order : orders)
    for (int i : order) entities[i].Step(static_cast<std::uint32_t>(10 * (i + 1)));
  // One goes in the middle of a frame; the others go on where they were.
  entities[2].Step(30);
  fade.Detach(&entities[1]);
  entities[3].Step(40);
  entities[0].Step(10);
  for (int i : {0, 2, 3}) {
    const float step = 10.0f * static_cast<float>(i + 1) / 1000.0f;
    ASSERT_EQ(entities[i].volumes.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(entities[i].volumes[k], step * static_cast<float>(k), 1e-6) << i;
  }
  EXPECT_EQ(entities[1].volumes.size(), 4u);
}

TEST(MusicFade, AControlMadeSoDeletesItselfWithItsLastEntity) {
  // Under ASan: a control that did not delete itself leaks, one touched after
  // deleting itself is a use after free.
  {
    auto* fade = new CMusicControlFadeInOut(0.1f, 0.0f, 1.0f, true);
    Entity a, b;
    fade->Attach(&a);
    fade->Attach(&b);
    a.Step(100);  // a's fade is over; b still holds the control
    EXPECT_EQ(a.control, nullptr);
    EXPECT_EQ(b.control, fade);
    b.Step(50);
    b.Step(50);  // the last entity goes, and the control with it
    EXPECT_EQ(b.control, nullptr);
    EXPECT_FLOAT_EQ(b.volumes.back(), 1.0f);
  }
  {
    auto* fade = new CMusicControlFadeInOut(5.0f, 1.0f, 0.0f, true);
    Entity a;
    fade->Attach(&a);
    fade->Detach(&a);  // detaching the last one deletes it as well
    EXPECT_EQ(a.control, nullptr);
  }
  {
    // DetachAll lets go without deleting: the owner still deletes it.
    auto* fade = new CMusicControlFadeInOut(5.0f, 1.0f, 0.0f, true);
    Entity a;
    fade->Attach(&a);
    fade->DetachAll();
    EXPECT_EQ(a.control, nullptr);
    delete fade;
    EXPECT_EQ(a.set_control_calls, 2);
  }
}

// The headless host's music entity steps the fade with each frame: the
// role-creation page's one second from 0 to 1, the fade deleting itself.
TEST(MusicFade, TheHostsMusicEntityStepsItWithEachFrame) {
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  ASSERT_NE(ui, nullptr);
  KOV_CLIENT::IMusicEntity* music =
      ui->GetEngine()->GetSoundManager()->CreateMusic("CreateRoleForceGuideBackMusic", "palace_newrole1.ogg", 1, 1);
  (new CMusicControlFadeInOut(1.0f, 0.0f, 1.0f, true))->Attach(music);
  headless_host::UIControl* frames = headless_host::ControlOf(ui);
  for (int i = 0; i < 12; ++i) frames->StepFrame(100);
  const std::vector<std::string> calls = host.journal().With("music1.");
  ASSERT_EQ(calls.size(), 13u);
  EXPECT_EQ(calls.front(), "music1.SetControl");
  EXPECT_EQ(calls[1], "music1.SetVolume(0)");
  EXPECT_EQ(calls[6], "music1.SetVolume(0.707107)");  // the square root at 500 ms
  EXPECT_EQ(calls[11], "music1.SetVolume(1)");
  EXPECT_EQ(calls.back(), "music1.SetControl(null)");
  EXPECT_EQ(headless_host::ServicesOf(ui)->Music()[0].control, nullptr);
}

}  // namespace
