// The role-creation page's tasks: the random nickname, the creation of the
// role and the pet, the after-create sequence and the role-creation
// client's download of the left files and start of the full client.
#include <algorithm>
#include <cstdio>
#include <string>

#include "client_flow/create_newrole/full_client_launch.h"
#include "client_flow/create_newrole/new_role_frame_notifier.h"
#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "core/assert.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/task/task_sleep.h"
#include "corekit/rumo_registry.h"
#include "corekit/settings.h"
#include "host/host_ui.h"
#include "module_base/char_player.h"
#include "module_base/interface_ptr.h"
#include "module_base/shared_settings.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"
#include "records/role_records.h"
#include "ui_scene/tui_scene.h"
#include "uimain/window_frame.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kCreatedMusic = "../resources/audio/Music/palace_newrole2.ogg";
constexpr const char* kCartoonEffect = "../resources/art/eff/ui/bigworld/ui_cp_manhua1.spe";
constexpr int kHomePage = 74;
constexpr int kStepCreated = 10000;
constexpr int kStepCartoon = 10100;

// The registry's last remote-call error of the call just made: true when it
// was set, and then reset.
bool TakeRemoteError() {
  IRumoRegistry* registry = g_GetRumoRegistry();
  if (registry == nullptr || registry->GetLastRemoteCallError() == 0) return false;
  // Without the reset, the next call would be taken for failed because of this one.
  registry->ResetLastRemoteCallError();
  return true;
}

// Null when the registry, its settings or the name is missing, so callers have to test the answer
// before use.
const char* NamedText(const char* name) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  ISettings* settings = registry != nullptr ? registry->GetSettings() : nullptr;
  return settings != nullptr ? settings->GetNamedString(name) : nullptr;
}

const char* RandomNickTip(std::int32_t result) {
  switch (result) {
    case -1: return "没有可用的名字了";
    case -2: return "服务器繁忙";
    case -3: return "保存名字时失败";
    default: return "未知错误";
  }
}

const char* CreateRoleTip(std::int32_t result) {
  switch (result) {
    case -7: return "该昵称包含非法字符，请重新输入";
    case -2: return "该昵称已存在，请重新输入";
    default: return "未知错误";
  }
}

}  // namespace

// Releases kRandomNickLock on every way out but does not take it, so whoever starts the task is
// expected to have locked the page.
void TUIwnd_create_newrole::RandomNickTask(TaskToken& token) {
  // Counted before anything can fail, so an attempt that brings no name still shows in the
  // statistics as kind 2.
  ++m_random_nick_count;
  InterfacePtr<char_player> player(HostComponent());
  if (!player) {
    g_WriteAssertFailure(__FILE__, __LINE__, "char_player");
    UnlockUI(kRandomNickLock);
    return;
  }
  rand_role_nick_result result;
  const std::int32_t r = player->GetRemote()->RandomNick(token, result);
  // Checked before r is looked at, because after a failed call r is not an answer from the server.
  if (TakeRemoteError()) {
    UnlockUI(kRandomNickLock);
    return;
  }
  if (r == 0) {
    g_Log<LogCat::SystemLog, LogLevel::info>("TUICreateCharInputNick::RandomNickTask nick: ", result.nick.c_str());
    EditBox_role_nick.SetText(result.nick.c_str());
  } else {
    ShowTip(RandomNickTip(r), kTipMs);
  }
  UnlockUI(kRandomNickLock);
}

