/*
 * Checks how a window's own update animation wraps the inner animation set on it, and how the
 * host's frame step drives both. Probes write each call into a shared log, and the tests compare
 * whole logs, so the order of calls is as much under test as their number. In a frame the updates
 * run first, nested from parent to child and closed in reverse, and the draws follow in the same
 * nesting. The tests also follow ownership: inner animations, time converters and environment
 * animations are handed over as raw pointers and are released by their holder when replaced,
 * finished or torn down.
 */
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_drop_list.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::Bytes;
using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::TUI_AniUpdate;
using KOV_CLIENT::TUIWnd;
using Log = std::vector<std::string>;

// A concrete animation that writes its calls into a log; it can finish at
// the end of an update.
class Probe : public KOV_CLIENT::TUI_Animation {
 public:
  // Sets the window directly instead of going through an Init; it may be null for a probe that
  // never finishes. The log is held by reference and written from the destructor, so it has to
  // outlive the probe.
  Probe(TUIWnd* window, Log& log, std::string name) : log_(log), name_(std::move(name)) { m_window = window; }
  ~Probe() override { log_.push_back(name_ + " released"); }
  // Does not call the base, so the probe's log shows exactly the updates passed on to it. The draw
  // pair below does call the base, whose answer decides what BeginDraw returns.
  int BeginUpdate(int t) override {
    log_.push_back(name_ + " update " + std::to_string(t));
    return t;
  }
  void EndUpdate() override {
    log_.push_back(name_ + " end");
    if (finish_at_end) Finish();  // the last step: this object is gone afterwards
  }
  bool BeginDraw() override {
    log_.push_back(name_ + " draw");
    return TUI_Animation::BeginDraw();
  }
  void EndDraw() override {
    log_.push_back(name_ + " end draw");
    TUI_Animation::EndDraw();
  }
  bool finish_at_end = false;

 private:
  Log& log_;
  std::string name_;
};

// The update and draw calls are declared by both bases, so each is overridden here and sent to
// Probe; a call through either interface then lands in the same log.
class FloatProbe final : public Probe, public KOV_CLIENT::I_UI_Animation_FloatWnd_Ani {
 public:
  using Probe::Probe;
  // Answers false on purpose: the drop list's animation answers true by itself over a plain inner
  // animation, so false can only have come from here.
  bool BeginFloatDraw() override { return ++float_draws, false; }
  void EndFloatDraw() override {}
  bool IsFloatReady() override { return false; }
  int BeginUpdate(int t) override { return Probe::BeginUpdate(t); }
  void EndUpdate() override { Probe::EndUpdate(); }
  bool BeginDraw() override { return Probe::BeginDraw(); }
  void EndDraw() override { Probe::EndDraw(); }
  void Finish() override { Probe::Finish(); }
  void Release() override { Probe::Release(); }
  void RefreshLayout() override {}
  void ReleaseDrawResources() override {}
  int float_draws = 0;
};

// Doubles the time; counts its releases.
class Doubler final : public KOV_CLIENT::I_Time_Converter {
 public:
  explicit Doubler(int& releases) : releases_(releases) {}
  int Convert(int ms) override { return 2 * ms; }
  // The count goes up before the delete, because the reference to it is a member of the object
  // being deleted.
  void Release() override {
    ++releases_;
    delete this;
  }

 private:
  int& releases_;
};

