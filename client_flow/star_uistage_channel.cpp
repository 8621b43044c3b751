// The stage's channel switching: the ordinary switch (with a change of
// login server), the global-community switch, entry and leave, the global
// community's lost connection, and four small requests of the frame that go
// on to the UI-main module.
#include <cstring>
#include <string>

#include "client_flow/common/app_access.h"
#include "client_flow/star_uistage.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/slot.h"
#include "core/signal/task_wait_signal.h"
#include "core/task/func_closure.h"
#include "core/text/time_text.h"
#include "host/host_ui.h"
#include "module_base/channel_manager.h"
#include "module_base/channel_player.h"
#include "module_base/component_client.h"
#include "module_base/interface_ptr.h"
#include "module_base/login_interface.h"
#include "module_base/peerage_player.h"
#include "module_base/player_account.h"
#include "module_base/startup_player.h"
#include "os/tick.h"
#include "records/channel_records.h"
#include "records/global_community_records.h"
#include "ui_components/ui_msgbox/tui_songbook_msgbox.h"
#include "uimain/frame_companion.h"
#include "uimain/frame_signals.h"
#include "uimain/simple_gcom_view.h"
#include "uimain/ui_main.h"
#include "uimain/window_frame.h"

namespace KOV_CLIENT {
namespace {

// Bounds both waits for a registered signal, that of a login server change and that of the global
// community. When it runs out the switch counts as failed.
constexpr std::uint32_t kRegisterWaitMs = 30000;
// The ordinary switch's result for failures found on this side, such as no task, no remote
// interface, a remote-call error or a timeout. Refusals of SwitchChannel, QuickSwitch and
// EnterChannel keep the server's own number.
constexpr std::int32_t kFailed = 1000;
// The global community's counterpart of kFailed. The two differ, so a requester has to know by the
// mode which one to expect; testing for anything but 0 works for both.
constexpr std::int32_t kGcomFailed = -1;
constexpr const char* kSwitchLock = "ui_key_uistate_for_switch";
// The community windows a lost global connection closes.
constexpr const char* kCommunityWindows[] = {"TUIwnd_community_mysticalshop", "TUICommunityNPCDialogTemplate",
                                             "TUICommunityNPCDialogTemplatePhoto"};

// The channel-switch report's keys (through the peerage interface).
namespace switch_report {
// The start time is written when the switch begins, the next three keys by ReportChannelSwitch
// just before it sends.
constexpr std::int32_t kStartTime = 46;
constexpr std::int32_t kEndTime = 47;
constexpr std::int32_t kDuration = 48;
constexpr std::int32_t kOutcome = 49;
// Not a key like those above but the type of report that SendReport is asked for.
constexpr std::int32_t kType = 6;
}  // namespace switch_report

const char* LocalTimeText() { return g_TimeToString(os::Time64()); }

// A set last remote-call error, reset: a failure of the call just made.
bool TakeRemoteError() {
  // Ask straight after the remote call in question. The error is kept in the registry and not
  // returned with the call, so a later question could no longer tell which call it belongs to. No
  // registry counts as no error.
  IRumoRegistry* registry = g_GetRumoRegistry();
  if (registry == nullptr || registry->GetLastRemoteCallError() == 0) return false;
  registry->ResetLastRemoteCallError();
  return true;
}

// These modes leave SwitchChannelTask before it touches the frame or the report, so a global
// switch neither begins a frame switch nor sends the channel-switch report.
bool IsGcomSwitchMode(std::int32_t mode) { return mode == 5 || mode == 6 || mode == 7; }
// The ordinary switches whose success leaves the frame's end call out.
bool KeepsSwitchOpen(std::int32_t mode) { return mode == 2 || mode == 3 || mode == 4; }

// The 64-bit entry number at bytes 4 to 11 of the start-up's entry record;
// 0 without one.
std::int64_t EntryNumber(IComponentClient* login) {
  InterfacePtr<IStartupPlayer> startup(login);
  std::uint32_t size = 0;
  const std::uint8_t* record = startup ? startup->GetEntryRecord(&size) : nullptr;
  // The number ends with byte 11, so a record of 11 bytes would be read past its end; 12 is the
  // smallest size that holds it.
  if (record == nullptr || size < 12) return 0;
  std::int64_t number = 0;
  // Copied and not read through a cast pointer, because offset 4 need not be aligned for a 64-bit
  // value. The bytes are taken in the machine's own order.
  std::memcpy(&number, record + 4, sizeof number);
  return number;
}

// The returned pointer leads into the caller's storage, so that object must outlive each use of
// the token. Null means that no registry or no running task was found, and storage is then left as
// it was.
TaskToken* CurrentToken(TaskToken& storage) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  ITask* task = registry != nullptr ? registry->GetTaskScheduler()->GetCurrentTask() : nullptr;
  if (task == nullptr) return nullptr;
  storage = TaskToken(task);
  return &storage;
}

// The second value fills the low half and the third the high half: second 7 and third 2 give 2 *
// 4294967296 + 7 = 8589934599. The widening before the shift is needed, as shifting a 32-bit value
// by 32 is undefined.
void SetInteractValues(EnterInteractParam& ip, std::int32_t first, std::uint32_t second, std::uint32_t third) {
  ip.m_kind = first;
  ip.m_value = static_cast<long long>((static_cast<std::uint64_t>(third) << 32) | second);
}

}  // namespace