// Runs in a fixed order: role, then pet, then the after-create sequence. Each step starts only
// when the one before it succeeded, and every early way out releases the lock taken here.
void TUIwnd_create_newrole::CreateRoleTask(TaskToken& token) {
  m_create_started = 1;
  LockUI(kCreateLock);
  InterfacePtr<char_player> player(HostComponent());
  if (!player) {
    g_WriteAssertFailure(__FILE__, __LINE__, "char_player");
    UnlockUI(kCreateLock);
    return;
  }
  create_role_param param;
  // The bound cuts a nickname that is too long for the field and keeps the terminating zero. The
  // "%s" keeps a percent sign in the name from being read as a format.
  std::snprintf(param.base.nick, sizeof param.base.nick, "%s", EditBox_role_nick.GetText().c_str());
  // The request's coding is the reverse of the flag: a set m_is_male sends 0, a cleared one sends
  // 1. The item list below is chosen by the same flag, so sex and clothes agree.
  param.base.sex = m_is_male != 0 ? 0 : 1;
  // The item table holds 64 positions; a file's position beyond is dropped.
  for (const auto& [position, item] : GetAvatarInfo(m_is_male != 0 ? m_male_items : m_female_items))
    if (position >= 0 && position < avatar_info::kSlots)
      param.base.avatar.body_parts[position] = static_cast<long long>(item.id);
  char_info role;
  const std::int32_t r = player->GetRemote()->CreateRole(token, param, role);
  if (TakeRemoteError()) {
    UnlockUI(kCreateLock);
    return;
  }
  if (r != 0) {
    ShowTip(CreateRoleTip(r), kTipMs);
    UnlockUI(kCreateLock);
    return;
  }
  // A checked chk_boy_pet sends false. Any result other than 0 keeps OnAfterCreate from running.
  const std::int32_t pet = player->GetRemote()->CreatePet(token, !chk_boy_pet.IsChecked());
  if (TakeRemoteError() || pet != 0) {
    UnlockUI(kCreateLock);
    return;
  }
  OnAfterCreate(token);
  UnlockUI(kCreateLock);
}

void TUIwnd_create_newrole::OnAfterCreate(TaskToken& token) {
  // Splits the sequence in two: the full client plays the cartoon and goes on to the guide script,
  // while the role-creation client downloads and starts the full client.
  const bool full_client = !g_IsCreateRoleState();
  if (full_client && m_notifier != nullptr) m_notifier->ChooseNewRole(token);
  // Released here already, because what follows can last for the whole cartoon or a whole
  // download, and the unlock in CreateRoleTask comes only after that.
  UnlockUI(kCreateLock);
  wnd_zone_need.ShowWindow(false);
  wnd_no_check.ShowWindow(false);
  if (full_client && m_frame != nullptr) m_frame->ReportRoleCreationStep(kStepCreated);
  wnd_back.SetHostWindowValue(0);
  btn_start.ShowWindow(false);
  EffectRes3.SetPlaying(false);
  EffectRes3.ShowWindow(false);
  PlayGuideMusic(kCreatedMusic, false);
  img_create_role.ShowWindow(false);
  if (m_scene != nullptr) {
    m_scene->SetAvatarVisible(kCreateRoleMale, false);
    m_scene->SetAvatarVisible(kCreateRoleFemale, false);
  }
  if (full_client && m_frame != nullptr) m_frame->ReportRoleCreationStep(kStepCartoon);
  ReportPlogAfterCreate("3_start cartoon");
  // Must be set before LaunchFullClientTask, which reads it to decide whether to send its "5_start
  // launch" report.
  m_force_guide_started = 1;
  if (!full_client) {
    LaunchFullClientTask(token);
    return;
  }
  UIRect rect{};
  if (IUIWnd* native = GetNativeWnd()) native->CopyRect(&rect);
  const float scale = std::max(static_cast<float>(rect.right) / 1920.0f, static_cast<float>(rect.top) / 1200.0f);
  eff_0.SetEffectPath(kCartoonEffect);
  eff_0.SetScaleX(scale);
  eff_0.SetScaleY(scale);
  // Turned off first, so that turning it on is a real change even when the effect was already
  // playing.
  eff_0.SetPlaying(false);
  eff_0.SetPlaying(true);
  eff_0.ShowWindow(true);
  // Holds back this task for the length of the cartoon. Should StartGuideScript be called
  // meanwhile, the call below finds its flag set and returns.
  g_TaskSleep(token, kCartoonMs);
  ReportPlogAfterCreate("4_cartoon end");
  StartGuideScript();
}

