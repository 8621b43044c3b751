/*
 * Runs the general message box: what it says, which buttons it has, which result a click leaves
 * and when it may be on screen. Showing goes in two stages: ShowAnimated registers the box with
 * the window manager, and ShowCondWnd and HideCondWnd do the real showing and hiding through
 * TUIDialog. InitCondition supplies the type and the two state lists for this. A click goes
 * through CloseWith, which stores the result and takes the box off the manager. SetMessage puts
 * captions, skins and background back to their defaults, so a caller's own choices have to come
 * after it.
 */
#include "ui_components/ui_msgbox/tui_songbook_msgbox.h"

#include <cwctype>
#include <string>

#include "core/log/log.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_message_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace KOV_CLIENT {
namespace {

// Dialog results.
constexpr std::int32_t kOk = 1;
constexpr std::int32_t kCancel = 2;
constexpr std::int32_t kSecondChoice = 4;
// Given in place of 1 or 4 when the "do not show again" row is visible and ticked.
constexpr std::int32_t kOkNotAgain = 5;

constexpr int kShowSound = 18;
constexpr int kAlertSound = 19;

// The states the box belongs to (54, 58, 59 and 60 have no name).
constexpr std::int32_t kChangeStates[] = {CUS_InHall,
                                          CUS_MINI_Gamehall,
                                          CUS_Zk2_WaitingRoom,
                                          54,
                                          58,
                                          59,
                                          60,
                                          CUS_MarriageTree,
                                          CUS_Zk2_New_HomePage,
                                          CUS_Zk2_Rank,
                                          CUS_Zk2_PhotoStudio,
                                          CUS_Zk2_Port,
                                          CUS_Entertainment_Arena,
                                          CUS_Zk2_SongBook,
                                          CUS_Zk2_Exciting_Dance_Battle};

constexpr const char* kNextNotShowText = "本次登录不再弹出此信息";
constexpr const char* kNextNotShowFont = "xinlao_text5";
constexpr const char* kButtonSkin = "zk2_ui_newjs_tcbt01";
constexpr const char* kButtonFont = "zk2_newj_wzstcbt01";

// "https://" in any case and something after it; the host checks the rest.
bool IsHttpsAddress(const wchar_t* url) {
  static constexpr wchar_t kScheme[] = L"https://";
  for (std::size_t i = 0; kScheme[i] != 0; ++i)
    if (url[i] == 0 || static_cast<wchar_t>(std::towlower(static_cast<wint_t>(url[i]))) != kScheme[i]) return false;
  return url[sizeof kScheme / sizeof kScheme[0] - 1] != 0;
}

}  // namespace

TUIsongbook_msgbox::~TUIsongbook_msgbox() = default;

int TUIsongbook_msgbox::Create(IUIWnd* parent) {
  // The child windows used below are made by this call, so a failure must leave at once.
  if (TUIsongbook_msgboxRes::Create(parent) != 0) return -1;
  // A virtual call: a derived box puts its own conditions in place here.
  InitCondition();
  SetWndShowSound(kShowSound);
  // The optional parts start hidden and appear when a caller asks for them.
  m_wnd_next_not_show.ShowWindow(false);
  m_img_taskguide_0.ShowWindow(false);
  m_img_taskguide_tip_2.ShowWindow(false);
  m_StaticText1.ShowWindow(false);
  m_wnd_sys_option.ShowWindow(false);
  m_btn_link.ShowWindow(false);
  return 0;
}

// Sends the request to the manager instead of showing the window. The code that really shows or
// hides must therefore name TUIDialog::ShowAnimated in full, or it would come back here.
void TUIsongbook_msgbox::ShowAnimated(bool show) { ShowMsgBox(show); }

bool TUIsongbook_msgbox::NextNotShowChecked() {
  IUIWnd* row = m_wnd_next_not_show.GetNativeWnd();
  // A tick counts only while its row can be seen, so one left in a hidden row does not change the
  // result.
  return row != nullptr && row->IsVisible() && m_checkb_next_not_show.IsChecked();
}

void TUIsongbook_msgbox::CloseWith(std::int32_t result) {
  // Stored before the box is taken away, so the result is in place by the time the closing takes
  // effect.
  SetResult(result);
  ShowAnimated(false);
}