// The frame's request runs in the frame's own task, whose token the handler
// takes; outside a task nothing can wait for the servers.
void UIStgage::OnSwitchChannelRequest(ComponentUserID server, std::uint32_t channel, std::uint32_t mode,
                                      std::string text, std::int32_t* result) {
  // Lives in this handler until the whole switch has returned, which keeps the token reference
  // valid through every wait inside SwitchChannelTask.
  TaskToken storage(nullptr);
  TaskToken* token = CurrentToken(storage);
  if (token == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("SwitchChannelTask outside a task");
    if (result != nullptr) *result = kFailed;
    return;
  }
  SwitchChannelTask(*token, server, static_cast<std::int32_t>(channel), static_cast<std::int32_t>(mode), text, result);
}

void UIStgage::OnLeaveGlobalCommunityRequest(std::int32_t* result) {
  TaskToken storage(nullptr);
  TaskToken* token = CurrentToken(storage);
  if (token == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("LeaveGlobalCommunityTask outside a task");
    if (result != nullptr) *result = kGcomFailed;
    return;
  }
  // LeaveGlobalCommunityTask writes its result through a reference, so a requester that passes no
  // pointer gets this throwaway instead.
  std::int32_t ignored = 0;
  LeaveGlobalCommunityTask(*token, result != nullptr ? *result : ignored);
}

