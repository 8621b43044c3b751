#pragma once
// The spy-mode text: the text in a rich view between the font's two tags,
// put on the model of the actor's custom-text entry, looked up every time.
// A player's text joins the markup escaped: its '$' shows as itself and
// makes no tag or link.
#include "client_flow/custom_text/custom_text_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_rich_view.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

class TUIspy_mode_custom_text_wndRes : public TUIWindow {
 public:
  TUIspy_mode_custom_text_wndRes();
  ~TUIspy_mode_custom_text_wndRes() override;
  // The window's record, its host window (-1 when it cannot be made), the
  // content view under it with its layout-time text and settings.
  int Create(IUIWnd* parent) override;
  void OnContentLink(int, std::string, std::string) {}

  TUIRichView& Content() { return m_Content; }

 protected:
  TUIRichView m_Content;
};

class TUIspy_mode_custom_text_wnd final : public CustomTextWndOf<TUIspy_mode_custom_text_wndRes> {
 public:
  static constexpr const char* kOpenTag = "$tzjcs_hong36$";
  static constexpr const char* kCloseTag = "$z";

  int Create(IUIWnd* parent) override;
  void SetFont(const std::string& font) override;
  void ApplyContentText(const std::string& text) override;
  ZARO::IModelPart* FindTarget() override;
};

}  // namespace KOV_CLIENT
