// Random bytes as a datagram received by the QoS stand-in, through its own
// codec: a datagram it takes must encode again to bytes that decode to the
// same message, and nothing is read outside what was received.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "qos_server/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of its own size, so that a read past the datagram is caught.
  const std::vector<std::uint8_t> datagram(data, data + size);
  const std::optional<qos_server::Message> message = qos_server::Decode(datagram.data(), datagram.size());
  if (!message) return 0;
  const std::vector<std::uint8_t> encoded = qos_server::Encode(*message);
  const std::optional<qos_server::Message> again = qos_server::Decode(encoded.data(), encoded.size());
  if (!again || qos_server::Encode(*again) != encoded) std::abort();
  return 0;
}