// Runs an ordinary switch in three remote steps: the move to the target, a change of login server
// if the answer asks for one, and EnterChannel. Once the global modes are sorted out, each exit
// sets the result, ends the frame's waiting and calls ReportChannelSwitch once, through fail or
// through the tail at the end. A new exit has to keep to that.
void UIStgage::SwitchChannelTask(TaskToken& token, ComponentUserID server, std::int32_t channel, std::int32_t mode,
                                 const std::string& text, std::int32_t* result) {
  std::int32_t ignored = 0;
  std::int32_t& out = result != nullptr ? *result : ignored;
  if (IsGcomSwitchMode(mode)) {
    SwitchGCommChannelTask(token, server, channel, mode, text, out);
    return;
  }
  const std::uint32_t start = os::GetTickCount();
  {
    InterfacePtr<IPeeragePlayer> peerage(m_login_component);
    if (peerage) peerage->SetReportText(switch_report::kStartTime, LocalTimeText());
  }
  InterfacePtr<IChannelPlayer> channels(m_login_component);
  if (m_frame != nullptr) {
    m_frame->BeginChannelSwitch();
    m_frame->OnEnterMatchView();
    if (m_frame->GetChannelMode() == 2) m_frame->SetChannelMode(3);
  }
  // Read for the log line alone; the switch does not depend on it, and without a channel player
  // the default position is logged.
  ChannelPosition position;
  if (channels) channels->GetChannelPosition(position);
  g_Log<LogCat::SystemLog, LogLevel::info>("SwitchChannelTask begin, now ", g_UserIDToString(position.m_component),
                                           " channel ", position.m_index, " to ", g_UserIDToString(server), " channel ",
                                           channel);
  IChannelPlayer::Remote* remote = channels ? channels->GetRemote() : nullptr;
  // Closes a failed switch, and the caller must return right after it. It ends the frame's switch
  // for every mode, whereas success leaves it open for modes 2, 3 and 4.
  auto fail = [&](std::int32_t code) {
    out = code;
    if (m_frame != nullptr) {
      m_frame->EndWaiting();
      m_frame->EndChannelSwitch(token);
    }
    ReportChannelSwitch(start, -1);
  };
  // The frame has already begun its switch by now, so even this early end goes through fail; a
  // bare return would leave the frame waiting.
  if (remote == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("SwitchChannelTask: no channel interface");
    fail(kFailed);
    return;
  }
  std::int32_t r = 0;
  // Both the server and the channel must be given for a direct switch. A named server with channel
  // 0 still goes to QuickSwitch, which picks a target by the mode.
  if (server.kind != ComponentUserID::kKindNone && channel != 0) {
    r = remote->SwitchChannel(token, server, channel);
    g_Log<LogCat::SystemLog, LogLevel::info>("SwitchChannelTask SwitchChannel ret: ", r);
  } else {
    // The server side chooses; the requester's own values stay as they were.
    QuickSwitchResult chosen;
    r = remote->QuickSwitch(token, chosen, mode);
    // Overwrites this function's own copy, since the registration below must go to the server that
    // was chosen and not to the one requested.
    server = chosen.m_target;
    g_Log<LogCat::SystemLog, LogLevel::info>("SwitchChannelTask QuickSwitch ret: ", r);
  }
  // Reset, or the next remote step would read this failure as its own.
  if (TakeRemoteError()) {
    g_Log<LogCat::SystemLog, LogLevel::error>("SwitchChannelTask rmi_last_error ");
    fail(kFailed);
    return;
  }
  g_Log<LogCat::SystemLog, LogLevel::info>("SwitchChannelTask switched, ret: ", r);
  // Not a failure: the target belongs to another login server. The client must leave the present
  // one, register with the new one and pass EnterServer before EnterChannel can follow.
  if (r == channel_result::kOtherServer) {
    // Has to come before the unregistering. ConnectionClosed ignores the client's own logout only
    // while the change is marked; otherwise leaving the old server would be shown to the user as a
    // lost connection.
    BeginServerChange();
    IComponentClient* login = AppLoginComponent();
    if (login != nullptr) {
      login->UnregisterAndWait(token);
      login->Register(server);
    }
    SignalDispatcher* signals = login != nullptr ? login->GetSignals() : nullptr;
    // Starts as true so that a missing login component or dispatcher, where no wait takes place,
    // ends in the timeout branch too.
    bool timed_out = true;
    if (signals != nullptr) {
      TaskWaitSignal<component_signal::kRegistered> wait(token, *signals, kRegisterWaitMs);
      timed_out = wait.Waiting();
    }
    if (timed_out) {
      g_Log<LogCat::SystemLog, LogLevel::info>("SwitchChannelTask TaskWaitSignal timeout ");
      // The mark is taken back first, so ConnectionClosed and whatever follows it no longer see a
      // server change in progress.
      EndServerChange();
      ConnectionClosed(0);
      fail(kFailed);
      return;
    }
    g_Log<LogCat::SystemLog, LogLevel::info>("SwitchChannelTask registered with ", g_UserIDToString(server));
    InterfacePtr<ILoginInterface> entry(login);
    ILoginInterface::Remote* login_remote = entry ? entry->GetRemote() : nullptr;
    // The new server gets the number from the start-up's entry record, or 0 without a usable
    // record. With no login interface the value becomes kFailed and takes the error branch below.
    const std::int32_t r2 = login_remote != nullptr ? login_remote->EnterServer(token, EntryNumber(login)) : kFailed;
    // The remote error is tested first on purpose: with the operands swapped, a nonzero r2 would
    // skip the call and leave the error set for the next remote step to find.
    if (TakeRemoteError() || r2 != 0) {
      g_Log<LogCat::SystemLog, LogLevel::error>("EnterServer error ret = ", r2);
      if (login != nullptr) login->Unregister(true);
      fail(kFailed);
      return;
    }
    EndServerChange();
  } else if (r != 0) {
    g_Log<LogCat::SystemLog, LogLevel::info>("SwitchChannelTask ret != ENTER_CHANNEL_SUCC ret  ", r);
    // The server's refusal reaches the requester unchanged, so it can be told apart from the local
    // kFailed.
    fail(r);
    return;
  }
  g_Log<LogCat::SystemLog, LogLevel::info>("SwitchChannelTask EnterChannel");
  const std::int32_t r3 = remote->EnterChannel(token, mode);
  // Looked at before r3, because a call that failed on the way brings no answer worth reading.
  if (TakeRemoteError()) {
    g_Log<LogCat::SystemLog, LogLevel::error>("EnterChannel rmi_last_error");
    fail(kFailed);
    return;
  }
  if (r3 != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("EnterChannel error ret = ", r3);
    fail(r3);
    return;
  }
  out = 0;
  if (m_frame != nullptr) {
    m_frame->EndWaiting();
    // The waiting ends for every mode, but after success in modes 2, 3 and 4 the frame's switch
    // stays open and has to be ended elsewhere.
    if (!KeepsSwitchOpen(mode)) m_frame->EndChannelSwitch(token);
  }
  g_Log<LogCat::SystemLog, LogLevel::info>("SwitchChannelTask done");
  ReportChannelSwitch(start, 1);
}

