#pragma once
// The download side of the packed store: files the store does not hold yet
// come from the download server over HTTPS, checked against the server's
// index. Transfers move and downloads report to their notifier only from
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
  // unchanged) for a name the store refuses. The file lands in the store
  // only when its size and SHA-256 are the index's; a file the index lacks
  // fails.
  virtual bool AddTask(const char* name, std::uint32_t* task_id, int reserved, int order, int mode) = 0;
  // Queues the download of an https URL into the store's file local_path
  // (reserved 0, 0, mode 3). False (*task_id unchanged) for another scheme
  // or a local path the store refuses. A URL of the server's files that the
  // index lists is checked against it; any other must arrive whole.
  virtual bool AddUrlTask(const char* url, const char* local_path, std::uint32_t* task_id, int reserved, int reserved2,
                          int mode) = 0;
  // Nobody calls it; it keeps the slots in their order.
  virtual void Reserved() = 0;
  // The task ends without a further report; an unknown id changes nothing.
  virtual void CancelTask(std::uint32_t task_id) = 0;
  // Ends every task without a report and frees the download.
  virtual void Release() = 0;

 protected:
  ~IDownLoad() = default;
};

// True when the store refuses nothing of name, lacks its file and the
// download server's index lists it: the file must be downloaded before use.
// The index is fetched once per server, at the first call that needs it; a
// server that cannot be reached leaves it empty, with an error line.
bool FileNeedToUpdate(const char* name);

// A new download reporting to notifier; priority (1024 for most owners) and
// speed percent (0 to 100) are kept, nothing here depends on them.
IDownLoad* CreateDownload(IDownloadNotifier* notifier, int priority, int speed);

// Moves every transfer on without waiting and sends the reports: progress
// as bytes arrive, then the end once the file is in place or has failed. A
// transfer that receives nothing for 30 s on the tick count fails. (Tests
// may pace tasks instead, vfs/stand_in.h.) frame_value and reserved (0) are
// the host's.
void Update(std::uint32_t frame_value, int reserved);

}  // namespace VFS
