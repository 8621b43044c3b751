// Random bytes as a datagram received by the QoS transport, through
// rqos_unpack_msg. Whatever unpacks must pack again, and what that packs to
// must unpack and pack to the same bytes and the same structure; the
// packer's planned runs and its walk agree on everything.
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

// The planned run and the walk give the same result, the same counts and
// the same structure, whatever the bytes; and pack what they read alike.
void SameAsTheWalk(const std::uint8_t* data, std::size_t size) {
  auto planned = std::make_unique<QOSCSPkg>();
  auto walked = std::make_unique<QOSCSPkg>();
  std::memset(planned.get(), 0, sizeof(QOSCSPkg));
  std::memset(walked.get(), 0, sizeof(QOSCSPkg));
  std::size_t planned_host = sizeof(QOSCSPkg), walked_host = sizeof(QOSCSPkg), planned_in = size, walked_in = size;
  const int a = zpl_unpack(Meta().cs_pkg, planned.get(), &planned_host, data, &planned_in, 0);
  const int b = zpl_unpack_by_walk(Meta().cs_pkg, walked.get(), &walked_host, data, &walked_in, 0);
  Check(a == b && planned_host == walked_host && planned_in == walked_in);
  Check(std::memcmp(planned.get(), walked.get(), sizeof(QOSCSPkg)) == 0);
  std::vector<std::uint8_t> by_plan(kQosCsPkgSize), by_walk(kQosCsPkgSize);
  std::size_t plan_size = by_plan.size(), walk_size = by_walk.size();
  const int c = zpl_pack(Meta().cs_pkg, by_plan.data(), &plan_size, planned.get(), sizeof(QOSCSPkg), 0);
  const int d = zpl_pack_by_walk(Meta().cs_pkg, by_walk.data(), &walk_size, walked.get(), sizeof(QOSCSPkg), 0);
  Check(c == d && plan_size == walk_size && std::memcmp(by_plan.data(), by_walk.data(), plan_size) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SameAsTheWalk(data, size);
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