// Ends the page once: a second call sends no report and requests no status. The effect is stopped
// and the notifier told before the home page is requested, and the page hides itself last.
void TUIwnd_create_newrole::StartGuideScript() {
  if (m_guide_script_started != 0) return;
  ReportPlogAfterCreate("5_start script");
  eff_0.SetPlaying(false);
  eff_0.ShowWindow(false);
  if (m_notifier != nullptr) m_notifier->OnNewRoleDone();
  if (m_frame != nullptr) m_frame->RequestStatus(kHomePage);
  m_guide_script_started = 1;
  ReleaseGuideMusic();
  ShowWindow(false);
}

// The result is ignored, since this only gets the download going early; DownloadLeftFiles is the
// one that insists on a ready state.
void TUIwnd_create_newrole::PrefetchLeftFilesTask(TaskToken& token) {
  IDownloadResourceManager* manager = m_wndManager != nullptr ? m_wndManager->GetAResourceManager() : nullptr;
  if (manager != nullptr) manager->DownloadScene(token, kLeftFiles, 2);
}

// Returns when the files are ready or when there is no manager, and does not tell the caller
// which. With a manager it keeps trying for as long as the download fails.
void TUIwnd_create_newrole::DownloadLeftFiles(TaskToken& token) {
  IDownloadResourceManager* manager = m_wndManager != nullptr ? m_wndManager->GetAResourceManager() : nullptr;
  if (manager == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("[create_role] no download-resource manager for ", kLeftFiles);
    return;
  }
  // A download that fails at once is not asked again at once: that would
  // spin the frame thread.
  std::uint32_t pause_ms = kFirstRetryMs;
  for (;;) {
    // Done before the first request too, so an earlier one for the same files, such as the
    // prefetch, is dropped and each round starts anew.
    manager->CancelSceneDownload(kLeftFiles);
    const a_resource::State state = manager->DownloadScene(token, kLeftFiles, 1);
    if (state == a_resource::kReady) return;
    g_Log<LogCat::SystemLog, LogLevel::error>("[create_role] download of ", kLeftFiles,
                                              " failed: ", static_cast<int>(state), "; again in ", pause_ms, " ms");
    g_TaskSleep(token, pause_ms);
    // The pause doubles after each failure, so the waits are one, two, then four times
    // kFirstRetryMs, until kLongestRetryMs holds them.
    pause_ms = std::min(pause_ms * 2, kLongestRetryMs);
  }
}

void TUIwnd_create_newrole::LaunchFullClientTask(TaskToken& token) {
  DownloadLeftFiles(token);
  ReportPlogDownloadFinished();
  // The flag is set only in the after-create sequence, so a launch that did not come through it
  // sends no such report.
  if (m_force_guide_started != 0) ReportPlogAfterCreate("5_start launch");
  const char* command_line = NamedText("CMD_LINE");
  if (command_line == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("[create_role] no CMD_LINE; the full client is not started");
    return;
  }
  // Copied, because the marker is cut out of the line while the setting's own text must stay as it
  // is.
  std::string line = command_line;
  if (const char* marker = NamedText("CREATE_ROLE_STR")) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[create_role] no char str:", marker);
    std::string first_half;
    const std::string removed = RemoveCreateRoleMarker(line, marker, &first_half);
    // An unchanged line means that the marker was empty or did not occur, and then the original
    // line is used.
    if (removed != line) {
      // The command line carries the user id and may carry credentials:
      // only its switches are logged.
      g_Log<LogCat::SystemLog, LogLevel::info>("[create_role] new_cmd first half:",
                                               MaskCommandLine(first_half).c_str());
      // Despite the label, removed holds both halves joined, so the first half appears again in
      // this log line.
      g_Log<LogCat::SystemLog, LogLevel::info>("[create_role] new_cmd second half:", MaskCommandLine(removed).c_str());
      line = removed;
    }
  }
  g_Log<LogCat::SystemLog, LogLevel::info>("[create_role] start kvzk2_game with cmd:", MaskCommandLine(line).c_str());
  // The result can be dropped because LaunchFullClient logs each refusal itself, and nothing here
  // depends on the outcome.
  static_cast<void>(LaunchFullClient(FullClientPath(), FullClientDigestPath(), line));
}

}  // namespace KOV_CLIENT
