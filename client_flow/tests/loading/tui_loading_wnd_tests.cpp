// The start-up loading window on the headless host: its layout, the
// progress of both kinds with the bar's fill and the command the host reads,
// the background art by screen and role, and the tips.
#include "client_flow/loading/tui_loading_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_flow/tests/support/stage_fixture.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"
#include "module_base/shared_settings.h"

namespace {

using KOV_CLIENT::TUILoadingWnd;
using Strings = std::vector<std::string>;

// The window is a member but is not created in SetUp. Each test calls CreateTopLevel itself, so it
// can set up the host or a log capture first.
class LoadingWndTest : public stage_test::StageFixture {
 protected:
  // The setting is shared, not part of the window, so a role value left by the background test
  // would carry over into whatever reads it next. It goes back to 0 before the base fixture is
  // torn down.
  void TearDown() override {
    g_SetSharedIntSetting("kvgame_no_char", 0);
    StageFixture::TearDown();
  }
  static headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd* window) {
    return window != nullptr ? dynamic_cast<headless_host::NativeWindow*>(window->GetNativeWnd()) : nullptr;
  }
  headless_host::NativeWindow* Control(const std::string& id) { return Native(Find(window_, id)); }
  // The answer "(none)" keeps an operation that was never told apart from one told an empty text.
  // A missing control gives the same answer.
  std::string Told(const std::string& id, const std::string& operation) {
    headless_host::NativeWindow* native = Control(id);
    const std::string* value = native != nullptr ? native->Value(operation) : nullptr;
    return value != nullptr ? *value : "(none)";
  }
  const Strings& Commands() { return headless_host::ServicesOf(ui_)->JsonCommands(); }
  // The commands are compared as whole texts, so member order and the quotes around the numbers
  // count. The stage is 3 in every command this window is expected to send.
  static std::string Command(int percent) {
    return R"({"event_type":"102","stage":"3","percent":")" + std::to_string(percent) + "\"}";
  }

  TUILoadingWnd window_;
};

