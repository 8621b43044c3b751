#pragma once
// Operations: pieces of loading work that an entity keeps in its queues and
// advances once a frame (C3DEntity::ProcessOperations). Operation is the
// base with its state; TaskOperation downloads its resource through the VFS
// library first when it must, then runs an engine load task; the kinds are
// in load_operations.h (download and load) and immediate_operations.h
// (ready at once). An owner holds an operation as an OwnedOperation, which
// ends it with Release.
#include <cstdint>
#include <string_view>

#include "core/container/inline_text.h"
#include "scene/owned_operation.h"
#include "vfs/download.h"

namespace ZARO {
class ITask;
}

namespace VFS {
class IDownLoad;
}

namespace KOV_CLIENT {

class C3DEntity;

namespace operation_state {
inline constexpr int kNew = -1;
inline constexpr int kDownloading = 0;
inline constexpr int kRunning = 1;  // an engine load task, or an entity operation's wait
inline constexpr int kReady = 2;
inline constexpr int kDone = 3;  // finished or dead
}  // namespace operation_state

namespace operation_type {
inline constexpr int kNone = -1;
inline constexpr int kLoad = 0;  // a model or an effect
inline constexpr int kAction = 1;
inline constexpr int kNextAction = 2;
inline constexpr int kLoadAction = 3;
inline constexpr int kBodypart = 4;
inline constexpr int kAdornment = 5;
inline constexpr int kAttach = 6;
inline constexpr int kSetEffect = 7;
inline constexpr int kShow = 8;  // the end marker of a batch
inline constexpr int kCosmetic = 9;
}  // namespace operation_type

class Operation {
 public:
  explicit Operation(bool applyNow) : m_applyNow(applyNow) {}
  virtual ~Operation() = default;
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

  // Dead (state 3).
  virtual void Cancel();
  // Puts the result on the entity.
  virtual void Apply(C3DEntity* entity);
  // Running (state 1).
  virtual void Start();
  virtual void Poll();
  virtual void handle_error();

  // Polls while running; answers the state.
  int Step();
  // Cancels, then deletes.
  void Release();

  int GetState() const { return m_state; }
  int GetType() const { return m_type; }
  bool IsApplyNow() const { return m_applyNow; }
  bool IsImmediate() const { return m_immediate; }
  bool IsDead() const { return m_state == operation_state::kDone; }

 protected:
  bool m_applyNow;
  int m_state = operation_state::kNew;
  int m_type = operation_type::kNone;
  bool m_immediate = false;
};

class TaskOperation : public Operation, public VFS::IDownloadNotifier {
 public:
  TaskOperation(bool applyNow, int queueIndex, std::string_view resourceName, C3DEntity* owner);
  // Releases the download, and an engine task still held (an applied
  // operation's finished one).
  ~TaskOperation() override;

  void Cancel() override;
  // Done (2) or failed (handle_error) once the engine task ends.
  void Poll() override;
  // The owner's download-succeeded flag.
  virtual void SetDownloadResult(bool ok);
  // Dead, with a graphic-log line.
  virtual void handle_down_error();

  // VFS::IDownloadNotifier: each told to the download observer when there
  // is one; a finished download starts the engine load or kills the operation.
  void OnProgress(std::uint32_t taskId, std::uint32_t percent) override;
  void OnFinished(std::uint32_t taskId, bool ok) override;
  void OnReport(std::uint32_t taskId, std::uint32_t value) override;
  void OnError(std::uint32_t taskId, int code, int detail) override;

  // Fetches the resource (once; state 0). A name the download refuses ends
  // as a failed download.
  void StartDownload();

  ZARO::ITask* GetEngineTask() const { return m_engineTask; }
  int GetQueueIndex() const { return m_queueIndex; }
  std::string_view GetResourceName() const { return m_resourceName.view(); }
  C3DEntity* GetOwner() const { return m_owner; }
  std::uint32_t GetDownloadId() const { return m_downloadId; }

 protected:
  ZARO::ITask* m_engineTask = nullptr;
  int m_queueIndex;
  // Room for the names the store holds, which run to about 60 characters.
  InlineText<72> m_resourceName;
  VFS::IDownLoad* m_download = nullptr;
  std::uint32_t m_downloadId = 0;
  C3DEntity* m_owner;
};

// An immediate operation that entity cannot apply at once, turned into the
// queued operation of the same kind (which never downloads) and filed in the
// entity's slot of its channel, position or index; op itself is released.
// Any other operation, an immediate one that removes a piece and a dead one
// are answered unchanged.
OwnedOperation MakeQueuedOperation(C3DEntity* entity, OwnedOperation op, int queueIndex, bool loadThroughModel);

}  // namespace KOV_CLIENT
