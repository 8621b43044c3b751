// The cloud bridge's stand-in. Each export answers how many calls the bridge
// has received so far, this one included, so that callers can tell its
// answer from a made-up one.
#include <cstdint>
#include <string>

#include "cloudgate/cloudgate_stand_in.h"

namespace {

std::string g_received;
std::int32_t g_calls = 0;

std::int32_t Receive(const std::string& line) {
  g_received += line;
  g_received += '\n';
  return ++g_calls;
}

}  // namespace

#define CLOUDGATE_EXPORT extern "C" __attribute__((visibility("default")))

CLOUDGATE_EXPORT std::int32_t SendData(const char* data, std::uint32_t length) {
  return Receive("SendData:" + (data != nullptr ? std::string(data, length) : std::string("(null)")));
}

CLOUDGATE_EXPORT std::int32_t PushCommand() { return Receive("PushCommand"); }

CLOUDGATE_EXPORT std::int32_t PopCommand() { return Receive("PopCommand"); }

CLOUDGATE_EXPORT const char* CloudGateReceived(std::uint32_t* length) {
  if (length != nullptr) *length = static_cast<std::uint32_t>(g_received.size());
  return g_received.c_str();
}

CLOUDGATE_EXPORT void CloudGateForget() {
  g_received.clear();
  g_calls = 0;
}