TEST_F(LoadingWndTest, CreateBuildsTheLayoutAndRegistersItsImages) {
  ASSERT_EQ(window_.CreateTopLevel(ui_), 0);
  ASSERT_NE(window_.GetHostWnd(), nullptr);
  EXPECT_EQ(window_.GetName(), "LoadingWnd");
  EXPECT_EQ(Told("LoadingWnd", "SetLayer"), "1");
  EXPECT_EQ(Told("LoadingWnd", "SetZLevel"), "0");
  EXPECT_EQ(*Control("LoadingWnd")->ScreenValue("SetMRPosition", 1280, 720), "0,0");
  EXPECT_EQ(*Control("LoadingWnd")->ScreenValue("SetMRRect", 1440, 900), "0,900,1440,0");
  // The children in order, each under the window.
  Strings names;
  for (KOV_CLIENT::TUIWnd* child : window_.GetChildren()) names.push_back(child->GetName());
  EXPECT_EQ(names, (Strings{"loading_BK", "Image3", "Image2", "StaticText0"}));
  // This is the full length of the bar; the fills expected on Image2 in the later tests are shares
  // of these 1569 pixels.
  EXPECT_EQ(Control("Image3")->rect().right - Control("Image3")->rect().left, 1569);
  EXPECT_EQ(Told("Image3", "SetResourceID"), "loadingtongyongBarBk");
  EXPECT_EQ(Told("Image2", "SetResourceID"), "loadingtongyuongBar");
  EXPECT_EQ(Control("StaticText0")->record_font(), L"BTjs_PressDown_sk55");
  EXPECT_FALSE(Control("StaticText0")->visible());
  EXPECT_EQ(*Control("StaticText0")->Value("SetLayoutRect"), "0,44,1599,0,1");
  const std::pair<int, int> tip_sizes[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
  const char* tip_positions[] = {"0,35", "0,45", "0,60", "0,70"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(*Control("StaticText0")->ScreenValue("SetMRPosition", tip_sizes[i].first, tip_sizes[i].second),
              tip_positions[i]);
  Strings images = headless_host::ServicesOf(ui_)->Images();
  // The order of registration is not that of the children: the bar of Image2 comes before the
  // background of Image3.
  EXPECT_EQ(images, (Strings{"Zk2_loading_BK", "loadingtongyuongBar", "loadingtongyongBarBk"}));
  EXPECT_TRUE(Commands().empty());

  // Without a native window the layout gives -1 and builds nothing.
  host_.answers().create_windows = false;
  // A fresh window is used because window_ already has its native one. The empty child list shows
  // that creation stops before any control is built.
  TUILoadingWnd failed;
  EXPECT_EQ(failed.CreateTopLevel(ui_), -1);
  EXPECT_TRUE(failed.GetChildren().empty());
}

TEST_F(LoadingWndTest, EachKindOnlyGrowsAndEveryNewTotalFillsTheBarAndTellsTheHost) {
  // One step: full-client flag (-1: never told), the calls, then the
  // commands sent since the step began and the fill left on the bar.
  struct Call {
    int value, kind;
  };
  struct Step {
    const char* what;
    int full;
    std::vector<Call> calls;
    bool reset_first;
    Strings sent;
    const char* fill;
  };
  // The fill is percent * 1569 / 100 with the fraction cut: 50 gives 784.5, so 784, and 99 gives
  // 1553.31, so 1553. For the mini client kind 0 counts 0.7 and kind 1 counts 0.3, and the two are
  // added: 70, then 70 + 30 = 100. In the last row 2147483647 * 0.7 comes out as 1503238528, the
  // nearest single-precision value, and the later sum and fill stop at the largest int instead of
  // wrapping.
  const Step steps[] = {
      {"a smaller value of kind 0 sends nothing", -1, {{50, 0}, {40, 0}}, false, {Command(50)}, "0,784"},
      {"the full client ignores kind 1", 1, {{50, 0}, {80, 1}}, false, {Command(50)}, "0,784"},
      {"kind 2 changes nothing", -1, {{20, 2}, {-5, 0}}, false, {}, "(none)"},
      {"the mini client shares the bar 70 to 30",
       0,
       {{100, 0}, {100, 1}},
       false,
       {Command(70), Command(100)},
       "0,1569"},
      {"a reset lets 30 show again", 1, {{50, 0}, {30, 0}}, true, {Command(50), Command(30)}, "0,470"},
      {"99 fills 1553 of 1569", 1, {{99, 0}}, false, {Command(99)}, "0,1553"},
      {"values past the range stay whole",
       0,
       {{2147483647, 0}, {2147483647, 1}},
       false,
       {Command(1503238528), Command(2147483647)},
       "0,2147483647"},
  };
  for (const Step& step : steps) {
    TUILoadingWnd window;
    ASSERT_EQ(window.CreateTopLevel(ui_), 0);
    // With -1 the setter is not called at all, so the step sees the window's own starting state,
    // which is a different case from being told false.
    if (step.full >= 0) window.SetFullClient(step.full == 1);
    // The host's list grows through the whole test and is shared by all the steps' windows, so
    // each step remembers where its own commands begin.
    const std::size_t before = Commands().size();
    for (std::size_t i = 0; i < step.calls.size(); ++i) {
      // The reset falls between the first and second call. Without it 30 after 50 would be no
      // growth and would send nothing.
      if (step.reset_first && i == 1) window.ResetProgress();
      window.SetProgress(step.calls[i].value, step.calls[i].kind);
    }
    EXPECT_EQ(Strings(Commands().begin() + static_cast<long>(before), Commands().end()), step.sent) << step.what;
    const std::string* fill = Native(Find(window, "Image2"))->Value("SetVisibleRange");
    EXPECT_EQ(fill != nullptr ? *fill : "(none)", step.fill) << step.what;
  }
}

TEST_F(LoadingWndTest, WithoutAnEngineObjectTheBarStillMovesAndNothingIsSent) {
  ASSERT_EQ(window_.CreateTopLevel(ui_), 0);
  // The engine is taken away only after creation, so the layout is complete and just the sending
  // has nowhere to go. The fill is 10 * 1569 / 100 = 156.9, cut to 156.
  host_.answers().engine = false;
  window_.SetProgress(10, 0);
  EXPECT_EQ(Told("Image2", "SetVisibleRange"), "0,156");
  EXPECT_TRUE(Commands().empty());
  // The mark and a reset leave the bar as it was.
  window_.SetMark();
  window_.ResetProgress();
  EXPECT_EQ(Told("Image2", "SetVisibleRange"), "0,156");
}

TEST_F(LoadingWndTest, FullClientFlagIsLoggedAndKeptAndDoesNotWidenTheFullClientsScales) {
  corekit::LogCapture capture;
  ASSERT_EQ(window_.CreateTopLevel(ui_), 0);
  window_.SetFullClient(false);
  EXPECT_FALSE(window_.IsFullClient());
  window_.SetFullClient(true);  // the mini client's scales stay once set
  EXPECT_TRUE(window_.IsFullClient());
  window_.SetProgress(100, 1);
  // 100 of kind 1 at the kept 0.3 gives 30. A window that was only ever told true ignores kind 1,
  // as the step table above shows.
  EXPECT_EQ(Commands(), Strings{Command(30)});
  EXPECT_TRUE(capture.Contains("[TUILoadingWnd] 客户端是否为全量: false"));
  EXPECT_TRUE(capture.Contains("[TUILoadingWnd] 客户端是否为全量: true"));
}

TEST_F(LoadingWndTest, TheBackgroundArtFollowsNarrowScreenRoleAndSizeTheSizeRuleLast) {
  // The first art is the narrow one on a narrow screen, else loading_enter for a setting of 0 and
  // ingame_pcloading for other values, -1 and 2 included. Some sizes then put a second art over
  // it, chosen by the role setting again and not by the narrow flag: narrow, 2 and 1920x1080 gives
  // loading_enter_narrow, then ingame_pcloading_1080.
  struct Case {
    bool narrow;
    int no_char, width, height;
    Strings art;  // each resource the background was given by one choice, in order
    const char* log;
  } cases[] = {
      {false, 1, 1280, 768, {"ingame_pcloading", "ingame_pcloading_1152"}, "use kvgame res ingame_pcloading_1152"},
      {false, 0, 1600, 900, {"loading_enter"}, "TUILoadingWnd::SetResByResolution have role"},
      {true,
       0,
       1920,
       1080,
       {"loading_enter_narrow", "loading_enter_1080"},
       "TUILoadingWnd::SetResByResolution isNarrowScreen"},
      {true, 2, 1920, 1080, {"loading_enter_narrow", "ingame_pcloading_1080"}, "use kvgame res ingame_pcloading_1080"},
      {false, 0, 1280, 720, {"loading_enter", "loading_enter_1080"}, "TUILoadingWnd::SetResByResolution have role: 0"},
      {false, -1, 1366, 768, {"ingame_pcloading", "ingame_pcloading_1080"}, "use kvgame res ingame_pcloading"},
      {false, 0, 1280, 768, {"loading_enter", "loading_enter_1152"}, "TUILoadingWnd::SetResByResolution have role"},
      {true, 1, 1024, 768, {"loading_enter_narrow"}, "TUILoadingWnd::SetResByResolution have role: 1"},
  };
  ASSERT_EQ(window_.CreateTopLevel(ui_), 0);
  const int background = Control("loading_BK")->id();
  // The prefix ends with the opening bracket, so cutting it and the closing bracket off a journal
  // entry leaves just the resource name.
  const std::string told = "wnd" + std::to_string(background) + ".SetResourceID(";
  for (const Case& c : cases) {
    headless_host::ServicesOf(ui_)->Answers().narrow_screen = c.narrow;
    host_.answers().screen_width = c.width;
    host_.answers().screen_height = c.height;
    g_SetSharedIntSetting("kvgame_no_char", c.no_char);
    corekit::LogCapture capture;
    // Clearing the journal, like the new capture, keeps an earlier case's entries from counting
    // for this one.
    host_.journal().Clear();
    window_.SetResByResolution();
    Strings art;
    // The journal is read because the control's recorded value would show only the last art, while
    // the table also fixes the one set before it.
    for (const std::string& entry : host_.journal().Entries())
      if (entry.rfind(told, 0) == 0) art.push_back(entry.substr(told.size(), entry.size() - told.size() - 1));
    EXPECT_EQ(art, c.art) << c.width << "x" << c.height;
    EXPECT_TRUE(capture.Contains(c.log)) << c.log;
  }

  // A show and a refresh choose again; a hide does not.
  g_SetSharedIntSetting("kvgame_no_char", 0);
  // The height is still 768 from the last case, and 1024x768 has no size art, so the role alone
  // decides below.
  host_.answers().screen_width = 1024;
  headless_host::ServicesOf(ui_)->Answers().narrow_screen = false;
  corekit::LogCapture capture;
  window_.ShowWindow(true);
  EXPECT_EQ(Told("loading_BK", "SetResourceID"), "loading_enter");
  EXPECT_TRUE(Control("LoadingWnd")->visible());
  // The setting changes before the hide, so a hide that chose again would show up as
  // ingame_pcloading. The refresh then picks the change up.
  g_SetSharedIntSetting("kvgame_no_char", 1);
  window_.ShowWindow(false);
  EXPECT_EQ(Told("loading_BK", "SetResourceID"), "loading_enter");
  EXPECT_FALSE(Control("LoadingWnd")->visible());
  window_.Refresh();
  EXPECT_EQ(Told("loading_BK", "SetResourceID"), "ingame_pcloading");
  EXPECT_EQ(capture.Texts().front(), "TUILoadingWnd::ShowWindow true");
  EXPECT_TRUE(capture.Contains("TUILoadingWnd::ShowWindow false"));
}

TEST_F(LoadingWndTest, ATipShowsItsTextAndANullOneTheHintOnlyWhenTheStoreIsInUse) {
  ASSERT_EQ(window_.CreateTopLevel(ui_), 0);
  // The host's record of the texts, in UTF-8.
  const std::string hint(
      reinterpret_cast<const char*>(u8"由于游戏品质较高，新资源第一次加载可能较慢，请耐心等待。一生只有一次哦！"));

  // Unset or true: a null tip changes nothing.
  window_.SetTipText(nullptr);
  host_.options().Set("Debug.no_vfs_service", "1");
  window_.SetTipText(nullptr);
  // One check covers both null tips above, since either of them would have left a text here.
  EXPECT_EQ(Told("StaticText0", "SetText"), "(none)");
  // False: the hint, on a text that stays hidden before any tip.
  host_.options().Set("Debug.no_vfs_service", "0");
  window_.SetTipText(nullptr);
  EXPECT_EQ(Told("StaticText0", "SetText"), hint);
  EXPECT_FALSE(Control("StaticText0")->visible());
  // A text shows the tip.
  window_.SetTipText("提示");
  EXPECT_EQ(Told("StaticText0", "SetText"), reinterpret_cast<const char*>(u8"提示"));
  EXPECT_TRUE(Control("StaticText0")->visible());
  host_.options().Remove("Debug.no_vfs_service");
}

}  // namespace
