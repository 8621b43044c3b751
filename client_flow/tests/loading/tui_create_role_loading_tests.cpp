// The role-creation loading window: the main bar's run and its 0-as-100
// rule, the timed and the byte-driven chunk bar, and the size line.
#include "client_flow/loading/tui_create_role_loading.h"

#include <gtest/gtest.h>

#include <string>

#include "client_flow/tests/support/stage_fixture.h"
#include "client_flow/tests/support/static_kit.h"
#include "core/text/text_convert.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"

namespace {

using KOV_CLIENT::TUIcreate_role_loading;

constexpr int kMB = 1048576;

std::string Utf8Of(const char* gb18030) { return headless_host::Utf8(MultiByteToWide(gb18030).wide()); }

class RoleLoadingTest : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    ASSERT_EQ(window_.CreateTopLevel(ui_), 0);
  }
  std::string Told(const std::string& control, const std::string& operation) {
    KOV_CLIENT::TUIWnd* found = Find(window_, control);
    auto* native = found != nullptr ? dynamic_cast<headless_host::NativeWindow*>(found->GetNativeWnd()) : nullptr;
    const std::string* value = native != nullptr ? native->Value(operation) : nullptr;
    return value != nullptr ? *value : "";
  }
  // The main line's percentage as last shown.
  std::string MainLine() { return Told("StaticText_Progress", "SetText"); }
  static std::string Line(int percent) { return Utf8Of("下载进度") + std::to_string(percent) + "%"; }

  TUIcreate_role_loading window_;
};

TEST_F(RoleLoadingTest, ZeroCountsAsAHundredAndTheStoryLineFollows) {
  EXPECT_FALSE(Find(window_, "progress_text")->GetNativeWnd()->IsVisible());
  EXPECT_FALSE(Find(window_, "prompt_text")->GetNativeWnd()->IsVisible());
  window_.SetProgress(0);
  EXPECT_EQ(window_.GetPercent(), 100);
  EXPECT_TRUE(window_.GetNativeWnd()->IsVisible());
  window_.Update(2000);
  // The chunk bar is full (1600 wide) and the spark sits at its end.
  EXPECT_EQ(Told("little_progress", "SetVisibleRange"), "0,1600");
  EXPECT_EQ(Told("little_progress_eff", "MoveTo"), "1600,0");
  EXPECT_EQ(Told("StaticText_Description", "SetText"), Utf8Of("正在加载剧情模块..."));
  EXPECT_EQ(MainLine(), Line(100));
  EXPECT_EQ(Told("progress_eff", "SetPlaying"), "1");
}

TEST_F(RoleLoadingTest, TheMainBarRunsFromAHundredAtZeroAndDropsAtOnce) {
  // From 0 to 30: while the run is below 1 the bar shows 100, then 1 on.
  window_.SetProgress(30);
  window_.Update(16);
  EXPECT_EQ(MainLine(), Line(100));
  EXPECT_EQ(Told("progress_img", "SetVisibleRange"), "0,1600");
  window_.Update(20);  // 36 ms: 1.08
  EXPECT_EQ(MainLine(), Line(1));
  EXPECT_EQ(Told("progress_img", "SetVisibleRange"), "0,16");
  EXPECT_EQ(Told("progress_eff", "MoveTo"), "16,0");
  for (int i = 0; i < 70; ++i) window_.Update(16);
  EXPECT_EQ(MainLine(), Line(30));

  // 20 after 60 is drawn at once; the spark and the run stay.
  window_.SetProgress(60);
  for (int i = 0; i < 70; ++i) window_.Update(16);
  EXPECT_EQ(Told("progress_eff", "MoveTo"), "960,0");
  window_.SetProgress(20);
  EXPECT_EQ(MainLine(), Line(20));
  EXPECT_EQ(Told("progress_img", "SetVisibleRange"), "0,320");
  EXPECT_EQ(Told("progress_eff", "MoveTo"), "960,0");
  EXPECT_FALSE(window_.GetTween().IsRunning());
  EXPECT_EQ(window_.GetPercent(), 20);
}

TEST_F(RoleLoadingTest, WithoutByteCountsTheChunkBarRunsOnTime) {
  window_.SetProgress(47);
  EXPECT_EQ(window_.GetTargetStage(), 9);
  EXPECT_EQ(window_.GetTargetSubPercent(), 40);
  // Stage 8 first, at one sub-percent per 25 ms: 101 steps in 10 ms frames
  // take about 253 frames before stage 9 starts again at 0.
  int frames = 0;
  while (window_.GetShownStage() != 9 && frames < 1000) {
    window_.Update(10);
    ++frames;
  }
  EXPECT_EQ(window_.GetSubPercent(), 0);
  EXPECT_NEAR(frames, 253, 3);
  // Then one per 100 ms up to 40, where it stays.
  frames = 0;
  while (window_.GetSubPercent() != 40 && frames < 1000) {
    window_.Update(10);
    ++frames;
  }
  EXPECT_NEAR(frames, 400, 10);
  for (int i = 0; i < 100; ++i) window_.Update(10);
  EXPECT_EQ(window_.GetSubPercent(), 40);
  EXPECT_EQ(Told("little_progress", "SetVisibleRange"), "0,640");

  // A long frame takes one step only.
  TUIcreate_role_loading other;
  ASSERT_EQ(other.CreateTopLevel(ui_), 0);
  other.SetProgress(47);
  other.Update(1000);
  EXPECT_EQ(other.GetShownStage(), 8);
  EXPECT_EQ(other.GetSubPercent(), 1);

  // The twentieth a percentage lies in, and where in it the run stops.
  struct Target {
    int percent, stage, sub;
  };
  for (const Target& t : {Target{47, 9, 40}, Target{45, 9, 100}, Target{99, 19, 100}, Target{3, 0, 60}}) {
    TUIcreate_role_loading fresh;
    ASSERT_EQ(fresh.CreateTopLevel(ui_), 0);
    fresh.SetProgress(t.percent);
    EXPECT_EQ(fresh.GetTargetStage(), t.stage) << t.percent;
    EXPECT_EQ(fresh.GetTargetSubPercent(), t.sub) << t.percent;
  }
}

