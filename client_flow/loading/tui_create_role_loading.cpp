/*
 * Builds the role-creation loading window in code and turns percentages and byte counts into two
 * moving bars, their sparks and the text lines. The layout class fills the data records and
 * creates the children; the derived class holds the progress state. SetProgress and
 * OnDownloadProgress mainly set targets, and Update moves the shown values toward them and draws.
 * The main bar follows m_tween, while the small bar follows a byte-driven position once
 * m_totalBytes is known and a timed percent until then. Create comes first, since the other calls
 * draw on the children it makes.
 */
#include "client_flow/loading/tui_create_role_loading.h"

#include <cstring>

#include "core/log/log.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

constexpr UIRect kDesignScreen{0, 1200, 1920, 0};
constexpr const char* kStoryModuleLine = "正在加载剧情模块...";
constexpr const char* kPreparingLine = "资源准备中...";
// A factor to multiply a byte count by: 13631488 bytes times this is 13.0 megabytes of 1048576
// bytes.
constexpr float kBytesPerMegabyte = 1.0f / 1048576.0f;

// Fills a child's record ahead of its creation. A child without a record is left as it is.
void SetRecord(TUIWnd& child, const char* name, const char* image, const UIRect& rect) {
  if (WndData* data = child.GetWndData()) {
    child.SetDataName(name);
    child.SetDataResourceID(image);
    data->rect = rect;
  }
}

// Takes no rectangle, unlike SetRecord: the texts get their places from the per-size entries in
// CreateChildren.
void SetTextRecord(TUIStaticText& text, const char* name, const char* caption, const char* font) {
  text.SetDataName(name);
  text.SetDataCaption(caption);
  text.SetDataFontID(font);
}

// The rectangle starts zeroed, so an area that is not filled in counts as width 0.
int Width(TUIWnd& window) {
  UIRect rect{};
  window.CopyArea(&rect);
  return rect.right - rect.left;
}

}  // namespace

TUIcreate_role_loadingRes::~TUIcreate_role_loadingRes() = default;

// The order matters: the window's record is filled before the window is created from it, and the
// children's records before CreateChildren. When the window fails, no child is created and no
// image registered.
int TUIcreate_role_loadingRes::Create(IUIWnd* parent) {
  InitWndData();
  if (TUIWindow::Create(parent) != 0) return -1;
  InitChildData();
  CreateChildren();
  RegisterLayoutRes();
  return 0;
}

void TUIcreate_role_loadingRes::InitWndData() {
  if (WndData* data = GetWndData()) {
    SetDataName("create_role_loading");
    data->rect = kDesignScreen;
  }
}

void TUIcreate_role_loadingRes::InitChildData() {
  SetRecord(loading_BK, "loading_BK", "loading_enter", kDesignScreen);
  SetRecord(progress_img_back, "progress_img_back", "LoadingBarBkg2", UIRect{0, 46, 1600, 0});
  SetRecord(progress_img, "progress_img", "LoadingBar2", UIRect{0, 46, 1599, 0});
  SetRecord(little_progress_back, "little_progress_back", "LoadingBarBkg2", UIRect{0, 29, 1600, 0});
  SetRecord(little_progress, "little_progress", "LoadingBar2", UIRect{0, 29, 1599, 0});
  SetRecord(Image_TextBack, "Image_TextBack", "loading_wenzi_bk", UIRect{0, 47, 1024, 0});
  SetTextRecord(StaticText_Description, "StaticText_Description", "正在加载资源...", "degnji_20_white");
  SetTextRecord(StaticText_Progress, "StaticText_Progress", "进度90%", "degnji_20_white");
  SetTextRecord(StaticText_Size, "StaticText_Size", "已下载13.5M，共50M", "degnji_20_white");
  SetTextRecord(prompt_text, "prompt_text", "正在加载资源，请稍等片刻哦~", "RDCY_26_Loading");
  SetTextRecord(progress_text, "progress_text", "25%", "RDCY_26_Loading");
  progress_eff.SetDataName("progress_eff");
  progress_eff.SetDataEffectPath(kSparkEffect);
  little_progress_eff.SetDataName("little_progress_eff");
  little_progress_eff.SetDataEffectPath(kSparkEffect);
}

