#pragma once
// The client side of a component's remote calls, as the fixtures make them
// (module_base/login_calls.h): arguments written by hand, the call sent
// through the component's user and the task suspended until the answer,
// whose result and rest are read by hand.
#include <cstdint>
#include <functional>

#include "module_base/component_user.h"
#include "wire.h"

namespace lgc {

class Caller {
 public:
  // The user the calls go out as; null until the component has made it.
  void SetUser(IComponentUser* user) { user_ = user; }
  IComponentUser* User() const { return user_; }

  // The server's result; rest reads what follows it (when set) and may
  // throw, which fails the call. A failed call answers
  // rmi::kTransportFailure, its rmi error left as the registry's last
  // remote-call error.
  std::int32_t Call(TaskToken& token, std::uint32_t sig_id, const Bytes& arguments,
                    const std::function<void(std::int32_t result, Reader& rest)>& rest = nullptr);
  // Sent without waiting for an answer; false when it could not be sent.
  bool Send(std::uint32_t sig_id, const Bytes& arguments);

 private:
  IComponentUser* user_ = nullptr;
};

}  // namespace lgc
