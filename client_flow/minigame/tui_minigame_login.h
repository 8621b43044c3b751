#pragma once
// The login window, the state of the login status (27): a full-size frame
// whose two buttons are created hidden, and the login chain, one scheduler
// task on the window that the stage starts once the login component is
// connected. The chain logs the account in, loads its role and pet, lets the
// stage prepare the frame for that role, then asks for role creation (62,
// no role) or chooses the role, runs the start-up initialisation
// (minigame/tui_login_initres.h), enters the channel and asks for the home
// page (74). Every failing step shows one of the stage's error tips.
//
// Step results: 0 success, kNoRole (role creation follows), kChooseFailed,
// kRemoteFailed (a remote call failed in transport: the registry's last
// remote-call error was set, and is reset by the step that read it), any
// other the remote operation's result. The login data of the account record
// is handed on and never logged.
#include <cstdint>
#include <string>

#include "client_flow/common/client_uistate.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "records/role_records.h"

namespace KOV_CLIENT {

class TUIwnd_create_newrole;
class UIStgage;

namespace login_result {
constexpr std::int32_t kNoRole = 1000000;
constexpr std::int32_t kChooseFailed = -999;
constexpr std::int32_t kRemoteFailed = -1000;
// What AccountLogin may answer that ends the chain without a failure report.
constexpr std::int32_t kHandledA = 2000000;
constexpr std::int32_t kHandledB = 3000000;
constexpr std::int32_t kHandledC = 4000000;
}  // namespace login_result

// QoS 10013, the connection step the login reached (2 to 10), with a line
// "login step <n>" that a run's log is read by.
void SetLoginStep(int step);

// The own user number: the value of the process's own ComponentUserID; 0
// while no application is active.
std::int64_t OwnUserNumber();

// The tip of a refused role choice: 108, 104, 106, 105 and 115 for -1 to
// -5; 0 (none) for any other result.
int ChooseRoleTip(std::int32_t result);

// The login step's QoS codes of the account record's two types.
std::int32_t AccountTypeQosCode(std::uint32_t login_type);
std::int32_t ClientTypeQosCode(std::int32_t client_type);

// The layout class: the frame "World" with its three controls.
class TUIminigame_loginRes : public TUIFrameWnd {
 public:
  TUIminigame_loginRes() = default;
  ~TUIminigame_loginRes() override;

  // The frame from its record, then "ButtonExitHall" and "Button_login"
  // created and hidden ("StaticText0" is laid out, never created), then the
  // clicks connected; -1 when the frame was not created.
  int Create(IUIWnd* parent) override;
  virtual void OnRegisterClick(std::uint32_t value) = 0;
  virtual void OnLoginClick(std::uint32_t value) = 0;
  virtual void BeforeCreateChildren(TUIWnd*) {}
  virtual void AfterCreateChildren(TUIWnd*) {}
  virtual void BeforeConnectEvents(TUIWnd*) {}
  virtual void AfterConnectEvents(TUIWnd*) {}

 protected:
  TUIButton Button_login;
  TUIButton ButtonExitHall;
  TUIStaticText StaticText0;
};

class TUIminigame_login : public TUIminigame_loginRes, public CClientUIState {
 public:
  explicit TUIminigame_login(UIStgage* stage);
  ~TUIminigame_login() override;

  const char* GetResName() override { return "TUIminigame_login"; }
  // The layout, then the own user id kept; 0 or -1.
  int Create(IUIWnd* parent) override;
  // Emits the frame switch to 27 on the window.
  void TaskMain(TaskToken& token) override;
  // Asks for the register status (29).
  void OnRegisterClick(std::uint32_t value) override;
  // Writes the own user id into both account texts.
  void OnLoginClick(std::uint32_t value) override;
  // A failed download of the window's resources: tip 121.
  void OnAResourceNotify(a_resource::Progress progress, const char* name) override;

  // The chain's task body: true when it ended in a handled result; a failure
  // sets QoS 10012, tells the host (1125) and reports the connection failure
  // of stage 3.
  bool LoginTask(TaskToken& token);
  std::int32_t CheckRoleInfoTask(TaskToken& token);
  std::int32_t CheckRolePetTask(TaskToken& token, char_info& role);
  std::int32_t AccountLoginTask(TaskToken& token);
  void ShowLoginResultError(std::int32_t code);
  std::int32_t LoadRoleTask(TaskToken& token, char_info& role);
  std::int32_t LoadPetTask(TaskToken& token, char_info& role);
  std::int32_t InitResTask(TaskToken& token);
  bool ChooseRoleTask_(TaskToken& token);
  std::int32_t FinishLoginTask(TaskToken& token);

  // The role record's role id is above 0; its counter is at most 4; the role
  // load was attempted.
  bool HasRole() const;
  bool IsRoleCounterLow() const;
  bool IsRoleLoaded() const { return m_role_loaded; }

  // The role-creation window the login hands over to (not owned).
  void SetCreateRoleWnd(TUIwnd_create_newrole* window) { m_create_role_wnd = window; }
  TUIwnd_create_newrole* GetCreateRoleWnd() const { return m_create_role_wnd; }
  UIStgage* GetStage() const { return m_stage; }
  const char_info& GetRole() const { return m_role; }
  std::int32_t GetLastResult() const { return m_last_result; }
  const std::string& GetAccountText() const { return m_account_text; }
  const std::string& GetAccountTextCopy() const { return m_account_text_copy; }
  std::int64_t GetOwnUserId() const { return m_own_user_id; }

 private:
  void RequestStatusSwitch(std::uint32_t status);
  void RequestFrameSwitch(std::uint32_t status);

  std::string m_account_text;
  std::string m_account_text_copy;
  std::int64_t m_own_user_id = 0;
  TUIwnd_create_newrole* m_create_role_wnd = nullptr;
  UIStgage* m_stage;
  char_info m_role;
  std::int32_t m_last_result = 0;
  bool m_role_loaded = false;
};

}  // namespace KOV_CLIENT