void TUIcreate_role_loadingRes::CreateChildren() {
  TUIWnd* const children[] = {&loading_BK,         &progress_img_back, &progress_img,           &little_progress_back,
                              &little_progress,    &Image_TextBack,    &StaticText_Description, &StaticText_Progress,
                              &StaticText_Size,    &prompt_text,       &progress_text,          &progress_eff,
                              &little_progress_eff};
  // The children are created in array order, background first, and get their per-size entries only
  // afterwards.
  for (TUIWnd* child : children) child->CreateChild(this);
  StaticText_Description.SetMRPosition(1920, 1080, 495, 113);
  StaticText_Description.SetMRRect(1920, 1080, 0, 40, 375, 0);
  StaticText_Size.SetMRPosition(1920, 1080, 1053, 113);
  StaticText_Size.SetMRRect(1920, 1080, 0, 40, 337, 0);
  progress_eff.SetMRPosition(1920, 1080, 1746, 91);
  progress_eff.SetMRRect(1920, 1080, 0, 32, 20, 0);
  little_progress_eff.SetMRPosition(1920, 1080, 1745, 48);
  little_progress_eff.SetMRRect(1920, 1080, 0, 16, 24, 0);
  for (TUIStaticText* text :
       {&StaticText_Description, &StaticText_Progress, &StaticText_Size, &prompt_text, &progress_text})
    text->SetMRPosition(1280, 1024, 0, 60);
}

void TUIcreate_role_loadingRes::RegisterLayoutRes() {
  IUIResourceRegistry* registry = GetHostUI() != nullptr ? GetHostUI()->GetUIResourceRegistry() : nullptr;
  // Without a host or a registry the images stay unregistered, but Create still succeeds.
  if (registry == nullptr) return;
  for (const char* image :
       {"loading_enter", "LoadingBar2", "LoadingBarBkg2", "loading_wenzi_bk", "LoadingBar2", "LoadingBarBkg2"})
    registry->RegisterImage(image);
  registry->RegisterEffect(kSparkEffect, true, true);
  registry->RegisterEffect(kSparkEffect, true, true);
}

TUIcreate_role_loading::~TUIcreate_role_loading() = default;

int TUIcreate_role_loading::Create(IUIWnd* parent) {
  if (TUIcreate_role_loadingRes::Create(parent) != 0) return -1;
  // Both texts are hidden only after the layout call, which is what creates them.
  progress_text.ShowWindow(false);
  prompt_text.ShowWindow(false);
  return 0;
}

// A window that has no native window yet counts as hidden.
bool TUIcreate_role_loading::IsShown() {
  IUIWnd* native = GetNativeWnd();
  return native != nullptr && native->IsVisible();
}

void TUIcreate_role_loading::SetResByResolution() { loading_BK.SetResourceID(g_LoadingBackgroundArt(GetHostUI())); }

void TUIcreate_role_loading::SetProgress(int percentage) {
  const int p = percentage == 0 ? 100 : percentage;
  if (!IsShown()) ShowWindow(true);
  SetResByResolution();
  bool started = false;
  // Compared with the previous percentage, so m_percent must not be overwritten before this point.
  // An equal percentage takes the run branch.
  if (m_percent > p) {
    DrawMainBar(p, false);
  } else {
    // A run still under way is continued from where the bar stands, so that it does not jump. With
    // a run from 20 to 40 now at 30, a new 60 runs from 30 and not from 40.
    const float from = m_tween.IsRunning() ? m_tween.Current() : static_cast<float>(m_percent);
    m_tween.Start(from, static_cast<float>(p));
    started = true;
  }
  m_percent = p;
  // Reads the new m_percent, hence after the assignment. On a fall it is skipped, and the timed
  // animation keeps its earlier target.
  if (started) UpdateStageTarget();
}

// Splits the percentage into a stage of five percent and the share of that stage, in hundredths.
// 47 gives stage 9 and 2 * 20 = 40. A multiple of five would give a share of 0 and becomes 100: 45
// is stage 9 with a full bar. 99 would give 80 and is also rounded up to 100.
void TUIcreate_role_loading::UpdateStageTarget() {
  m_targetStage = m_percent / 5;
  m_targetSubPercent = (m_percent % 5) * 20;
  if (m_percent >= 99 || m_targetSubPercent == 0) m_targetSubPercent = 100;
}

