#pragma once
// The two download objects that the client UI stage publishes for the entity
// layer's resource operations (CEntityFactory's slots): the observer of
// B-type resource downloads and the switch that allows them. Declared here
// so that the entity layer links no download library; the download
// subsystem implements both.
#include <cstdint>

namespace KOV_CLIENT {

class I_Download_Info_Notifier {
 public:
  virtual void OnTaskStarted(const char* fileName, std::uint32_t taskId) = 0;
  virtual void OnTaskCanceled(std::uint32_t taskId) = 0;
  // What the VFS library reported for the task.
  virtual void OnTaskProgress(std::uint32_t taskId, std::uint32_t value) = 0;
  virtual void OnTaskFinished(std::uint32_t taskId, bool ok) = 0;
  virtual void OnTaskReport(std::uint32_t taskId, std::uint32_t value) = 0;
  virtual void OnTaskError(std::uint32_t taskId, std::int32_t code, std::int32_t detail) = 0;
  virtual ~I_Download_Info_Notifier() = default;
};

class I_BTypeResourceDownloadSwitch {
 public:
  // Whether B-type resources may be downloaded.
  virtual bool IsEnabled() = 0;
  virtual ~I_BTypeResourceDownloadSwitch() = default;
};

}  // namespace KOV_CLIENT