// Completes and sends the report whose start time SwitchChannelTask has set. The outcome is 1 for
// success and -1 for failure, and start is the tick count taken when the switch began. Without a
// peerage interface nothing is sent.
void UIStgage::ReportChannelSwitch(std::uint32_t start, std::int32_t outcome) {
  InterfacePtr<IPeeragePlayer> peerage(m_login_component);
  if (!peerage) return;
  peerage->SetReportText(switch_report::kEndTime, LocalTimeText());
  peerage->SetReportValue(switch_report::kOutcome, outcome);
  // The unsigned subtraction survives a wrap of the 32-bit tick counter: a start of 4294967290 and
  // an end of 10 give 16.
  peerage->SetReportValue(switch_report::kDuration, static_cast<std::int32_t>(os::GetTickCount() - start));
  peerage->SendReport(switch_report::kType);
}

// While the value is 1 the login component's new connected signal starts no
// second login.
void UIStgage::BeginServerChange() {
  // Acts from state 2 alone, so a second call during a change does nothing and the start-up player
  // hears of each change once.
  if (m_conn_stat != 2) return;
  m_conn_stat = 1;
  InterfacePtr<IStartupPlayer> startup(m_login_component);
  if (startup) startup->NotifyServerChangeBegin();
}

void UIStgage::EndServerChange() {
  // The counterpart's guard: only state 1 goes back to 2. Without a change in progress the call is
  // harmless and sends no notice.
  if (m_conn_stat != 1) return;
  m_conn_stat = 2;
  InterfacePtr<IStartupPlayer> startup(m_login_component);
  if (startup) startup->NotifyServerChangeEnd();
}