void TUIcreate_role_loading::OnDownloadProgress(int downloaded, int total) {
  // Once the first measured percentage is 100 or more, later reports are dropped.
  if (m_firstPercent > 99) return;
  // Taken once, from the first report that makes at least one percent; a smaller share truncates
  // to 0 and is measured again next time. The test for a zero total guards the division.
  if (m_firstPercent == 0 && total != 0)
    m_firstPercent = static_cast<std::int32_t>(static_cast<float>(downloaded) * 100.0f / static_cast<float>(total));
  // True for a stored total of 0 or 1, so the first larger total stays for the life of the window.
  // A total of 52428800 bytes gives chunks of 2621440.
  if (static_cast<float>(m_totalBytes) < 1.1f) {
    m_totalBytes = total;
    m_bytesPerChunk = static_cast<float>(total) / 20.0f;
  }
  // The difference is taken in 64 bits so that it cannot overflow. After 2048 bytes a report of
  // 3072 is still skipped and 3073 is taken; a count that goes back is skipped too.
  if (static_cast<std::int64_t>(downloaded) - m_downloadedBytes > 1024) {
    m_downloadedBytes = downloaded;
    // Works from m_downloadedBytes, so the new count is stored first.
    UpdateChunkTarget();
    StepChunkBar(1);
  }
}

void TUIcreate_role_loading::Update(int milliseconds) {
  if (!IsShown()) {
    progress_eff.SetPlaying(false);
    little_progress_eff.SetPlaying(false);
    m_effectsPlaying = false;
    return;
  }
  // The flag keeps the sparks from being started again on each visible frame; the hidden branch
  // clears it, so they restart at the next showing.
  if (!m_effectsPlaying) {
    progress_eff.SetPlaying(true);
    little_progress_eff.SetPlaying(true);
    m_effectsPlaying = true;
  }
  int value = m_percent;
  if (m_tween.IsRunning()) {
    // The run advances only here, after the visibility check, so it stands still while the window
    // is hidden.
    m_tween.Advance(milliseconds);
    value = static_cast<int>(m_tween.Current());
    if (value == 0) value = 100;
  }
  DrawMainBar(value, true);
  UpdateChunkBar(milliseconds);
  UpdateSizeText();
  // Tests the percentage aimed at, not the one drawn, so the line can change while the main bar is
  // still running to 100. The flag is never cleared, so the text is set once per window.
  if (m_percent == 100 && !m_storyLineShown) {
    StaticText_Description.SetText(kStoryModuleLine);
    m_storyLineShown = true;
  }
}

void TUIcreate_role_loading::DrawMainBar(int value, bool move_spark) {
  const int fill = g_BarFillWidth(progress_img_back, value);
  m_mainFill.Show(progress_img, fill);
  // The spark sits at the end of the fill, so both use the same width.
  if (move_spark) MoveSpark(progress_eff, progress_img, fill);
  m_progressLine.Show(StaticText_Progress, value);
}

// Only x changes: a bar at x 160 with a fill of 800 puts the spark at x 960, at the height it
// already has.
void TUIcreate_role_loading::MoveSpark(TUIEffectRes& effect, TUIWnd& bar, int offset) {
  UIPoint bar_position{};
  UIPoint own{};
  bar.CopyPoint(&bar_position);
  effect.CopyPoint(&own);
  effect.MoveTo(bar_position.x + offset, own.y);
}

// Picks the source of the small bar. At 100 it is full at once, since DrawChunkBar draws
// m_subPercent; with a known total the bytes drive it; otherwise the timed animation does.
void TUIcreate_role_loading::UpdateChunkBar(int milliseconds) {
  if (m_percent == 100) {
    m_subPercent = 100;
    DrawChunkBar();
  } else if (m_totalBytes > 0) {
    UpdateChunkTarget();
    // The frame's milliseconds serve as the step width here, which StepChunkBar uses for wide
    // gaps.
    StepChunkBar(milliseconds);
  } else {
    StepStageAnimation(milliseconds);
    DrawChunkBar();
  }
}

