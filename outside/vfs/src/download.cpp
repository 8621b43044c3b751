// Downloads from the download server into the store over HTTPS. Transfers
// move only inside Update, and every report comes from there. Like the real
// library's, everything here runs on the caller's frame thread.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "download_server/index.h"
#include "journal.h"
#include "remote.h"
#include "store.h"
#include "store_index.h"
#include "transfer.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"
#include "vfs/vfs.h"
#include "vfs_log.h"

namespace VFS {
namespace {

namespace fs = std::filesystem;

// ResetDownloads installs this pace; a process that never calls it stays at updates_per_task 0,
// unpaced.
constexpr int kTestUpdatesPerTask = 4;
// A paced task's last Update waits this long for its bytes at most.
constexpr int kPacedWaitMs = 10000;

class Download;

// One per process, shared by Update, the downloads and the test controls. A Download enters live
// in CreateDownload and takes itself out in Release.
struct Downloads {
  std::vector<Download*> live;
  std::vector<Download*> released;  // released during an Update, freed after it
  // A depth and not a flag: a notifier may call Update from within a report, and released
  // downloads are freed only when the outermost Update ends.
  int updating = 0;
  // Shared by all downloads, so an id alone names a task (TaskOrder), and starting at 1 keeps 0
  // out of use.
  std::uint32_t next_task = 1;
  std::map<std::string, TaskOutcome> outcomes;  // by store path
  int updates_per_task = 0;                     // 0: unpaced
};

// Never destroyed: downloads may be released by owners that outlive statics.
Downloads& State() {
  static Downloads* state = new Downloads;
  return *state;
}

void Journal(std::string_view entry) { JournalCall(entry); }

// A name without an entry is kFetch, which is why SetTaskOutcome erases the entry for that value
// and does not store it.
TaskOutcome OutcomeOf(const std::string& relative) {
  auto it = State().outcomes.find(relative);
  return it != State().outcomes.end() ? it->second : TaskOutcome::kFetch;
}

bool IsHttps(const char* url) {
  static constexpr char kScheme[] = "https://";
  for (std::size_t i = 0; i + 1 < sizeof kScheme; ++i)
    if (url[i] == '\0' || std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return url[sizeof kScheme - 1] != '\0';
}

// The path of a URL to the server's files, each byte but the unreserved
// ones and '/' percent-encoded.
std::string FileUrl(const std::string& relative) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string url = CurrentServer().base_url + download_server::kFilesPrefix;
  for (const unsigned char c : relative) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // High digit, then low: a space (0x20) gives 2 and 0, so "%20". The unsigned char keeps
      // bytes above 127 from becoming negative indexes.
      url += kDigits[c >> 4];
      url += kDigits[c & 15];
    }
  }
  return url;
}

