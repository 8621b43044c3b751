/*
 * Lets a task make a remote call as if it were a local one. The result travels from the centre
 * through the pending entry into the caller's reader, and the entry's state change wakes the task.
 * Each way out after AddCall removes the entry again, so it never outlives the references it
 * holds.
 */
#include "platform/logic_frame/src/remote_call/call_and_wait.h"

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "os/tick.h"

namespace {

// Lives in the centre from the send to the end of the wait; its result
// resumes the waiting task.
class WaitingCall final : public IPendingCall {
 public:
  WaitingCall(IRemoteCallResult& reader, std::uint32_t task) : reader_(reader), task_(task) {}
  void ReadResult(CIStream& result) override { reader_.ReadResult(result); }
  std::int32_t GetState(void*) override { return state_; }
  // The state is stored before the resume, so the woken task finds it when it queries the call.
  void SetState(std::int32_t state) override {
    state_ = state;
    g_GetRumoRegistry()->GetTaskScheduler()->ResumeTask(task_);
  }
  void Release() override { delete this; }
  void* GetResult(void*) override { return nullptr; }

 private:
  IRemoteCallResult& reader_;
  std::uint32_t task_;
  std::int32_t state_ = rmi::kCallPending;
};

std::int32_t Failed(int error, std::uint32_t sig_id, const char* why) {
  g_Log<LogCat::SystemLog, LogLevel::error>("remote call ", sig_id, " ", why);
  g_GetRumoRegistry()->SetLastRemoteCallError(error);
  return error;
}

}  // namespace

std::int32_t g_CallAndWait(IRemoteCallCenter& centre, IRemoteCallSender& sender, TaskToken& token, std::uint32_t sig_id,
                           const CBasicStreamBuf& arguments, IRemoteCallResult& result, std::uint32_t timeout_ms) {
  ITask* task = g_GetRumoRegistry()->GetTaskScheduler()->GetCurrentTask();
  if (task == nullptr) return Failed(rmi::kErrorNoTask, sig_id, "outside a task");
  // Entered before the send, so that a result arriving at once already finds its entry.
  const std::uint32_t number = centre.AddCall(new WaitingCall(result, task->GetId()));
  if (sender.SendCall(sig_id, number, arguments) != 0) {
    centre.RemoveCall(number);
    return Failed(rmi::kErrorNotSent, sig_id, "not sent");
  }
  const std::uint32_t start = os::GetTickCount();
  std::int32_t state = 0;
  // Other wake-ups of the task (a signal's resume) sleep again for the rest.
  for (;;) {
    state = centre.QueryCall(number, nullptr, nullptr, nullptr);
    if (state == rmi::kCallDone || state == rmi::kCallFailed) break;
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const std::uint32_t waited = os::GetTickCount() - start;
    // Tested after the state, so a result that is already there wins over an expired time; a
    // timeout of 0 never sleeps.
    if (waited >= timeout_ms) break;
    task->Sleep(token, timeout_ms - waited);
  }
  centre.RemoveCall(number);
  if (state == rmi::kCallDone) return 0;
  if (state == rmi::kCallFailed) return Failed(rmi::kErrorFailed, sig_id, "failed");
  return Failed(rmi::kErrorTimeout, sig_id, "not answered in time");
}
