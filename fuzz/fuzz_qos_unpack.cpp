// Random bytes as a datagram received by the QoS transport, through
// rqos_unpack_msg. Whatever unpacks must pack again, and what that packs to
// must unpack and pack to the same bytes and the same structure.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "qos/transport/rqos_internal.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

const rqos_meta& Meta() {
  static const rqos_meta meta = [] {
    rqos_protohandle h{};
    Check(rqos_create_protohandle(&h) == 0);
    return h.meta;
  }();
  return meta;
}

std::vector<std::uint8_t> Pack(const QOSCSPkg& pkg) {
  std::vector<std::uint8_t> out(kQosCsPkgSize);
  std::size_t size = out.size();
  Check(zpl_pack(Meta().cs_pkg, out.data(), &size, &pkg, sizeof pkg, 0) == 0);
  out.resize(size);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto first = std::make_unique<QOSCSPkg>();
  if (rqos_unpack_msg(&Meta(), first.get(), data, size) != 0) return 0;
  const std::vector<std::uint8_t> packed = Pack(*first);

  auto second = std::make_unique<QOSCSPkg>();
  Check(rqos_unpack_msg(&Meta(), second.get(), packed.data(), packed.size()) == 0);
  Check(Pack(*second) == packed);
  auto third = std::make_unique<QOSCSPkg>();
  Check(rqos_unpack_msg(&Meta(), third.get(), packed.data(), packed.size()) == 0);
  Check(std::memcmp(second.get(), third.get(), sizeof(QOSCSPkg)) == 0);
  Check(second->Head.Cmd == first->Head.Cmd && second->Head.Seq == first->Head.Seq);
  return 0;
}
