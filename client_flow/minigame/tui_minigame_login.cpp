/*
 * Builds the login frame and runs the login chain as one scheduler task. LoginTask calls
 * CheckRoleInfoTask, which runs CheckRolePetTask (account, role, pet) and then InitResTask (role
 * choice, start-up initialisation, channel). Results travel back up as integers, and LoginTask
 * turns an unhandled one into the host message and the failure report. A remote error is kept by
 * the registry, not returned by the call, so a step reads it with TakeRemoteError after its remote
 * call. The window does not switch the status itself: it emits signals that the stage answers.
 */
#include "client_flow/minigame/tui_minigame_login.h"

#include <cstring>
#include <ctime>
#include <string>

#include "backstage_download/backstage_download_manager.h"
#include "client_flow/common/app_access.h"
#include "client_flow/minigame/tui_login_initres.h"
#include "client_flow/star_uistage.h"
#include "core/log/log.h"
#include "core/registry/application.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/slot.h"
#include "core/stream/stream_buf.h"
#include "corekit/network_service.h"
#include "corekit/pipe_router.h"
#include "host/account_record.h"
#include "host/host_ui.h"
#include "module_base/application.h"
#include "module_base/channel_player.h"
#include "module_base/char_player.h"
#include "module_base/component_client.h"
#include "module_base/event_pipe.h"
#include "module_base/interface_ptr.h"
#include "module_base/login_interface.h"
#include "module_base/peerage_player.h"
#include "module_base/pipe_app.h"
#include "module_base/player_account.h"
#include "module_base/text_options.h"
#include "module_base/world_player.h"
#include "music/trans_center.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "uimain/frame_signals.h"

namespace KOV_CLIENT {
namespace {

constexpr int kErrorBoxMessage = 1125;
// Serves both as the size field of a fresh record and as the length of the buffer write, so the
// two cannot drift apart.
constexpr std::uint32_t kAccountRecordSize = sizeof(AccountRecord);
constexpr int kConnectFailureLoginTask = 3;

CRQosManger* Qos() {
  ITransCenter* hub = g_GetTransCenter();
  return hub != nullptr ? hub->EnsureQosManager() : nullptr;
}
void QosInt(int key, int value) {
  if (CRQosManger* qos = Qos()) qos->SetIntValue(key, value);
}
void QosText(int key, const std::string& text) {
  if (CRQosManger* qos = Qos()) qos->SetValue(key, text);
}

// The registry's last remote-call error of the call just made: true when it
// was set, and then reset, so that the next step reads its own.
bool TakeRemoteError() {
  // A missing registry counts as no error, and the step is then judged by its return value alone.
  // Since reading also resets, a second call right after the first returns false: act on the first
  // answer.
  IRumoRegistry* registry = g_GetRumoRegistry();
  if (registry == nullptr || registry->GetLastRemoteCallError() == 0) return false;
  registry->ResetLastRemoteCallError();
  return true;
}

// The login component as the window manager's component accessor gives it.
IWellknown* HostComponent(UIStgage* stage) {
  HostUI* ui = stage != nullptr ? stage->GetWindowManager() : nullptr;
  return ui != nullptr ? static_cast<IComponentClient*>(ui->GetComponent()) : nullptr;
}

std::string SecondsNow() { return std::to_string(static_cast<long long>(std::time(nullptr))); }

std::uint32_t ClockMs() { return os::ProcessorClockMs(); }

}  // namespace

void SetLoginStep(int step) {
  // The chain writes 5 to 10: 5 account login, 6 role, 7 pet, 8 role choice, 9 channel, 10 home
  // page requested. The last number written shows which part a failed login had reached.
  QosInt(qos::kLoginStep, step);
  g_Log<LogCat::SystemLog, LogLevel::info>("login step ", step);
}

std::int64_t OwnUserNumber() {
  IRumoRegistry* registry = g_GetRumoRegistry();
  return registry != nullptr && registry->GetAppIdentity() != nullptr ? g_GetSelfUserID().value : 0;
}

std::int32_t AccountTypeQosCode(std::uint32_t login_type) {
  // Codes are shifted against the types: 1 gives 2, 2 gives 3, 4 stays 4, and an unlisted type
  // such as 3 gives 1.
  switch (login_type) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 3;
    case 4: return 4;
    default: return 1;
  }
}