TEST_F(RoleLoadingTest, ByteCountsDriveTheChunkBarInTwentieths) {
  window_.SetProgress(10);
  // 20 MB: 1 MB chunks on a 1601-wide bar. 3.5 MB is half a chunk.
  window_.OnDownloadProgress(7 * kMB / 2, 20 * kMB);
  EXPECT_EQ(window_.GetFirstPercent(), 17);
  EXPECT_EQ(window_.GetTotalBytes(), 20 * kMB);
  EXPECT_EQ(window_.GetChunkTarget(), 800);
  EXPECT_EQ(window_.GetChunkPosition(), 1);
  for (int i = 0; i < 200; ++i) window_.Update(16);
  EXPECT_EQ(window_.GetChunkPosition(), 800);
  EXPECT_EQ(Told("little_progress", "SetVisibleRange"), "0,800");

  // 4.2 MB: the bar first runs to its end, starts again and moves to a fifth.
  const int later = static_cast<int>(4.2 * kMB);
  window_.OnDownloadProgress(later, 40 * kMB);
  EXPECT_EQ(window_.GetTotalBytes(), 20 * kMB);  // the first total is kept
  EXPECT_EQ(window_.GetChunkTarget(), 1601);
  bool restarted = false;
  for (int i = 0; i < 300; ++i) {
    window_.Update(16);
    restarted = restarted || window_.GetChunkPosition() < 800;
  }
  EXPECT_TRUE(restarted);
  EXPECT_EQ(window_.GetChunkTarget(), 320);
  EXPECT_EQ(window_.GetChunkPosition(), 320);

  // A report less than 1024 bytes on changes nothing.
  window_.OnDownloadProgress(later + 1000, 20 * kMB);
  EXPECT_EQ(window_.GetDownloadedBytes(), later);
  EXPECT_EQ(window_.GetChunkTarget(), 320);
}

TEST_F(RoleLoadingTest, ATotalUnderTwentyBytesNeverDividesByZero) {
  window_.SetProgress(10);
  window_.OnDownloadProgress(5000, 10);
  EXPECT_EQ(window_.GetTotalBytes(), 10);
  for (int i = 0; i < 5; ++i) window_.Update(16);
  EXPECT_EQ(window_.GetChunkTarget(), 0);
  EXPECT_EQ(window_.GetChunkPosition(), 0);

  // A total of 0 takes no first percentage and leaves the timed bar.
  TUIcreate_role_loading other;
  ASSERT_EQ(other.CreateTopLevel(ui_), 0);
  other.SetProgress(12);
  other.OnDownloadProgress(5000, 0);
  EXPECT_EQ(other.GetFirstPercent(), 0);
  other.Update(30);
  EXPECT_EQ(other.GetSubPercent(), 1);
}

TEST_F(RoleLoadingTest, TheSizeLineInMegabytes) {
  struct Case {
    int downloaded, total;
    const char* line;
  };
  const Case cases[] = {
      {0, kMB / 2, "资源准备中..."},
      {27 * kMB / 2, 50 * kMB, "已下载13.50M，共50.00M"},
  };
  for (const Case& c : cases) {
    TUIcreate_role_loading window;
    ASSERT_EQ(window.CreateTopLevel(ui_), 0);
    window.SetProgress(5);
    window.OnDownloadProgress(c.downloaded, c.total);
    window.Update(16);
    auto* native = dynamic_cast<headless_host::NativeWindow*>(Find(window, "StaticText_Size")->GetNativeWnd());
    EXPECT_EQ(*native->Value("SetText"), Utf8Of(c.line));
  }
}

TEST_F(RoleLoadingTest, HiddenTheSparksStopAndNothingElseMoves) {
  window_.SetProgress(40);
  window_.Update(16);
  window_.ShowWindow(false);
  const int elapsed = window_.GetTween().elapsed;
  window_.Update(16);
  EXPECT_EQ(Told("progress_eff", "SetPlaying"), "0");
  EXPECT_EQ(Told("little_progress_eff", "SetPlaying"), "0");
  EXPECT_EQ(window_.GetTween().elapsed, elapsed);
  window_.ShowWindow(true);
  window_.Update(16);
  EXPECT_EQ(Told("progress_eff", "SetPlaying"), "1");
}

}  // namespace
