/*
 * Runs the role-creation page: it prepares the page for a visit, answers its controls and does the
 * per-frame timing. PreShowTask makes the scene and leaves a flag, and the next Update turns that
 * flag into the frame switch. OnEnterState and OnLeaveState set up and take down the actors, while
 * ShowWindow asks for a nickname and starts the music. Slow work goes to tasks started through
 * StartPageTask. The stay, tip and hint counters share the one FrameMs reading that Update takes,
 * so a second reading in the same frame would steal time from them.
 */
#include "client_flow/create_newrole/tui_wnd_create_newrole.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "client_flow/create_newrole/new_role_frame_notifier.h"
#include "client_flow/create_newrole/nickname_rules.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/slot.h"
#include "core/task/func_closure.h"
#include "host/account_record.h"
#include "host/game_host.h"
#include "host/host_ui.h"
#include "host/music_entity.h"
#include "module_base/component_client.h"
#include "module_base/interface_ptr.h"
#include "module_base/login_interface.h"
#include "module_base/shared_settings.h"
#include "music/music_fade.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "ui_scene/tui_scene.h"
#include "uimain/frame_signals.h"
#include "uimain/window_frame.h"

namespace KOV_CLIENT {
namespace {

constexpr int kErrorBoxMessage = 1125;
constexpr const char* kRandomNickToolTip = "随机生成一个昵称";
constexpr const char* kShowMusic = "../resources/audio/Music/palace_newrole1.ogg";
constexpr const char* kClickSound = "../resources/audio/UI/ui_child_click.ogg";
constexpr const char* kMouseOverSound = "../resources/audio/UI/ui_child_mouseover.ogg";
constexpr int kUISoundMode = 2;

// A window whose native part does not exist counts as hidden, so callers can ask before creation.
bool IsShown(const TUIWnd& window) {
  IUIWnd* native = window.GetNativeWnd();
  return native != nullptr && native->IsVisible();
}

// Adds without passing the largest value: the counters cover the window's
// whole life.
std::int32_t SaturatingAdd(std::int32_t total, std::uint32_t ms) {
  // The sum is made in 64 bits, because 2147483000 + 1000 would overflow the 32-bit counter; here
  // it stops at 2147483647.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  const std::int64_t sum = static_cast<std::int64_t>(total) + ms;
  return static_cast<std::int32_t>(sum > kMax ? kMax : sum);
}

}  // namespace

TUIwnd_create_newrole::TUIwnd_create_newrole(I_NewRole_Frame_Notifier* notifier, HostUI* window_manager)
    : m_notifier(notifier), m_wndManager(window_manager) {
  SetHostUI(window_manager);
}

TUIwnd_create_newrole::~TUIwnd_create_newrole() {
  // The music is let go first, while the fade still exists to be detached from it; DetachAll then
  // clears whatever the fade still holds.
  ReleaseGuideMusic();
  if (m_guide_fade != nullptr) m_guide_fade->DetachAll();
}

int TUIwnd_create_newrole::Create(IUIWnd* parent) {
  using Page = TUIwnd_create_newrole;
  // The layout's Create builds the child windows and connects their handlers. Everything below
  // works on those children, so a failed layout must return before it.
  if (TUIwnd_create_newroleRes::Create(parent) != 0) return -1;
  btn_random_nick.SetToolTips(kRandomNickToolTip, 160, true, true, -1.0f);
  // The focus and hover handlers are connected here because the layout connects neither of them.
  CSlot<wnd_signal::kEditSetFocus, Page>::Connect(EditBox_role_nick, this, &Page::OnNickFocus);
  CSlot<wnd_signal::kKillFocus, Page>::Connect(EditBox_role_nick, this, &Page::OnNickLostFocus);
  btn_more.RegisterHostCallbacks();
  CSlot<wnd_signal::kMouseEnter, Page>::Connect(btn_more, this, &Page::OnMoreMouseIn);
  CSlot<wnd_signal::kMouseLeave, Page>::Connect(btn_more, this, &Page::OnMoreMouseOut);
  wnd_back.SetMRPosition(0, 0, 0, 0);
  btn_skip.ShowWindow(false);
  eff_0.SetLoop(1);
  RichView3.ShowWindow(false);
  wnd_ani_cut.ShowWindow(false);
  m_widgets = {this, &img_create_role, &chk_boy, &chk_girl, &wnd_ani_cut, &wnd_select_avatar, &wnd_pre_select_avatar};
  // The position in these arrays is the index that OnChoiceChecked receives, and the category
  // boxes follow the same numbering as OnCategoryChecked: 0 hair, 1 suit, 2 shoes. Reordering one
  // side alone would select the wrong box.
  m_choice_checks = {&chk_pre_select_avatar0, &chk_pre_select_avatar1, &chk_pre_select_avatar2};
  m_choice_images = {&img_pre_select_avatar0, &img_pre_select_avatar1, &img_pre_select_avatar2};
  m_category_checks = {&chk_hair_style, &chk_suit, &chk_shoe};
  chk_girl.SetChecked(true);
  Refresh();
  return 0;
}

void TUIwnd_create_newrole::TaskMain(TaskToken& token) { PreShowTask(token); }

void TUIwnd_create_newrole::PreShowTask(TaskToken&) {
  g_Log<LogCat::SystemLog, LogLevel::info>("TUIwnd_create_newrole::PreShowTask");
  CreateScene();
  // The switch is not emitted from inside the task; Update does it on its next run, when the scene
  // has been made.
  m_start_round_pending = 1;
}

void TUIwnd_create_newrole::startRound() {
  g_Log<LogCat::SystemLog, LogLevel::info>("TUIwnd_create_newrole::startRound");
  EmitSignal(state_signal::kFrameSwitch, std::uint32_t{0}, static_cast<std::uint32_t>(CUS_Zk2_NewRole));
}

void TUIwnd_create_newrole::OnEnterState(ClientUIStatus, ClientUIStatus) {
  eff_0.ShowWindow(false);
  img_create_role.ShowWindow(true);
  HideTip();
  EditBox_role_nick.EditOpA(0);
  EditBox_role_nick.Refresh();
  btn_random_nick.SetToolTips(kRandomNickToolTip, 160, true, true, -1.0f);
  SetupActors();
  chk_girl_pet.SetChecked(true);
  // The boxes are set directly and not through the pet handlers, so both have to be written to
  // keep one ticked.
  chk_boy_pet.SetChecked(false);
  m_is_male = 0;
  // The text argument is ignored; kind 4 picks the mouse-over sound.
  PlayUISound("", 4);
  RecordKvGamePlogTask();
}

void TUIwnd_create_newrole::OnLeaveState(ClientUIStatus, ClientUIStatus) {
  // The actors are removed through the scene, so this must come before DestroyScene. Without a
  // scene there is nothing to remove.
  if (m_scene != nullptr) {
    m_scene->RemoveAvatarActor(kCreateRoleMale);
    m_scene->RemoveAvatarActor(kCreateRoleFemale);
    m_scene->RemovePetActor(kCreatePetMale);
    m_scene->RemovePetActor(kCreatePetFemale);
  }
  DestroyScene();
}

void TUIwnd_create_newrole::ShowWindow(bool show) {
  if (show) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[web_test]TUIwnd_create_newrole::ShowWindow");
    if (IEngineObject* engine = Engine()) engine->PostMessage(kErrorBoxMessage, 0, 0);
    if (m_wndManager != nullptr) m_wndManager->HideLoading();
    // Showing the page acts like a press of the random button: it resets the field, hides the
    // bubble, takes the lock and starts the task.
    OnRandomNickClicked(0);
    ShowAgreementZone();
    PlayGuideMusic(kShowMusic, true);
    EffectRes3.SetPlaying(true);
    if (m_frame != nullptr) m_frame->OnRoleCreationShow(1);
  }
  TUIWindow::ShowWindow(show);
  if (g_IsCreateRoleState()) {
    log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
    StartPageTask(&TUIwnd_create_newrole::PrefetchLeftFilesTask);
  }
}