// Asks the server for the move first. If the answer demands another server, the global player is
// connected, awaited and initialised before anything else; then come EnterGlobalCommunityChannel
// and EnterGCommInteract, both built from the first answer. The mode is left unnamed because 5, 6
// and 7 take the same path.
void UIStgage::SwitchGCommChannelTask(TaskToken& token, ComponentUserID server, std::int32_t channel, std::int32_t,
                                      const std::string& text, std::int32_t& result) {
  InterfacePtr<chnl_mng_player> manager(m_login_component);
  chnl_mng_player::Remote* remote = manager ? manager->GetRemote() : nullptr;
  if (remote == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("chnl_mng_player.p error");
    result = kGcomFailed;
    return;
  }
  manager->BeforeGComSwitch();
  EnterGlobalCommParam param;
  param.m_server = server;
  param.m_channel = channel;
  // An empty text adds no entry at all, so the list the server gets is then empty and does not
  // hold one blank string.
  if (!text.empty()) param.m_texts.push_back(text);
  EnterGlobalCommResult res;
  // Taken before the remote call, so it tells where the player stood when the switch began. It
  // later chooses between a first registration and a move between communities, and whether a
  // failed InitClient unregisters.
  const bool in = manager->IsInGlobalCommunity();
  const std::int32_t r = remote->SwitchToGlobalCommunityChannel(token, param, res);
  // Two answers let the switch go on: kStay keeps the present connection, kChangeServer needs
  // another one. Any other number goes back to the requester as it is.
  if (r != gcom_result::kStay && r != gcom_result::kChangeServer) {
    g_Log<LogCat::SystemLog, LogLevel::error>("SwitchToGlobalCommunityChannel error, ret: ", r);
    result = r;
    return;
  }
  g_Log<LogCat::SystemLog, LogLevel::info>("SwitchToGlobalCommunityChannel succ! ret:", r, g_UserIDToString(server),
                                           " channel_id:", channel);
  // Remembers that this switch changed the global connection, so that failure_tail drops it if the
  // entry fails later.
  bool switched = false;
  if (r == gcom_result::kChangeServer) {
    switched = true;
    g_Log<LogCat::SystemLog, LogLevel::info>("SwitchGCommChannelTask need switch server");
    // A player from outside needs a full registration with the gateway list; one already in a
    // community only moves the existing global player to the new server.
    if (!in) {
      IWellknown* component =
          m_wndManager != nullptr ? static_cast<IComponentClient*>(m_wndManager->GetComponent()) : m_login_component;
      if (!m_global_player.RegisterGlobal(token, 0, component, manager->GetGatewayList(), server)) {
        g_Log<LogCat::SystemLog, LogLevel::error>("RegisterGlobal error ");
        result = kGcomFailed;
        return;
      }
    } else if (!m_global_player.SwitchBetweenGCom(token, server)) {
      g_Log<LogCat::SystemLog, LogLevel::error>("SwichBetweenGcom error ");
      result = kGcomFailed;
      return;
    }
    SignalDispatcher* signals = m_global_player.GetDispatcher();
    // As in the ordinary switch, a null dispatcher counts as a timeout without any waiting.
    bool timed_out = true;
    if (signals != nullptr) {
      TaskWaitSignal<component_signal::kRegistered> wait(token, *signals, kRegisterWaitMs);
      timed_out = wait.Waiting();
    }
    if (timed_out) {
      g_Log<LogCat::SystemLog, LogLevel::error>("RegisterGlobal TaskWaitSignal timeout ");
      result = kGcomFailed;
      return;
    }
    InterfacePtr<IPlayerAccount> account(m_login_component);
    const std::int64_t player = account ? account->GetPlayerID() : 0;
    const std::int32_t rc = m_global_player.InitClient(token, player, server);
    if (rc != 0) {
      g_Log<LogCat::SystemLog, LogLevel::error>("CCliGlobalPlayer::InitClient error ret: ", rc);
      // Undoes a first registration only. A player who was in a community before the switch is not
      // unregistered here.
      if (!in) m_global_player.UnRegisterGComTask(token);
      result = kGcomFailed;
      return;
    }
    // Once per dispatcher: a connection per switch would run the handler
    // (and show its box) once for every earlier switch.
    if (signals != nullptr && signals != m_gcom_signals) {
      // The old slot must be released before the next statement overwrites m_gcom_closed_slot, as
      // that value is what Disconnect needs to find it.
      if (m_gcom_signals != nullptr) m_gcom_signals->Disconnect(component_signal::kLinkEnded, m_gcom_closed_slot);
      m_gcom_closed_slot =
          CSlot<component_signal::kLinkEnded, UIStgage>::Connect(*signals, this, &UIStgage::OnGcomComponentUnConnect);
      m_gcom_signals = signals;
    }
  }
  if (TUIWnd* frame_window = FrameWindow()) {
    // Its address travels with the signal, and it lives only to the end of this block, so a
    // handler may use the pointer during Emit but must not keep it.
    bool flag = true;
    frame_window->Emit(frame_signal::kChangeSysEffect, "NotifyChangeChannelWithChangeSysEffSet",
                       static_cast<void*>(&flag));
  }
  // Shared end of the two entry steps. The global connection is dropped if the player is not in a
  // community or if this switch changed the server; someone who was in and stayed on the same
  // server keeps it. The frame's community state is reset either way.
  auto failure_tail = [&](std::int32_t code) {
    if (!manager->IsInGlobalCommunity() || switched) m_global_player.UnRegisterGComTask(token);
    result = code;
    if (m_frame != nullptr) m_frame->ResetGlobalCommunity();
  };
  EnterGCommChannelParam p2;
  // One parameter object serves both remote calls below, so the interaction step names the same
  // components, values and names as the channel entry before it.
  p2.m_component_1 = res.m_component_1;
  p2.m_component_2 = res.m_component_2;
  p2.m_value_1 = res.m_value_1;
  p2.m_value_2 = res.m_value_2;
  p2.m_names = res.m_names;
  const std::int32_t r2 = remote->EnterGlobalCommunityChannel(token, p2);
  if (r2 != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("EnterGlobalCommunityChannel error, ret: ", r2);
    failure_tail(r2);
    return;
  }
  EnterInteractParam ip;
  // Leaves ip as constructed when there is no simple view or the event type is not handled;
  // EnterGCommInteract is called all the same.
  GenerateEnterGcomParam(&ip);
  const std::int32_t r3 = remote->EnterGCommInteract(token, p2, ip);
  if (r3 != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("EnterGCommInteract error, ret: ", r3);
    failure_tail(r3);
    return;
  }
  // Success is reported as such, whatever the requester left in the value.
  result = 0;
}

