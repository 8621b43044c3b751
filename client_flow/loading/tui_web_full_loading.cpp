/*
 * Builds the full web loading window and runs its single bar and percent text. SetProgress starts
 * a run of m_tween toward a new percentage, and Update advances it and draws each frame while the
 * window is visible. The role-creation window takes precedence: while it is visible, ShowWindow
 * hides this window whatever it was asked. Hiding in the normal way resets the progress for the
 * next showing.
 */
#include "client_flow/loading/tui_web_full_loading.h"

#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

constexpr UIRect kDesignScreen{0, 1200, 1920, 0};
// The name under which the host is asked for the window that keeps this one hidden.
constexpr const char* kRoleCreationWindow = "TUIwnd_create_newrole";
constexpr const char* kSlowLoadNote = "由于游戏品质较高，新资源第一次加载可能较慢，请耐心等待。一生只有一次哦！";

// A text's per-size position; a negative x means none at that size.
struct TextPlace {
  int width, height;
  UIPoint prompt, progress;
};
// The 960x600 row has a prompt x of -1, so only the percent text gets a place at that size.
constexpr TextPlace kTextPlaces[] = {
    {1600, 1200, {0, 70}, {0, 35}}, {1280, 1024, {0, 60}, {0, 60}}, {1024, 768, {0, 45}, {0, 23}},
    {800, 600, {0, 35}, {0, 16}},   {960, 600, {-1, 0}, {0, 26}},   {1280, 720, {0, 57}, {0, 33}},
};

}  // namespace

TUIweb_full_loadingRes::~TUIweb_full_loadingRes() = default;

// Records are filled before the windows they describe are created, the parent ahead of its
// children. If the parent fails, the children are never created.
int TUIweb_full_loadingRes::Create(IUIWnd* parent) {
  InitWndData();
  if (TUIWindow::Create(parent) != 0) return -1;
  InitChildData();
  CreateChildren();
  InitMultiResolution();
  RegisterLayoutRes();
  return 0;
}

void TUIweb_full_loadingRes::InitWndData() {
  if (WndData* data = GetWndData()) {
    SetDataName("web_full_loading");
    data->rect = kDesignScreen;
  }
}

void TUIweb_full_loadingRes::InitChildData() {
  if (WndData* data = loading_BK.GetWndData()) {
    loading_BK.SetDataName("loading_BK");
    loading_BK.SetDataResourceID("loading_enter");
    data->rect = kDesignScreen;
  }
  // One rectangle for background and fill, so that the two line up at 100 percent.
  constexpr UIRect kBar{0, 75, 1351, 0};
  if (WndData* data = progress_img_back.GetWndData()) {
    progress_img_back.SetDataName("progress_img_back");
    progress_img_back.SetDataResourceID("loadingtongyongBarBk");
    data->rect = kBar;
  }
  if (WndData* data = progress_img.GetWndData()) {
    progress_img.SetDataName("progress_img");
    progress_img.SetDataResourceID("loadingtongyuongBar");
    data->rect = kBar;
  }
  prompt_text.SetDataName("prompt_text");
  prompt_text.SetDataCaption("正在加载资源，请稍等片刻哦~");
  prompt_text.SetDataFontID("BTjs_PressDown_sk55");
  progress_text.SetDataName("progress_text");
  progress_text.SetDataCaption("25%");
  progress_text.SetDataFontID("BTjs_PressDown_sk55");
}

void TUIweb_full_loadingRes::CreateChildren() {
  loading_BK.CreateChild(this);
  progress_img_back.CreateChild(this);
  progress_img.CreateChild(this);
  prompt_text.CreateChild(this);
  progress_text.CreateChild(this);
  for (const TextPlace& place : kTextPlaces) {
    if (place.prompt.x >= 0) prompt_text.SetMRPosition(place.width, place.height, place.prompt.x, place.prompt.y);
    progress_text.SetMRPosition(place.width, place.height, place.progress.x, place.progress.y);
  }
  prompt_text.SetMRRectNarrow(0, 44, 1598, 0);
  progress_text.SetMRRectNarrow(0, 44, 168, 0);
}

void TUIweb_full_loadingRes::InitMultiResolution() { SetMRPosition(1280, 720, 0, 0); }