void TUIwnd_create_newrole::ShowAgreementZone() {
  // The agreement parts are hidden before the account is looked up, so each early return below
  // leaves them hidden. OnStartClicked then does not ask for the tick, since it tests whether the
  // zone is visible.
  wnd_zone_need.ShowWindow(false);
  wnd_more_tip.ShowWindow(false);
  wnd_no_check.ShowWindow(false);
  InterfacePtr<ILoginInterface> login(HostComponent());
  const AccountRecord* account = login ? login->GetAccountInfo() : nullptr;
  if (account == nullptr) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("TUIwnd_create_newrole::RecordKvGamePlogTask");
  // Client types 4 and 8 get the agreement row, with its box already ticked.
  if (account->client_type != 4 && account->client_type != 8) return;
  checkbox_ok.SetChecked(true);
  wnd_zone_need.ShowWindow(true);
}

void TUIwnd_create_newrole::SetFrameWindow(I_WindowFrame* frame) {
  m_frame = frame;
  if (frame != nullptr) frame->RegisterWindow(GetResName(), this);
}

std::uint32_t TUIwnd_create_newrole::FrameMs() {
  IEngineObject* engine = Engine();
  IHostTimer* timer = engine != nullptr ? engine->GetTimer() : nullptr;
  if (timer == nullptr) return 0;
  const std::uint32_t now = timer->GetElapsedTime();
  // Unsigned subtraction stays right when the timer wraps: from 4294967290 to 10 gives 16. The
  // first reading has nothing to compare with and gives 0, so the time before the page's first
  // frame is not counted.
  const std::uint32_t elapsed = m_has_last_elapsed ? now - m_last_elapsed_ms : 0;
  m_last_elapsed_ms = now;
  m_has_last_elapsed = true;
  return elapsed;
}