void TUIcreate_role_loading::UpdateChunkTarget() {
  const auto chunk = static_cast<std::int32_t>(m_bytesPerChunk);
  // Below one byte per chunk (a total under 20 bytes) there is nothing to
  // divide by: the bar keeps its target.
  if (chunk < 1) return;
  // How far the download is into its current chunk. With chunks of 2621440 bytes, 3932160 bytes
  // leave 1310720, half a chunk; on a bar_width of 1601 that makes a target of 800.
  const std::int32_t remainder = m_downloadedBytes % chunk;
  const int bar_width = Width(little_progress_back) + 1;
  const auto target =
      static_cast<std::int32_t>(static_cast<float>(remainder) / m_bytesPerChunk * static_cast<float>(bar_width));
  // Within a chunk the target only grows.
  if (target > m_chunkTarget) {
    m_chunkTarget = target;
  } else if (m_chunkTarget == bar_width) {
    // The bar runs to its end before it starts the next chunk.
    if (m_chunkPosition == bar_width) {
      m_chunkPosition = 0;
      m_chunkTarget = target;
    }
  } else if (target < m_chunkTarget) {
    // A smaller target means that the download has entered another chunk. With the target at 1500
    // and a new one of 100, the bar is first sent to 1601; once it has arrived, a later call puts
    // it back to 0 and aims at the target of that moment.
    m_chunkTarget = bar_width;
  }
}

// Moves the bar toward its target, in smaller steps as the gap closes, and draws it even when it
// stands still. The last step is cut to the gap: from 1590 to 1601 it goes 1595, 1600, 1601.
void TUIcreate_role_loading::StepChunkBar(int step) {
  if (m_chunkPosition < m_chunkTarget) {
    const std::int32_t gap = m_chunkTarget - m_chunkPosition;
    const std::int32_t increment = gap > 500 ? step : gap > 200 ? 20 : gap > 100 ? 10 : 5;
    m_chunkPosition = increment >= gap ? m_chunkTarget : m_chunkPosition + increment;
  }
  m_chunkFill.Show(little_progress, m_chunkPosition);
  MoveSpark(little_progress_eff, little_progress, m_chunkPosition);
}

// Counts m_subPercent up while no byte total is known. In the target stage it takes slow steps
// until the target share is reached. In another stage it jumps to the one before the target and
// steps four times as fast, so that intermediate stages are not played one by one.
void TUIcreate_role_loading::StepStageAnimation(int milliseconds) {
  if (m_shownStage == m_targetStage) {
    if (m_subPercent == m_targetSubPercent) return;
    m_stepInterval = 100;
  } else {
    m_shownStage = m_targetStage - 1;
    m_stepInterval = 25;
  }
  m_timeAccount += milliseconds;
  // One step at most per call, with the rest of the time carried over: 60 ms at an interval of 25
  // steps once and leaves 35.
  if (m_timeAccount > m_stepInterval) {
    m_timeAccount -= m_stepInterval;
    ++m_subPercent;
    // 100 itself is kept, so the full bar is drawn before the count wraps to 0 and enters the next
    // stage.
    if (m_subPercent > 100) {
      m_subPercent = 0;
      ++m_shownStage;
    }
  }
}

void TUIcreate_role_loading::DrawChunkBar() {
  // Multiplied in 64 bits before the division: a width of 1600 at 45 percent gives 720.
  const int width = static_cast<int>(static_cast<std::int64_t>(Width(little_progress_back)) * m_subPercent / 100);
  m_chunkFill.Show(little_progress, width);
  MoveSpark(little_progress_eff, little_progress, width);
}

void TUIcreate_role_loading::UpdateSizeText() {
  const float total = static_cast<float>(m_totalBytes) * kBytesPerMegabyte;
  const float downloaded = static_cast<float>(m_downloadedBytes) * kBytesPerMegabyte;
  char text[128];
  if (total < 1.0f) {
    g_SafeSprintf(text, sizeof text, "%s", kPreparingLine);
  } else {
    g_SafeSprintf(text, sizeof text, "已下载%0.2fM，共%0.2fM", static_cast<double>(downloaded),
                  static_cast<double>(total));
  }
  // An unchanged text is not sent to the control again, though this runs on each visible frame.
  if (std::strcmp(text, m_sizeText) == 0) return;
  // Copies the whole buffer, so text and m_sizeText must keep the same size.
  std::memcpy(m_sizeText, text, sizeof text);
  StaticText_Size.SetText(text);
}

void TUIcreate_role_loading::EmitSerialSignal() { EmitSignal(wnd_signal::kMessageBox, GetInstanceID()); }

}  // namespace KOV_CLIENT