// Turns the event pending in the simple view into a kind and a packed 64-bit value for
// EnterGCommInteract. Each handled group of types takes its numbers from a different place.
void UIStgage::GenerateEnterGcomParam(EnterInteractParam* ip) {
  SimpleGcomView* view = m_frame != nullptr ? m_frame->GetSimpleGcom() : nullptr;
  if (ip == nullptr || view == nullptr) return;
  // Stays at -1 if the view reports no event, which leads to the default case and changes nothing.
  int type = -1;
  SimpleGcomEventInfo info;
  view->GetInteractEvent(type, info);
  g_Log<LogCat::SystemLog, LogLevel::info>("[UIStgage] GenerateEnterGcomParam event_type = ", type);
  switch (type) {
    case 1: {
      std::uint32_t first = 0, second = 0;
      view->GetInteractIds(first, second);
      // Only the low half is replaced here. The old high half is shifted down and passed back in:
      // a value of 3 * 4294967296 + 9 with second 5 becomes 3 * 4294967296 + 5.
      SetInteractValues(*ip, static_cast<std::int32_t>(first), second,
                        static_cast<std::uint32_t>(static_cast<std::uint64_t>(ip->m_value) >> 32));
      break;
    }
    case 2:
    case 512:
      // The kind comes from element 2 and the low half from element 1; the high half is kept as in
      // case 1.
      SetInteractValues(*ip, info.first[2], static_cast<std::uint32_t>(info.first[1]),
                        static_cast<std::uint32_t>(static_cast<std::uint64_t>(ip->m_value) >> 32));
      break;
    case 4:
    case 8:
    case 16:
    case 1024:
      // The kind is fixed at 2 and both halves are new: last values 4 and 1 give 4294967296 + 4 =
      // 4294967300. The casts to 32 bits stop a negative low value from spreading its sign into
      // the high half.
      SetInteractValues(*ip, 2, static_cast<std::uint32_t>(info.last[0]), static_cast<std::uint32_t>(info.last[1]));
      break;
    default: break;
  }
}

// Moves the return into a task of its own, because the remote calls in EnterGlobalInteractTask
// need a token. Without a registry no task is started.
void UIStgage::StartGlobalInteractReturn(int origin, int status) {
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  if (IRumoRegistry* registry = g_GetRumoRegistry())
    registry->GetTaskScheduler()->StartTask(new CFuncClosure<void (UIStgage::*)(TaskToken&, int, int), 0>(
        this, &UIStgage::EnterGlobalInteractTask, origin, status));
}

