#pragma once
// Remote calls. A call is a CEventRemoteCall naming a target, a caller, the
// SigID of the called operation, a call number and the serialised arguments;
// its answer is a CEventCallResult with the same call number. The serving
// side keeps a remote-call table per target id that maps SigIDs to slots;
// the calling side keeps its pending calls by call number.
#include <cstdint>

#include "core/component_user_id.h"
#include "core/stream/stream.h"
#include "corekit/task_scheduler.h"
#include "module_base/event.h"
#include "module_base/wellknown.h"

// One served operation, made by the code that serves it. It answers through
// its component's sender.
class IRemoteCallSlot {
 public:
  // Reads the arguments and runs the operation; may throw, which drops the call.
  virtual void Invoke(const ComponentUserID& caller, CIStream& arguments, std::uint32_t call_number) = 0;
  // Used in log lines.
  virtual const char* GetName() = 0;
  virtual void Release() = 0;

 protected:
  ~IRemoteCallSlot() = default;
};

// A call awaiting its result, made by the calling code.
class IPendingCall {
 public:
  // Reads the result; may throw, which fails the call.
  virtual void ReadResult(CIStream& result) = 0;
  virtual std::int32_t GetState(void* argument) = 0;
  // 2 the result was read, 3 the call failed.
  virtual void SetState(std::int32_t state) = 0;
  virtual void Release() = 0;
  virtual void* GetResult(void* argument) = 0;

 protected:
  ~IPendingCall() = default;
};

// Reads the result of a call made with CallAndWait, as the caller's code
// knows its form.
class IRemoteCallResult {
 public:
  // May throw (stream_error above all), which fails the call.
  virtual void ReadResult(CIStream& result) = 0;

 protected:
  ~IRemoteCallResult() = default;
};

// What sends on behalf of a component's user: the component client itself,
// or a component server's record of one remote user.
class IRemoteCallSender {
 public:
  // A call of sig_id under call_number with the serialised arguments: 0
  // when sent, else the pipe's failure (-1 when the sender may not call now).
  // Call number 0 asks for no result.
  virtual std::int32_t SendCall(std::uint32_t sig_id, std::uint32_t call_number, const CBasicStreamBuf& arguments) = 0;
  // The result of call_number, status 0, to the caller to.
  virtual std::int32_t SendResult(const ComponentUserID& to, std::uint32_t call_number,
                                  const CBasicStreamBuf& result) = 0;
  // The id the calls go out as.
  virtual const ComponentUserID* GetId() = 0;
  // Inside a task: sends the call and suspends the task until its result
  // has been read into result (0), or the call failed: not sent, answered
  // with a failure or with a result result could not read, or not answered
  // within the application's RMI time-out. A failure sets the registry's
  // last remote-call error to its rmi error code and answers that code.
  virtual std::int32_t CallAndWait(TaskToken& token, std::uint32_t sig_id, const CBasicStreamBuf& arguments,
                                   IRemoteCallResult& result) = 0;

 protected:
  ~IRemoteCallSender() = default;
};

namespace rmi {
// Table kinds.
constexpr std::uint32_t kOpenTable = 0;  // accepts both sides
constexpr std::uint32_t kUserTable = 1;  // the calls of one user
constexpr std::uint32_t kOwnTable = 2;   // the process's own operations
// Table states, set by the component layer.
constexpr std::int32_t kLoggedOut = 0;
constexpr std::int32_t kRegistered = 1;
constexpr std::int32_t kLoggedIn = 2;
// At most this many call tasks of one table run at a time.
constexpr std::uint32_t kMaxRunningCalls = 5;
// Pending call states (0: no such call).
constexpr std::int32_t kCallPending = 1;
constexpr std::int32_t kCallDone = 2;
constexpr std::int32_t kCallFailed = 3;
// The registry's last remote-call error after a failed CallAndWait.
constexpr int kErrorNotSent = 1;
constexpr int kErrorFailed = 2;
constexpr int kErrorTimeout = 3;
constexpr int kErrorNoTask = 4;
// What a remote object of the login interfaces answers for a call whose
// rmi error is set (the server's own results are never this).
constexpr std::int32_t kTransportFailure = -1000;
}  // namespace rmi