void TUIweb_full_loadingRes::RegisterLayoutRes() {
  IUIResourceRegistry* registry = GetHostUI() != nullptr ? GetHostUI()->GetUIResourceRegistry() : nullptr;
  // A missing registry only skips the registration; Create goes on to return 0.
  if (registry == nullptr) return;
  for (const char* image : {"loading_enter", "loadingtongyuongBar", "loadingtongyongBarBk"})
    registry->RegisterImage(image);
}

TUIweb_full_loading::~TUIweb_full_loading() = default;

// Choosing the art needs loading_BK, so it waits until the layout has succeeded.
int TUIweb_full_loading::Create(IUIWnd* parent) {
  if (TUIweb_full_loadingRes::Create(parent) != 0) return -1;
  SetResByResolution();
  Refresh();
  return 0;
}

// No host, or no such window, counts as not shown.
bool TUIweb_full_loading::IsRoleCreationShown() {
  HostUI* host = GetHostUI();
  IUIWnd* role = host != nullptr ? host->FindMainWindow(kRoleCreationWindow) : nullptr;
  return role != nullptr && role->IsVisible();
}

void TUIweb_full_loading::ShowWindow(bool show) {
  // Checked ahead of the show flag. This path hides the window without the reset below, so
  // m_percent and a run under way survive it.
  if (IsRoleCreationShown()) {
    TUIAResourceWnd::ShowWindow(false);
    return;
  }
  if (show) {
    // Unset, the setting stays true: the tips are read.
    bool want_tips = true;
    IEngineObject* engine = GetHostUI() != nullptr ? GetHostUI()->GetEngine() : nullptr;
    if (SettingsReader* settings = engine != nullptr ? engine->GetSettingsReader() : nullptr)
      settings->ReadBool(&want_tips, "Debug.no_vfs_service");
    if (want_tips) {
      LoadToolTips();
    } else {
      prompt_text.SetText(kSlowLoadNote);
    }
  } else {
    // Both are cleared together: the tween would otherwise still be running at the next
    // SetProgress, which would then start from its old value instead of 0.
    m_percent = 0;
    m_tween.Stop();
  }
  TUIAResourceWnd::ShowWindow(show);
}

void TUIweb_full_loading::Refresh() {
  TUIWnd::Refresh();
  SetResByResolution();
}

void TUIweb_full_loading::SetResByResolution() { loading_BK.SetResourceID(g_LoadingBackgroundArt(GetHostUI())); }

void TUIweb_full_loading::SetProgress(int percentage) {
  IUIWnd* native = GetNativeWnd();
  // Progress brings up a hidden window by itself, except while role creation is visible. Without a
  // host it stays hidden.
  if ((native == nullptr || !native->IsVisible()) && GetHostUI() != nullptr && !IsRoleCreationShown()) ShowWindow(true);
  SetResByResolution();
  // A run starts only for a non-zero percentage that is not below the last one. Unlike in the
  // role-creation loading window, 0 does not count as 100 here.
  if (m_percent > percentage || percentage == 0) {
    Draw(m_percent);
  } else {
    // A running tween is picked up at its present value to avoid a jump: with a run to 30 now at
    // 22.5, a new 50 runs from 22.5.
    const float from = m_tween.IsRunning() ? m_tween.Current() : static_cast<float>(m_percent);
    m_tween.Start(from, static_cast<float>(percentage));
  }
  // Stored last, because both branches above still need the previous percentage.
  m_percent = percentage;
}

void TUIweb_full_loading::Update(int milliseconds) {
  IUIWnd* native = GetNativeWnd();
  // A hidden window does not advance its run; it goes on from the same value when visible again.
  if (native == nullptr || !native->IsVisible()) return;
  if (m_tween.IsRunning()) {
    m_tween.Advance(milliseconds);
    // m_percent already holds the end of the run, so the tween's value is drawn meanwhile,
    // truncated: 49.8 shows as 49.
    Draw(static_cast<int>(m_tween.Current()));
  } else {
    Draw(m_percent);
  }
}

// Bar and text take the same value, so they cannot disagree. The fill is measured against the
// background image, which spans the whole bar.
void TUIweb_full_loading::Draw(int value) {
  m_fill.Show(progress_img, g_BarFillWidth(progress_img_back, value));
  m_percentLine.Show(progress_text, value);
}

void TUIweb_full_loading::EmitSerialSignal() { EmitSignal(wnd_signal::kMessageBox, GetInstanceID()); }

}  // namespace KOV_CLIENT
