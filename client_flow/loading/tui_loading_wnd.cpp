/*
 * Runs the start-up loading window: it merges two kinds of progress into one bar and reports each
 * new sum to the host's engine object. SetProgress scales a value, keeps it only if it is a rise,
 * and passes the sum to UpdateProgress, which cuts the fill image and sends the command. The
 * background art is chosen anew on creation, on refresh and before showing. One process-wide
 * pointer holds the window from g_CreateLoadingWnd until g_DestroyLoadingWnd.
 */
#include "client_flow/loading/tui_loading_wnd.h"

#include <algorithm>
#include <limits>
#include <new>

#include "client_flow/loading/json_cmd.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

// Owns the window; g_DestroyLoadingWnd deletes through it.
KOV_CLIENT::TUILoadingWnd* g_loading_wnd = nullptr;

constexpr const char* kNoDownloadHint = "由于游戏品质较高，新资源第一次加载可能较慢，请耐心等待。一生只有一次哦！";

// value times scale in float, truncated toward zero; a product past int's
// range stays at its end instead of overflowing the conversion.
std::int32_t Scaled(int value, float scale) {
  const float product = static_cast<float>(value) * scale;
  // Written as a negated comparison so that a NaN product ends here too and never reaches the
  // conversion.
  if (!(product > -2147483648.0f)) return std::numeric_limits<std::int32_t>::min();
  // 2147483648 is exact in float while the greatest int is not, hence the comparison with >=.
  if (product >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(product);
}

// Brings 64-bit sums and products back into int's range, stopping at its ends.
std::int32_t ClampedInt(long long value) {
  return static_cast<std::int32_t>(
      std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The art the screen size asks for; null for other sizes.
const char* SizedArt(int width, int height, bool no_role) {
  // Only exact sizes match; for any other, null lets the caller keep the art it has already set.
  if ((width == 1366 && height == 768) || (width == 1280 && height == 720) || (width == 1920 && height == 1080)) {
    if (!no_role) return "loading_enter_1080";
    g_LogInfo1("use kvgame res ingame_pcloading_1080");
    return "ingame_pcloading_1080";
  }
  if (width == 1280 && height == 768) {
    if (!no_role) return "loading_enter_1152";
    g_LogInfo1("use kvgame res ingame_pcloading_1152");
    return "ingame_pcloading_1152";
  }
  return nullptr;
}

}  // namespace

namespace KOV_CLIENT {

TUILoadingWnd::TUILoadingWnd() = default;
TUILoadingWnd::~TUILoadingWnd() = default;

int TUILoadingWnd::Create(IUIWnd* parent) {
  if (TUILoadingWndRes::Create(parent) != 0) return -1;
  SetLayer(kLoadingLayer);
  SetZLevel(0);
  StaticText0.ShowWindow(false);
  SetResByResolution();
  Refresh();
  Image3.SetResourceID("loadingtongyongBarBk");
  Image2.SetResourceID("loadingtongyuongBar");
  return 0;
}

void TUILoadingWnd::ShowWindow(bool show) {
  if (show) {
    g_LogInfo1("TUILoadingWnd::ShowWindow true");
    // Done before the window appears, and the role setting is read afresh each time, so a change
    // since the last showing is picked up.
    SetResByResolution();
  } else {
    g_LogInfo1("TUILoadingWnd::ShowWindow false");
  }
  TUIAResourceWnd::ShowWindow(show);
}

void TUILoadingWnd::Refresh() {
  TUIWnd::Refresh();
  SetResByResolution();
}

// For the mini client the scales are 0.7 and 0.3: a value of 100 for kind 0 counts 70 and 50 for
// kind 1 counts 15, so the bar stands at 85.
void TUILoadingWnd::SetProgress(int value, int kind) {
  float scale;
  std::int32_t* progress;
  if (kind == 0) {
    scale = m_scale0;
    progress = &m_progress0;
  } else if (kind == 1) {
    scale = m_scale1;
    progress = &m_progress1;
  } else {
    return;
  }
  const std::int32_t scaled = Scaled(value, scale);
  // Progress of a kind only rises until ResetProgress. A repeated or lower value neither redraws
  // the bar nor sends a command. With the scale 0.0, kind 1 always ends here.
  if (scaled <= *progress) return;
  *progress = scaled;
  // Added in 64 bits, since both parts may stand at int's upper end.
  UpdateProgress(ClampedInt(static_cast<long long>(m_progress0) + m_progress1));
}

void TUILoadingWnd::SetTipText(const char* text) {
  if (text != nullptr) {
    StaticText0.ShowWindow(true);
    StaticText0.SetText(text);
    return;
  }
  // Starts as true, so the hint is set only when the settings are there and say false.
  bool no_vfs_service = true;
  if (SettingsReader* settings = g_SettingsOf(GetHostUI())) settings->ReadBool(&no_vfs_service, "Debug.no_vfs_service");
  if (!no_vfs_service) StaticText0.SetText(kNoDownloadHint);
}

void TUILoadingWnd::SetFullClient(bool full) {
  m_fullClient = full;
  g_LogInfo2f("[TUILoadingWnd] 客户端是否为全量: ", full ? "true" : "false");
  if (!full) {
    m_scale0 = 0.7f;
    m_scale1 = 0.3f;
  }
}

void TUILoadingWnd::ResetProgress() {
  m_progress0 = 0;
  m_progress1 = 0;
}

void TUILoadingWnd::SetResByResolution() {
  const long long no_char = g_GetSharedIntSetting("kvgame_no_char");
  g_LogInfo2a("TUILoadingWnd::SetResByResolution have role: ", no_char);
  HostUI* host = GetHostUI();
  if (host == nullptr) return;
  const bool no_role = no_char != 0;
  if (host->IsNarrowScreen()) {
    g_LogInfo1("TUILoadingWnd::SetResByResolution isNarrowScreen");
    loading_BK.SetResourceID("loading_enter_narrow");
  } else if (no_role) {
    g_LogInfo1("use kvgame res ingame_pcloading");
    loading_BK.SetResourceID("ingame_pcloading");
  } else {
    g_LogInfo1("TUILoadingWnd::SetResByResolution have role");
    loading_BK.SetResourceID("loading_enter");
  }
  // The size rule comes last and so overrides the choice above, the narrow-screen art included.
  if (const char* art = SizedArt(host->GetScreenWidth(), host->GetScreenHeight(), no_role))
    loading_BK.SetResourceID(art);
}

// The width comes from the bar's background, Image3, and the fill image is shown up to its share:
// 1569 wide at 85 percent gives 1333. Without a native window the rectangle stays zero and nothing
// of the fill shows, but the command is still sent.
void TUILoadingWnd::UpdateProgress(int total) {
  UIRect bar{};
  if (IUIWnd* native = Image3.GetNativeWnd()) native->CopyRect(&bar);
  // The product in 64 bits: a total past 100 would overflow 32-bit arithmetic.
  const long long width = static_cast<long long>(bar.right) - bar.left;
  Image2.SetVisibleRange(0, ClampedInt(width * total / 100));
  HostUI* host = GetHostUI();
  IEngineObject* engine = host != nullptr ? host->GetEngine() : nullptr;
  if (engine == nullptr) return;
  // Lives on the stack, so the pointer passed below is valid only during the call.
  JsonCmdUpdateProcess command;
  command.event_type = JsonCmdUpdateProcess::kEventType;
  command.stage = kProgressStage;
  command.percent = total;
  engine->HandleJsonCommand(&command);
}

void TUILoadingWnd::EmitSerialSignal() { EmitSignal(wnd_signal::kMessageBox, GetInstanceID()); }

}  // namespace KOV_CLIENT

KOV_CLIENT::I_LoadingWnd* g_CreateLoadingWnd(KOV_CLIENT::HostUI* window_manager) {
  auto* window = new (std::nothrow) KOV_CLIENT::TUILoadingWnd();
  if (window == nullptr) return nullptr;
  // Stored before the window is created, so g_GetLoadingWnd already answers while CreateTopLevel
  // runs.
  g_loading_wnd = window;
  window->CreateTopLevel(window_manager);
  return window;
}

KOV_CLIENT::TUILoadingWnd* g_GetLoadingWnd() { return g_loading_wnd; }

// The interface's destructor is protected, so the host cannot delete the window through
// I_LoadingWnd; it goes here, by its concrete type. The pointer the host was given is dead
// afterwards. A second call does nothing, as the pointer is null.
void g_DestroyLoadingWnd() {
  delete g_loading_wnd;
  g_loading_wnd = nullptr;
}