std::int32_t ClientTypeQosCode(std::int32_t client_type) {
  switch (client_type) {
    case -1: return -1;
    case 4:
    case 6:
    case 203:
    case 242:
    case 250:
    case 251: return 4;
    case 8:
    case 1001: return 8;
    default: return 0;
  }
}

TUIminigame_loginRes::~TUIminigame_loginRes() = default;

// Name, skin, position and size go into the window data before the window is created. The frame
// comes first because the buttons take it as their parent, and the clicks are connected last. The
// four virtual hooks mark these stages for a derived class.
int TUIminigame_loginRes::Create(IUIWnd* parent) {
  if (WndData* data = GetWndData()) {
    SetDataName("World");
    SetDataCaption("");
    SetDataResourceID("star_ui_newback");
    data->group[2] = 0;
    data->group[3] = 0;
    data->rect = UIRect{0, 1200, 1920, 0};
  }
  if (TUIFrameWnd::Create(parent) != 0) return -1;
  BeforeCreateChildren(this);
  struct Layout {
    TUIWnd& control;
    const char* name;
    const char* caption;
    const char* skin;
    int x, y, top, right;
  };
  const Layout layouts[] = {
      {ButtonExitHall, "ButtonExitHall", "注册", "Aph_login02", 200, 200, 40, 80},
      {Button_login, "Button_login", "", "Aph_login01", 171, 22, 42, 150},
      {StaticText0, "StaticText0", "Login界面", nullptr, 100, 300, 100, 100},
  };
  // A row's four numbers go to group[2], group[3] and the second and third rect values:
  // Button_login gets 171, 22 and UIRect{0, 42, 150, 0}. A null skin leaves the resource id alone.
  for (const Layout& l : layouts) {
    WndData* data = l.control.GetWndData();
    if (data == nullptr) continue;
    l.control.SetDataName(l.name);
    l.control.SetDataCaption(l.caption);
    if (l.skin != nullptr) l.control.SetDataResourceID(l.skin);
    data->group[2] = l.x;
    data->group[3] = l.y;
    data->rect = UIRect{0, l.top, l.right, 0};
  }
  if (WndData* data = Button_login.GetWndData()) {
    data->size_pair[0] = 11;
    data->size_pair[1] = 11;
    data->flags_b[0] = 1;
    data->flags_b[1] = 0;
  }
  StaticText0.SetDataPair(0, 4);
  ButtonExitHall.CreateChild(this);
  Button_login.CreateChild(this);
  ButtonExitHall.ShowWindow(false);
  Button_login.ShowWindow(false);
  AfterCreateChildren(this);
  BeforeConnectEvents(this);
  CSlot<wnd_signal::kButtonClick, TUIminigame_loginRes>::Connect(ButtonExitHall, this,
                                                                 &TUIminigame_loginRes::OnRegisterClick);
  CSlot<wnd_signal::kButtonClick, TUIminigame_loginRes>::Connect(Button_login, this,
                                                                 &TUIminigame_loginRes::OnLoginClick);
  AfterConnectEvents(this);
  return 0;
}

TUIminigame_login::TUIminigame_login(UIStgage* stage) : m_stage(stage) {}

TUIminigame_login::~TUIminigame_login() = default;

// AccountLoginTask sends the id kept here and does not ask again, so a 0 read while no application
// is active stays 0 until Create runs again.
int TUIminigame_login::Create(IUIWnd* parent) {
  if (TUIminigame_loginRes::Create(parent) != 0) return -1;
  m_own_user_id = OwnUserNumber();
  return 0;
}

// Reaches UIStgage::FrameWndSwitch, which completes the switch that OnSwitchStatus began.
void TUIminigame_login::TaskMain(TaskToken&) { RequestFrameSwitch(CUS_MINI_Login); }

