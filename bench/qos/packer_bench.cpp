// Packing and unpacking a report package through the metadata packer, with
// the stand-in server's hand-written codec of the same fields as the anchor,
// run in the same binary: each benchmark reports x_hand_written, its time
// over the anchor's (the goal is 2 or less). Two packages of the common form
// the client sends, every array full (30 integers, 10 texts of 127 bytes):
// a full package of eight entries, and the client's one entry.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "qos/transport/qos_cs.h"
#include "qos/transport/zpl.h"
#include "qos_server/codec.h"

namespace {

void Text(char* slot, int length, char c) {
  for (int i = 0; i < length; ++i) slot[i] = static_cast<char>(c + i % 20);
}

std::unique_ptr<QOSCSPkg> Package(bool full) {
  auto pkg = std::make_unique<QOSCSPkg>();
  pkg->Head = {QOS_CS_MAGIC, 0, 0, QOS_REP, 10, 12345};
  QOSRep& rep = pkg->Body.QOSRep;
  rep.BusinessID = 114;
  Text(rep.CltID, 31, 'c');
  Text(rep.ServerID, 31, 's');
  rep.QosNum = full ? QOS_CS_MAX_REP : 1;
  for (int e = 0; e < rep.QosNum; ++e) {
    QOSCSQosRep& q = rep.QosList[e];
    q.QosID = 5301;
    q.AppendDescFlag = QOS_APPEND_DESC_COMM;
    QOSAppendDescComm& c = q.AppendDesc.Comm;
    c.IntNum = QOS_CS_ADINFO_MAX_INT;
    for (int i = 0; i < c.IntNum; ++i) c.IntList[i] = i * 7654321 + e;
    c.StrNum = QOS_CS_ADINFO_MAX_STR;
    for (int i = 0; i < c.StrNum; ++i) Text(c.StrList[i], 127, static_cast<char>('a' + i));
  }
  return pkg;
}

const zpl_meta* PkgMeta() { return zpl_find_meta_by_name(&g_zpl_qos_cs, "QOSCSPkg"); }

// The wire form; empty when it does not pack.
std::vector<std::uint8_t> Packed(const QOSCSPkg& pkg) {
  std::vector<std::uint8_t> out(kQosCsPkgSize);
  std::size_t size = out.size();
  if (zpl_pack(PkgMeta(), out.data(), &size, &pkg, sizeof pkg, 0) != 0) size = 0;
  out.resize(size);
  return out;
}

template <class F>
double NanosPer(F&& f) {
  constexpr int kRounds = 3000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) f();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_Pack(benchmark::State& state) {
  const auto pkg = Package(state.range(0) != 0);
  const std::vector<std::uint8_t> wire = Packed(*pkg);
  const auto decoded = qos_server::Decode(wire.data(), wire.size());
  if (!decoded) return state.SkipWithError("the package does not pack and decode");
  const qos_server::Message& message = *decoded;
  std::vector<std::uint8_t> out(kQosCsPkgSize), anchor_out;
  const auto pack = [&] {
    std::size_t size = out.size();
    zpl_pack(PkgMeta(), out.data(), &size, pkg.get(), sizeof *pkg, 0);
    benchmark::DoNotOptimize(size);
    return size;
  };
  const auto encode = [&] {
    qos_server::EncodeInto(message, anchor_out);
    benchmark::DoNotOptimize(anchor_out.data());
  };
  std::size_t bytes = 0;
  for (auto _ : state) bytes = pack();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["x_hand_written"] = NanosPer(pack) / NanosPer(encode);
}
BENCHMARK(BM_Pack)->Arg(1)->Arg(0)->ArgName("full");

void BM_Unpack(benchmark::State& state) {
  const std::vector<std::uint8_t> wire = Packed(*Package(state.range(0) != 0));
  if (wire.empty()) return state.SkipWithError("the package does not pack");
  auto pkg = std::make_unique<QOSCSPkg>();
  const auto unpack = [&] {
    std::size_t host = sizeof *pkg, in = wire.size();
    zpl_unpack(PkgMeta(), pkg.get(), &host, wire.data(), &in, 10);
    benchmark::DoNotOptimize(pkg->Body.QOSRep.QosNum);
  };
  const auto decode = [&] {
    auto message = qos_server::Decode(wire.data(), wire.size());
    benchmark::DoNotOptimize(message);
  };
  for (auto _ : state) unpack();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wire.size()));
  state.counters["x_hand_written"] = NanosPer(unpack) / NanosPer(decode);
}
BENCHMARK(BM_Unpack)->Arg(1)->Arg(0)->ArgName("full");

}  // namespace
