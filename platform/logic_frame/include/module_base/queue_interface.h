#pragma once
// The queue interface of the queue component (0x1201, the component client
// of type 51): the queue in front of the login servers. The client enqueues
// its user; the queue answers on the interface's dispatcher, with the login
// server to register with or with a request to enqueue again.
#include <cstdint>

#include "core/signal/signal_dispatcher.h"
#include "module_base/wellknown.h"

namespace queue_signal {
// One ComponentUserID: the login server (kind 52) to register with.
constexpr int kLobbyAssigned = 0x130003;
// No arguments: enqueue again (after 1000 ms).
constexpr int kRetry = 0x130001;
}  // namespace queue_signal

class IQueueInterface : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x1201;
  static constexpr int kComponentType = 51;

  class Remote {
   public:
    // Sent without waiting; the queue's answer comes as a signal.
    virtual void Enqueue(std::uint64_t user_number) = 0;

   protected:
    ~Remote() = default;
  };

  // Lives as long as the interface.
  virtual ISignalDispatcher* GetDispatcher() = 0;
  virtual Remote* GetRemote() = 0;

 protected:
  ~IQueueInterface() = default;
};
