// The native event operations of TUIWnd and the web loading effect.
#include <cstdio>

#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_text.h"

namespace KOV_CLIENT {
namespace {

// Windows narrower than this lose the percentage text.
constexpr int kNarrowWebWindow = 73;

int Width(const UIRect& r) { return r.right - r.left; }
// The top edge holds the larger value, so a rectangle with left 0, top 50, right 80, bottom 0 has
// width 80 and height 50.
int Height(const UIRect& r) { return r.top - r.bottom; }

}  // namespace

// The event signals below carry m_instance as their first value, read when the event arrives, so a
// number given through SetInstanceID shows in the next signal.
void TUIWnd::OnSetFocus() { EmitSignal(wnd_signal::kSetFocus, m_instance); }
void TUIWnd::OnKillFocus() { EmitSignal(wnd_signal::kKillFocus, m_instance); }
void TUIWnd::OnNativeEventC() { EmitSignal(wnd_signal::kEventC, m_instance); }
void TUIWnd::OnNativeEventD() { EmitSignal(wnd_signal::kEventD, m_instance); }
void TUIWnd::OnNativeEventE() { EmitSignal(wnd_signal::kEventE, m_instance); }
void TUIWnd::OnMouseEnter() { EmitSignal(wnd_signal::kMouseEnter, m_instance); }
void TUIWnd::OnMouseLeave() { EmitSignal(wnd_signal::kMouseLeave, m_instance); }
void TUIWnd::OnNativeEventF(int a, int b) { EmitSignal(wnd_signal::kEventF, m_instance, a, b); }
void TUIWnd::OnNativeEventG(int a, int b) { EmitSignal(wnd_signal::kEventG, m_instance, a, b); }
void TUIWnd::OnNativeEventH(int a, int b) { EmitSignal(wnd_signal::kEventH, m_instance, a, b); }
void TUIWnd::OnNativeEventI() { EmitSignal(wnd_signal::kEventI, m_instance); }
void TUIWnd::OnNativeEventJ() { EmitSignal(wnd_signal::kEventJ, m_instance); }

void TUIWnd::OnWebLoadBegin() {
  if (m_webLoading != nullptr || m_nativeWnd == nullptr) return;
  // Stored before the children are made: a nested call stops at the check above, and the other web
  // loading methods can meet a struct whose text or effect is still null, hence their null checks.
  m_webLoading = new WebLoadingEffect();
  const UIRect client = *m_nativeWnd->GetClientRect(0);
  const int cw = Width(client), ch = Height(client);

  auto* text = new TUIStaticText();
  m_webLoading->text = text;
  // The record exists only until CreateChild, which deletes it, so everything written to it and
  // each SetData call must come before that.
  if (WndData* data = text->GetWndData()) {
    data->group[2] = 0;
    data->group[3] = 0;
    data->rect = UIRect{0, ch, cw, 0};
    data->mode = 0;
    data->resource_id[0] = 0;
  }
  text->SetDataName("1");
  text->SetDataCaption("0");
  text->SetDataPair(1, 1);
  text->SetDataFontID("pve_shop");
  text->CreateChild(this);
  text->ShowWindow(true);
  text->Refresh();
  const UIRect r = *m_nativeWnd->GetRect();
  text->MoveTo(0, 0);
  text->SetSize(Width(r), Height(r));

  auto* effect = new TUIEffectRes();
  m_webLoading->effect = effect;
  if (WndData* data = effect->GetWndData()) {
    data->rect = UIRect{0, ch, cw, 0};
    data->mode = 2;
  }
  effect->SetDataCaption("0");
  effect->SetDataEffectPath("../resources/art/eff/web/web_jm_ui_loading.spe");
  effect->CreateChild(this);
  effect->ShowWindow(true);
  effect->Refresh();
  effect->MoveTo(Width(r) / 2, Height(r) / 2);
  effect->SetSize(Width(r), Height(r));
  effect->SetLoop(1);
  effect->Start();
  effect->Apply();
  effect->SetPlaying(true);

  // This resizes and rescales the effect but does not place it, so the centre is set once more
  // afterwards.
  UpdateWebLoadingLayout();
  effect->MoveTo(Width(r) / 2, Height(r) / 2);
}

void TUIWnd::OnWebLoadEnd() {
  if (m_webLoading == nullptr) return;
  WebLoadingEffect* effect = m_webLoading;
  // Cleared before the deletes, so that a call reaching this window while the two children are
  // being destroyed finds no loading effect instead of half-deleted parts.
  m_webLoading = nullptr;
  delete effect->text;
  delete effect->effect;
  delete effect;
}

void TUIWnd::OnWebLoadProgress(int percent) {
  // 100 is kept and anything above it becomes 99: 250 shows "99". Negative values pass unchanged,
  // and even the longest int fits the 16 characters.
  const int p = percent <= 100 ? percent : 99;
  if (m_webLoading == nullptr || m_nativeWnd == nullptr) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", p);
  if (m_webLoading->text != nullptr) m_webLoading->text->SetCaption(digits);
  const UIRect r = *m_nativeWnd->GetRect();
  if (m_webLoading->effect != nullptr) m_webLoading->effect->MoveTo((r.right - r.left + 1) / 2, Height(r) / 2);
  if (m_webLoading->text != nullptr) {
    m_webLoading->text->MoveTo(0, 0);
    m_webLoading->text->SetSize(Width(r), Height(r));
  }
}

void TUIWnd::UpdateWebLoadingLayout() {
  if (m_webLoading == nullptr || m_nativeWnd == nullptr) return;
  const UIRect r = *m_nativeWnd->GetRect();
  const int w = Width(r);
  // A difference of exactly 73 between right and left already hides the text, and nothing in this
  // method shows it again.
  if (w <= kNarrowWebWindow && m_webLoading->text != nullptr) m_webLoading->text->ShowWindow(false);
  TUIEffectRes* effect = m_webLoading->effect;
  if (effect == nullptr) return;
  effect->SetSize(w + 1, Height(r) + 1);
  // The 100 stands when the host UI object yields no settings reader.
  int max = 100;
  if (SettingsReader* settings = g_SettingsOf(m_hostUI)) settings->ReadIntByKey(&max, "bResourceEffect.max");
  // A setting of 0 or less would scale by nothing sensible: full size then.
  const float ratio = max > 0 ? static_cast<float>(w + 1) / static_cast<float>(max) : 1.0f;
  // Only the width decides, and both axes get the same factor, which keeps the proportions. With
  // max 100, a w + 1 of 50 gives 0.5, while 250 gives 2.5 and is capped at 1.
  const float scale = ratio < 1.0f ? ratio : 1.0f;
  effect->SetScaleX(scale);
  effect->SetScaleY(scale);
  effect->Apply();
  effect->SetPlaying(true);
}

// Centres the effect again from the current rectangle on each update, so it follows a window that
// changed size; the frame time plays no part.
void TUIWnd::UpdateLoadingEffectPos(int) {
  if (m_webLoading == nullptr || m_webLoading->effect == nullptr || m_nativeWnd == nullptr) return;
  const UIRect* r = m_nativeWnd->GetRect();
  m_webLoading->effect->MoveTo(Width(*r) / 2, Height(*r) / 2);
}

}  // namespace KOV_CLIENT