void TUIwnd_create_newrole::Update() {
  // The reading is taken on hidden frames too. Otherwise the first visible frame would be charged
  // with the whole hidden time.
  const std::uint32_t frame_ms = FrameMs();
  const bool shown = IsShown(*this);
  if (shown) {
    m_stay_report_ms = SaturatingAdd(m_stay_report_ms, frame_ms);
    m_stay_total_ms = SaturatingAdd(m_stay_total_ms, frame_ms);
    // The report goes out once the counter passes 60000, and the excess is dropped: at 60010 the
    // count restarts from 0. The total is not reset here.
    if (m_stay_report_ms > kStayReportMs) {
      m_stay_report_ms = 0;
      ReportPlogStay();
    }
  }
  if (shown && m_tip_countdown_ms > 0) {
    // Subtracting the unsigned frame time directly would turn 10 - 16 into 4294967290, and the tip
    // would not end; in 64 bits it is -6. A tip of 1000 ms at 16 ms a frame is hidden on the 63rd
    // frame.
    m_tip_countdown_ms = static_cast<std::int32_t>(static_cast<std::int64_t>(m_tip_countdown_ms) - frame_ms);
    if (m_tip_countdown_ms <= 0) HideTip();
  }
  // This does not wait for the page to be visible, since the switch can be due before it is shown.
  // Several requests between two frames end in one switch.
  if (m_start_round_pending != 0) {
    startRound();
    m_start_round_pending = 0;
  }
  // The hint's time runs while the hint itself is visible; OnStartClicked sets it back to 0, so a
  // repeated click gives the hint its full time again.
  if (IsShown(wnd_no_check)) {
    m_no_check_hint_ms = SaturatingAdd(m_no_check_hint_ms, frame_ms);
    if (m_no_check_hint_ms > kNoCheckHintMs) wnd_no_check.ShowWindow(false);
  }
}

void TUIwnd_create_newrole::EmitWindowSignal() { EmitSignal(wnd_signal::kMessageBox, GetInstanceID()); }

void TUIwnd_create_newrole::OnStartClicked(std::uint32_t) {
  // An unticked box blocks the start just when the agreement row is visible. This test comes
  // before the nickname rules, so a player who breaks both sees the hint first.
  if (!checkbox_ok.IsChecked() && IsShown(wnd_zone_need)) {
    wnd_no_check.ShowWindow(true);
    m_no_check_hint_ms = 0;
    return;
  }
  const std::string nick = EditBox_role_nick.GetText();
  // The rules run here before the task starts, so a nickname that breaks one costs no remote call
  // and the page stays usable.
  if (const char* tip = NicknameRuleTip(nick)) {
    ShowTip(tip, kTipMs);
    return;
  }
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  StartPageTask(&TUIwnd_create_newrole::CreateRoleTask);
}

void TUIwnd_create_newrole::OnRandomNickClicked(std::uint32_t) {
  EditBox_role_nick.EditOpA(0);
  HideTip();
  // The lock is taken at the click and not left to the task, so there is no unlocked moment
  // between the two.
  LockUI(kRandomNickLock);
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  StartPageTask(&TUIwnd_create_newrole::RandomNickTask);
}

void TUIwnd_create_newrole::OnAgreeChecked(std::uint32_t, bool checked) { checkbox_ok.SetChecked(checked); }

