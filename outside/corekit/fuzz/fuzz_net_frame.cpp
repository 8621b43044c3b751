// Random bytes as a received TCP stream, through the network stand-in's
// frame reader. The first byte chooses how the stream is cut into reads.
// Every frame handed out must be sound and lie inside what was received.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/frame.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 64;
  ++data;
  --size;
  using corekit::net::FrameReader;
  FrameReader reader(0);
  std::size_t given = 0;
  bool refused = false;
  while (given < size && !refused) {
    std::size_t room = 0;
    std::uint8_t* p = reader.Room(&room);
    Check(room > 0);
    const std::size_t n = std::min({room, chunk, size - given});
    std::memcpy(p, data + given, n);
    reader.Commit(n);
    given += n;
    for (;;) {
      const std::uint8_t* frame = nullptr;
      std::uint32_t length = 0;
      const char* error = nullptr;
      const FrameReader::Status status = reader.Next(&frame, &length, &error);
      if (status == FrameReader::Status::kNeedMore) break;
      if (status == FrameReader::Status::kError) {
        Check(error != nullptr);
        refused = true;
        break;
      }
      Check(length <= corekit::net::kMaxFrame && corekit::net::CheckFrame(frame, length) == nullptr);
      const corekit::net::PacketHeader h = corekit::net::ReadHeader(frame);
      // Reading the whole message touches nothing outside the frame.
      volatile std::uint8_t sum = corekit::net::EnvelopeMatches(frame) ? 1 : 0;
      const std::uint8_t* payload = corekit::net::Payload(frame);
      for (std::uint32_t i = 0; i < h.payload_length; ++i) sum = sum + payload[i];
    }
  }
  Check(reader.Pending() <= given);
  return 0;
}
