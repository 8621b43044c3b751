#include "client_flow/custom_text/tui_custom_text_hand_wnd.h"

#include "actor/human_actor_ex.h"
#include "client_flow/custom_text/custom_text_layout.h"
#include "engine/objects.h"

namespace KOV_CLIENT {

TUICustomTextHandWndRes::TUICustomTextHandWndRes() = default;
TUICustomTextHandWndRes::~TUICustomTextHandWndRes() = default;

int TUICustomTextHandWndRes::Create(IUIWnd* parent) {
  custom_text_layout::FillWindow(*this, "CustomTextHandWnd");
  if (TUIWindow::Create(parent) != 0) return -1;
  custom_text_layout::FillControl(m_InfoText1, "InfoText1", "custom_hand1", UIRect{0, 122, 247, 0});
  m_InfoText1.SetDataCaption("手持文字是");
  m_InfoText1.SetDataPair(1, 1);
  m_InfoText1.CreateChild(this);
  return 0;
}

int TUICustomTextHandWnd::Create(IUIWnd* parent) {
  if (TUICustomTextHandWndRes::Create(parent) != 0) return -1;
  m_InfoText1.SetText("");
  SetZLevel(0);
  SetHostWindowValue(I_CustomTextWnd::kHostWindowValue);
  m_InfoText1.SetHostWindowValue(I_CustomTextWnd::kHostWindowValue);
  TUIWnd::Refresh();
  return 0;
}

void TUICustomTextHandWnd::SetFont(const std::string& font) {
  if (!font.empty()) m_InfoText1.SetFontID(font.c_str());
}

void TUICustomTextHandWnd::ApplyContentText(const std::string& text) { m_InfoText1.SetTextString(text); }

ZARO::IModelPart* TUICustomTextHandWnd::FindTarget() {
  CHumanActorEx* human = FindHuman();
  if (human == nullptr) return nullptr;
  ZARO::IModelPart* part = FindPart(*human, true);
  if (part == m_cachedPart) return m_cachedSubPart;
  m_cachedPart = part;
  m_cachedSubPart = part != nullptr ? part->GetSubPart(m_subPartName.c_str()) : nullptr;
  return m_cachedSubPart;
}

}  // namespace KOV_CLIENT
