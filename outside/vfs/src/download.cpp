// Downloads from the folder standing for the download server into the
// store. A task moves one step per Update; its last step copies the file.
// Like the real library's, everything here runs on the caller's frame thread.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"

namespace VFS {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultUpdatesPerTask = 4;

class Download;

struct Downloads {
  std::vector<Download*> live;
  std::vector<Download*> released;  // released during an Update, freed after it
  int updating = 0;
  std::uint32_t next_task = 1;
  std::map<std::string, TaskOutcome> outcomes;  // by store path
  int updates_per_task = kDefaultUpdatesPerTask;
  std::deque<std::string> journal;
};

// Never destroyed: downloads may be released by owners that outlive statics.
Downloads& State() {
  static Downloads* state = new Downloads;
  return *state;
}

// The latest calls only: a long run must not grow it without end.
constexpr std::size_t kJournalEntries = 4096;

void Journal(std::string entry) {
  std::deque<std::string>& journal = State().journal;
  if (journal.size() == kJournalEntries) journal.pop_front();
  journal.push_back(std::move(entry));
}

TaskOutcome OutcomeOf(const std::string& relative) {
  auto it = State().outcomes.find(relative);
  return it != State().outcomes.end() ? it->second : TaskOutcome::kFetch;
}

// Copies the server's file into the store; a file is only ever seen whole.
bool Fetch(const std::string& relative) {
  const fs::path from = fs::path(RemoteRoot()) / relative;
  const fs::path to = fs::path(StoreRoot()) / relative;
  fs::path part = to;
  part += ".part";
  std::error_code error;
  if (!fs::is_regular_file(from, error)) return false;
  fs::create_directories(to.parent_path(), error);
  if (!fs::copy_file(from, part, fs::copy_options::overwrite_existing, error)) return false;
  fs::rename(part, to, error);
  if (error) fs::remove(part, error);
  return fs::is_regular_file(to, error);
}

struct Task {
  std::uint32_t id;
  std::string relative;
  int steps;
};

class Download final : public IDownLoad {
 public:
  explicit Download(IDownloadNotifier* notifier)
      : notifier_(notifier), counted_(dynamic_cast<IDownloadMiniGameNotifier*>(notifier)) {}

  bool AddTask(const char* name, std::uint32_t* task_id, int, int, int) override {
    const std::string relative = StoreRelativePath(name);
    const std::string shown = std::string("AddTask(") + (name != nullptr ? name : "null") + ")=";
    if (relative.empty() || task_id == nullptr) {
      Journal(shown + "refused");
      return false;
    }
    const std::uint32_t id = State().next_task++;
    tasks_.push_back({id, relative, 0});
    ++added_;
    *task_id = id;
    Journal(shown + std::to_string(id));
    return true;
  }

  void CancelTask(std::uint32_t task_id) override {
    Journal("CancelTask(" + std::to_string(task_id) + ")");
    std::erase_if(tasks_, [task_id](const Task& task) { return task.id == task_id; });
  }

  void Release() override {
    Journal("Release");
    released_ = true;
    tasks_.clear();
    std::erase(State().live, this);
    if (State().updating > 0) {
      State().released.push_back(this);
    } else {
      delete this;
    }
  }

  // One Update. The notifier may cancel tasks or release this meanwhile.
  void Step() {
    std::vector<std::uint32_t> ids;
    for (const Task& task : tasks_) ids.push_back(task.id);
    bool moved = false;
    for (const std::uint32_t id : ids) {
      if (released_) return;
      auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Task& task) { return task.id == id; });
      if (it == tasks_.end()) continue;
      const TaskOutcome outcome = OutcomeOf(it->relative);
      if (outcome == TaskOutcome::kHold) continue;
      moved = true;
      const int updates = State().updates_per_task;
      if (++it->steps < updates) {
        if (notifier_ != nullptr) notifier_->OnProgress(id, static_cast<std::uint32_t>(it->steps * 100 / updates));
        continue;
      }
      const std::string relative = it->relative;
      tasks_.erase(it);
      ++ended_;
      End(id, relative, outcome);
    }
    if (moved && !released_ && counted_ != nullptr) counted_->OnCounts(0, ended_, added_);
  }

  int live_tasks() const { return static_cast<int>(tasks_.size()); }

 private:
  void End(std::uint32_t id, const std::string& relative, TaskOutcome outcome) {
    if (outcome == TaskOutcome::kFetch && Fetch(relative)) {
      if (notifier_ != nullptr) notifier_->OnProgress(id, 100);
      if (notifier_ != nullptr && !released_) notifier_->OnFinished(id, true);
      return;
    }
    if (outcome == TaskOutcome::kError7 && notifier_ != nullptr) notifier_->OnError(id, 7, 0);
    if (notifier_ != nullptr && !released_) notifier_->OnFinished(id, false);
  }

  IDownloadNotifier* notifier_;
  IDownloadMiniGameNotifier* counted_;
  std::vector<Task> tasks_;
  int added_ = 0;
  int ended_ = 0;
  bool released_ = false;
};

}  // namespace

bool FileNeedToUpdate(const char* name) {
  Journal(std::string("FileNeedToUpdate(") + (name != nullptr ? name : "null") + ")");
  const std::string relative = StoreRelativePath(name);
  if (relative.empty()) return false;
  std::error_code error;
  return !fs::is_regular_file(fs::path(StoreRoot()) / relative, error) &&
         fs::is_regular_file(fs::path(RemoteRoot()) / relative, error);
}

IDownLoad* CreateDownload(IDownloadNotifier* notifier, int priority, int speed) {
  Journal("CreateDownload(" + std::to_string(priority) + "," + std::to_string(speed) + ")");
  auto* download = new Download(notifier);
  State().live.push_back(download);
  return download;
}

void Update(std::uint32_t, int) {
  Downloads& state = State();
  ++state.updating;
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

void ResetDownloads() {
  State().outcomes.clear();
  State().updates_per_task = kDefaultUpdatesPerTask;
  State().journal.clear();
}

void SetUpdatesPerTask(int updates) { State().updates_per_task = std::max(updates, 1); }

std::vector<std::string> DownloadJournal() { return {State().journal.begin(), State().journal.end()}; }

int LiveDownloads() { return static_cast<int>(State().live.size()); }

int LiveTasks() {
  int tasks = 0;
  for (const Download* download : State().live) tasks += download->live_tasks();
  return tasks;
}

}  // namespace VFS
