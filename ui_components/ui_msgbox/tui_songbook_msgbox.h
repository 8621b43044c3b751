#pragma once
// The client's general message box: a message with one or two button rows,
// a close button, a customer-service link and a "do not show again" row. It
// is a conditioned pop-up: ShowAnimated (true) registers it with the
// conditioned-window manager, which opens it when the client UI state allows
// (held back in a match, a played-back record and a live video; closed on
// any switch into a state outside its change list). The user's choice comes
// back in the dialog's close signal (wnd_signal::kDialogClosed: id, result):
// 1 OK, 2 cancel, 4 and 5 the other choices, 3 closed otherwise.
#include <cstdint>
#include <string>

#include "ui_components/ui_conditioned_wnd/conditioned_wnd_base.h"
#include "ui_components/ui_conditioned_wnd/status_strategies.h"
#include "ui_components/ui_msgbox/tui_songbook_msgbox_res.h"

namespace KOV_CLIENT {

class TUIsongbook_msgbox : public TUIsongbook_msgboxRes, public ConditionedWndBase {
 public:
  // The style whose close button reports 4.
  static constexpr int kStyleCloseIsChoice = 4096;

  TUIsongbook_msgbox() = default;
  ~TUIsongbook_msgbox() override;

  const char* GetResName() override { return "TUIsongbook_msgbox"; }
  // The controls, then the conditions, the show sound 18 and the six parts
  // no message shows hidden. -1 when the dialog was not created (the box is
  // then not conditioned either).
  int Create(IUIWnd* parent) override;
  // The public show and close (ShowMsgBox).
  void ShowAnimated(bool show) override;

  // Each sets the dialog result, then closes the box.
  void OnCloseClick(int id) override;
  void OnOkClick(int id) override;
  void OnCancelClick(int id) override;
  void OnButton4Click(int id) override;
  void OnButton5Click(int id) override;
  void OnOnlyOkClick(int id) override;
  void OnDesLinkClick(int, const char*, const char*) override {}
  void OnCountDownLinkClick(int, const char*, const char*) override {}
  void OnTipsLinkClick(int, const char*, const char*) override {}
  // Opens the customer-service page, the host setting "CustomerServiceUrl" of
  // section "UI", through the host; only an https address, anything else is
  // logged and not opened.
  void OnLinkClick(int id) override;
  void OnNextNotShowCheck(int id, bool checked) override;

  // The A-resources of the box; a failed download closes it.
  std::string GetAResourceName() override;
  void OnAResourceNotify(a_resource::Progress progress, const char* name) override;

  // Emits wnd_signal::kMessageBox with the box's instance number.
  virtual void EmitBoxSignal();
  virtual void ReservedMsgBox(int) {}
  // Shows text (the message is plain text: outside text never makes markup),
  // with show sound 19 for an alert, else 18. Style 0 shows the lone OK,
  // styles 1 and 4096 the OK and cancel row; other styles leave the rows as
  // they are. The count-down line is hidden, the captions, skins and fonts of
  // the three OK and cancel buttons and the box's background are reset.
  virtual void SetMessage(const char* text, int style, bool alert);
  // The title as a text in place of the title image.
  virtual void SetTitleText(const char* text);
  // The conditions of an urgent box: type 25, shown during a match, the new
  // role and the classic teaching, held back in a live video.
  virtual void SetUrgentConditions();
  // The captions of the two OK buttons, and of the cancel button.
  virtual void SetOkCaption(const char* text);
  virtual void SetCancelCaption(const char* text);
  // The title as an image (resource ID) in place of the title text.
  virtual void SetTitleImage(const char* resource);
  virtual void SetTitleTextEx(const char* text);
  // The text of the "do not show again" row, in font.
  virtual void SetNextNotShowText(const char* text, const char* font);
  // The background: 1, 2 and 3 pick their skins, anything else the plain one.
  virtual void SetBackground(int kind);
  // The lone OK, OK, cancel and close buttons enabled or disabled.
  virtual void EnableButtons(bool only_ok, bool ok, bool cancel, bool close);
  // The same four shown or hidden.
  virtual void ShowButtons(bool only_ok, bool ok, bool cancel, bool close);
  // Registers the box with the conditioned-window manager (true) or takes it
  // out (false); nothing without a manager.
  virtual void ShowMsgBox(bool show);
  // Name "TUIsongbook_msgbox", type 22, its change and retain lists.
  virtual void InitCondition();
  virtual void ShowOkCancelClose(bool ok, bool cancel, bool close);

  // The conditioned-window side.
  bool IsCondWndVisible() override;
  // Opens the box (with the message-box animation when it has none) or
  // closes it (the link button hidden).
  void ShowCondWnd(bool show) override;
  // The "do not show again" text put back, the link button hidden, closed.
  void HideCondWnd() override;
  IAResourceWnd* GetAResourceWnd() override { return this; }

  int GetStyle() const { return m_style; }
  CommonStatusChangeStrategy& GetChangeStrategy() { return m_changeStrategy; }
  CommonStatusRetainStrategy& GetRetainStrategy() { return m_retainStrategy; }

 private:
  // Whether the "do not show again" row is on screen with its box checked.
  bool NextNotShowChecked();
  // Sets the result, then closes the box.
  void CloseWith(std::int32_t result);
  // The dialog closed, without the message-box animation.
  void CloseDialog();

  CommonStatusChangeStrategy m_changeStrategy;
  CommonStatusRetainStrategy m_retainStrategy;
  int m_style = 0;
};

}  // namespace KOV_CLIENT