// A window that writes its per-frame hooks into a log.
class HookWnd : public PlainWnd {
 public:
  explicit HookWnd(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  void UpdateLoadingEffectPos(int t) override { log_.push_back(name_ + " frame " + std::to_string(t)); }
  void OnUpdateEnd() override { log_.push_back(name_ + " after"); }

 private:
  Log& log_;
  std::string name_;
};

TEST_F(KitTest, AnInnerAnimationFinishingInsideEndUpdateIsReleasedThereAndClearedOnce) {
  Log log;
  HookWnd w(log, "w");
  ASSERT_EQ(w.CreateTopLevel(ui), 0);
  auto* probe = new Probe(&w, log, "p");
  probe->finish_at_end = true;
  w.SetAnimation(probe);
  EXPECT_EQ(w.GetAnimation(), probe);
  // GetAnimation gives the inner animation, not the wrapper that the window itself owns.
  EXPECT_EQ(w.GetOwnAnimation()->GetInner(), probe);
  signals.Watch(w, KOV_CLIENT::wnd_signal::kAnimationCleared);
  control->StepFrame(16);
  // The inner update opens before the window's hook and closes after it. The release comes inside
  // the inner EndUpdate, so the wrapper must not touch the probe once that call returns.
  EXPECT_EQ(log, (Log{"p update 16", "w frame 16", "w after", "p end", "p released"}));
  EXPECT_EQ(w.GetAnimation(), nullptr);
  ASSERT_EQ(signals.emissions().size(), 1u);
  EXPECT_EQ(signals.emissions()[0].payload, Bytes(w.GetInstanceID()));
  // A second frame shows that the clearing is not signalled again for a window whose animation is
  // already gone.
  control->StepFrame(16);
  EXPECT_EQ(signals.emissions().size(), 1u);
}

TEST_F(KitTest, SetInnerAndSetTimeConverterKeepWhatTheyHoldAndNullIsTheIdentity) {
  Log log;
  auto update = std::make_unique<TUI_AniUpdate>();
  auto* probe = new Probe(nullptr, log, "p");
  update->SetInner(probe);
  // Setting the held pointer again must not release it, or the wrapper would be left with a
  // deleted animation. The converter below follows the same rule.
  update->SetInner(probe);
  EXPECT_TRUE(log.empty());
  update->SetInner(new Probe(nullptr, log, "q"));
  EXPECT_EQ(log, Log{"p released"});

  int releases = 0;
  auto* doubler = new Doubler(releases);
  update->SetTimeConverter(doubler);
  update->SetTimeConverter(doubler);
  EXPECT_EQ(releases, 0);
  // The converted time goes both to the inner animation and back to the caller: 10 becomes 20.
  EXPECT_EQ(update->BeginUpdate(10), 20);
  EXPECT_EQ(log.back(), "q update 20");
  update->EndUpdate();
  // Null releases the old converter and puts an identity in its place, so GetTimeConverter still
  // gives an object that can be called.
  update->SetTimeConverter(nullptr);
  EXPECT_EQ(releases, 1);
  ASSERT_NE(update->GetTimeConverter(), nullptr);
  EXPECT_EQ(update->GetTimeConverter()->Convert(7), 7);
  update.reset();
  EXPECT_EQ(log.back(), "q released");
}

TEST_F(KitTest, NestedUpdatesRunTheWindowOnceButReachTheInnerAnimationEveryTime) {
  Log log;
  HookWnd w(log, "w");
  w.CreateTopLevel(ui);
  w.SetAnimation(new Probe(&w, log, "p"));
  TUI_AniUpdate* own = w.GetOwnAnimation();
  own->BeginUpdate(5);
  own->BeginUpdate(5);
  EXPECT_EQ(own->GetUpdateDepth(), 2);
  own->EndUpdate();
  own->EndUpdate();
  // The window's hooks run at the outermost begin and end, while the inner animation gets both
  // pairs. The second begin therefore logs just "p update 5" and the first end just "p end".
  EXPECT_EQ(log, (Log{"p update 5", "w frame 5", "p update 5", "p end", "w after", "p end"}));
  // Draws: the inner answer, the depth around it.
  EXPECT_TRUE(own->BeginDraw());
  EXPECT_EQ(own->GetDrawDepth(), 1);
  own->EndDraw();
  EXPECT_EQ(own->GetDrawDepth(), 0);
}

TEST_F(KitTest, ADropListsUpdateAnimationReplacesThePlainOne) {
  Log log;
  PlainWnd parent;
  parent.CreateTopLevel(ui);
  KOV_CLIENT::TUIDropList list;
  ASSERT_EQ(list.CreateChild(&parent), 0);
  // The native window keeps its own pointer to the update animation, so it must have been given
  // the replacement too.
  auto* held = Native(list)->animation();
  ASSERT_EQ(held, list.GetOwnAnimation());
  auto* drop = dynamic_cast<KOV_CLIENT::TUI_AniDropListUpdate*>(list.GetOwnAnimation());
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->GetWindow(), &list);

  // Over a plain inner animation the float operations answer true.
  list.SetAnimation(new Probe(&list, log, "p"));
  KOV_CLIENT::I_UI_Animation_FloatWnd_Ani* view = drop;
  EXPECT_TRUE(view->BeginFloatDraw());
  EXPECT_TRUE(view->IsFloatReady());
  // The depth is counted by the wrapper itself, even when the inner animation has no float
  // operations.
  EXPECT_EQ(drop->GetFloatDepth(), 1);
  view->EndFloatDraw();
  EXPECT_EQ(drop->GetFloatDepth(), 0);