void TUIminigame_login::RequestStatusSwitch(std::uint32_t status) {
  EmitSignal(state_signal::kSwitchStatus, std::uint32_t{0}, status);
}

void TUIminigame_login::RequestFrameSwitch(std::uint32_t status) {
  EmitSignal(state_signal::kFrameSwitch, std::uint32_t{0}, status);
}

void TUIminigame_login::OnRegisterClick(std::uint32_t) { RequestStatusSwitch(CUS_MINI_Register); }

void TUIminigame_login::OnLoginClick(std::uint32_t) {
  m_account_text = std::to_string(m_own_user_id);
  m_account_text_copy = m_account_text;
}

void TUIminigame_login::OnAResourceNotify(a_resource::Progress progress, const char* name) {
  if (progress != a_resource::kProgressFailed) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("on notify alist scene[", name != nullptr ? name : "", "]download failed");
  if (m_stage != nullptr) m_stage->GameErrorTip(121);
}

bool TUIminigame_login::HasRole() const { return m_role.id > 0; }
bool TUIminigame_login::IsRoleCounterLow() const { return m_role.base.value_a <= 4; }

bool TUIminigame_login::LoginTask(TaskToken& token) {
  const std::int32_t r = CheckRoleInfoTask(token);
  // These five results need no failure report: 0 has asked for the home page, kNoRole for role
  // creation, and the kHandled values end the chain as they are. Another result, such as
  // kRemoteFailed (-1000) or kChooseFailed (-999), falls through to the host message and the
  // report below.
  if (r == 0 || r == login_result::kNoRole || r == login_result::kHandledA || r == login_result::kHandledB ||
      r == login_result::kHandledC)
    return true;
  QosInt(qos::kExitCode, r);
  HostUI* ui = m_stage != nullptr ? m_stage->GetWindowManager() : nullptr;
  if (IEngineObject* engine = ui != nullptr ? ui->GetEngine() : nullptr) engine->PostMessage(kErrorBoxMessage, 0, 0);
  if (m_stage != nullptr) m_stage->ReportConnectFailure(kConnectFailureLoginTask, r);
  return false;
}

// Joins the two halves of the login and asks for the status that follows. CheckRolePetTask fills
// m_role; kNoRole leads to role creation, another failure goes back to the caller, and 0 goes on
// to InitResTask and the home page. m_last_result takes the result of the half that ran last, so
// GetLastResult still shows it after the task has ended.
std::int32_t TUIminigame_login::CheckRoleInfoTask(TaskToken& token) {
  if (m_stage != nullptr) m_stage->ForwardEngineCall();
  const std::uint32_t t0 = ClockMs();
  SetLoginStep(5);
  std::int32_t r = CheckRolePetTask(token, m_role);
  // Runs whatever the result was, so the stage has done its preparation for role creation as well
  // as for the home page.
  if (m_stage != nullptr) m_stage->PreLoading();
  m_last_result = r;
  g_Log<LogCat::SystemLog, LogLevel::info>("时长统计：CheckRolePetTask： ", ClockMs() - t0);
  if (r == login_result::kNoRole) {
    if (m_stage != nullptr) m_stage->ChangeLoginType(0);
    RequestStatusSwitch(CUS_Zk2_NewRole);
    return r;
  }
  if (r != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("TUIminigame_login::CheckRoleInfoTask error : ", m_last_result);
    return r;
  }
  SetLoginStep(8);
  const std::int32_t r2 = InitResTask(token);
  m_last_result = r2;
  if (r2 != 0) return r2;
  const std::uint32_t elapsed = ClockMs() - t0;
  QosInt(qos::kRoleInfoMs, static_cast<int>(elapsed));
  // The background downloads start before the switch to the home page.
  if (m_stage != nullptr) {
    if (CBackstageDownloadManager* backstage = m_stage->GetBackstageDownloadManager()) backstage->StartDownload();
    m_stage->ChangeLoginType(1);
  }
  RequestStatusSwitch(CUS_Zk2_New_HomePage);
  if (CRQosManger* qos = Qos()) qos->SetStringValue(qos::kLoginCost, "cr", static_cast<int>(ClockMs() - t0));
  SetLoginStep(10);
  // Overwrites the codes that AccountLoginTask derived from the account record: both keys now hold
  // the player account's own values. Without an account interface the earlier codes stay.
  InterfacePtr<char_player> player(AppLoginComponent());
  InterfacePtr<IPlayerAccount> account(player.get());
  if (account) {
    QosInt(qos::kClientCode1, account->GetLoginTypeValue());
    QosInt(qos::kClientCode2, account->GetClientTypeValue());
  }
  return 0;
}

