/*
 * Turns a file list into downloader tasks and keeps a state for each accepted one. Running tasks
 * and states are separate: an ended task leaves the first list but keeps its state, so the sums
 * still count it until CancelTasks clears both.
 */
#include "actor_download/actor_download_request.h"

#include <algorithm>
#include <utility>

namespace KOV_CLIENT {

ActorDownloadRequest::ActorDownloadRequest(VFS::IDownLoad* downloader, std::uint32_t order, std::uint32_t kind,
                                           std::int64_t id, std::vector<std::string> files)
    : m_downloader(downloader), m_order(order), m_kind(kind), m_id(id), m_files(std::move(files)) {}

// Adds to what is already there, so the helper calls CancelTasks before a restart.
void ActorDownloadRequest::StartTasks() {
  if (m_downloader == nullptr) return;
  for (const std::string& file : m_files) {
    if (!VFS::FileNeedToUpdate(file.c_str())) continue;
    std::uint32_t task = 0;
    if (!m_downloader->AddTask(file.c_str(), &task, 0, static_cast<int>(m_order), 3)) continue;
    m_running.push_back(task);
    // Inserting in id order keeps the binary search in StateOf valid: with 4 and 9 present, 6 goes
    // between them. A task id met again starts over with a fresh state.
    const auto at = std::lower_bound(m_states.begin(), m_states.end(), task,
                                     [](const auto& entry, std::uint32_t id) { return entry.first < id; });
    if (at != m_states.end() && at->first == task) {
      at->second = ActorDownloadTaskState{};
    } else {
      m_states.insert(at, {task, ActorDownloadTaskState{}});
    }
  }
}

void ActorDownloadRequest::CancelTasks() {
  if (m_downloader != nullptr)
    for (const std::uint32_t task : m_running) m_downloader->CancelTask(task);
  m_running.clear();
  m_states.clear();
  m_started = 0;
  m_failed = false;
}

bool ActorDownloadRequest::AnyFileMissing() const {
  return std::any_of(m_files.begin(), m_files.end(),
                     [](const std::string& file) { return VFS::FileNeedToUpdate(file.c_str()); });
}

bool ActorDownloadRequest::TaskEnded(std::uint32_t task, bool ok) {
  const auto running = std::find(m_running.begin(), m_running.end(), task);
  ActorDownloadTaskState* state = StateOf(task);
  if (running == m_running.end() && state == nullptr) return false;
  if (state != nullptr) {
    // A failed task is also set to its total, so it does not hold the percentage back; the failure
    // is kept in m_failed alone.
    state->done = 1;
    state->progress = state->total;
  }
  if (running != m_running.end()) m_running.erase(running);
  if (!ok) m_failed = true;
  return true;
}

ActorDownloadTaskState* ActorDownloadRequest::StateOf(std::uint32_t task) {
  const auto at = std::lower_bound(m_states.begin(), m_states.end(), task,
                                   [](const auto& entry, std::uint32_t id) { return entry.first < id; });
  // The pointer goes into a vector, so it is good only until StartTasks or CancelTasks next
  // changes the states.
  return at != m_states.end() && at->first == task ? &at->second : nullptr;
}

std::uint32_t ActorDownloadRequest::TotalSum() const {
  std::uint32_t sum = 0;
  for (const auto& [task, state] : m_states) sum += state.total;
  return sum;
}

std::uint32_t ActorDownloadRequest::ProgressSum() const {
  std::uint32_t sum = 0;
  for (const auto& [task, state] : m_states) sum += state.progress;
  return sum;
}

}  // namespace KOV_CLIENT
