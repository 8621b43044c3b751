// The two web loading windows: the full window's bar run, its yielding to
// the role-creation window and its tips; the quick window's logo fill; the
// background art by screen size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "client_flow/loading/loading_art.h"
#include "client_flow/loading/tui_web_full_loading.h"
#include "client_flow/loading/tui_web_quick_loading.h"
#include "client_flow/tests/support/stage_fixture.h"
#include "client_flow/tests/support/static_kit.h"
#include "core/text/text_convert.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"
#include "os/tick.h"
#include "vfs/stand_in.h"

namespace {

namespace fs = std::filesystem;
using KOV_CLIENT::TUIweb_full_loading;
using KOV_CLIENT::TUIweb_quick_loading;

std::string Utf8Of(const char* gb18030) { return headless_host::Utf8(MultiByteToWide(gb18030).wide()); }

class WebLoadingTest : public stage_test::StageFixture {
 protected:
  static headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd* window) {
    return dynamic_cast<headless_host::NativeWindow*>(window->GetNativeWnd());
  }
  // What a control of window was last told by operation ("" when never).
  static std::string Told(KOV_CLIENT::TUIWnd& window, const std::string& control, const std::string& operation) {
    KOV_CLIENT::TUIWnd* found = Find(window, control);
    const std::string* value = found != nullptr ? Native(found)->Value(operation) : nullptr;
    return value != nullptr ? *value : "";
  }
  // The bar and the percentage line as the host was last told them.
  static std::string Shown(TUIweb_full_loading& window) {
    return Told(window, "progress_img", "SetVisibleRange") + " " + Told(window, "progress_text", "SetText");
  }
  void Frames(TUIweb_full_loading& window, int count, int ms) {
    for (int i = 0; i < count; ++i) window.Update(ms);
  }
};

TEST_F(WebLoadingTest, TheFullBarRunsToEachRiseAndDropsWithoutARun) {
  TUIweb_full_loading window;
  ASSERT_EQ(window.CreateTopLevel(ui_), 0);
  // The bar background is 1351 wide: 40 % fills 540.

  // From 0 a rise to 40 runs for a second: 20 % after ten 50 ms frames, 40 %
  // from the twentieth on. Asking shows the window.
  window.SetProgress(40);
  EXPECT_TRUE(Native(&window)->visible());
  Frames(window, 10, 50);
  EXPECT_EQ(Shown(window), "0,270 20%");
  Frames(window, 10, 50);
  EXPECT_EQ(Shown(window), "0,540 40%");
  EXPECT_FALSE(window.GetTween().IsRunning());

  // A rise during a run starts from where the run stands.
  window.ShowWindow(false);
  window.ShowWindow(true);
  window.SetProgress(40);
  Frames(window, 10, 50);
  window.SetProgress(80);
  EXPECT_FLOAT_EQ(window.GetTween().from, 20);
  EXPECT_FLOAT_EQ(window.GetTween().to, 80);
  Frames(window, 20, 50);
  EXPECT_EQ(Shown(window), "0,1080 80%");

  // A fall draws the former value now and the new one at the next frame.
  window.SetProgress(60);
  Frames(window, 20, 50);
  window.SetProgress(30);
  EXPECT_EQ(Shown(window), "0,810 60%");
  EXPECT_FALSE(window.GetTween().IsRunning());
  window.Update(16);
  EXPECT_EQ(Shown(window), "0,405 30%");

  // 0 takes effect without a run.
  window.SetProgress(50);
  Frames(window, 20, 50);
  window.SetProgress(0);
  EXPECT_EQ(window.GetPercent(), 0);
  EXPECT_FALSE(window.GetTween().IsRunning());
  window.Update(16);
  EXPECT_EQ(Shown(window), "0,0 0%");

  // A frame that shows the same value tells the host nothing.
  const std::size_t entries = host_.journal().Entries().size();
  Frames(window, 5, 16);
  EXPECT_EQ(host_.journal().Entries().size(), entries);

  // Hidden, the window draws nothing; hiding resets the percentage and ends
  // the run.
  window.SetProgress(70);
  window.ShowWindow(false);
  EXPECT_EQ(window.GetPercent(), 0);
  EXPECT_FALSE(window.GetTween().IsRunning());
  const std::size_t hidden = host_.journal().Entries().size();
  Frames(window, 3, 50);
  EXPECT_EQ(host_.journal().Entries().size(), hidden);
}

