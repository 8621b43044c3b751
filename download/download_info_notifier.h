#pragma once
// The two objects the client UI stage publishes in the entity layer's slots
// (scene/entity_factory.h) while it lives: the notifier the entity resource
// operations tell about each B-type download, and the switch they ask
// whether such downloads may run at all.
#include <cstdint>

#include "scene/download_slots.h"

namespace KOV_CLIENT {

class IDownloadErrorHandler;
class IEngineObject;

// While enabled (from construction), logs each start ("[B Type Resource
// Download] download started, filename : <name>, task_id : <id>") and each
// cancellation ("... download cancel, task_id : <id>"), SystemLog, info.
// Error code 7 (no room or no access to write) goes to the owner, the host's
// failure handler, enabled or not; other codes, progress, ends and reports
// are nobody's business here.
class CDownloadInfoNotifier final : public I_Download_Info_Notifier {
 public:
  // owner may be null, and is not owned.
  explicit CDownloadInfoNotifier(IDownloadErrorHandler* owner) : m_owner(owner) {}

  void OnTaskStarted(const char* fileName, std::uint32_t taskId) override;
  void OnTaskCanceled(std::uint32_t taskId) override;
  void OnTaskProgress(std::uint32_t, std::uint32_t) override {}
  void OnTaskFinished(std::uint32_t, bool) override {}
  void OnTaskReport(std::uint32_t, std::uint32_t) override {}
  void OnTaskError(std::uint32_t taskId, std::int32_t code, std::int32_t detail) override;

  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }

 private:
  IDownloadErrorHandler* m_owner;
  bool m_enabled = true;
};

// Whether B-type resources may be downloaded: the engine's setting
// "Debug.EnableBTpyeDownload" as it stood at construction, true when it is
// absent or there is no engine object or settings reader.
class CBTypeResourceDownloadSwitch final : public I_BTypeResourceDownloadSwitch {
 public:
  explicit CBTypeResourceDownloadSwitch(IEngineObject* engine);

  bool IsEnabled() override { return m_enabled; }

 private:
  bool m_enabled = true;
};

}  // namespace KOV_CLIENT
