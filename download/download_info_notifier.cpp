/*
 * Logs the start and cancellation of download tasks and passes one kind of error on to the owner.
 * A separate switch class reads its flag from the engine's settings on construction.
 */
#include "download/download_info_notifier.h"

#include "core/log/log.h"
#include "host/host_ui.h"
#include "host/ui_settings.h"

namespace KOV_CLIENT {
namespace {

// The VFS library's code for a file it could not write.
constexpr std::int32_t kUnwritableError = 7;

}  // namespace

void CDownloadInfoNotifier::OnTaskStarted(const char* fileName, std::uint32_t taskId) {
  if (!m_enabled) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("[B Type Resource Download] download started, filename : ", fileName,
                                           ", task_id : ", taskId);
}

void CDownloadInfoNotifier::OnTaskCanceled(std::uint32_t taskId) {
  if (!m_enabled) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("[B Type Resource Download] download cancel, task_id : ", taskId);
}

void CDownloadInfoNotifier::OnTaskError(std::uint32_t, std::int32_t code, std::int32_t) {
  // Not gated by m_enabled, which silences only the log lines; other codes are dropped.
  if (code == kUnwritableError && m_owner != nullptr) m_owner->OnDownloadError();
}

CBTypeResourceDownloadSwitch::CBTypeResourceDownloadSwitch(IEngineObject* engine) {
  // Without an engine or a settings reader, m_enabled keeps its initial value.
  if (engine == nullptr) return;
  if (SettingsReader* settings = engine->GetSettingsReader())
    settings->ReadBool(&m_enabled, "Debug.EnableBTpyeDownload");
}

}  // namespace KOV_CLIENT