void TUIwnd_create_newrole::OnUserContractLink(std::uint32_t, const char*, const char*) {
  OpenAgreementPage(L"UserContractUrl");
}
void TUIwnd_create_newrole::OnRealNameLink(std::uint32_t, const char*, const char*) {
  OpenAgreementPage(L"RealNameUrl");
}
void TUIwnd_create_newrole::OnPrivacyLink(std::uint32_t, const char*, const char*) { OpenAgreementPage(L"PrivacyUrl"); }

void TUIwnd_create_newrole::OpenAgreementPage(const wchar_t* setting) {
  // The pages are the operator's, opened by the host's https-only opener:
  // a setting can never make a link run a program or open a local file.
  const wchar_t* url = nullptr;
  // When there are no settings or the entry is absent, url stays null, and the test below ends
  // before OpenUrl is reached.
  if (SettingsReader* settings = g_SettingsOf(m_wndManager)) settings->ReadString(&url, setting, L"UI");
  if (url == nullptr || *url == 0 || !m_wndManager->OpenUrl(url))
    g_Log<LogCat::SystemLog, LogLevel::info>("TUIwnd_create_newrole: agreement page not opened");
}

// The sex boxes behave as a pair of radio buttons, and so do the choices:
// unticking the ticked one ticks it again.
void TUIwnd_create_newrole::OnBoyChecked(std::uint32_t, bool checked) {
  if (!checked) {
    chk_boy.SetChecked(true);
    return;
  }
  ChooseRoleSex(true);
}

void TUIwnd_create_newrole::OnGirlChecked(std::uint32_t, bool checked) {
  if (!checked) {
    chk_girl.SetChecked(true);
    return;
  }
  ChooseRoleSex(false);
}

// The checked argument is ignored and both boxes are written, so a click on the ticked box leaves
// it ticked and chooses the same sex again.
void TUIwnd_create_newrole::OnBoyPetChecked(std::uint32_t, bool) {
  ChoosePetSex(true);
  chk_boy_pet.SetChecked(true);
  chk_girl_pet.SetChecked(false);
}

void TUIwnd_create_newrole::OnGirlPetChecked(std::uint32_t, bool) {
  ChoosePetSex(false);
  chk_boy_pet.SetChecked(false);
  chk_girl_pet.SetChecked(true);
}

void TUIwnd_create_newrole::OnCategoryChecked(std::int32_t category, bool checked) {
  // Unlike the sex boxes, a category may be unticked; that folds the strip of choices away.
  if (!checked) {
    wnd_ani_cut.ShowWindow(false);
    return;
  }
  ShowLookChoices(true, category);
}

void TUIwnd_create_newrole::OnHairStyleChecked(std::uint32_t, bool checked) { OnCategoryChecked(0, checked); }
void TUIwnd_create_newrole::OnSuitChecked(std::uint32_t, bool checked) { OnCategoryChecked(1, checked); }
void TUIwnd_create_newrole::OnShoeChecked(std::uint32_t, bool checked) { OnCategoryChecked(2, checked); }

void TUIwnd_create_newrole::OnChoiceChecked(std::int32_t index, bool checked) {
  if (!checked) {
    // The index is used without a range test, so callers must pass 0 to 2, as the three handlers
    // below do.
    m_choice_checks[static_cast<std::size_t>(index)]->SetChecked(true);
    return;
  }
  SelectLookChoice(index);
}

void TUIwnd_create_newrole::OnPreSelectAvatar0Checked(std::uint32_t, bool checked) { OnChoiceChecked(0, checked); }
void TUIwnd_create_newrole::OnPreSelectAvatar1Checked(std::uint32_t, bool checked) { OnChoiceChecked(1, checked); }
void TUIwnd_create_newrole::OnPreSelectAvatar2Checked(std::uint32_t, bool checked) { OnChoiceChecked(2, checked); }

void TUIwnd_create_newrole::OnNickFocus(std::uint32_t) {
  HideTip();
  // The text at the moment of focus is what OnNickLostFocus compares with to tell whether the
  // player edited it.
  m_nick_on_focus = EditBox_role_nick.GetText();
}

void TUIwnd_create_newrole::OnNickLostFocus(std::uint32_t) {
  const std::string now = EditBox_role_nick.GetText();
  g_Log<LogCat::SystemLog, LogLevel::info>("[create_role] on editbox lost focus new:", now.c_str());
  g_Log<LogCat::SystemLog, LogLevel::info>("[create_role] on editbox lost focus old:", m_nick_on_focus.c_str());
  // One visit to the field counts at most once, however many keys were pressed. A change from one
  // name to another counts; filling a field that was empty at focus does not.
  if (now != m_nick_on_focus && !m_nick_on_focus.empty()) ++m_manual_rename_count;
}