// Brings the player back into a global community. The status selects the view to open, and an
// origin of 0 also reopens the companion. If the server refuses, the player is taken out of the
// community and sent to the home page.
void UIStgage::EnterGlobalInteractTask(TaskToken& token, int origin, int status) {
  InterfacePtr<chnl_mng_player> manager(m_login_component);
  chnl_mng_player::Remote* remote = manager ? manager->GetRemote() : nullptr;
  if (remote == nullptr) return;
  const std::int32_t r = remote->EnterGlobalInteract(token);
  g_Log<LogCat::SystemLog, LogLevel::info>("EnterGlobalInteract ret", r);
  if (m_frame == nullptr) return;
  FrameCompanion* companion = m_frame->GetCompanion();
  if (r == 0) {
    if (status == CUS_Zk2_Global_Community) {
      m_frame->ShowGlobalCommunity(1);
    } else if (status == CUS_Zk2_SIMPLE_GCOM) {
      if (SimpleGcomView* view = m_frame->GetSimpleGcom()) view->OnEntered(true);
    } else {
      // An unknown status is logged and opens no view, yet ReturnToStatus below still receives it.
      g_Log<LogCat::SystemLog, LogLevel::error>("unknown gcom type = ", status);
    }
    if (m_i_uimain != nullptr) m_i_uimain->ReturnToStatus(status, status);
    if (origin == 0 && companion != nullptr) companion->Reopen(1, 0);
  } else {
    std::int32_t r2 = 0;
    LeaveGlobalCommunityTask(token, r2);
    g_Log<LogCat::SystemLog, LogLevel::error>("LeaveGlobalCommunityTask pRes", r2);
    if (r2 == 0 && m_stage_msgbox != nullptr) m_stage_msgbox->SetMessage("对不起，进入跨服失败！", 0, true);
    // Happens whether or not the leave worked, so a refused entry ends on the home page in either
    // case.
    OnSwitchStatus(0, CUS_Zk2_New_HomePage);
  }
  // Reached after success and failure alike; the early returns for a missing remote interface or
  // frame are the ones that skip it.
  if (companion != nullptr) companion->FinishReturn(0);
}

// Tells the server first and drops the global connection only after its answer of 0. After any
// failure the global player is left registered, and the caller learns of it through the result.
void UIStgage::LeaveGlobalCommunityTask(TaskToken& token, std::int32_t& result) {
  IWellknown* component =
      m_wndManager != nullptr ? static_cast<IComponentClient*>(m_wndManager->GetComponent()) : m_login_component;
  InterfacePtr<chnl_mng_player> manager(component);
  chnl_mng_player::Remote* remote = manager ? manager->GetRemote() : nullptr;
  if (remote == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("chnl_mng_player.p error");
    result = kGcomFailed;
    return;
  }
  const std::int32_t r = remote->LeaveGlobalCommunityChannel(token);
  // Checked before r, whose value means nothing if the call itself broke down.
  if (TakeRemoteError()) {
    g_Log<LogCat::SystemLog, LogLevel::error>("LeaveGlobalCommunityChannel rmi error!");
    result = kGcomFailed;
    return;
  }
  if (r != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("LeaveGlobalCommunityChannel error, ret: ", r);
    result = r;
    return;
  }
  m_global_player.UnRegisterGComTask(token);
  result = 0;
}

// The frame's community state is reset whatever the current status, but the simple view is
// switched off and marked as left only while it is the status on screen.
void UIStgage::LeaveGlobalCommunityView() {
  if (m_frame == nullptr) return;
  m_frame->ResetGlobalCommunity();
  if (g_GetUIStatus() != CUS_Zk2_SIMPLE_GCOM) return;
  if (SimpleGcomView* view = m_frame->GetSimpleGcom()) {
    view->SetActive(false);
    view->SetLeft(true);
  }
}

// Leaves from this side without a task. Nothing happens outside a global community. The view is
// left even when there is no remote interface to notify.
void UIStgage::OnLeaveSimpleGcom(std::uint32_t value) {
  if (!m_global_player.IsInGlobal()) return;
  m_global_player.UnRegister();
  InterfacePtr<chnl_mng_player> manager(m_login_component);
  if (chnl_mng_player::Remote* remote = manager ? manager->GetRemote() : nullptr)
    remote->NotifyGComLeave(static_cast<std::int32_t>(value), m_global_player.GetGlobalServer());
  LeaveGlobalCommunityView();
}