// In the style where closing is a choice of its own the result is 4, which keeps it apart from a
// cancel, 2.
void TUIsongbook_msgbox::OnCloseClick(int) { CloseWith(m_style == kStyleCloseIsChoice ? kSecondChoice : kCancel); }
void TUIsongbook_msgbox::OnOkClick(int) { CloseWith(NextNotShowChecked() ? kOkNotAgain : kOk); }
void TUIsongbook_msgbox::OnOnlyOkClick(int) { CloseWith(NextNotShowChecked() ? kOkNotAgain : kOk); }
void TUIsongbook_msgbox::OnCancelClick(int) { CloseWith(kCancel); }
// Here the tick turns 2 into 1; on the neighbouring buttons it leads to 5.
void TUIsongbook_msgbox::OnButton4Click(int) { CloseWith(NextNotShowChecked() ? kOk : kCancel); }
void TUIsongbook_msgbox::OnButton5Click(int) { CloseWith(NextNotShowChecked() ? kOkNotAgain : kSecondChoice); }

void TUIsongbook_msgbox::OnNextNotShowCheck(int, bool checked) { m_checkb_next_not_show.SetChecked(checked); }

void TUIsongbook_msgbox::OnLinkClick(int) {
  // The page is the operator's; it is opened only over https, so that a
  // setting can never make the link run a program or open a local file.
  HostUI* host = GetHostUI();
  const wchar_t* url = nullptr;
  // Without a settings reader url stays null, and the check below leaves before host is used.
  if (SettingsReader* settings = g_SettingsOf(host)) settings->ReadString(&url, L"CustomerServiceUrl", L"UI");
  if (url == nullptr || *url == 0) {
    g_Log<LogCat::SystemLog, LogLevel::info>("TUIsongbook_msgbox: no customer-service address set");
    return;
  }
  if (!IsHttpsAddress(url)) {
    g_Log<LogCat::SystemLog, LogLevel::warning>(
        "TUIsongbook_msgbox: the customer-service address is not an https address; not opened");
    return;
  }
  host->OpenUrl(url);
}

std::string TUIsongbook_msgbox::GetAResourceName() { return "打歌集新消息盒子"; }

void TUIsongbook_msgbox::OnAResourceNotify(a_resource::Progress progress, const char*) {
  // Closes the box without setting a result, since no button was pressed.
  if (progress == a_resource::kProgressFailed) ShowAnimated(false);
}

void TUIsongbook_msgbox::EmitBoxSignal() { EmitSignal(wnd_signal::kMessageBox, GetInstanceID()); }

void TUIsongbook_msgbox::SetMessage(const char* text, int style, bool alert) {
  SetWndShowSound(alert ? kAlertSound : kShowSound);
  // Kept for later as well: OnCloseClick chooses its result by it.
  m_style = style;
  // Server and player texts arrive here: shown as they are, never as markup,
  // and without the sample text or an earlier message before them.
  m_rv_des.Clear();
  m_rv_des.AppendPlainText(text);
  // Style 0 has the single OK button, the other two the group in m_Window1. Any other style leaves
  // the buttons as they were.
  if (style == 0) {
    m_Window1.ShowWindow(false);
    m_btn_only_ok.ShowWindow(true);
  } else if (style == 1 || style == kStyleCloseIsChoice) {
    m_btn_only_ok.ShowWindow(false);
    m_Window1.ShowWindow(true);
  }
  m_rv_count_down.ShowWindow(false);
  // From here on the look goes back to the default, so SetOkCaption, SetCancelCaption or
  // SetBackground called before SetMessage would be lost.
  SetOkCaption("确 定");
  SetCancelCaption("取 消");
  for (TUIButton* button : {&m_btn_cancel, &m_btn_ok, &m_btn_only_ok}) {
    button->SetResourceID(kButtonSkin);
    button->SetFont(kButtonFont);
  }
  SetResourceID("tongyong_bk");
}

void TUIsongbook_msgbox::SetTitleText(const char* text) {
  // The title is either an image or a text; the image goes so that the two do not lie over each
  // other.
  m_txt_title.ShowWindow(false);
  m_StaticText1.ShowWindow(true);
  m_StaticText1.SetText(text);
}

void TUIsongbook_msgbox::SetTitleTextEx(const char* text) { SetTitleText(text); }

void TUIsongbook_msgbox::SetTitleImage(const char* resource) {
  m_txt_title.SetResourceID(resource);
  m_StaticText1.ShowWindow(false);
}

void TUIsongbook_msgbox::SetUrgentConditions() {
  // Takes effect after Create, whose InitCondition would otherwise put 22 back. With the common
  // retain check, 25 lets the box pass up to level 24 where 22 stops at 21.
  GetCondInfo()->type = 25;
  // Removing a state that is not in the list does nothing, so the list need not be known here.
  for (std::int32_t status : {CUS_Zk2_InGame, CUS_Zk2_NewRole, CUS_Zk2_CLASSIC_TEACH})
    m_retainStrategy.RemoveStatus(status);
  // May already be listed; a second entry does not alter the check.
  m_retainStrategy.AddStatus(CUS_Zk2_VIDEO_LIVE);
}