std::int32_t TUIminigame_login::CheckRolePetTask(TaskToken& token, char_info& role) {
  SetLoginStep(5);
  // Read within the zeroed buffer whatever the router wrote.
  char address[32] = {};
  std::uint32_t port = 0;
  // Without a router the address stays empty and the port 0; both are still written to QoS, and
  // the login goes on.
  if (IPipeRouter* router = AppPipeRouter()) {
    router->GetServerAddress(address, sizeof address, &port);
    if (IPipeConnectRouter* connect = router->GetConnectRouter()) {
      const char* text = connect->GetConnectText();
      QosText(qos::kClientAddress, text != nullptr ? text : "");
    }
  }
  const std::string address_text(address, strnlen(address, sizeof address));
  QosText(qos::kServerAddress, address_text);
  QosInt(qos::kServerPort, static_cast<int>(port));
  g_Log<LogCat::SystemLog, LogLevel::info>("svr ip ", address_text.c_str(), " port: ", port);
  std::int32_t r = AccountLoginTask(token);
  if (r != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("TUIminigame_login::CheckRolePetTask AccountLoginTask error");
    return r;
  }
  SetLoginStep(6);
  r = LoadRoleTask(token, role);
  // Set whatever LoadRoleTask answered: IsRoleLoaded tells that the attempt is over, HasRole
  // whether a role came of it.
  m_role_loaded = true;
  if (r != 0) {
    g_Log<LogCat::SystemLog, LogLevel::notice>("TUIminigame_login::CheckRolePetTask no Role");
    return login_result::kNoRole;
  }
  SetLoginStep(7);
  // The nick is a fixed field that may be full to its last byte, so its length is bounded by the
  // field and not by an ending zero.
  QosText(qos::kRoleName, std::string(role.base.nick, strnlen(role.base.nick, sizeof role.base.nick)));
  r = LoadPetTask(token, role);
  if (r != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("TUIminigame_login::CheckRolePetTask LoadPetTask error");
    return r;
  }
  g_Log<LogCat::SystemLog, LogLevel::notice>("TUIminigame_login::CheckRolePetTask success");
  return 0;
}

std::int32_t TUIminigame_login::AccountLoginTask(TaskToken& token) {
  InterfacePtr<ILoginInterface> login(AppLoginComponent());
  CDynamicStreamBuf buffer(128);
  const AccountRecord* record = login ? login->GetAccountInfo() : nullptr;
  QosInt(qos::kClientCode1, AccountTypeQosCode(record != nullptr ? record->login_type : 0));
  QosInt(qos::kClientCode2, ClientTypeQosCode(record != nullptr ? static_cast<std::int32_t>(record->client_type) : 0));
  // A record without an account id goes out fresh, naming the own user.
  AccountRecord fresh{};
  if (record == nullptr || record->account_id == 0) {
    fresh.size = kAccountRecordSize;
    // The cast keeps the low 32 bits of the own id; the remote call below still gets the full
    // 64-bit number as its own argument.
    fresh.account_id = static_cast<std::uint32_t>(m_own_user_id);
  }
  const AccountRecord& payload = record != nullptr && record->account_id != 0 ? *record : fresh;
  buffer.Write(&payload, 0, kAccountRecordSize);
  ILoginInterface::Remote* remote = login ? login->GetRemote() : nullptr;
  const std::int32_t ret =
      remote != nullptr ? remote->AccountLogin(token, static_cast<std::uint64_t>(m_own_user_id), buffer) : -1;
  g_Log<LogCat::SystemLog, LogLevel::info>("AccountLogin id=", record != nullptr ? record->account_id : 0u,
                                           " , ret=", ret);
  // Tested before ret and stronger than it: with the error set, even a ret of 0 ends as
  // kRemoteFailed, since the answer of a broken call says nothing about the account.
  if (TakeRemoteError()) {
    if (m_stage != nullptr) m_stage->GameErrorTip(110);
    return login_result::kRemoteFailed;
  }
  if (ret != 0) ShowLoginResultError(ret);
  return ret;
}

