#pragma once
// The client's top-level UI stage in net mode: it owns the client UI state
// machine, the login and role-creation windows, the stage's message boxes
// and the loaded UI-main and in-round modules, and runs the client's flow.
// One stage per process, on the frame thread. Every partner it holds is
// optional: a call on a null one is skipped. It never deletes an interface a
// module handed out.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_flow/common/client_ui_status_names.h"
#include "client_flow/common/client_uistate.h"
#include "client_flow/common/module_state.h"
#include "client_flow/common/state_machine.h"
#include "client_flow/create_newrole/new_role_frame_notifier.h"
#include "core/component_user_id.h"
#include "ui_components/ui_conditioned_wnd/conditionedwndmng.h"
#include "ui_components/ui_main/global_community/global_player/cli_global_player.h"

class EnterInteractParam;
template <int Kind>
class CService;
class CRQosManger;
class IComponentClient;
class TaskToken;

namespace KOV_CLIENT {

class BTypeCardActionDownloader;
class CBTypeResourceDownloadSwitch;
class CBackstageDownloadManager;
class CDownloadInfoNotifier;
class CInteractActionDownloader;
class FileNameConvertor;
class HostUI;
class I_InGame_Instance_Client;
class I_UIMain;
class I_WindowFrame;
class IDownloadResourceManager;
class IEngineObject;
class SettingsReader;
class TUIFactory;
class TUILostFocusWnd;
class TUIMiniGame_ConnectionCloseMessageBox;
class TUITopmostFullWindow;
class TUIcreate_role_loading;
class TUIminigame_login;
class TUIsongbook_msgbox;
class TUIweb_full_loading;
class TUIweb_quick_loading;
class TUIwnd_create_newrole;
class TUIWnd;
struct UILock;

// The reasons of a closed login connection the stage tells apart.
namespace close_reason {
// The client's own unregistration: nothing to tell.
constexpr std::uint32_t kQuiet = 1000;
constexpr std::uint32_t kRenamed = 1002;
// The server's word, in its notice text.
constexpr std::uint32_t kServerWord = 1003;
constexpr std::uint32_t kLoggedInElsewhere = 4000;
constexpr std::uint32_t kKicked = 4002;
constexpr std::uint32_t kAccountFrozen = 4003;
// Its box also shows the customer-service link.
constexpr std::uint32_t kAccountLocked = 4004;
constexpr std::uint32_t kServerMaintenance = 4005;
constexpr std::uint32_t kLeftGlobalCommunity = 4006;
// No box at all.
constexpr std::uint32_t kNoBox = 5002;
}  // namespace close_reason

// The box text of a close reason without the server's notice: the fixed
// text of the reasons above ("" for kNoBox; kQuiet shows nothing anyway),
// the connection-loss text for any other.
const char* ConnectionCloseFixedText(std::uint32_t reason);

// Whether the settings' "Game.RunningEnv" (0 when absent, or without
// settings) is 1.
bool g_IsRunningEnvOne(SettingsReader* settings);

// The stage as the game instance holds it.
class I_Game_Stage {
 public:
  virtual ~I_Game_Stage() = default;
  // The full client's start; true.
  virtual bool init() = 0;
  virtual bool AlwaysTrue() = 0;
  // The per-frame update; the argument is not read.
  virtual void Update(std::uint32_t frame) = 0;
  // The role-creation client's start; true.
  virtual bool enter() = 0;
};

class UIStgage final : public I_Game_Stage,
                       public StateMachine_Imp<ClientUIStatus, CClientUIState, int>,
                       public I_NewRole_Frame_Notifier {
 public:
  // host_window_value: the window manager's second creation value, handed on
  // to the in-round module; queue_component: the application's component
  // 51; with_backstage_download: false in the role-creation client. Takes
  // the login component (52) from the application, hears the router of the
  // application's event pipe and the download-resource manager of the
  // window manager.
  UIStgage(std::uint32_t host_window_value, HostUI* window_manager, CService<1>* logic_service,
           IComponentClient* queue_component, bool with_backstage_download);
  // Releases, in this order, what exists: the logic service's run, the
  // downloaders and notifiers, the UI-main module's interface, the stage's
  // windows (the role-creation window unregistered from the frame first),
  // the frame, the UI-main module, the loading windows, the file-name
  // convertor, the in-round instance and module; the message boxes made at
  // the start and what the window manager gave stay.
  ~UIStgage() override;

  // The full client's start: the toolkit, the login and role-creation
  // windows as the states of 27 and 62, the message boxes, the login
  // status, then the UI-main and in-round modules, each step timed into the
  // start-up value 135 ("cw", "ium", "igr"). True.
  bool init() override;
  bool AlwaysTrue() override { return true; }
  // The per-frame update in thirteen timed sections (s0 the time outside
  // it); in the role-creation client it first ends the process with code 3
  // while the full client runs. Every ten seconds "ClientPerf " with the
  // updates counted and the thirteen times.
  void Update(std::uint32_t frame) override;
  // The role-creation client's start: init's steps up to the login status,
  // without its timings, memory labels and modules. True.
  bool enter() override;
  // Creates the logic fixtures once per stage.
  virtual void InitLgcDll();
  // The error tip of a type (client_flow/error_tips.h): QoS 10012 := type,
  // the engine's message 1125, and the tip's text in the connection-close
  // box; marks the box as showing a tip, and what acknowledging it does
  // after: retry the start (121) or quit (a suspension, whose box also shows
  // its link).
  virtual void GameErrorTip(int type);
  // Quitting on the user's request, only while the login component (52)
  // exists: QoS 10012 0 and the leave report, quitting marked, the host's
  // message 1126, the login component unregistered, the process ended with
  // code 3.
  virtual void TryQuitGame();
  // The engine object's action.
  virtual void ForwardEngineCall();
  virtual CBackstageDownloadManager* GetBackstageDownloadManager() { return m_backstage_downloader; }
  // With flag false, shows the frame window again.
  virtual void RestoreFrame(bool flag);
  virtual void ShowFrame();
  // After a round (leave_status: the status the client left for it): the
  // client information handed to the login component once per process (on
  // the first call that finds the frame's companion), QoS report 4, then
  // the status to return to, the first row of the return table that
  // applies deciding.
  virtual void notifyGameOver(int leave_status, int ui_status);
  // The quit question, with the host's input restored first: handed to the
  // frame window, or asked in the start-up's quit box (the cursor forced to
  // the normal one).
  virtual void AskQuit();
  // Hands a host command to the frame window.
  virtual void ForwardHostCommand();
  // Stores the flag when it changes and hands it to the engine's switch.
  virtual void SetEngineSwitch(bool flag);
  // The download-resource manager's end of a download (result: 0
  // cancelled, 1 done, 2 failed; type 0 the quick window's, 1 the big one's):
  // a done download during the login's host loading fills that screen and
  // ends there; else the quick window goes, a big one is hidden after eight
  // scheduler passes, and a failure is told through the frame (its error
  // box or a message). The scenes "创建角色", "创建角色-皇宫" and "世界地图"
  // report their own failures: no hiding, no message.
  virtual void OnSceneDownloadDone(const char* scene, int result, int type);
  // The big loading window (the role-creation loading window in the
  // role-creation client, else the full web one) shown at 0 and the host's
  // loading refreshed; nothing while the host loads.
  virtual void ShowBigLoading();
  // Only 1..99 reach the big loading window, each with a refresh.
  virtual void SetBigLoadingPercent(int percent);
  // The full web loading window hidden, in either client.
  virtual void HideBigLoading();
  // Stores the login type.
  virtual void ChangeLoginType(int type);
  // The host loading screen's percent while the host loads and the login
  // type is not 1.
  virtual void SetHostLoadingPercent(int percent);

  // The download-resource manager's loading notices (nothing while the
  // host loads): kind 0 shows the quick window under the UI lock
  // "ui_quick_download_resource", kind 1 the big loading window at 0 with
  // the host's loading input and refresh; either way a shown download
  // loading is marked until its download ends.
  void OnDownloadLoadingShow(int kind, const char* text);
  // Before any shown download loading only the host's loading screen during
  // the login's host loading hears it. Then kind 0 feeds the quick window
  // while it shows, kind 1 the big loading window with 1..99 (refreshed
  // while it shows).
  void OnDownloadProgress(int percent, int kind);
  // The role-creation client's download counts, for its loading window.
  void OnCreateRoleLoadingInfo(int downloaded, int total);

  // The host loads for the login: a window manager that is loading, login
  // type 1.
  bool IsHostLoadingForLogin();
  // The lost-focus window, made on first use (top-level, "lost_focus_wnd",
  // layer 4, hidden) and only in a running environment of 1; null otherwise.
  TUILostFocusWnd* GetLostFocusWnd();
  // Each made top-level on first use, then the same one; null without a host
  // window manager. The full and the role-creation windows start hidden,
  // above the UI (z-level 0, layer 1, a top window of kind 2).
  TUIweb_quick_loading* GetWebQuickLoadingWnd();
  TUIweb_full_loading* GetWebFullLoadingWnd();
  TUIcreate_role_loading* GetCreateRoleLoadingWnd();
  // The frame's focus notice: false holds the lost-focus window back once
  // more, true lets one hold go. While held it is hidden; once no hold is
  // left it shows exactly when the game window has no focus. Nothing
  // without the window.
  void enableLostFocusWnd(bool enable);
  // The frame's release of the login windows, when the login found a role or
  // flag is set: the role-creation window unregistered from the frame (in
  // any case), both windows' observers let go, their states (27, 62) out of
  // the machine, and both windows deleted, each once no task runs on it.
  void ReleaseLoginWindows(bool flag);
  // The task that hides the full web loading window after eight passes
  // (flag false), telling the UI-main module.
  void HideBigLoadingTask(TaskToken& token, bool flag);

  // The role-creation window's notices (I_NewRole_Frame_Notifier).
  void ShowNewRoleError(int tip) override;
  void NewRoleBackDldMngRun(bool run) override;
  int ChooseNewRole(TaskToken& token) override;
  void OnNewRoleDone() override;

  // The status's name ("UnknownState" for one without), the class of the
  // window shown in it as the switch logs it, and the predicates the flow
  // decides by (client_flow/common/client_ui_status_names.h).
  static const char* GetStatusName(ClientUIStatus status) { return ClientUIStatusName(status); }
  static std::string GetStatusWindowName(ClientUIStatus status) { return ClientUIStatusWindowName(status); }
  static bool IsRoomStatus(ClientUIStatus status) { return IsRoomClientUIStatus(status); }
  static bool CanReturnToStatus(ClientUIStatus status) { return CanReturnToClientUIStatus(status); }
  static bool IsStatusReportedToLogin(ClientUIStatus status) { return IsClientUIStatusReportedToLogin(status); }

  // Binds window and its state to status: the window on the window manager,
  // created under the frame's own window (z-level 9) when there is a frame,
  // else top-level; hidden; its switch signals heard; the state's window set
  // and the state registered (a status bound before keeps its first state).
  // True.
  bool RegisterStateWindow(TUIWnd* window, CClientUIState* state, HostUI* window_manager, ClientUIStatus status);
  // A state the UI-main module hands out, bound through a state of the
  // stage's that forwards its leave and enter hooks; the stage deletes those
  // wrappers, and only those. False for a null state.
  bool RegisterModuleStateWindow(TUIWnd* window, I_State_TUI* state, ClientUIStatus status);
  // The window of the status's state; null for a status above 68 (taken as
  // unsigned, so negative ones too) or without a state.
  TUIWnd* GetStateWindow(ClientUIStatus status) const;

  // The frame's question (u32 status, address of the TUIWnd* to fill).
  void OnGetStateWindow(std::uint32_t status, void* out);
  // The frame's asks for the in-round module (u32 0, address of the done
  // flag, set once an instance exists; another value is no ask) and the
  // playback of a recorded round (its XML text).
  void OnRequestInRoundModule(std::uint32_t value, void* done);
  void OnPlayRecord(std::string record);
  // The frame's quit notice.
  void SetQuitting() { m_quitting = true; }
  // The close signals of the message boxes m_msgbox_a and m_msgbox_c.
  void OnMsgBoxAClosed(std::uint32_t, std::uint32_t);
  void OnMsgBoxClosedClearDiskFull(std::uint32_t, std::uint32_t);
  // The signature box's close: the flag of the two boxes cleared, the
  // leave report and the host's leave notice.
  void OnRouterMsgBoxClosed(std::uint32_t, std::uint32_t);

  // The login connection closed for reason: components 53 and 153 and the
  // global player unregistered; then, unless the reason is the quiet one,
  // after the host's 1000 ms, the process ended (code 3) while quitting,
  // else QoS 10012, the failure report of stage 2, the reason's box (the
  // server's notice in place of a fixed connection-loss text), the UI locks
  // cleared, the login window hidden, the router and the frame told.
  void ConnectionClosed(std::uint32_t reason);
  // The connection-close box (or the server-busy box) was acknowledged (a:
  // the box's id): the leave report; after tips their follow-ups (quit,
  // retry the start), after a connection loss the host's message 1125;
  // then the leave report with its 1000 ms and the host's leave notice.
  void ConnectionClosedNotify(std::uint32_t a, std::uint32_t b);
  // The queue's link ended: nothing for reason 3000; else QoS 10012 and
  // 10013 (2), the line "OnQueueClosed: <reason>" (with what a person must
  // know of a refusal, a time-out or a relogin elsewhere at error level in
  // ClientLog, where the headless host finds a run's failures), the
  // server-busy box for 3, 4 and 5, the router told, the failure report of
  // stage 1. Nothing registers again: the host decides once the box is
  // acknowledged.
  void OnQueueClosed(std::uint32_t reason);
  // The router's error: QoS 10012; the server-busy box for 3 and 4, the
  // signature box for 2; other errors only log.
  void OnRouterError(std::uint32_t error);
  // Report 30 for a text holding "packet too large".
  void OnPacketTooLarge(const char* text);
  // The text in the server-busy or the signature box, unless either is up.
  void ShowQueueMessage(const char* text);
  void ShowRouterMessage(const char* text);
  // The leave report (QoS 41 and report 5), then 1000 ms for the reporter.
  void LeaveGameRqos();
  // The quit question's box closed: button 1 quits; the cursor back.
  void OnQuitBoxClosed(std::uint32_t a, std::uint32_t button);
  // The download-resource manager's notices: a QoS value, a QoS text, a
  // report, and its UI lock "ui_download_resource_manager" taken or let go.
  void OnDownloadQosInt(std::uint32_t key, std::uint32_t value);
  void OnDownloadQosText(std::uint32_t key, std::string text);
  void OnDownloadQosReport(std::uint32_t type);
  void OnDownloadUILock(bool on);

  // The channel switch. The frame's request (server, channel, mode, text,
  // address of its result) runs in the frame's own task: modes 5 to 7 go to
  // the global community, the others switch channels, through QuickSwitch
  // when the server's kind is 0xFFFF or the channel 0, and change login
  // server when the answer is 1006 (registered again within 30000 ms, else
  // the connection counts as closed with reason 0 and the result is 1000).
  // The result: 0, 1000 for a transport failure, a time-out or a failed
  // server entry, else the failing call's code; a switch report through the
  // peerage interface either way. A transport failure's error is reset.
  void OnSwitchChannelRequest(ComponentUserID server, std::uint32_t channel, std::uint32_t mode, std::string text,
                              std::int32_t* result);
  void SwitchChannelTask(TaskToken& token, ComponentUserID server, std::int32_t channel, std::int32_t mode,
                         const std::string& text, std::int32_t* result);
  // The global-community switch: the channel manager's switch, the global
  // player's registration or change of server when the answer is 1 (-1
  // when it fails or its registered signal does not come in 30000 ms), the
  // channel and the interaction entered; 0 on success, else the failing
  // call's code with the global player unregistered and the frame reset.
  void SwitchGCommChannelTask(TaskToken& token, ComponentUserID server, std::int32_t channel, std::int32_t mode,
                              const std::string& text, std::int32_t& result);
  void GenerateEnterGcomParam(EnterInteractParam* ip);
  void ReportChannelSwitch(std::uint32_t start, std::int32_t outcome);
  void BeginServerChange();
  void EndServerChange();
  // The return from a round into the global community (status 70 or 80;
  // origin 0 reopens the frame's companion): on a failed entry the
  // community is left and the home page (74) asked for, with the stage's
  // box holding "对不起，进入跨服失败！".
  void EnterGlobalInteractTask(TaskToken& token, int origin, int status);
  // Leaving the global community: 0, -1 (no channel manager, a transport
  // failure, whose error is reset) or the call's code.
  void OnLeaveGlobalCommunityRequest(std::int32_t* result);
  void LeaveGlobalCommunityTask(TaskToken& token, std::int32_t& result);
  void OnLeaveSimpleGcom(std::uint32_t value);
  // The global-community component's link ended: the three community
  // windows closed; for an error above 0 while registered, the global player
  // unregistered, the server told, the frame reset and the stage's box
  // telling where the player left (by the server's channel group) or the
  // server's reason 4006.
  void OnGcomComponentUnConnect(std::uint32_t error);
  // The frame's keyed status request (pending until the status comes) and
  // its room, room value and hall signals handed to the UI-main module.
  void OnStatusRequestByKey(std::string key);
  void OnRoomFlagSignal(bool flag);
  void OnRoomValueSignal(bool flag);
  void OnHallValueSignal(std::uint32_t value);

  // The status switch's two steps. The request (u32 unused, u32 target)
  // locks the UI, loads the UI-main module first for the first home page,
  // marks the process-wide status as switching (68), lets the target's state
  // ready its window and chooses the music. The target window's completion
  // tells the frame, changes the state, stores the target as the frame's,
  // the process-wide and the QoS frame status (10026) and unlocks the UI.
  void OnSwitchStatus(std::uint32_t first, std::uint32_t target);
  void FrameWndSwitch(std::uint32_t first, std::uint32_t target);
  // The frame's match mode; leaving it (flag false) hides the hall window.
  void SetInGameFrameMode(bool flag, int value, ClientUIStatus status);
  // The task a home-page request starts while the UI-main module is not
  // there: loads it, releases the world-map lock, then asks again.
  void InitUIMainTaskForPreSwitch(TaskToken& token, int first, int target);

  // The disk-full box, once until it is closed; it names the mount point
  // that holds the installation.
  void ShowDiskFullMessage();
  // The frame's host notice; nothing without a frame.
  void NotifyFrameWindow();
  // Acknowledging tip 121: while the UI-main module is not up, the login
  // task again, or, once its loading began, the task that loads it for the
  // home page; nothing once it is up.
  void RetryAfterDownloadFailure();
  // The connection-close box, made on first use on the window manager (the
  // message boxes' layer, conditioned-window kind -1); the stage's.
  TUIMiniGame_ConnectionCloseMessageBox* GetConnCloseMsgBox();
  // The stage's other windows of the connection handling, each made on first
  // use on the window manager: the full-screen cover (hidden, "Sys_Black3"),
  // the server-busy box, the signature box and the disk-full box (in the
  // message boxes' layer), each box's close heard.
  TUITopmostFullWindow* GetTopmostWnd();
  TUIsongbook_msgbox* GetQueueMsgBox();
  TUIsongbook_msgbox* GetRouterMsgBox();
  TUIsongbook_msgbox* GetDiskMsgBox();
  CCliGlobalPlayer& GetGlobalPlayer() { return m_global_player; }
  std::uint32_t GetConnStat() const { return m_conn_stat; }
  bool IsBusyOrRouterBoxShown() const { return m_msgbox_a_shown; }
  bool IsDiskFullShown() const { return m_disk_full_shown; }
  // The box's follow-ups that tips set, cleared when it is acknowledged.
  bool GetConnClosedNotifyFlag() const { return m_conn_closed_notify_flag; }
  bool GetDownloadFailedFlag() const { return m_download_failed_flag; }
  bool GetExitAfterNotify() const { return m_exit_after_notify; }

  // The queue and login start-up. The queue connected: the queue
  // interface's answers heard (once), the own user enqueued (QoS 10013 2).
  // The queue named the login server: the login component registers with it
  // (3). The queue asked again: enqueued again after 1000 ms, in a task (2).
  // The login component connected: the login task started on the login
  // window, once per start (4).
  void OnQueueConnected(std::uint32_t value);
  void OnLobbyAssigned(ComponentUserID server);
  void OnQueueRetry();
  void RequeueTask(TaskToken& token);
  void LaunchLoginTask(std::uint32_t value);
  // The queue interface's answers no longer heard (the stage's end).
  void ForgetQueueAnswers();
  // The connection failure of a stage (1 queue, 2 login connection, 3 login
  // task) with its code: QoS 10024, and while 10023 is below 4, 10023 and
  // report 25; after, the leave time (41) and report 5.
  void ReportConnectFailure(int stage, int code);
  // The login's role is known (or its load failed): tells the frame whether
  // a role exists; nothing before the role load was attempted.
  void PreLoading();
  HostUI* GetWindowManager() const { return m_wndManager; }

  // The current status of the client UI state machine.
  ClientUIStatus GetCurrentStatus() const { return m_cur_status; }
  // Null before init or enter.
  TUIFactory* GetUIFactory() const { return m_uiFactory.get(); }
  // Its pop-up windows' manager, on the stage's window manager.
  ConditionedWndMng& GetConditionedWndMng() { return m_cond_wnd_mng; }
  TUIminigame_login* GetLoginWnd() const { return m_login_wnd; }
  TUIwnd_create_newrole* GetCreateRoleWnd() const { return m_create_role_wnd; }
  TUIsongbook_msgbox* GetInitMsgBox() const { return m_msgbox_init; }
  TUIsongbook_msgbox* GetStageMsgBox() const { return m_stage_msgbox; }
  ClientUIStatus GetFrameStatus() const { return m_frame_status; }
  bool IsQuitting() const { return m_quitting; }

  // The UI-main module's loading after its interface was created: the
  // interface taken (the four calls of its start; nothing while one is
  // held), then bound (the frame and its signals, the windows and states of
  // the module's statuses; once). The start runs both; a host that brings
  // the interface another way calls them itself.
  void AdoptUIMain(I_UIMain* ui_main);
  void BindUIMain();

  // A new process's state of the once-per-process hand-over (for tests and
  // fuzz runs, which play many rounds in one process).
  static void ForgetRoundEndInfo();

 private:
  // A big loading window, made hidden above the UI.
  template <class Window>
  Window* MakeBigLoadingWnd();
  // Shows (when asked) the client's big loading window and sets its
  // progress; the window, null without one.
  TUIWnd* ShowBigLoadingWnd(bool show, int percent);
  void StartUp(bool full_client);
  // The module loading: the logic fixtures and the UI-main module with its
  // frame and the windows and states of its statuses (true), and the
  // in-round module (false without an instance).
  bool InitUIMain();
  void InitUIMainWnd();
  bool LoadUIMainLibrary();
  void InitWindowFrameInterface();
  void InitFrameWindowByType(ClientUIStatus status);
  bool InitRoundPlayDll();
  // A missing module or export, or an instance of another type, leaves none.
  void LoadInGameLibrary(std::uint32_t host_window_value, IComponentClient* login_component);
  void AttachInGameInstance(I_InGame_Instance_Client* instance);
  void UpdateLogicService();
  void ConnectComponentSignals();
  void CreateStartUpMessageBoxes();
  // The store's file-name convertor, made, read and installed; uninstalled
  // before it is deleted.
  void InstallFileNameConvertor();
  void DeleteFileNameConvertor();
  // The B-type download notifier and switch, published in the entity
  // layer's slots while the stage lives.
  void PublishDownloadObjects();
  void WithdrawDownloadObjects();
  IEngineObject* Engine() const;
  void ApplyXmlKeptCeiling();
  // The background downloads: made at construction when the settings ask
  // for them, started once the home page is reached, stepped per frame.
  void CreateBackstageDownloader();
  void StartBackstageDownloadIfIdle();
  void UpdateBackstageDownloads();
  void UpdateBackstageReadyScenes();
  void Progress(int from, int to, int milliseconds, const char* text, bool refresh = true);
  void Progress(int percent, const char* text);
  void ConnectStateWindow(TUIWnd* window);
  // The game window's focus, each frame: the lost-focus window follows a
  // change while no hold is left, and the change is reported (QoS 10017).
  void UpdateFocusWatch();
  void DeleteLoadingWindows();
  // The per-frame parts of the loading windows: the quick window shown
  // (which holds the conditioned windows), the full web window's step, and
  // the role-creation loading window's step while it shows (the update
  // calls it in the role-creation client only).
  bool IsQuickLoadingShown();
  void UpdateWebFullLoading(std::uint32_t frame_ms);
  void UpdateCreateRoleLoading(std::uint32_t frame_ms);
  UILock* Locks() const;
  // The frame's own window; null without a frame.
  TUIWnd* FrameWindow() const;
  void ChooseSwitchMusic();
  void ShowBusyOrRouterBox(TUIsongbook_msgbox* box, const char* text);
  TUIsongbook_msgbox* MakeBox(TUIsongbook_msgbox*& box, void (UIStgage::*on_close)(std::uint32_t, std::uint32_t),
                              bool layered);
  // The router's and the download-resource manager's signals, heard from
  // the constructor to the destructor.
  void ConnectOwnSignals();
  void DisconnectOwnSignals();
  // The return from a round's steps: the client information once per
  // process, then the return table; the global community's return task.
  void HandOverClientInfo(CRQosManger* qos);
  void ChooseReturn(int leave_status, int ui_status);
  void StartGlobalInteractReturn(int origin, int status);
  // The frame's global-community views reset after the player left.
  void LeaveGlobalCommunityView();
  // ReportUIStatus of the login component's interface 0x7003.
  void ReportUIStatus(ClientUIStatus status);

  IComponentClient* m_login_component = nullptr;
  IComponentClient* m_queue_component;
  HostUI* m_wndManager;
  std::uint32_t m_host_window_value;
  CService<1>* m_logic_service;
  void* m_ingame_module = nullptr;
  bool m_lgc_inited = false;
  bool m_download_failed_flag = false;
  std::uint32_t m_uimain_init_started = 0;
  bool m_pre_switch_pending = false;
  // Shared with the manager's Init task, which may end after the stage.
  std::shared_ptr<bool> m_backstage_task_started = std::make_shared<bool>(false);
  void* m_uimain_module = nullptr;
  I_UIMain* m_i_uimain = nullptr;
  I_WindowFrame* m_frame = nullptr;
  CDownloadInfoNotifier* m_download_info_notifier = nullptr;
  CBTypeResourceDownloadSwitch* m_btype_download_switch = nullptr;
  TUIminigame_login* m_login_wnd = nullptr;
  TUIwnd_create_newrole* m_create_role_wnd = nullptr;
  TUIMiniGame_ConnectionCloseMessageBox* m_conn_close_msgbox = nullptr;
  TUITopmostFullWindow* m_topmost_wnd = nullptr;
  TUIsongbook_msgbox* m_msgbox_a = nullptr;
  TUIsongbook_msgbox* m_msgbox_b = nullptr;
  TUIsongbook_msgbox* m_msgbox_c = nullptr;
  bool m_disk_full_shown = false;
  TUIsongbook_msgbox* m_msgbox_init = nullptr;
  TUIsongbook_msgbox* m_stage_msgbox = nullptr;
  IDownloadResourceManager* m_download_res_mng = nullptr;
  CInteractActionDownloader* m_interact_downloader = nullptr;
  BTypeCardActionDownloader* m_card_action_downloader = nullptr;
  I_InGame_Instance_Client* m_ingame_instance = nullptr;
  ClientUIStatus m_frame_status = CUS_Null;
  std::uint32_t m_conn_stat = 0;
  ConditionedWndMng m_cond_wnd_mng;
  CBackstageDownloadManager* m_backstage_downloader = nullptr;
  // Owns m_backstage_downloader with its Init task, which keeps it until it ends.
  std::shared_ptr<CBackstageDownloadManager> m_backstage_owner;
  bool m_backstage_ready = false;
  bool m_exit_after_notify = false;
  bool m_conn_closed_notify_flag = false;
  std::int32_t m_lost_focus_enable = 0;
  bool m_quitting = false;
  bool m_msgbox_a_shown = false;
  TUIweb_quick_loading* m_web_quick_loading = nullptr;
  TUIweb_full_loading* m_web_full_loading = nullptr;
  TUIcreate_role_loading* m_create_role_loading = nullptr;
  bool m_download_loading_shown = false;
  TUILostFocusWnd* m_lost_focus_wnd = nullptr;
  bool m_last_focus = true;
  std::int32_t m_login_type = 1;
  bool m_engine_switch = false;
  FileNameConvertor* m_file_name_convertor = nullptr;
  CCliGlobalPlayer m_global_player;

  // Beyond the stage's own fields: the toolkit's layout factory (handed to
  // the window manager, which holds it until the stage goes), the wrappers
  // of the module's states, the queue's link-end connection and its retry.
  std::unique_ptr<TUIFactory> m_uiFactory;
  std::vector<std::unique_ptr<CModuleUIState>> m_module_states;
  bool m_with_backstage_download;
  int m_queue_closed_slot = 0;
  int m_queue_connected_slot = 0;
  int m_login_connected_slot = 0;
  int m_login_closed_slot = 0;
  // The queue interface's answers are heard once; their connections go
  // with the stage.
  int m_lobby_assigned_slot = 0;
  int m_queue_retry_slot = 0;
  // The stage's connections to dispatchers that outlive it: their ids.
  std::vector<std::pair<int, int>> m_router_slots;
  std::vector<std::pair<int, int>> m_download_slots;
  // The global-community component's close, heard once per dispatcher.
  SignalDispatcher* m_gcom_signals = nullptr;
  int m_gcom_closed_slot = 0;
  // The per-frame update's clock: the tick of the last frame-time line, the
  // end of the last timed section and the updates since the line (one stage
  // per process, so the stage keeps them).
  bool m_update_started = false;
  std::uint32_t m_perf_line_tick = 0;
  std::uint32_t m_section_mark = 0;
  std::uint32_t m_perf_frames = 0;
  std::uint32_t m_last_update_tick = 0;
};

}  // namespace KOV_CLIENT
