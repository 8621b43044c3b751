// Random bytes as a received TCP stream, through the network stand-in's
// frame reader and, for every protected frame and for the input itself,
// through CRouterSecurity's Digest and Unprotect. The first byte chooses how
// the stream is cut into reads. Every frame handed out must be sound and lie
// inside what was received; Unprotect reads only within the size it is given.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/registry/rumo_registry_access.h"
#include "module_base/router_security.h"
#include "net/frame.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

CRouterSecurity& Security() {
  static CRouterSecurity* security = [] {
    g_GetRumoRegistry()->GetSettings()->SetNamedString(kRouterSecurityKeySetting, "the fuzzer's router key");
    return new CRouterSecurity;
  }();
  return *security;
}

void Unprotect(const std::uint8_t* packet, std::uint32_t size) {
  const std::uint8_t* p = packet;
  if (!Security().Unprotect(p, size)) {
    Check(p == packet);
    return;
  }
  using corekit::net::Get32;
  Check(Get32(p + routed_packet::kLengthOffset) == Get32(packet + routed_packet::kLengthOffset));
  Check((p[routed_packet::kFlagsOffset] & routed_packet::kProtected) == 0);
  Security().IsRouteAllowed(p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Unprotect(data, static_cast<std::uint32_t>(size));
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
      if ((h.flags & routed_packet::kProtected) != 0) {
        Security().Digest(frame);
        Unprotect(frame, length - corekit::net::kDigestSize);
      }
    }
  }
  Check(reader.Pending() <= given);
  return 0;
}
