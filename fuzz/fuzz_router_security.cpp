// Random bytes as a received routed packet, through CRouterSecurity's
// Unprotect, Digest and Protect. Unprotect reads only within the size it is
// given; a packet protected and then unprotected comes back as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "module_base/router_security.h"

namespace {

using namespace routed_packet;

void Check(bool ok) {
  if (!ok) std::abort();
}

std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// A client's and a server's protection under one key.
CRouterSecurity& Side(RouterSide side) {
  static CRouterSecurity* sides[2] = {};
  static const bool keyed = [] {
    g_GetRumoRegistry()->GetSettings()->SetNamedString(kRouterSecurityKeySetting, "the fuzzer's router key");
    sides[0] = new CRouterSecurity(RouterSide::kClient);
    sides[1] = new CRouterSecurity(RouterSide::kServer);
    return true;
  }();
  (void)keyed;
  return *sides[side == RouterSide::kClient ? 0 : 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kHeaderSize + kMaxBody) return 0;
  const auto size32 = static_cast<std::uint32_t>(size);
  const std::uint8_t* p = data;
  CRouterSecurity& client = Side(RouterSide::kClient);
  CRouterSecurity& server = Side(RouterSide::kServer);
  if (server.Unprotect(p, size32)) {
    Check(Get32(p + kLengthOffset) == Get32(data + kLengthOffset));
    Check((p[kFlagsOffset] & kProtected) == 0);
    server.IsRouteAllowed(p);
  } else {
    Check(p == data);
  }
  if (size < kHeaderSize) return 0;
  const std::uint32_t n = Get32(data + kLengthOffset);
  if (n > size - kHeaderSize) return 0;
  // A packet that holds its body: digested, then protected and back.
  server.Digest(data);
  const std::vector<std::uint8_t> clear(data, data + kHeaderSize + n);
  p = clear.data();
  if (!client.Protect(p)) return 0;
  const std::vector<std::uint8_t> sealed(p, p + kHeaderSize + PaddedLength(n));
  p = sealed.data();
  Check(server.Unprotect(p, static_cast<std::uint32_t>(sealed.size())));
  Check(std::memcmp(p, clear.data(), kFlagsOffset) == 0);
  Check((p[kFlagsOffset] & kProtected) == 0);
  Check(std::memcmp(p + kFlagsOffset + 1, clear.data() + kFlagsOffset + 1, kHeaderSize - kFlagsOffset - 1 + n) == 0);
  return 0;
}
