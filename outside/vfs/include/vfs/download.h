#pragma once
// The download side of the packed store: files the store does not hold yet
// come from the download server. Downloads report to their notifier only from
// within Update, on the thread that calls it; everything here belongs to one
// thread, the caller's frame thread.
#include <cstdint>

// The interfaces keep default visibility: the store tells a mini-game
// notifier apart by its run-time type, across libraries.
#define VFS_API __attribute__((visibility("default")))

namespace VFS {

// What a download tells its owner about its tasks.
class VFS_API IDownloadNotifier {
 public:
  // percent 0 to 100 of the task's file.
  virtual void OnProgress(std::uint32_t task_id, std::uint32_t percent) = 0;
  // The task ended: ok when its file is now in the store. Its last report.
  virtual void OnFinished(std::uint32_t task_id, bool ok) = 0;
  virtual void OnReport(std::uint32_t task_id, std::uint32_t value) = 0;
  // code 7: the file could not be written (no room, no access); a finish
  // report with ok false follows.
  virtual void OnError(std::uint32_t task_id, int code, int detail) = 0;

 protected:
  ~IDownloadNotifier() = default;
};

// A notifier that also hears how many of its download's tasks have ended.
class VFS_API IDownloadMiniGameNotifier : public IDownloadNotifier {
 public:
  // After each Update that moved one of its tasks: the tasks ended so far
  // and the tasks added, over the download's life.
  virtual void OnCounts(int unused, int ended, std::uint32_t added) = 0;

 protected:
  ~IDownloadMiniGameNotifier() = default;
};

class VFS_API IDownLoad {
 public:
  // Queues the download of the store's file name into *task_id (never 0);
  // reserved 0, mode 3, order 0 but for actor resources. False (*task_id
  // unchanged) for a name the store refuses. A file the server lacks fails.
  virtual bool AddTask(const char* name, std::uint32_t* task_id, int reserved, int order, int mode) = 0;
  // The task ends without a further report; an unknown id changes nothing.
  virtual void CancelTask(std::uint32_t task_id) = 0;
  // Ends every task without a report and frees the download.
  virtual void Release() = 0;

 protected:
  ~IDownLoad() = default;
};

// True when the store refuses nothing of name, lacks its file and the
// download server has it: the file must be downloaded before use.
bool FileNeedToUpdate(const char* name);

// A new download reporting to notifier; priority (1024 for most owners) and
// speed percent (0 to 100) are kept, nothing here depends on them.
IDownLoad* CreateDownload(IDownloadNotifier* notifier, int priority, int speed);

// Moves every running task one step on (a task takes several Updates; its
// last one writes the file and reports the end) and sends the reports.
// frame_value and reserved (0) are the host's.
void Update(std::uint32_t frame_value, int reserved);

}  // namespace VFS