TEST_F(WebLoadingTest, AVisibleRoleCreationWindowKeepsTheFullWindowHidden) {
  TUIweb_full_loading window;
  ASSERT_EQ(window.CreateTopLevel(ui_), 0);
  window.SetProgress(50);
  ASSERT_TRUE(Native(&window)->visible());

  KOV_CLIENT::TUIWindow role;
  ASSERT_EQ(role.CreateTopLevel(ui_), 0);
  ui_->RegisterMainWindow("TUIwnd_create_newrole", role.GetNativeWnd());
  role.ShowWindow(true);

  // A show request hides the window and leaves its state.
  window.ShowWindow(true);
  EXPECT_FALSE(Native(&window)->visible());
  EXPECT_EQ(window.GetPercent(), 50);
  // Progress moves on without showing it.
  window.SetProgress(60);
  EXPECT_FALSE(Native(&window)->visible());
  EXPECT_EQ(window.GetPercent(), 60);

  // Once the role-creation window is hidden the progress shows it again.
  role.ShowWindow(false);
  window.SetProgress(70);
  EXPECT_TRUE(Native(&window)->visible());
}

// The tips file in a store and a working folder of the test's own: the DOM
// reads the store first, then the disk.
class TipsTest : public WebLoadingTest {
 protected:
  void SetUp() override {
    WebLoadingTest::SetUp();
    previous_ = fs::current_path();
    root_ = fs::path(::testing::TempDir()) / ("web_tips_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "resources" / "level");
    fs::current_path(root_ / "bin");
    VFS::SetStoreRoot((root_ / "resources").string());
  }
  void TearDown() override {
    VFS::SetStoreRoot("");
    fs::current_path(previous_);
    fs::remove_all(root_);
    WebLoadingTest::TearDown();
  }
  void WriteTips(const std::string& text) { std::ofstream(TipsPath()) << text; }
  fs::path TipsPath() const { return root_ / "resources" / "level" / "loading_assistant_info.xml"; }
  fs::path previous_, root_;
};

TEST_F(TipsTest, TheTipsFileGivesTheItemsOfItsFirstList) {
  struct Case {
    const char* name;
    const char* file;  // UTF-8; null: no file
    std::vector<std::string> tips;
  };
  const std::vector<std::string> kFormer = {"former"};
  const Case cases[] = {
      // The file's UTF-8 "\xE4\xB8\x80" becomes the module's GB18030 text.
      {"three items, in GB18030",
       "<r><web_full_download><Item><Text>\xE4\xB8\x80</Text></Item><Item><Text>b</Text></Item>"
       "<Item><Text>c</Text></Item></web_full_download></r>",
       {"一", "b", "c"}},
      {"the first list anywhere, items at any depth, the first text",
       "<r><a><web_full_download><g><Item><x/><Text>deep</Text><Text>second</Text></Item></g>"
       "</web_full_download></a><web_full_download><Item><Text>other list</Text></Item></web_full_download></r>",
       {"deep"}},
      {"an item without text and a text without a child are empty",
       "<web_full_download><Item/><Item><Text/></Item></web_full_download>",
       {"", ""}},
      {"no list keeps the former tips", "<r><Item><Text>stray</Text></Item></r>", kFormer},
      {"a broken file keeps the former tips", "<web_full_download><Item>", kFormer},
      {"no file keeps the former tips", nullptr, kFormer},
      {"an empty list empties them", "<web_full_download/>", {}},
  };
  for (const Case& c : cases) {
    TUIweb_full_loading window;
    ASSERT_EQ(window.CreateTopLevel(ui_), 0);
    WriteTips("<web_full_download><Item><Text>former</Text></Item></web_full_download>");
    window.LoadToolTips();
    fs::remove(TipsPath());
    if (c.file != nullptr) WriteTips(c.file);
    window.LoadToolTips();
    EXPECT_EQ(window.GetTips(), c.tips) << c.name;
  }
}

TEST_F(TipsTest, EveryTipCanBeDrawnAndTheIndexStaysInTheList) {
  TUIweb_full_loading window;
  ASSERT_EQ(window.CreateTopLevel(ui_), 0);
  // No tips: the line becomes empty.
  EXPECT_EQ(window.GetToolTipStr(), "");
  window.LoadToolTips();
  EXPECT_EQ(Told(window, "prompt_text", "SetText"), "");

  WriteTips(
      "<web_full_download><Item><Text>a</Text></Item><Item><Text>b</Text></Item>"
      "<Item><Text>c</Text></Item></web_full_download>");
  window.LoadToolTips();
  std::set<std::string> drawn;
  for (int seed = 0; seed < 300; ++seed) {
    os::AdvanceManualClock(7919);
    const std::string tip = window.GetToolTipStr();
    ASSERT_TRUE(tip == "a" || tip == "b" || tip == "c") << tip;
    drawn.insert(tip);
  }
  EXPECT_EQ(drawn.size(), 3u);

  WriteTips("<web_full_download><Item><Text>only</Text></Item></web_full_download>");
  window.LoadToolTips();
  for (int seed = 0; seed < 50; ++seed) {
    os::AdvanceManualClock(104729);
    ASSERT_EQ(window.GetToolTipStr(), "only");
  }
}

TEST_F(TipsTest, AShowPutsATipOnTheLineUnlessTheSettingAsksForTheNote) {
  WriteTips("<web_full_download><Item><Text>tip</Text></Item></web_full_download>");
  TUIweb_full_loading window;
  ASSERT_EQ(window.CreateTopLevel(ui_), 0);

  // Unset, the setting counts as true: the tips file is read at each show.
  window.ShowWindow(true);
  EXPECT_EQ(Told(window, "prompt_text", "SetText"), "tip");
  window.ShowWindow(false);
  WriteTips("<web_full_download><Item><Text>new</Text></Item></web_full_download>");
  window.ShowWindow(true);
  EXPECT_EQ(Told(window, "prompt_text", "SetText"), "new");

  window.ShowWindow(false);
  host_.options().Set("Debug.no_vfs_service", "0");
  WriteTips("<web_full_download><Item><Text>unread</Text></Item></web_full_download>");
  window.ShowWindow(true);
  EXPECT_EQ(Told(window, "prompt_text", "SetText"),
            Utf8Of("由于游戏品质较高，新资源第一次加载可能较慢，请耐心等待。一生只有一次哦！"));
  EXPECT_EQ(window.GetTips(), std::vector<std::string>{"new"});
}

TEST_F(WebLoadingTest, TheShippedTipsFileHasThreeTips) {
  TUIweb_full_loading window;
  ASSERT_EQ(window.CreateTopLevel(ui_), 0);
  window.LoadToolTips();
  ASSERT_EQ(window.GetTips().size(), 3u);
  for (const std::string& tip : window.GetTips()) EXPECT_FALSE(tip.empty());
}

TEST_F(WebLoadingTest, TheQuickWindowFillsItsLogoThroughTheMaterial) {
  TUIweb_quick_loading window;
  ASSERT_EQ(window.CreateTopLevel(ui_), 0);
  headless_host::NativeWindow* native = Native(&window);
  EXPECT_EQ(*native->Value("SetLayer"), "1");
  EXPECT_EQ(*native->Value("SetZLevel"), "4");
  EXPECT_FALSE(native->visible());
  EXPECT_EQ(Told(window, "prompt_text", "SetCaption"), Utf8Of("玩命加载新玩意儿，下次不用再等待！"));
  EXPECT_FALSE(Native(Find(window, "progress_img"))->visible());
  EXPECT_FALSE(Native(Find(window, "progress_img_back"))->visible());

  window.SetProgress(45);
  EXPECT_EQ(Told(window, "progress_text", "SetText"), "45%");
  EXPECT_EQ(Told(window, "back_img", "material.SetFloat"), "pv,0.45");

  // Without a material the logo stays; the text still moves. Nothing clamps.
  host_.answers().image_materials = false;
  window.SetProgress(130);
  EXPECT_EQ(Told(window, "progress_text", "SetText"), "130%");
  EXPECT_EQ(Told(window, "back_img", "material.SetFloat"), "pv,0.45");
}

TEST_F(WebLoadingTest, TheBackgroundArtFollowsTheScreenSizeLast) {
  struct Case {
    int width, height;
    bool narrow;
    const char* art;
  };
  const Case cases[] = {
      {1600, 900, false, "loading_enter"},      {1600, 1200, true, "loading_enter_narrow"},
      {1280, 768, false, "loading_enter_1152"}, {1920, 1080, true, "loading_enter_1080"},
      {1366, 768, false, "loading_enter_1080"}, {1280, 720, false, "loading_enter_1080"},
      {1280, 768, true, "loading_enter_1152"},
  };
  TUIweb_full_loading window;
  ASSERT_EQ(window.CreateTopLevel(ui_), 0);
  for (const Case& c : cases) {
    host_.answers().screen_width = c.width;
    host_.answers().screen_height = c.height;
    headless_host::ServicesOf(ui_)->Answers().narrow_screen = c.narrow;
    window.Refresh();
    EXPECT_EQ(Told(window, "loading_BK", "SetResourceID"), c.art) << c.width << "x" << c.height;
  }
}

}  // namespace