// The index's entry of a URL that names one of the server's files.
std::optional<IndexFile> ExpectedOfUrl(const std::string& url) {
  const std::string prefix = CurrentServer().base_url + download_server::kFilesPrefix;
  // A URL elsewhere has no entry to be checked against, so its transfer starts without an expected
  // size and digest.
  if (url.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::string name;
  for (std::size_t i = prefix.size(); i < url.size(); ++i) {
    // Two hex digits must follow, else the '%' is kept as it stands. "%41" becomes "A": i moves 2
    // here and 1 more in the loop.
    if (url[i] == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
      name += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (url[i] == '?' || url[i] == '#') {
      break;
    } else {
      name += url[i];
    }
  }
  const DownloadIndex& index = CurrentIndex();
  auto it = index.files.find(StoreRelativePath(name.c_str()));
  if (it == index.files.end()) return std::nullopt;
  return it->second;
}

// A task owns its transfer, so erasing the task also destroys the transfer.
struct Task {
  std::uint32_t id = 0;
  std::string shown;     // the name or URL as asked
  std::string relative;  // where it goes in the store
  std::string asked;     // the store name asked for, when it goes under its packed name
  std::unique_ptr<Transfer> transfer;
  std::string failure;  // why nothing is fetched, when no transfer runs
  int steps = 0;
  int order = 0;
  // Above any real percent, so the first look at a running transfer reports even a 0.
  std::uint32_t reported = 101;  // the last percent reported unpaced
};

class Download final : public IDownLoad {
 public:
  // The cast yields null for a plain or null notifier, and OnCounts is then never called. Neither
  // pointer is owned.
  explicit Download(IDownloadNotifier* notifier)
      : notifier_(notifier), counted_(dynamic_cast<IDownloadMiniGameNotifier*>(notifier)) {}

  // A file that cannot be fetched is still accepted and given an id; its failure is kept in the
  // task and reported by a later Update, never from within this call.
  bool AddTask(const char* name, std::uint32_t* task_id, int, int order, int) override {
    const std::string relative = StoreRelativePath(name);
    const std::string shown = std::string("AddTask(") + (name != nullptr ? name : "null") + ")=";
    if (relative.empty() || task_id == nullptr || OutcomeOf(relative) == TaskOutcome::kRefuse) {
      Journal(shown + "refused");
      return false;
    }
    Task task;
    task.shown = name;
    task.relative = relative;
    task.order = order;
    const DownloadIndex& index = CurrentIndex();
    auto it = index.files.find(relative);
    if (it == index.files.end()) {
      // The server lists the file under its packed name, where it lands.
      const std::string packed = PackedRelativePath(name);
      // Tried only when the index lacks the name as given. The asked name is kept so that Step
      // also honours an outcome set for it.
      if (auto packed_it = index.files.find(packed); !packed.empty() && packed_it != index.files.end()) {
        task.asked = relative;
        task.relative = packed;
        it = packed_it;
      }
    }
    if (it != index.files.end()) {
      task.transfer =
          Transfer::Start(FileUrl(task.relative), StoreRoot() + "/" + task.relative, CurrentServer(), it->second);
    } else {
      task.failure = index.error.empty() ? "the server's index has no such file" : "no index: " + index.error;
    }
    *task_id = Queue(std::move(task));
    Journal(shown + std::to_string(*task_id));
    return true;
  }

  bool AddUrlTask(const char* url, const char* local_path, std::uint32_t* task_id, int, int, int) override {
    const std::string shown = std::string("AddUrlTask(") + (url != nullptr ? url : "null") + "," +
                              (local_path != nullptr ? local_path : "null") + ")=";
    const std::string relative = StoreRelativePath(local_path);
    // The null test must come before IsHttps, which reads through url.
    if (url == nullptr || !IsHttps(url) || relative.empty() || task_id == nullptr) {
      Journal(shown + "refused");
      return false;
    }
    Task task;
    task.shown = url;
    task.relative = relative;
    const RemoteServer& server = CurrentServer();
    if (server.error.empty()) {
      task.transfer = Transfer::Start(url, StoreRoot() + "/" + relative, server, ExpectedOfUrl(url));
    } else {
      task.failure = server.error;
    }
    *task_id = Queue(std::move(task));
    Journal(shown + std::to_string(*task_id));
    return true;
  }

  void Reserved() override {}

  // Cancelled tasks stay in added_ but never reach ended_, so the two counts given to OnCounts
  // need not meet.
  void CancelTask(std::uint32_t task_id) override {
    Journal("CancelTask(" + std::to_string(task_id) + ")");
    std::erase_if(tasks_, [task_id](const Task& task) { return task.id == task_id; });
  }

  void Release() override {
    Journal("Release");
    // Set first, because a Step or End of this object may be further up the call stack; both look
    // at it after calling the notifier.
    released_ = true;
    tasks_.clear();
    std::erase(State().live, this);
    // Deleting now would destroy an object whose Step may still be running, so the outermost
    // Update does it.
    if (State().updating > 0) {
      State().released.push_back(this);
    } else {
      delete this;
    }
  }

  // One Update. The notifier may cancel tasks or release this meanwhile.
  void Step() {
    // Ids are copied because a notifier may add or cancel tasks, which invalidates iterators into
    // tasks_. Each id is looked up afresh, and tasks added meanwhile wait for the next Update.
    std::vector<std::uint32_t> ids;
    for (const Task& task : tasks_) ids.push_back(task.id);
    bool moved = false;
    for (const std::uint32_t id : ids) {
      if (released_) return;
      auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Task& task) { return task.id == id; });
      if (it == tasks_.end()) continue;
      TaskOutcome outcome = OutcomeOf(it->relative);
      // The name the file lands under decides first; the asked name counts only when that one has
      // no outcome set.
      if (outcome == TaskOutcome::kFetch && !it->asked.empty()) outcome = OutcomeOf(it->asked);
      if (outcome == TaskOutcome::kHold) continue;
      const int updates = State().updates_per_task;
      Transfer* transfer = it->transfer.get();
      if (updates > 0) {
        moved = true;
        // With 4 updates, steps 1 to 3 report 25, 50 and 75 and the fourth falls through to the
        // end. With 1, the task ends at its first Update.
        if (++it->steps < updates) {
          Report(id, static_cast<std::uint32_t>(it->steps * 100 / updates));
          continue;
        }
        if (transfer != nullptr && !transfer->done()) transfer->Wait(kPacedWaitMs);
      } else if (transfer != nullptr && !transfer->done()) {
        const std::uint64_t total = transfer->total();
        // Capped at 99 even when all bytes are in, since End reports 100 only after Commit. An
        // unknown total (0) gives 0.
        const auto percent =
            static_cast<std::uint32_t>(total > 0 ? std::min<std::uint64_t>(transfer->received() * 100 / total, 99) : 0);
        if (percent != it->reported) {
          // Stored before the report, as the notifier may change tasks_ and leave the iterator
          // invalid.
          it->reported = percent;
          moved = true;
          Report(id, percent);
        }
        continue;
      }
      moved = true;
      // Moved out and erased before End, so the task stays valid if the notifier calls Release,
      // and a CancelTask for it finds nothing. Unpaced tasks without a transfer come here at their
      // first Update.
      Task task = std::move(*it);
      tasks_.erase(it);
      ++ended_;
      End(task, outcome);
    }
    if (moved && !released_ && counted_ != nullptr) counted_->OnCounts(0, ended_, added_);
  }

  int live_tasks() const { return static_cast<int>(tasks_.size()); }
  const Task* find(std::uint32_t task_id) const {
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [task_id](const Task& task) { return task.id == task_id; });
    return it != tasks_.end() ? &*it : nullptr;
  }

 private:
  std::uint32_t Queue(Task task) {
    task.id = State().next_task++;
    const std::uint32_t id = task.id;
    tasks_.push_back(std::move(task));
    ++added_;
    return id;
  }

  void Report(std::uint32_t id, std::uint32_t percent) {
    if (notifier_ != nullptr) notifier_->OnProgress(id, percent);
  }

  // Commit is reached only for kFetch with a good transfer, so a forced failure puts nothing in
  // the store, and it logs nothing either.
  void End(Task& task, TaskOutcome outcome) {
    Transfer* transfer = task.transfer.get();
    if (outcome == TaskOutcome::kFetch && transfer != nullptr && transfer->ok() && transfer->Commit()) {
      Report(task.id, 100);
      // The progress report just sent may have released this download, after which no finish may
      // follow.
      if (notifier_ != nullptr && !released_) notifier_->OnFinished(task.id, true);
      return;
    }
    if (outcome == TaskOutcome::kFetch) {
      const std::string reason = transfer == nullptr ? task.failure
                                 : transfer->done()  ? transfer->reason()
                                                     : "no end within " + std::to_string(kPacedWaitMs) + " ms";
      LogError("download of " + task.shown + " failed: " + reason);
    }
    const bool unwritable = outcome == TaskOutcome::kError7 || (transfer != nullptr && transfer->write_failed());
    if (unwritable && notifier_ != nullptr) notifier_->OnError(task.id, 7, 0);
    if (notifier_ != nullptr && !released_) notifier_->OnFinished(task.id, false);
  }

  IDownloadNotifier* notifier_;
  IDownloadMiniGameNotifier* counted_;
  std::vector<Task> tasks_;
  int added_ = 0;
  int ended_ = 0;
  bool released_ = false;
};

}  // namespace

