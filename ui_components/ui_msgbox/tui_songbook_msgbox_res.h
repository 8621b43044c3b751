#pragma once
// The controls of the general message box, built in code: a dialog with a
// title (an image or a text), the message ("rv_des"), a count-down line, two
// button rows (OK and cancel in "Window1", the two entry buttons in
// "wnd_sys_option") and a lone OK, a close button, a link button, a guide
// picture with its tip, and a "do not show again" row. Every control is
// created with its record and its per-screen-size positions, rectangles and
// text offsets; the controls' signals reach the handlers, which the box
// itself (TUIsongbook_msgbox) supplies.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_check_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_rich_view.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

class TUIsongbook_msgboxRes : public TUIDialog {
 public:
  TUIsongbook_msgboxRes() = default;
  ~TUIsongbook_msgboxRes() override;

  // The host setting "XMLREAD" of section "UI" (false without it).
  bool IsXmlLayout() override;
  // The dialog from its record (visible at creation), then inside it the
  // controls with their records and texts (OnPreInit and OnPostInit around
  // them) and the connections of their signals to the handlers (OnPreConnect
  // and OnPostConnect around them). 0, or -1 when the dialog was not created
  // (nothing else happens then).
  int Create(IUIWnd* parent) override;
  // Has the host's texture factory load the box's images ahead of their use.
  void OnCreated() override;

  // The handlers of the controls' signals: the buttons' clicks, the rich
  // views' link clicks and the check box's change.
  virtual void OnCloseClick(int id) = 0;
  virtual void OnDesLinkClick(int id, const char* a, const char* b) = 0;
  virtual void OnCountDownLinkClick(int id, const char* a, const char* b) = 0;
  virtual void OnTipsLinkClick(int id, const char* a, const char* b) = 0;
  virtual void OnOkClick(int id) = 0;
  virtual void OnCancelClick(int id) = 0;
  virtual void OnButton4Click(int id) = 0;
  virtual void OnButton5Click(int id) = 0;
  virtual void OnOnlyOkClick(int id) = 0;
  virtual void OnLinkClick(int id) = 0;
  virtual void OnNextNotShowCheck(int id, bool checked) = 0;
  // Hooks around the building and the connecting; parent is the box.
  virtual void OnPreInit(TUIWnd*) {}
  virtual void OnPostInit(TUIWnd*) {}
  virtual void OnPreConnect(TUIWnd*) {}
  virtual void OnPostConnect(TUIWnd*) {}
  // The controls' creation records.
  virtual void InitControlData();
  // The sample texts of the three rich views.
  virtual void InitControlTexts();
  // Creates the control tree under parent, each control's per-screen-size
  // settings right after it.
  virtual void CreateControls(TUIWnd* parent);
  // The box's own creation record.
  virtual void InitDialogData();

  // Shows or hides the link button (the customer-service link).
  void ShowControl(bool show);

 protected:
  // In creation-record order; constructed after the dialog part and
  // destroyed before it.
  TUIStaticText m_StaticText1;
  TUIWindow m_wnd_next_not_show;
  TUIStaticText m_StaticText20;
  TUICheckBox m_checkb_next_not_show;
  TUIWindow m_wnd_btns;
  TUIButton m_btn_link;
  TUIButton m_btn_only_ok;
  TUIWindow m_wnd_sys_option;
  TUIButton m_Button5;
  TUIButton m_Button4;
  TUIWindow m_Window1;
  TUIButton m_btn_cancel;
  TUIButton m_btn_ok;
  TUIImage m_img_taskguide_0;
  TUIImage m_img_taskguide_tip_2;
  TUIRichView m_RichView1;
  TUIImage m_txt_title;
  TUIRichView m_rv_count_down;
  TUIRichView m_rv_des;
  TUIButton m_btn_close;

 private:
  void ConnectSignals();
};

}  // namespace KOV_CLIENT
