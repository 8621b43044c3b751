#include "client_flow/custom_text/tui_spy_mode_custom_text_wnd.h"

#include "actor/human_actor_ex.h"
#include "client_flow/custom_text/custom_text_layout.h"
#include "core/signal/slot.h"
#include "engine/objects.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {

TUIspy_mode_custom_text_wndRes::TUIspy_mode_custom_text_wndRes() = default;
TUIspy_mode_custom_text_wndRes::~TUIspy_mode_custom_text_wndRes() = default;

int TUIspy_mode_custom_text_wndRes::Create(IUIWnd* parent) {
  custom_text_layout::FillWindow(*this, "spy_mode_custom_text_wnd");
  if (TUIWindow::Create(parent) != 0) return -1;
  custom_text_layout::FillControl(m_Content, "Content", "zjcs_hong36", UIRect{0, 106, 245, 0});
  m_Content.CreateChild(this);
  m_Content.AppendTextEx("测试文本测试文本测试文本测试文本", false, true);
  m_Content.SetSingleLineMode(false);
  m_Content.SetScriptCut(false);
  m_Content.SetAlignToTop(true);
  m_Content.SetAutoSize(false);
  CSlot<wnd_signal::kRichLinkClick, TUIspy_mode_custom_text_wndRes>::Connect(
      m_Content, this, &TUIspy_mode_custom_text_wndRes::OnContentLink);
  return 0;
}

int TUIspy_mode_custom_text_wnd::Create(IUIWnd* parent) {
  if (TUIspy_mode_custom_text_wndRes::Create(parent) != 0) return -1;
  m_Content.RichOpB(1);
  return 0;
}

void TUIspy_mode_custom_text_wnd::SetFont(const std::string& font) {
  if (!font.empty()) m_Content.SetFontID(font.c_str());
}

void TUIspy_mode_custom_text_wnd::ApplyContentText(const std::string& text) {
  m_Content.Clear();
  m_Content.AppendTextEx((kOpenTag + g_EscapeRichText(text.c_str()) + kCloseTag).c_str(), false, true);
}

ZARO::IModelPart* TUIspy_mode_custom_text_wnd::FindTarget() {
  CHumanActorEx* human = FindHuman();
  if (human == nullptr) return nullptr;
  ZARO::IModelPart* part = FindPart(*human, false);
  return part != nullptr ? part->GetSubPart(m_subPartName.c_str()) : nullptr;
}

}  // namespace KOV_CLIENT
