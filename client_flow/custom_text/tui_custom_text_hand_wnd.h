#pragma once
// The hand-held sign: the text in a static text, put on the avatar's
// attached model for the slot (the actor's custom-text entry's model
// without one). The part found is cached with its sub-part, so that the
// per-frame application searches the model by name only for the part.
#include "client_flow/custom_text/custom_text_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

class TUICustomTextHandWndRes : public TUIWindow {
 public:
  TUICustomTextHandWndRes();
  ~TUICustomTextHandWndRes() override;
  // The window's record, its host window (-1 when it cannot be made), then
  // the text control under it.
  int Create(IUIWnd* parent) override;

  TUIStaticText& InfoText1() { return m_InfoText1; }

 protected:
  TUIStaticText m_InfoText1;
  // Never created.
  TUIStaticText m_InfoText2;
  TUIStaticText m_InfoText3;
};

class TUICustomTextHandWnd final : public CustomTextWndOf<TUICustomTextHandWndRes> {
 public:
  // The text emptied, the window at z-level 0, both host window flags 1.
  int Create(IUIWnd* parent) override;
  void SetFont(const std::string& font) override;
  void ApplyContentText(const std::string& text) override;
  ZARO::IModelPart* FindTarget() override;

 private:
  ZARO::IModelPart* m_cachedPart = nullptr;
  ZARO::IModelPart* m_cachedSubPart = nullptr;
};

}  // namespace KOV_CLIENT
