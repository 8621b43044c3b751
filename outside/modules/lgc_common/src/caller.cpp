/*
 * Sends a component's remote calls through its user's call sender. A waited call puts an Answer on
 * the stack, which takes the leading result and hands the remaining bytes to the caller's reader
 * function. Failures on the way come back as rmi::kTransportFailure instead of a server result.
 */
#include "caller.h"

#include "corekit/rumo_registry.h"
#include "module_base/remote_call.h"

namespace lgc {
namespace {

class Answer final : public IRemoteCallResult {
 public:
  explicit Answer(const std::function<void(std::int32_t, Reader&)>& rest) : rest_(rest) {}
  void ReadResult(CIStream& in) override {
    Reader reader(in);
    result = reader.I32();
    if (rest_) rest_(result, reader);
  }
  std::int32_t result = 0;

 private:
  // Refers to the parameter of Call, which lives until the wait is over.
  const std::function<void(std::int32_t, Reader&)>& rest_;
};

// Sets the error itself, since without a sender nothing else would record why the call failed.
std::int32_t NoUser() {
  _GetRumoRegistry()->SetLastRemoteCallError(rmi::kErrorNotSent);
  return rmi::kTransportFailure;
}

}  // namespace

std::int32_t Caller::Call(TaskToken& token, std::uint32_t sig_id, const Bytes& arguments,
                          const std::function<void(std::int32_t, Reader&)>& rest) {
  IRemoteCallSender* sender = user_ != nullptr ? user_->GetCallSender() : nullptr;
  if (sender == nullptr) return NoUser();
  Answer answer(rest);
  // answer.result may still be its initial 0 here, which would read as success.
  if (sender->CallAndWait(token, sig_id, arguments, answer) != 0) return rmi::kTransportFailure;
  return answer.result;
}

bool Caller::Send(std::uint32_t sig_id, const Bytes& arguments) {
  IRemoteCallSender* sender = user_ != nullptr ? user_->GetCallSender() : nullptr;
  return sender != nullptr && sender->SendCall(sig_id, 0, arguments) == 0;
}

}  // namespace lgc