// The slots of one target id, and the guard over its calls: refused while
// the user is logged out, at most five at a time, and held by one task at a
// time, handed on in arrival order.
class IRemoteCallTable {
 public:
  // Scheduler tasks inside calls of this table.
  virtual std::uint32_t GetRunningCount() = 0;
  // Running tasks that neither hold the table nor wait for it.
  virtual std::uint32_t CountDetached() = 0;
  virtual bool IsOpen() = 0;
  virtual bool IsUserTable() = 0;
  virtual bool IsOwnTable() = 0;
  virtual bool AcceptsUserSide() = 0;
  virtual bool AcceptsOwnSide() = 0;
  virtual bool HasSignal(std::uint32_t sig_id) = 0;
  // Mode 0 enters the slot on a user table and the SigID as a signal on an own
  // table; mode 1 the other way round; mode 2 enters the slot on any table;
  // other modes do nothing. A SigID already entered keeps its first entry
  // (an assertion failure is recorded). The table takes over the slot's
  // reference when it enters the slot; a slot not entered stays the caller's.
  virtual void Register(std::uint32_t sig_id, IRemoteCallSlot* slot, std::int32_t mode) = 0;
  // Runs the slot of sig_id; dropped with an error line while a user table is
  // logged out, when no slot has the SigID, or when the slot throws.
  virtual void Dispatch(const ComponentUserID& caller, std::uint32_t sig_id, CIStream& arguments,
                        std::uint32_t call_number) = 0;
  virtual void AddRunningTask(std::uint32_t task_id) = 0;
  virtual void RemoveRunningTask(std::uint32_t task_id) = 0;
  virtual void Release() = 0;
  virtual void SetState(std::int32_t state) = 0;
  // false with "rmi level error." when the state is below required_state, or
  // with "too many rmi call from one client." when five calls already run.
  virtual bool CheckFlood(std::int32_t required_state) = 0;
  // Makes the running task the holder of the table. When another task holds
  // it, the running task queues and suspends on token until it is handed the
  // table; then the flood guard decides, and a refused task hands the table on
  // at once. Returns whether the task holds the table and may go on.
  virtual bool SuspendTask(TaskToken& token, std::int32_t required_state) = 0;
  // The holder lets go: the oldest waiting task is resumed as the new holder,
  // or the table becomes free. Nothing when the running task is not the
  // holder. Returns the running task's id.
  virtual std::uint32_t ResumeTask() = 0;
  // The holder's task id; 0 when the table is free.
  virtual std::uint32_t GetOccupant() = 0;
  virtual std::uint32_t GetWaitingCount() = 0;

 protected:
  ~IRemoteCallTable() = default;
};

// The one remote-call centre of an application.
class IRemoteCallCenter : public IWellknown {
 public:
  // Call requests (class 0) and results (class 1) from a peer; other classes
  // are ignored. A request names its sender as its caller, and a numeric
  // sender (a user client) may only call its own tables and never sends
  // results ("Illegal Call Request.", "Illegal Call Result.").
  virtual void OnEvent(const ComponentUserID& from, IEvent* event) = 0;
  // A user table for id; null when id has a table.
  virtual IRemoteCallTable* CreateTable(const ComponentUserID& id) = 0;
  // Releases the table of id and forgets id; the number of ids forgotten.
  virtual std::uint32_t DestroyTable(const ComponentUserID& id) = 0;
  // The table of the own id, made on first use.
  virtual IRemoteCallTable* GetOwnTable() = 0;
  // Enters the table of existing_id also under new_id; null when existing_id
  // has none or new_id has one.
  virtual IRemoteCallTable* AliasTable(const ComponentUserID& new_id, const ComponentUserID& existing_id) = 0;
  // Forgets id without releasing its table, which is returned (null when none).
  virtual IRemoteCallTable* RemoveTable(const ComponentUserID& id) = 0;
  // 0 for an unknown call number; otherwise the pending call's state, and for
  // state 2 its result in *value.
  virtual std::int32_t QueryCall(std::uint32_t call_number, void* argument, void** value, void* result_argument) = 0;
  // Releases and forgets a pending call; nothing when unknown.
  virtual void RemoveCall(std::uint32_t call_number) = 0;
  // Keeps pending under a new call number (1, 2, ...), which is returned; 0
  // for null.
  virtual std::uint32_t AddCall(IPendingCall* pending) = 0;
  // At most once a minute: "NET_PERF rmi <own id> server/client/result <a> <b> <c>".
  virtual void LogPerf() = 0;
  // Destroys the centre; tables or pending calls left are assertion failures.
  virtual void Dispose() = 0;

 protected:
  ~IRemoteCallCenter() = default;
};
