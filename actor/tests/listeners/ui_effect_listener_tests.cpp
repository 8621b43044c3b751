// The UI-effect listener over an effect window of the headless host: the
// calls on apply and undo in their order, a null window, wrong data, an
// action change and the destruction of a handled listener.
#include "actor/listeners/ui_effect_listener.h"

#include <memory>

#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "listener_test_support.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// A plain window to hold the effect.
class Holder final : public TUIWnd {
 public:
  Holder() { SetWndData(std::make_unique<WndData>()); }
  ~Holder() override { DeleteWndData(); }
  int Create(IUIWnd* parent) override {
    return GetNativeWnd() == nullptr ? CreateHostWnd(16, GetWndData(), parent) : -1;
  }
};

class UIEffectTest : public ListenerTest {
 protected:
  void SetUp() override {
    ListenerTest::SetUp();
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(holder.CreateTopLevel(ui), 0);
    ASSERT_EQ(effect.CreateChild(&holder), 0);
    effect.ShowWindow(false);  // hidden until a period shows it
    host.journal().Clear();
  }
  // The effect window's calls since the last one, without the window's name.
  Lines WindowCalls() {
    Lines out;
    const auto* native = dynamic_cast<headless_host::NativeWindow*>(effect.GetNativeWnd());
    const std::string prefix = "wnd" + std::to_string(native->id()) + ".";
    for (const std::string& entry : host.journal().With(prefix)) out.push_back(entry.substr(prefix.size()));
    host.journal().Clear();
    return out;
  }

  headless_host::Host host;
  HostUI* ui = nullptr;
  Holder holder;
  TUIEffectRes effect;
};

TEST_F(UIEffectTest, ThePeriodStartsLoopsAndShowsTheEffectAndItsEndHidesIt) {
  ActionPeriodUIEffectData data("../data/ui/star.spe", {1000, 2000}, &effect);
  data.actionName = "dance";
  auto listener = std::make_unique<CActionPeriodUIEffectLis>(&data);
  listener->setActor(human);
  Frame(*listener, "dance", 999);
  EXPECT_TRUE(WindowCalls().empty());
  Frame(*listener, "dance", 1000);
  EXPECT_EQ(WindowCalls(), (Lines{"Start()", "SetEffectPath(../data/ui/star.spe)", "SetLoop(1)", "Show(1)"}));
  Frame(*listener, "dance", 2000);
  EXPECT_TRUE(WindowCalls().empty());
  Frame(*listener, "dance", 2001);
  EXPECT_EQ(WindowCalls(), (Lines{"Start()", "Show(0)"}));
  EXPECT_FALSE(listener->isHandled());

  Frame(*listener, "dance", 1500);
  listener->onActionChange("dance", "stand");  // undone before it is disabled
  EXPECT_EQ(WindowCalls().back(), "Show(0)");
  EXPECT_FALSE(listener->isHandled());
  listener->onActionChange("stand", "dance");
  Frame(*listener, "dance", 1500);
  WindowCalls();
  listener.reset();  // a handled listener hides its window as it goes
  EXPECT_EQ(WindowCalls(), (Lines{"Start()", "Show(0)"}));
}

TEST_F(UIEffectTest, ANullWindowStillTogglesAndWrongDataNeverMatches) {
  ActionPeriodUIEffectData data("star.spe", {0, 100}, nullptr);
  data.actionName = "dance";
  CActionPeriodUIEffectLis blind(&data);
  blind.setActor(human);
  Frame(blind, "dance", 50);
  EXPECT_TRUE(blind.isHandled());
  blind.stopHandle();
  EXPECT_FALSE(blind.isHandled());

  corekit::LogCapture log;
  ActionControlHumanMusicData other;
  other.actionName = "dance";
  CActionPeriodUIEffectLis wrong(&other);
  wrong.setActor(human);
  Frame(wrong, "dance", 0);
  EXPECT_FALSE(wrong.isHandled());
  EXPECT_FALSE(wrong.isActionMatch("dance"));
  EXPECT_EQ(log.Texts(), Lines{"CActionPeriodUIEffectLis created by wrong data"});
}

}  // namespace
}  // namespace actor_test
