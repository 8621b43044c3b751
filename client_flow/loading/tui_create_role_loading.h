#pragma once
// The role-creation loading window of the mini client: the whole-screen
// loading screen around role creation, with a main bar for the overall
// percentage (run to each rise in one second, like the full web loading
// window's), a chunk bar for the progress inside the current twentieth of
// the download (driven by byte counts, or by a timed animation while none
// are known), a spark at the head of each bar, the size line and the
// description line. The stage creates it once, feeds it percentages and
// byte counts and calls Update every frame while it is visible.
#include <cstdint>

#include "client_flow/loading/loading_art.h"
#include "client_flow/loading/progress_tween.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

// "create_role_loading": the background, the main and chunk bars with their
// backgrounds and sparks, the text backing and lines, two hidden texts.
class TUIcreate_role_loadingRes : public TUIWindow {
 public:
  static constexpr const char* kSparkEffect = "../resources/art/eff/ui/common/ui_jiemian_jindutou.spe";

  TUIcreate_role_loadingRes() = default;
  ~TUIcreate_role_loadingRes() override;

  // The window's record, the window, the children with their per-size
  // entries; the images and the effect handed to the host's resource
  // registry. -1 when the window could not be created.
  int Create(IUIWnd* parent) override;

 protected:
  virtual void InitWndData();
  virtual void InitChildData();
  virtual void CreateChildren();
  virtual void RegisterLayoutRes();

  TUIWindow loading_BK;
  TUIImage progress_img_back;
  TUIImage progress_img;
  TUIImage little_progress_back;
  TUIImage little_progress;
  TUIImage Image_TextBack;
  TUIStaticText StaticText_Description;
  TUIStaticText StaticText_Progress;
  TUIStaticText StaticText_Size;
  TUIStaticText prompt_text;
  TUIStaticText progress_text;
  TUIEffectRes progress_eff;
  TUIEffectRes little_progress_eff;
};

class TUIcreate_role_loading : public TUIcreate_role_loadingRes {
 public:
  ~TUIcreate_role_loading() override;

  // The layout, then the two spare texts hidden. -1 when the layout failed.
  int Create(IUIWnd* parent) override;
  // 0 counts as 100. Shows the window when hidden and chooses the art. A
  // fall is drawn at once (the run and the spark stay); otherwise the main
  // bar runs to the percentage, and the timed chunk animation aims at its
  // twentieth.
  void SetProgress(int percentage);
  // A download report of the stage's role-creation loading signal; the
  // counts are 32-bit, as the download-resource manager's signal carries
  // them. The first total above 1 byte is kept; a count more than 1024 bytes
  // past the last one taken moves the chunk bar.
  void OnDownloadProgress(int downloaded, int total);
  // Every frame while the window is visible: the sparks play, the main bar
  // and its line, the chunk bar, the size line and, at 100, the story
  // module's line. Hidden, the sparks stop and nothing else happens.
  void Update(int milliseconds);

  void UpdateChunkBar(int milliseconds);
  // The byte-driven target inside the current chunk. Not computed while the
  // chunk is below one byte (a total under 20 bytes).
  void UpdateChunkTarget();
  void StepChunkBar(int step);
  void StepStageAnimation(int milliseconds);
  void DrawChunkBar();
  // "资源准备中..." below 1 MB of total, else the downloaded and total
  // megabytes with two decimals, formatted into 128 bytes.
  void UpdateSizeText();
  void UpdateStageTarget();
  void SetResByResolution();

  // Emits the generated windows' own signal with the serial number.
  virtual void EmitSerialSignal();

  int GetPercent() const { return m_percent; }
  const ProgressTween& GetTween() const { return m_tween; }
  int GetSubPercent() const { return m_subPercent; }
  int GetShownStage() const { return m_shownStage; }
  int GetTargetSubPercent() const { return m_targetSubPercent; }
  int GetTargetStage() const { return m_targetStage; }
  int GetDownloadedBytes() const { return m_downloadedBytes; }
  int GetTotalBytes() const { return m_totalBytes; }
  int GetChunkTarget() const { return m_chunkTarget; }
  int GetChunkPosition() const { return m_chunkPosition; }
  int GetFirstPercent() const { return m_firstPercent; }

 private:
  bool IsShown();
  // The main bar and its line at value; the spark follows when asked.
  void DrawMainBar(int value, bool move_spark);
  // effect to the x of bar's host position plus offset, at its own y.
  static void MoveSpark(TUIEffectRes& effect, TUIWnd& bar, int offset);

  std::int32_t m_percent = 0;
  ProgressTween m_tween;
  bool m_effectsPlaying = false;
  std::int32_t m_firstPercent = 0;
  std::int32_t m_stepInterval = 100;
  std::int32_t m_subPercent = 0;
  std::int32_t m_shownStage = 0;
  std::int32_t m_targetSubPercent = 0;
  std::int32_t m_targetStage = 0;
  std::int32_t m_timeAccount = 0;
  std::int32_t m_downloadedBytes = 0;
  std::int32_t m_totalBytes = 0;
  float m_bytesPerChunk = 0;
  std::int32_t m_chunkTarget = 0;
  std::int32_t m_chunkPosition = 0;

  // What the host was last given.
  BarFill m_mainFill;
  BarFill m_chunkFill;
  NumberLine m_progressLine{"下载进度", "%"};
  char m_sizeText[128] = {};
  bool m_storyLineShown = false;
};

}  // namespace KOV_CLIENT
