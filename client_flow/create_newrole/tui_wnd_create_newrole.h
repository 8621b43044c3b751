#pragma once
// The role-creation window, the state of role creation (62): the page on
// which an account without a role picks a nickname, the sexes of its role
// and pet and a first outfit, accepts the agreement where it applies, and
// creates the role and the pet. The full client then plays the cartoon, runs
// the guide script and asks for the home page (74); the role-creation client
// downloads the full client's remaining files and starts it. Four reports go
// to the operations log (create_newrole_plog.cpp). Everything runs on the
// frame thread; the remote calls and waits are scheduler tasks, and each UI
// lock a task takes is released on every way out of it.
#include <cstdint>
#include <memory>
#include <string>

#include "client_flow/common/client_uistate.h"
#include "client_flow/create_newrole/tui_wnd_create_newrole_res.h"
#include "roundplay/ingame_notifier.h"
#include "ui_scene/tui_create_newrole_scene.h"
#include "uimain/ui_main_wnd.h"

class ISerializable;
class VersionKvGamePlogData;

namespace KOV_CLIENT {

class HostUI;
class I_NewRole_Frame_Notifier;
class CMusicControlFadeInOut;
class IMusicEntity;

class TUIwnd_create_newrole : public TUIwnd_create_newroleRes,
                              public CClientUIState,
                              public I_UIMain_Wnd,
                              public I_InGame_Notifier,
                              public TUICreateNewRoleSceneHost {
 public:
  static constexpr const char* kRandomNickLock = "ui_key_create_newrole_random_nick_new";
  static constexpr const char* kCreateLock = "ui_key_create_new_role_and_pet";
  static constexpr const char* kLeftFiles = "mini_game_left_files";
  static constexpr const char* kGuideMusicName = "CreateRoleForceGuideBackMusic";
  static constexpr int kTipMs = 1000;
  static constexpr int kNoCheckHintMs = 3000;
  static constexpr int kStayReportMs = 60000;
  static constexpr int kCartoonMs = 30000;
  // The left-files download is asked again after a failure, waiting from
  // the first to the longest pause, doubling.
  static constexpr std::uint32_t kFirstRetryMs = 1000;
  static constexpr std::uint32_t kLongestRetryMs = 30000;

  // notifier: the stage's face; window_manager: the host UI object the stage
  // holds (neither owned).
  TUIwnd_create_newrole(I_NewRole_Frame_Notifier* notifier, HostUI* window_manager);
  // Releases the guide music (the scene goes with its part).
  ~TUIwnd_create_newrole() override;

  const char* GetResName() override { return "TUIwnd_create_newrole"; }
  TUIWnd* GetWnd() override { return this; }
  // The in-round notifier's operations do nothing here.
  void OnRoundEnd(std::int32_t, std::int32_t) override {}
  void OnRoundProgress(std::int32_t, std::int32_t) override {}
  void OnRoundPaused() override {}
  void OnScore(std::int32_t) override {}
  void OnCombo(std::int32_t) override {}
  void OnJudgement(std::int32_t, std::int32_t) override {}
  void OnRoundLeave(std::int32_t) override {}

  // The layout, the tool tip, the focus and hover connections, the hidden
  // parts, the female role ticked; -1 when the layout failed.
  int Create(IUIWnd* parent) override;
  // The window's task body: PreShowTask.
  void TaskMain(TaskToken& token) override;
  // Logs, makes the scene when there is none and asks the next Update for
  // the frame switch to 62.
  virtual void PreShowTask(TaskToken& token);
  // Showing: the host told, a random nickname asked for, the agreement area
  // by the account, the guide music, the start effect; then shown or
  // hidden; the role-creation client prefetches the left files either way.
  void ShowWindow(bool show) override;
  // The page readied for a visit: bubble hidden, nickname field reset, the
  // actors set up, the female pet ticked, the show report.
  void OnEnterState(ClientUIStatus to, ClientUIStatus from) override;
  // The actors removed and the scene deleted.
  void OnLeaveState(ClientUIStatus from, ClientUIStatus to) override;
  // Keeps the frame and registers the window with it by name.
  void SetFrameWindow(I_WindowFrame* frame) override;
  // The per-frame step: the stay report, the tip's and the agreement hint's
  // countdowns and the pending frame switch.
  void Update() override;
  virtual bool IsCreateRoleStarted() { return m_create_started != 0; }
  // Emits wnd_signal::kMessageBox with the window's number (never called
  // by the page itself).
  virtual void EmitWindowSignal();
  virtual void OnSignalHook() {}

  // The handlers of the layout.
  void OnSkipClicked(std::uint32_t) override {}
  // The nickname rules, then CreateRoleTask.
  void OnStartClicked(std::uint32_t id) override;
  void OnAgreeChecked(std::uint32_t id, bool checked) override;
  // The agreement pages, opened through the host's https opener from the
  // [UI] settings UserContractUrl, RealNameUrl and PrivacyUrl.
  void OnUserContractLink(std::uint32_t id, const char* a, const char* b) override;
  void OnRealNameLink(std::uint32_t id, const char* a, const char* b) override;
  void OnPrivacyLink(std::uint32_t id, const char* a, const char* b) override;
  void OnCheckHintLink(std::uint32_t, const char*, const char*) override {}
  void OnBoyChecked(std::uint32_t id, bool checked) override;
  void OnGirlChecked(std::uint32_t id, bool checked) override;
  void OnGirlPetChecked(std::uint32_t id, bool checked) override;
  void OnBoyPetChecked(std::uint32_t id, bool checked) override;
  void OnHairStyleChecked(std::uint32_t id, bool checked) override;
  void OnSuitChecked(std::uint32_t id, bool checked) override;
  void OnShoeChecked(std::uint32_t id, bool checked) override;
  void OnPreSelectAvatar0Checked(std::uint32_t id, bool checked) override;
  void OnPreSelectAvatar1Checked(std::uint32_t id, bool checked) override;
  void OnPreSelectAvatar2Checked(std::uint32_t id, bool checked) override;
  void OnNickEditA(std::uint32_t) override {}
  void OnNickEditB(std::uint32_t) override {}
  void OnNickEditC(std::uint32_t) override {}
  void OnNickEditD(std::uint32_t) override {}
  // Takes the random-nickname lock and starts RandomNickTask.
  void OnRandomNickClicked(std::uint32_t id) override;
  void OnBubbleTextLink(std::uint32_t, const char*, const char*) override {}
  void OnNickFocus(std::uint32_t id);
  void OnNickLostFocus(std::uint32_t id);
  void OnMoreMouseIn(std::uint32_t id);
  void OnMoreMouseOut(std::uint32_t id);
  // Kind 1 the click sound, 4 the mouse-over sound, any other nothing.
  void PlayUISound(const char* text, std::int32_t kind) override;

  // The bubble: a null text does nothing; else shown with the text for
  // duration_ms of visible frames.
  void ShowTip(const char* text, int duration_ms);
  void HideTip();
  void startRound();

  // The tasks.
  void RandomNickTask(TaskToken& token);
  void CreateRoleTask(TaskToken& token);
  void OnAfterCreate(TaskToken& token);
  void StartGuideScript();
  void LaunchFullClientTask(TaskToken& token);
  void PrefetchLeftFilesTask(TaskToken& token);
  // The category boxes and the choice boxes (0 to 2).
  void OnCategoryChecked(std::int32_t category, bool checked);
  void OnChoiceChecked(std::int32_t index, bool checked);
  // The left-files download in mode 1, asked again after each failure with
  // the growing pause, until it succeeds.
  void DownloadLeftFiles(TaskToken& token);

  // The reports (create_newrole_plog.cpp).
  void RecordKvGamePlogTask();
  void ReportPlogAfterCreate(const char* step);
  void ReportPlogDownloadFinished();
  void ReportPlogStay();
  // The stay report's two texts: the counter values and their labels.
  void GetStatStrings(std::string* values, std::string* labels) const;
  std::string BuildStatValues() const;
  static std::string BuildStatLabels();
  // Kind 1 to 4 to its label; "" for any other.
  static const char* GetStatLabel(int kind);
  // "<kind>:<value>", the value capped for its kind.
  static std::string FormatStat(int kind, std::int64_t value);

  I_WindowFrame* GetFrameWindow() const { return m_frame; }
  I_NewRole_Frame_Notifier* GetNotifier() const { return m_notifier; }
  std::int32_t GetRandomNickCount() const { return m_random_nick_count; }
  std::int32_t GetManualRenameCount() const { return m_manual_rename_count; }
  std::int32_t GetStayTotalMs() const { return m_stay_total_ms; }
  std::int32_t GetTipCountdownMs() const { return m_tip_countdown_ms; }
  bool IsMale() const { return m_is_male != 0; }

  // The widgets, for the page's tests and its scene.
  TUIEditBox& NickField() { return EditBox_role_nick; }
  TUICheckBox& AgreeBox() { return checkbox_ok; }
  TUIWnd& AgreementZone() { return wnd_zone_need; }
  TUIWnd& NoCheckHint() { return wnd_no_check; }
  TUIWnd& TipBubble() { return pet_pao; }
  TUIRichView& TipText() { return RichEditR4; }

 private:
  // The login component as the window manager's accessor gives it.
  IWellknown* HostComponent() const;
  IEngineObject* Engine() const;
  // Releases the playing guide music, then starts file under the guide
  // music's name with the flag, fading in.
  void PlayGuideMusic(const char* file, bool flag);
  void ReleaseGuideMusic();
  void ShowAgreementZone();
  void OpenAgreementPage(const wchar_t* setting);
  void StartPageTask(void (TUIwnd_create_newrole::*task)(TaskToken&));
  // The report of event, filled as every report is; nothing is sent or
  // logged without the login interface or the account record.
  void SendPlog(const char* log_name, const char* event, const char* mode, const char* step, bool stay);
  // Milliseconds since the last Update, from the engine timer.
  std::uint32_t FrameMs();
  void UnlockUI(const char* key);
  void LockUI(const char* key);

  std::uint8_t m_force_guide_started = 0;
  std::uint8_t m_start_round_pending = 0;
  std::uint8_t m_guide_script_started = 0;
  std::int32_t m_tip_countdown_ms = 0;
  std::uint8_t m_create_started = 0;
  IMusicEntity* m_guide_music = nullptr;
  std::unique_ptr<CMusicControlFadeInOut> m_guide_fade;
  I_WindowFrame* m_frame = nullptr;
  I_NewRole_Frame_Notifier* m_notifier;
  HostUI* m_wndManager;
  std::int32_t m_stay_report_ms = 0;
  std::int32_t m_stay_total_ms = 0;
  std::int32_t m_no_check_hint_ms = 0;
  std::int32_t m_sex_change_count = -1;
  std::int32_t m_random_nick_count = -1;
  std::int32_t m_manual_rename_count = 0;
  std::string m_nick_on_focus;
  // The engine timer's elapsed time at the last Update; none before it.
  std::uint32_t m_last_elapsed_ms = 0;
  bool m_has_last_elapsed = false;
};

}  // namespace KOV_CLIENT