void TUIminigame_login::ShowLoginResultError(std::int32_t code) {
  if (m_stage == nullptr) return;
  // Three answers have a tip of their own. Of the rest, a code from 0 up shows 110 and a negative
  // one is passed on as the tip itself: 25 shows 110, and -1, the result without a remote object,
  // shows -1.
  switch (code) {
    case 9: return m_stage->GameErrorTip(117);
    case 10: return m_stage->GameErrorTip(118);
    case 18: return m_stage->GameErrorTip(122);
    default: m_stage->GameErrorTip(code >= 0 ? 110 : code);
  }
}

std::int32_t TUIminigame_login::LoadRoleTask(TaskToken& token, char_info& role) {
  role = char_info();
  InterfacePtr<char_player> player(AppLoginComponent());
  char_player::Remote* remote = player ? player->GetRemote() : nullptr;
  std::int32_t r = remote != nullptr ? remote->LoadRole(token, role) : -1;
  if (TakeRemoteError()) {
    g_Log<LogCat::SystemLog, LogLevel::error>("TUIminigame_login::LoadRoleTask lrmi_last_error");
    if (m_stage != nullptr) m_stage->GameErrorTip(111);
    return login_result::kRemoteFailed;
  }
  if (r != 0) {
    g_Log<LogCat::SystemLog, LogLevel::info>("TUIminigame_login::LoadRoleTask success but no role, error:", r);
    // -1, which is also the result without a remote object, gets a tip. Another non-zero result is
    // logged without one, because role creation follows.
    if (r == -1 && m_stage != nullptr) m_stage->GameErrorTip(112);
  }
  return r;
}

std::int32_t TUIminigame_login::LoadPetTask(TaskToken& token, char_info&) {
  InterfacePtr<char_player> player(AppLoginComponent());
  char_player::Remote* remote = player ? player->GetRemote() : nullptr;
  std::int32_t r = remote != nullptr ? remote->LoadPet(token) : -1;
  // Folded into r first, so that a remote error and a refused load end in the same tip 104, while
  // the caller still sees which of the two it was.
  if (TakeRemoteError()) r = login_result::kRemoteFailed;
  if (r != 0 && m_stage != nullptr) m_stage->GameErrorTip(104);
  return r;
}

std::int32_t TUIminigame_login::InitResTask(TaskToken& token) {
  // The bool answer carries no code, so a refusal of whatever kind becomes kChooseFailed. Nothing
  // is initialised and no channel is entered before a role has been chosen.
  if (!ChooseRoleTask_(token)) return login_result::kChooseFailed;
  g_Log<LogCat::SystemLog, LogLevel::info>("minigame_login g_InitRes(); start");
  g_InitRes(token, false);
  g_Log<LogCat::SystemLog, LogLevel::info>("minigame_login g_InitRes(); end");
  SetLoginStep(9);
  const std::int32_t r = FinishLoginTask(token);
  if (r != 0) return r;
  InterfacePtr<char_player> player(AppLoginComponent());
  InterfacePtr<IPlayerAccount> account(player.get());
  // A level below 1 has the remote initialisation run: 0 asks for it, 1 skips it. It comes after
  // the channel entry, and its failure does not fail the login.
  if (account && account->GetPeerageLevel() < 1) {
    InterfacePtr<IPeeragePlayer> peerage(player.get());
    if (IPeeragePlayer::Remote* remote = peerage ? peerage->GetRemote() : nullptr) {
      remote->InitPeerageLevel(token);
      // Its result is not examined; its error is not left to the next call.
      TakeRemoteError();
    }
  }
  return 0;
}