// The store is asked under both names before CurrentIndex, so a file already held never causes the
// index to be fetched.
bool FileNeedToUpdate(const char* name) {
  JournalCall({"FileNeedToUpdate(", name != nullptr ? name : "null", ")"});
  if (StoreHoldsName(name)) return false;
  std::string room;
  const std::string_view relative = StoreRelativeName(name, room);
  if (relative.empty()) return false;
  const std::string packed = PackedRelativePath(name);
  if (!packed.empty() && StoreHolds(packed)) return false;
  const DownloadIndex& index = CurrentIndex();
  return index.files.contains(relative) || (!packed.empty() && index.files.contains(packed));
}

// The download belongs to the caller until Release, which leads to its deletion.
IDownLoad* CreateDownload(IDownloadNotifier* notifier, int priority, int speed) {
  Journal("CreateDownload(" + std::to_string(priority) + "," + std::to_string(speed) + ")");
  auto* download = new Download(notifier);
  State().live.push_back(download);
  return download;
}

void Update(std::uint32_t, int) {
  Downloads& state = State();
  ++state.updating;
  // Transfers move first, so the steps below already see what arrived in this Update.
  Transfer::StepAll();
  // A copy, as notifiers may create or release downloads during the loop. New ones wait for the
  // next Update; released ones are skipped by the search in live.
  const std::vector<Download*> stepped = state.live;
  for (Download* download : stepped)
    if (std::find(state.live.begin(), state.live.end(), download) != state.live.end()) download->Step();
  if (--state.updating == 0) {
    for (Download* download : state.released) delete download;
    state.released.clear();
  }
}

void SetTaskOutcome(const std::string& name, TaskOutcome outcome) {
  const std::string relative = StoreRelativePath(name.c_str());
  if (relative.empty()) return;
  if (outcome == TaskOutcome::kFetch) {
    State().outcomes.erase(relative);
  } else {
    State().outcomes[relative] = outcome;
  }
}

// Downloads and tasks already queued stay, and ids go on counting.
void ResetDownloads() {
  State().outcomes.clear();
  State().updates_per_task = kTestUpdatesPerTask;
  SetTransferLimits(StartingTransferLimits());
  ClearJournal();
}

void SetUpdatesPerTask(int updates) { State().updates_per_task = std::max(updates, 0); }

std::vector<std::string> DownloadJournal() { return JournalEntries(); }

int LiveDownloads() { return static_cast<int>(State().live.size()); }

int LiveTasks() {
  int tasks = 0;
  for (const Download* download : State().live) tasks += download->live_tasks();
  return tasks;
}

// Ended and cancelled tasks have left tasks_, so their ids give -1 too.
int TaskOrder(std::uint32_t task_id) {
  for (const Download* download : State().live)
    if (const Task* task = download->find(task_id)) return task->order;
  return -1;
}

}  // namespace VFS
