#pragma once
// The queue fixture's interface (the component client of type 51): the
// user's Enqueue, and the queue's pushes (0x130003 the login server,
// 0x130001 enqueue again) handed on as signals of its dispatcher.
#include <cstdint>

#include "caller.h"
#include "dispatcher.h"
#include "module_base/interface_center.h"
#include "module_base/queue_interface.h"

namespace lgc {

class QueueInterface final : public IQueueInterface, public IQueueInterface::Remote {
 public:
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override;
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }
  ISignalDispatcher* GetDispatcher() override { return &dispatcher_; }
  IQueueInterface::Remote* GetRemote() override { return this; }
  void Enqueue(std::uint64_t user_number) override;

  // Serves the pushes on the user's call table and enters the interface.
  void Attach(IComponentUser* user, IInterfaceCenter* centre);
  void Detach(IInterfaceCenter* centre);
  // A push of the queue (a caller of kind 51): its signal on the dispatcher.
  void OnPush(const ComponentUserID& caller, int signal, CIStream& arguments);

 private:
  Caller caller_;
  Dispatcher dispatcher_;
};

}  // namespace lgc