int ChooseRoleTip(std::int32_t r) {
  switch (r) {
    case -1: return 108;
    case -2: return 104;
    case -3: return 106;
    case -4: return 105;
    case -5: return 115;
    default: return 0;
  }
}

bool TUIminigame_login::ChooseRoleTask_(TaskToken& token) {
  InterfacePtr<char_player> player(AppLoginComponent());
  char_player::Remote* remote = player ? player->GetRemote() : nullptr;
  const std::int32_t r = remote != nullptr ? remote->ChooseRole(token, 0) : -1;
  QosText(qos::kLoginTime, SecondsNow());
  if (TakeRemoteError()) {
    g_Log<LogCat::SystemLog, LogLevel::error>("TUIminigame_login::ChooseRoleTask_ ChooseRole() rmi_last_error");
    if (m_stage != nullptr) m_stage->GameErrorTip(107);
    return false;
  }
  InterfacePtr<IPlayerAccount> account(AppLoginComponent());
  const char* notice = account ? account->GetNoticeText() : nullptr;
  // A non-empty notice refuses the login even when ChooseRole answered 0, and no tip is shown from
  // here. It is tested ahead of r, so with a notice present the error code of the choice is not
  // logged either.
  if (notice != nullptr && *notice != 0) return false;
  if (r != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("TUIminigame_login::ChooseRoleTask_ ChooseRole() error: ", r);
    if (const int tip = ChooseRoleTip(r); tip != 0 && m_stage != nullptr) m_stage->GameErrorTip(tip);
    return false;
  }
  return true;
}

// Entering the channel is the one step here that can fail the login. The rest gathers QoS values
// and tolerates missing interfaces. Report comes last because the values above have to be in place
// by then.
std::int32_t TUIminigame_login::FinishLoginTask(TaskToken& token) {
  InterfacePtr<char_player> player(AppLoginComponent());
  InterfacePtr<IChannelPlayer> channel(player.get());
  InterfacePtr<IPlayerAccount> account(player.get());
  InterfacePtr<IWorldPlayer> world(HostComponent(m_stage));
  if (IChannelPlayer::Remote* remote = channel ? channel->GetRemote() : nullptr) remote->EnterChannel(token, 1);
  if (TakeRemoteError()) {
    if (m_stage != nullptr) m_stage->GameErrorTip(102);
    return login_result::kRemoteFailed;
  }
  CRQosManger* qos = Qos();
  // Seconds from the stored creation time to now: a creation time of 1000 and a present time of
  // 1012 give 12.
  if (qos != nullptr)
    qos->SetIntValue(
        qos::kLaunchSeconds,
        static_cast<int>(std::time(nullptr) - static_cast<std::time_t>(qos->GetIntValue(qos::kCreationTime))));
  std::int64_t account_id = 0;
  if (account) account->GetAccountId(account_id);
  QosInt(qos::kAccountId, static_cast<std::int32_t>(account_id));
  QosText(qos::kAccountText, std::to_string(account_id));
  IWorldPlayer::Remote* world_remote = world ? world->GetRemote() : nullptr;
  const std::int32_t world_id = world_remote != nullptr ? world_remote->GetWorldId(token) : 0;
  TakeRemoteError();
  QosInt(qos::kZoneId, world_id);
  if (const char* nick = account ? account->GetNickname() : nullptr) QosText(qos::kRoleName, nick);
  InterfacePtr<ITextOptions> options(HostComponent(m_stage));
  if (options) {
    const char* v = options->GetText("view_enabledx11", false);
    // Just the exact text "true" gives 11; null, "True" or another text gives 9.
    QosInt(qos::kGraphicsApi, v != nullptr && std::strcmp(v, "true") == 0 ? 11 : 9);
    HostUI* ui = m_stage != nullptr ? m_stage->GetWindowManager() : nullptr;
    QosInt(qos::kHostFlag, ui != nullptr && ui->GetHostFlag() ? 1 : 0);
  }
  if (qos != nullptr) qos->Report(qos::kLaunchReport, qos::kClientQosId);
  return 0;
}

}  // namespace KOV_CLIENT
