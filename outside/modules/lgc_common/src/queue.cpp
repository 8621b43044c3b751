/*
 * Connects the queue's remote calls with local signals. Attach gives the caller its user and
 * registers one slot per signal; an incoming push runs through its slot to OnPush, which checks
 * the sender and dispatches the signal. Enqueue goes the other way, sending the user number as 8
 * bytes.
 */
#include "queue.h"

#include "module_base/login_calls.h"
#include "module_base/remote_call.h"

namespace lgc {
namespace {

class PushSlot final : public IRemoteCallSlot {
 public:
  PushSlot(QueueInterface& queue, int signal) : queue_(queue), signal_(signal) {}
  void Invoke(const ComponentUserID& caller, CIStream& arguments, std::uint32_t) override {
    queue_.OnPush(caller, signal_, arguments);
  }
  const char* GetName() override { return signal_ == queue_signal::kLobbyAssigned ? "LobbyAssigned" : "Retry"; }
  // The slot deletes itself, so it must come from new, as in Serve, and not be touched afterwards.
  void Release() override { delete this; }

 private:
  QueueInterface& queue_;
  int signal_;
};

// Enters a slot on the table, whatever its kind.
void Serve(IRemoteCallTable* table, QueueInterface& queue, int signal) {
  if (table != nullptr) table->Register(static_cast<std::uint32_t>(signal), new PushSlot(queue, signal), 2);
}

}  // namespace

std::int32_t QueueInterface::QueryInterface(std::uint32_t interface_id, void** out) {
  // On an unknown id, out is left unwritten.
  if (interface_id != kInterfaceId && interface_id != IWellknown::kInterfaceId) return kWellknownFail;
  *out = static_cast<IQueueInterface*>(this);
  return 0;
}

void QueueInterface::Enqueue(std::uint64_t user_number) {
  Bytes arguments;
  Writer(arguments).U64(user_number);
  caller_.Send(login_call::kEnqueue, arguments);
}

void QueueInterface::Attach(IComponentUser* user, IInterfaceCenter* centre) {
  caller_.SetUser(user);
  IRemoteCallTable* table = user != nullptr ? user->GetCallTable() : nullptr;
  Serve(table, *this, queue_signal::kLobbyAssigned);
  Serve(table, *this, queue_signal::kRetry);
  if (centre != nullptr) centre->Register(kInterfaceId, this);
}

void QueueInterface::Detach(IInterfaceCenter* centre) {
  caller_.SetUser(nullptr);
  if (centre != nullptr) centre->Unregister(kInterfaceId);
}

void QueueInterface::OnPush(const ComponentUserID& caller, int signal, CIStream& arguments) {
  // Only the queue assigns login servers; the login servers' pushes are theirs.
  if (caller.kind != kComponentType) return;
  // Stays empty for a retry. For an assignment it holds the id alone, 4 + 8 = 12 bytes; a push too
  // short for that throws before anything is dispatched.
  Bytes emitted;
  if (signal == queue_signal::kLobbyAssigned) {
    Reader in(arguments);
    Writer(emitted).Id(in.Id());
  }
  dispatcher_.Dispatch(signal, emitted);
}

}  // namespace lgc