void UIStgage::OnGcomComponentUnConnect(std::uint32_t error_value) {
  // Read as signed for the test below: 4294967295 becomes -1 and then counts as an end that needs
  // no message.
  const auto error = static_cast<std::int32_t>(error_value);
  g_Log<LogCat::SystemLog, LogLevel::info>("UIStgage::OnGcomComponentUnConnect, err:", error);
  // Done before the checks, so these windows close for every end of the link, including one that
  // shows no box.
  for (const char* name : kCommunityWindows) m_cond_wnd_mng.CloseByName(name, false);
  if (error <= 0 || !m_global_player.IsInGlobal()) return;
  m_global_player.UnRegister();
  const ComponentUserID server = m_global_player.GetGlobalServer();
  InterfacePtr<chnl_mng_player> manager(m_login_component);
  if (chnl_mng_player::Remote* remote = manager ? manager->GetRemote() : nullptr)
    remote->NotifyGComLeave(error, server);
  LeaveGlobalCommunityView();
  if (m_stage_msgbox == nullptr) return;
  if (error_value == close_reason::kLeftGlobalCommunity) {
    m_stage_msgbox->SetMessage(ConnectionCloseFixedText(close_reason::kLeftGlobalCommunity), 0, true);
  } else {
    // A battle still open in the frame belongs to the lost community and is closed before the box
    // appears.
    if (m_frame != nullptr && m_frame->GetActiveStatus() == CUS_Zk2_Exciting_Dance_Battle) m_frame->CloseActiveBattle();
    const std::int32_t group = GetGlobalCommunityIndex(server);
    // The text follows the community that was left: index 2 and the default each name a place,
    // while index 1 reports a failed room entry.
    const char* text = group == 2 ? "您离开了星耀梦想城" : group == 1 ? "进入房间失败" : "您离开了梦幻之森";
    m_stage_msgbox->SetMessage(text, 0, true);
    // A link lost in the middle of a switch could otherwise leave the interface locked under this
    // key.
    if (UILock* locks = Locks()) locks->Unlock(kSwitchLock);
  }
  m_stage_msgbox->ShowAnimated(true);
}

// The key names a shared UI value that holds the target status. If that status is already current
// the waiting party is notified at once; otherwise the frame is asked for it and the key is stored
// as pending.
void UIStgage::OnStatusRequestByKey(std::string key) {
  const auto target = static_cast<ClientUIStatus>(g_GetUIShareValue(key.c_str()));
  if (target == m_cur_status) {
    NotifyPendingKey(key.c_str());
    return;
  }
  if (m_frame != nullptr) m_frame->RequestStatus(target);
  SetPendingKey(key);
}

// Dropped entirely outside a room status, for a set flag as well as for a cleared one.
void UIStgage::OnRoomFlagSignal(bool flag) {
  if (!IsRoomStatus(m_frame_status) || m_i_uimain == nullptr) return;
  if (flag) {
    m_i_uimain->OnRoomFlagSet();
  } else {
    m_i_uimain->OnRoomFlagCleared();
  }
}

void UIStgage::OnRoomValueSignal(bool flag) {
  if (m_i_uimain == nullptr) return;
  // Unlike the flag signal, this one is passed on outside a room too, but then as 0 whatever the
  // flag says.
  m_i_uimain->OnRoomValue(IsRoomStatus(m_frame_status) ? (flag ? 1 : 0) : 0);
}

void UIStgage::OnHallValueSignal(std::uint32_t value) {
  // Of the values this signal can carry, 6 is the one acted upon.
  if (value != 6 || m_i_uimain == nullptr) return;
  TUIWnd* hall = m_i_uimain->GetStatusWindow(CUS_InHall);
  IUIWnd* native = hall != nullptr ? hall->GetNativeWnd() : nullptr;
  // The hall window may exist while hidden, so its native window has to be visible before the
  // frame is told.
  if (native != nullptr && native->IsVisible() && m_frame != nullptr) m_frame->OnHallSignal();
}

}  // namespace KOV_CLIENT
