#pragma once
// The stand-in server's component "QUEUE" (kind 51): it takes the test
// accounts in and answers an Enqueue with the login server to register
// with (a push of 0x130003), or with a request to enqueue again (0x130001)
// as often as the run's faults ask.
#include "served_logic.h"

namespace kvzk2_server {

class QueueLogic final : public ServedLogic {
 public:
  explicit QueueLogic(World& world);
};

}  // namespace kvzk2_server