void TUIwnd_create_newrole::OnMoreMouseIn(std::uint32_t) {
  // The hover look is switched by hand, because the layout gives this button one fixed image name.
  btn_more.SetResourceID("creat_17tswz02MouseIn");
  wnd_more_tip.ShowWindow(true);
}

void TUIwnd_create_newrole::OnMoreMouseOut(std::uint32_t) {
  btn_more.SetResourceID("creat_17tswz02Normal");
  wnd_more_tip.ShowWindow(false);
}

void TUIwnd_create_newrole::PlayUISound(const char*, std::int32_t kind) {
  if (kind == 1) PlaySound(kClickSound, kUISoundMode);
  if (kind == 4) PlaySound(kMouseOverSound, kUISoundMode);
}

void TUIwnd_create_newrole::ShowTip(const char* text, int duration_ms) {
  if (text == nullptr) return;
  // Each tip replaces what the bubble showed.
  RichEditR4.Clear();
  RichEditR4.AppendTextEx(text, false, false);
  pet_pao.ShowWindow(true);
  // The new time replaces what was left of an earlier tip. Update counts down values above 0, so a
  // duration of 0 would leave the bubble up until HideTip is called.
  m_tip_countdown_ms = duration_ms;
}

void TUIwnd_create_newrole::HideTip() {
  pet_pao.ShowWindow(false);
  m_tip_countdown_ms = 0;
}

IWellknown* TUIwnd_create_newrole::HostComponent() const {
  return m_wndManager != nullptr ? static_cast<IComponentClient*>(m_wndManager->GetComponent()) : nullptr;
}

IEngineObject* TUIwnd_create_newrole::Engine() const {
  return m_wndManager != nullptr ? m_wndManager->GetEngine() : nullptr;
}

void TUIwnd_create_newrole::ReleaseGuideMusic() {
  if (m_guide_music == nullptr) return;
  // The fade must let go of the music before the release, or it could step an object that is gone.
  // Clearing the pointer at the end makes a second call harmless.
  if (m_guide_fade != nullptr) m_guide_fade->Detach(m_guide_music);
  m_guide_music->Stop();
  m_guide_music->Release();
  m_guide_music = nullptr;
}

void TUIwnd_create_newrole::PlayGuideMusic(const char* file, bool flag) {
  // The old music goes first, so one guide music plays at a time. If the engine, the sound manager
  // or the new music is not there, the page stays silent.
  ReleaseGuideMusic();
  IEngineObject* engine = Engine();
  ISoundManager* sound = engine != nullptr ? engine->GetSoundManager() : nullptr;
  m_guide_music = sound != nullptr ? sound->CreateMusic(kGuideMusicName, file, 1, 1) : nullptr;
  if (m_guide_music == nullptr) return;
  m_guide_music->SetFlag(flag);
  m_guide_music->Start();
  // One second from silence to full. The page keeps the one fade it hangs
  // on each guide music: a fade deleting itself could not be told apart
  // from one still stepping when the music is released before its end.
  if (m_guide_fade == nullptr) m_guide_fade = std::make_unique<CMusicControlFadeInOut>(1.0f, 0.0f, 1.0f, false);
  m_guide_fade->Attach(m_guide_music);
}

// Counted on the page: a page released meanwhile goes when the task ends.
void TUIwnd_create_newrole::StartPageTask(void (TUIwnd_create_newrole::*task)(TaskToken&)) {
  StartStateTask(this, new CFuncClosure<void (TUIwnd_create_newrole::*)(TaskToken&), 0>(this, task));
}

void TUIwnd_create_newrole::LockUI(const char* key) {
  // Without a host or its lock object this does nothing. A lock is undone by UnlockUI with the
  // same key.
  if (UILock* locks = m_wndManager != nullptr ? m_wndManager->GetUILock() : nullptr) locks->Lock(key, 0);
}

void TUIwnd_create_newrole::UnlockUI(const char* key) {
  if (UILock* locks = m_wndManager != nullptr ? m_wndManager->GetUILock() : nullptr) locks->Unlock(key);
}

}  // namespace KOV_CLIENT