  // Over a float one they are its answers.
  auto* floating = new FloatProbe(&list, log, "f");
  // The cast picks the Probe side of an object with two animation bases.
  list.SetAnimation(static_cast<Probe*>(floating));
  EXPECT_FALSE(view->BeginFloatDraw());
  EXPECT_FALSE(view->IsFloatReady());
  EXPECT_EQ(floating->float_draws, 1);
  view->EndFloatDraw();

  // The float view answers the time it was given, the update view the converted one.
  int releases = 0;
  drop->SetTimeConverter(new Doubler(releases));
  // The same call on one object differs by view: 8 through the float interface, 2 * 8 = 16 through
  // the update one.
  EXPECT_EQ(view->BeginUpdate(8), 8);
  view->EndUpdate();
  EXPECT_EQ(static_cast<TUI_AniUpdate*>(drop)->BeginUpdate(8), 16);
  static_cast<TUI_AniUpdate*>(drop)->EndUpdate();
}

class CountingRenderer final : public KOV_CLIENT::IPBufferRender {
 public:
  void Tick() override { ++ticks; }
  int ticks = 0;
};

class EnvProbe final : public KOV_CLIENT::I_UI_Env_Ani {
 public:
  explicit EnvProbe(Log& log) : log_(log) {}
  // The false answer does not stop the drawing: in the frame test the windows' draws still follow
  // "env begin".
  bool Begin() override { return log_.push_back("env begin"), false; }
  void End() override { log_.push_back("env end"); }
  void Release() override {
    log_.push_back("env released");
    delete this;
  }
  void Detach() override {}
  KOV_CLIENT::UIRect* GetRect(KOV_CLIENT::UIRect* out, int) override { return out; }

 private:
  Log& log_;
};

TEST_F(KitTest, TheFrameStepNestsChildrenInsideTheirParentsAndTicksTheRenderers) {
  Log log;
  {
    HookWnd parent(log, "P"), child(log, "C"), hidden(log, "H");
    parent.CreateTopLevel(ui);
    child.CreateChild(&parent);
    hidden.CreateChild(&parent);
    // A hidden window gets neither update nor draw, so no "H" entry may appear in the log.
    hidden.ShowWindow(false);
    parent.SetAnimation(new Probe(&parent, log, "p"));
    child.SetAnimation(new Probe(&child, log, "c"));
    parent.GetNativeWnd()->AttachAnimation(new EnvProbe(log));
    CountingRenderer renderer;
    ui->GetUIDevice()->GetPBufferRenderers()->Add(&renderer);
    control->StepFrame(16);
    // The child's whole update lies between the parent's begin and end. The environment animation
    // encloses the parent's draw, and so the child's as well.
    EXPECT_EQ(log, (Log{"p update 16", "P frame 16", "c update 16", "C frame 16", "C after", "c end", "P after",
                        "p end", "env begin", "p draw", "c draw", "c end draw", "p end draw", "env end"}));
    EXPECT_EQ(renderer.ticks, 1);
    EXPECT_EQ(control->Counts().frames, 1);
    EXPECT_EQ(control->Counts().self_draws, 2);
    // The renderer is a local object, so it must leave the device's list before the block ends.
    ui->GetUIDevice()->GetPBufferRenderers()->Remove(&renderer);
    log.clear();
  }
  // The windows gave back what their native windows held.
  EXPECT_EQ(log, (Log{"c released", "p released", "env released"}));
}

// Destroys another window at the end of its update.
class Destroyer final : public Probe {
 public:
  // Takes the owning pointer by reference, so the test can see it become null after the step.
  Destroyer(TUIWnd* window, Log& log, std::unique_ptr<TUIWnd>& victim) : Probe(window, log, "d"), victim_(victim) {}
  void EndUpdate() override {
    Probe::EndUpdate();
    // Runs while the frame step is still going through the top-level windows, before the second
    // one has had its turn.
    victim_.reset();
  }

 private:
  std::unique_ptr<TUIWnd>& victim_;
};

TEST_F(KitTest, AWindowDestroyedDuringTheStepIsSkipped) {
  Log log;
  PlainWnd first;
  first.CreateTopLevel(ui);
  std::unique_ptr<TUIWnd> second = std::make_unique<HookWnd>(log, "second");
  second->CreateTopLevel(ui);
  first.SetAnimation(new Destroyer(&first, log, second));
  control->StepFrame(16);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "second frame 16"), 0);
  EXPECT_EQ(control->WindowCount(), 1);
}

}  // namespace