void TUIsongbook_msgbox::SetOkCaption(const char* text) {
  // Both buttons get the text because the style decides later which of them is seen.
  m_btn_ok.SetCaption(text);
  m_btn_only_ok.SetCaption(text);
}

void TUIsongbook_msgbox::SetCancelCaption(const char* text) { m_btn_cancel.SetCaption(text); }

void TUIsongbook_msgbox::SetNextNotShowText(const char* text, const char* font) {
  m_StaticText20.SetFont(font);
  m_StaticText20.SetText(text);
}

void TUIsongbook_msgbox::SetBackground(int kind) {
  switch (kind) {
    case 1: SetResourceID("tongyong_bk3"); break;
    case 2: SetResourceID("tongyong_bkcfp"); break;
    case 3: SetResourceID("detective_change_back"); break;
    // An unknown kind gets the same background that SetMessage sets.
    default: SetResourceID("tongyong_bk"); break;
  }
}

void TUIsongbook_msgbox::EnableButtons(bool only_ok, bool ok, bool cancel, bool close) {
  m_btn_only_ok.SetEnable(only_ok);
  m_btn_ok.SetEnable(ok);
  m_btn_cancel.SetEnable(cancel);
  m_btn_close.SetEnable(close);
}

void TUIsongbook_msgbox::ShowButtons(bool only_ok, bool ok, bool cancel, bool close) {
  m_btn_only_ok.ShowWindow(only_ok);
  ShowOkCancelClose(ok, cancel, close);
}

void TUIsongbook_msgbox::ShowOkCancelClose(bool ok, bool cancel, bool close) {
  m_btn_ok.ShowWindow(ok);
  m_btn_cancel.ShowWindow(cancel);
  m_btn_close.ShowWindow(close);
}

void TUIsongbook_msgbox::ShowMsgBox(bool show) {
  I_ConditionedWndMng* manager = GetManager();
  // Without a manager the request is dropped: the box is neither shown nor hidden.
  if (manager == nullptr) return;
  if (show) {
    manager->RegisterWnd(this);
  } else {
    manager->UnregisterWnd(this);
  }
}

void TUIsongbook_msgbox::InitCondition() {
  SetCondWndName("TUIsongbook_msgbox");
  CondWndInfo* info = GetCondInfo();
  info->type = 22;
  // The manager's record points at members of this box, so the two strategies live exactly as long
  // as it does.
  info->retain = &m_retainStrategy;
  info->change = &m_changeStrategy;
  // Adds and does not replace: a second run would double the entries, which leaves the membership
  // tests unchanged.
  for (std::int32_t status : kChangeStates) m_changeStrategy.AddStatus(status);
  m_retainStrategy.AddStatus(CUS_Zk2_InGame);
  m_retainStrategy.AddStatus(CUS_Zk2_PlayRecord);
  // The common retain list starts with this state; taking it out lets the box open during the role
  // creation.
  m_retainStrategy.RemoveStatus(CUS_Zk2_NewRole);
  m_retainStrategy.AddStatus(CUS_Zk2_VIDEO_LIVE);
}

bool TUIsongbook_msgbox::IsCondWndVisible() {
  IUIWnd* native = GetNativeWnd();
  return native != nullptr && native->IsVisible();
}

void TUIsongbook_msgbox::ShowCondWnd(bool show) {
  if (!show) {
    CloseDialog();
    m_btn_link.ShowWindow(false);
    return;
  }
  TUIDialog::ShowAnimated(true);
  // An animation already attached is left alone, so showing the box again does not start a second
  // one.
  if (GetAnimation() == nullptr) TUI_AniMessageBox::Start(this, 200, 20, 0);
}

void TUIsongbook_msgbox::HideCondWnd() {
  // SetNextNotShowText may have changed the row for one message; the default is put back here so
  // that the next message does not inherit it.
  SetNextNotShowText(kNextNotShowText, kNextNotShowFont);
  m_btn_link.ShowWindow(false);
  CloseDialog();
}

void TUIsongbook_msgbox::CloseDialog() {
  // The host hides a closed dialog itself, so the animation goes here: a box
  // opened again would otherwise start from the old message's picture.
  RemoveMessageBoxAnimation();
  TUIDialog::ShowAnimated(false);
}

}  // namespace KOV_CLIENT
