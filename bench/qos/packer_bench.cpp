// Packing and unpacking a report package through the metadata packer beside
// a packer and an unpacker written by hand from the wire form over the same
// fixed structure (big-endian values, counted arrays, length-prefixed texts,
// the head's and the body's lengths, every count and text checked as the
// packer checks them). Two packages of the common form the client sends,
// every array full (30 integers, 10 texts of 127 bytes): a full package of
// eight entries, and the client's one entry.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/ratio.h"
#include "qos/transport/qos_cs.h"
#include "qos/transport/zpl.h"

namespace {

// Writes no terminator, so the slot must already be zeroed past length. The characters cycle
// through 20 values: with 'c' they run from 'c' to 'v' and start over at i = 20.
void Text(char* slot, int length, char c) {
  for (int i = 0; i < length; ++i) slot[i] = static_cast<char>(c + i % 20);
}

// make_unique value-initialises the package, and the fill relies on it: fields not set here, such
// as QosVal, read as zero, and every text written by Text ends at a zero byte.
std::unique_ptr<QOSCSPkg> Package(bool full) {
  auto pkg = std::make_unique<QOSCSPkg>();
  // The lengths may stay zero in the struct, since HandPacker::Pack reads neither HeadLen nor
  // BodyLen from it and writes its own.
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
    // Gives each slot of an entry its own value, so a swapped or skipped integer shows in the byte
    // comparison. The largest, i = 29 with e = 7, is 221975316 and fits 32 bits.
    for (int i = 0; i < c.IntNum; ++i) c.IntList[i] = i * 7654321 + e;
    c.StrNum = QOS_CS_ADINFO_MAX_STR;
    for (int i = 0; i < c.StrNum; ++i) Text(c.StrList[i], 127, static_cast<char>('a' + i));
  }
  return pkg;
}

// Found once, as the transport does.
const zpl_meta* PkgMeta() {
  // The lookup runs on the first call, which both benchmarks make through Packed before timing
  // starts. The timed blocks then pay for no more than the check that the static is initialised.
  static const zpl_meta* const meta = zpl_find_meta_by_name(&g_zpl_qos_cs, "QOSCSPkg");
  return meta;
}

// The hand-written pair, for a report package (every append-description kind).
class HandPacker {
 public:
  // The wire form of pkg into out (capacity size); its length, 0 when it does
  // not pack.
  static std::size_t Pack(const QOSCSPkg& pkg, std::uint8_t* out, std::size_t size) {
    Writer w{out, out + size};
    const QOSCSPkgHead& h = pkg.Head;
    w.U16(h.Magic);
    // The head's size on the wire: four 16-bit fields and two 32-bit ones, 4 * 2 + 2 * 4 = 16.
    w.U16(16);
    // Remembers where the body's length belongs. It isn't known until the body is written, so a
    // zero holds the place.
    std::uint8_t* body_length = w.p;
    w.U16(0);
    w.U16(h.Cmd);
    w.U32(static_cast<std::uint32_t>(h.ProtoVer));
    w.U32(h.Seq);
    if (h.Cmd != QOS_REP) return 0;
    std::uint8_t* body = w.p;
    const QOSRep& r = pkg.Body.QOSRep;
    w.U32(static_cast<std::uint32_t>(r.BusinessID));
    w.Text(r.CltID, sizeof r.CltID);
    w.Text(r.ServerID, sizeof r.ServerID);
    w.U32(static_cast<std::uint32_t>(r.QosNum));
    // The declared count goes out unchanged before Count limits it for the loop. A negative one is
    // therefore written as it stands and followed by no entries, while one past the maximum makes
    // the whole pack fail.
    const int entries = Count(r.QosNum, QOS_CS_MAX_REP, w);
    for (int e = 0; e < entries; ++e) {
      const QOSCSQosRep& q = r.QosList[e];
      w.U32(static_cast<std::uint32_t>(q.QosID));
      w.U32(static_cast<std::uint32_t>(q.QosVal));
      w.U32(static_cast<std::uint32_t>(q.AppendDescFlag));
      if (q.AppendDescFlag == QOS_APPEND_DESC_NO) {
        w.U32(static_cast<std::uint32_t>(q.AppendDesc.No.Res));
      } else if (q.AppendDescFlag == QOS_APPEND_DESC_COMM) {
        const QOSAppendDescComm& c = q.AppendDesc.Comm;
        w.U32(static_cast<std::uint32_t>(c.IntNum));
        const int ints = Count(c.IntNum, QOS_CS_ADINFO_MAX_INT, w);
        for (int i = 0; i < ints; ++i) w.U32(static_cast<std::uint32_t>(c.IntList[i]));
        w.U32(static_cast<std::uint32_t>(c.StrNum));
        const int texts = Count(c.StrNum, QOS_CS_ADINFO_MAX_STR, w);
        for (int i = 0; i < texts; ++i) w.Text(c.StrList[i], sizeof c.StrList[i]);
      } else if (q.AppendDescFlag == QOS_APPEND_DESC_KVGAME) {
        const QOSAppendDescKvGame& k = q.AppendDesc.KvGame;
        const QosAdInfo& a = k.AdInfo;
        // The order of this list is the wire order and must match the list of pointers in Unpack.
        for (const std::int32_t v : {k.Uin, k.Time, a.StatType, a.StatID, a.Reserved1, a.Reserved2})
          w.U32(static_cast<std::uint32_t>(v));
        w.Text(a.IP, sizeof a.IP);
        w.U32(static_cast<std::uint32_t>(a.IntNum));
        const int ints = Count(a.IntNum, QOS_CS_ADINFO_MAX_INT, w);
        for (int i = 0; i < ints; ++i) w.U32(static_cast<std::uint32_t>(a.IntList[i]));
        w.U32(static_cast<std::uint32_t>(a.StrNum));
        const int texts = Count(a.StrNum, QOS_CS_ADINFO_MAX_STR, w);
        for (int i = 0; i < texts; ++i) w.Text(a.StrList[i], sizeof a.StrList[i]);
        w.U32(static_cast<std::uint32_t>(a.Resvlen));
        // Count runs before the body of Bytes, so a length past the maximum has already cleared
        // w.ok and nothing is copied.
        w.Bytes(a.Resv, Count(a.Resvlen, QOS_CS_ADINFO_BLOB_LEN, w));
        w.U32(static_cast<std::uint32_t>(a.Bloblen));
        w.Bytes(a.Blob, Count(a.Bloblen, QOS_CS_ADINFO_BLOB_LEN, w));
      }
    }
    // Must come before the length is patched: with ok still set, the two bytes at body_length are
    // known to lie inside the buffer.
    if (!w.ok) return 0;
    // With one full entry the body is 80 bytes of fixed part (4 + 36 + 36 + 4) and 1460 of entry
    // (12 + 4 + 120 + 4 + 10 * 132), 1540 in all. That is 0x0604, stored as 06 then 04, and Pack
    // returns 1556.
    const auto n = static_cast<std::uint16_t>(w.p - body);
    body_length[0] = static_cast<std::uint8_t>(n >> 8);
    body_length[1] = static_cast<std::uint8_t>(n);
    return static_cast<std::size_t>(w.p - out);
  }

  // The package at in (size bytes) into pkg; false at the first fault.
  static bool Unpack(const std::uint8_t* in, std::size_t size, QOSCSPkg& pkg) {
    Reader r{in, in + size};
    QOSCSPkgHead& h = pkg.Head;
    // The head is read without a check per field, because a short input makes the reader return
    // zeros and clears r.ok, which is tested once after the last field.
    h.Magic = r.U16();
    h.HeadLen = r.U16();
    h.BodyLen = r.U16();
    h.Cmd = r.U16();
    h.ProtoVer = static_cast<std::int32_t>(r.U32());
    h.Seq = r.U32();
    // The lengths say where each part ends: bytes a newer sender added are skipped.
    if (!r.ok || h.HeadLen < 16 || h.HeadLen > size) return false;
    r.p = in + h.HeadLen;
    if (h.Cmd != QOS_REP) return false;
    const std::uint8_t* body = r.p;
    QOSRep& rep = pkg.Body.QOSRep;
    rep.BusinessID = static_cast<std::int32_t>(r.U32());
    r.Text(rep.CltID, sizeof rep.CltID);
    r.Text(rep.ServerID, sizeof rep.ServerID);
    rep.QosNum = static_cast<std::int32_t>(r.U32());
    const int entries = Count(rep.QosNum, QOS_CS_MAX_REP, r);
    // Stops at the first bad entry. The inner loops don't test r.ok, but they are bounded by
    // Count, and after a fault their reads give 0 without moving. On a false return pkg may be
    // partly overwritten.
    for (int e = 0; e < entries && r.ok; ++e) {
      QOSCSQosRep& q = rep.QosList[e];
      q.QosID = static_cast<std::int32_t>(r.U32());
      q.QosVal = static_cast<std::int32_t>(r.U32());
      q.AppendDescFlag = static_cast<std::int32_t>(r.U32());
      if (q.AppendDescFlag == QOS_APPEND_DESC_NO) {
        q.AppendDesc.No.Res = static_cast<std::int32_t>(r.U32());
      } else if (q.AppendDescFlag == QOS_APPEND_DESC_COMM) {
        QOSAppendDescComm& c = q.AppendDesc.Comm;
        c.IntNum = static_cast<std::int32_t>(r.U32());
        const int ints = Count(c.IntNum, QOS_CS_ADINFO_MAX_INT, r);
        for (int i = 0; i < ints; ++i) c.IntList[i] = static_cast<std::int32_t>(r.U32());
        c.StrNum = static_cast<std::int32_t>(r.U32());
        const int texts = Count(c.StrNum, QOS_CS_ADINFO_MAX_STR, r);
        for (int i = 0; i < texts; ++i) r.Text(c.StrList[i], sizeof c.StrList[i]);
      } else if (q.AppendDescFlag == QOS_APPEND_DESC_KVGAME) {
        QOSAppendDescKvGame& k = q.AppendDesc.KvGame;
        QosAdInfo& a = k.AdInfo;
        // Pointers here, since the values are stored rather than read.
        for (std::int32_t* v : {&k.Uin, &k.Time, &a.StatType, &a.StatID, &a.Reserved1, &a.Reserved2})
          *v = static_cast<std::int32_t>(r.U32());
        r.Text(a.IP, sizeof a.IP);
        a.IntNum = static_cast<std::int32_t>(r.U32());
        const int ints = Count(a.IntNum, QOS_CS_ADINFO_MAX_INT, r);
        for (int i = 0; i < ints; ++i) a.IntList[i] = static_cast<std::int32_t>(r.U32());
        a.StrNum = static_cast<std::int32_t>(r.U32());
        const int texts = Count(a.StrNum, QOS_CS_ADINFO_MAX_STR, r);
        for (int i = 0; i < texts; ++i) r.Text(a.StrList[i], sizeof a.StrList[i]);
        a.Resvlen = static_cast<std::int32_t>(r.U32());
        r.Bytes(a.Resv, Count(a.Resvlen, QOS_CS_ADINFO_BLOB_LEN, r));
        a.Bloblen = static_cast<std::int32_t>(r.U32());
        r.Bytes(a.Blob, Count(a.Bloblen, QOS_CS_ADINFO_BLOB_LEN, r));
      }
    }
    // Reads are bounded by the end of the input, so the declared body length is compared
    // afterwards: it must cover what was read and fit in what follows the head. For 1540 bytes
    // read, a BodyLen of 1539 is refused, and 1550 passes if ten more bytes are there.
    const auto taken = static_cast<std::size_t>(r.p - body);
    return r.ok && h.BodyLen >= taken && h.BodyLen <= static_cast<std::size_t>(in + size - body);
  }

 private:
  // A cursor over the output whose first fault sticks: once ok is false, each later write does
  // nothing, so Pack can test it once at the end.
  struct Writer {
    std::uint8_t* p;
    std::uint8_t* end;
    bool ok = true;
    // The assignment is intended: it records the result and returns it. With 3 bytes left a U32
    // fails, and a U16 after it is refused too, although it would fit, so no field lands in
    // another's place.
    bool Room(std::size_t n) { return ok = ok && static_cast<std::size_t>(end - p) >= n; }
    void U16(std::uint16_t v) {
      if (!Room(2)) return;
      // The swap gives big-endian bytes on a little-endian host; memcpy lets p be unaligned.
      v = __builtin_bswap16(v);
      std::memcpy(p, &v, 2);
      p += 2;
    }
    void U32(std::uint32_t v) {
      if (!Room(4)) return;
      v = __builtin_bswap32(v);
      std::memcpy(p, &v, 4);
      p += 4;
    }
    void Bytes(const char* bytes, int n) {
      if (!Room(static_cast<std::size_t>(n))) return;
      std::memcpy(p, bytes, static_cast<std::size_t>(n));
      p += n;
    }
    void Text(const char* text, std::size_t unit) {
      const std::size_t n = strnlen(text, unit);
      // No terminator within the slot. Clearing ok first turns the two writes below into no-ops,
      // so the byte past the slot isn't read.
      if (n >= unit) ok = false;
      // The prefix counts the terminator: a text of 31 characters is sent as 32 and takes 36
      // bytes.
      U32(static_cast<std::uint32_t>(n + 1));
      Bytes(text, static_cast<int>(n + 1));
    }
  };
  // The counterpart of Writer, with the same sticky ok. A failed read leaves p where it is and
  // yields 0, or leaves the target untouched.
  struct Reader {
    const std::uint8_t* p;
    const std::uint8_t* end;
    bool ok = true;
    bool Has(std::size_t n) { return ok = ok && static_cast<std::size_t>(end - p) >= n; }
    std::uint16_t U16() {
      std::uint16_t v = 0;
      if (Has(2)) {
        std::memcpy(&v, p, 2);
        p += 2;
      }
      return __builtin_bswap16(v);
    }
    std::uint32_t U32() {
      std::uint32_t v = 0;
      if (Has(4)) {
        std::memcpy(&v, p, 4);
        p += 4;
      }
      return __builtin_bswap32(v);
    }
    void Bytes(char* to, int n) {
      if (!Has(static_cast<std::size_t>(n))) return;
      std::memcpy(to, p, static_cast<std::size_t>(n));
      p += n;
    }
    void Text(char* to, std::size_t unit) {
      const std::uint32_t n = U32();
      // The order matters: Has(n) and n < 1 come before p[n - 1], so that byte exists when it is
      // looked at, and n > unit keeps the copy inside the target. If the prefix itself was cut
      // short, n is 0 and Has already fails.
      if (!Has(n) || n < 1 || n > unit || p[n - 1] != 0) {
        ok = false;
        return;
      }
      std::memcpy(to, p, n);
      p += n;
    }
  };
  // A declared count: past its maximum a fault, below 0 none.
  template <class Side>
  static int Count(std::int32_t declared, int maximum, Side& side) {
    // With a maximum of 30, a declared 30 gives 30, 31 gives 0 and clears ok, and -1 gives 0 with
    // ok untouched. The result can thus bound a loop over the array without a further check.
    if (declared > maximum) side.ok = false;
    return declared < 0 ? 0 : declared > maximum ? 0 : declared;
  }
};

// The wire form; empty when it does not pack.
std::vector<std::uint8_t> Packed(const QOSCSPkg& pkg) {
  std::vector<std::uint8_t> out(kQosCsPkgSize);
  // Goes in as the buffer's capacity and comes back as the packed length, to which the vector is
  // then cut.
  std::size_t size = out.size();
  if (zpl_pack(PkgMeta(), out.data(), &size, &pkg, sizeof pkg, 0) != 0) size = 0;
  out.resize(size);
  return out;
}

void BM_Goal_QosPack(benchmark::State& state) {
  const auto pkg = Package(state.range(0) != 0);
  const std::vector<std::uint8_t> wire = Packed(*pkg);
  std::vector<std::uint8_t> out(kQosCsPkgSize), by_hand(kQosCsPkgSize);
  // The empty test comes first because a failed HandPacker::Pack returns 0, which would equal the
  // size of an empty wire form.
  if (wire.empty() || HandPacker::Pack(*pkg, by_hand.data(), by_hand.size()) != wire.size() ||
      std::memcmp(by_hand.data(), wire.data(), wire.size()) != 0)
    return state.SkipWithError("the hand-written bytes differ from the packer's");
  bench::CompareWithAnchor(
      state, 2.0,
      [&] {
        // Set anew on each call, since zpl_pack overwrites it with the length it packed.
        std::size_t size = out.size();
        benchmark::DoNotOptimize(zpl_pack(PkgMeta(), out.data(), &size, pkg.get(), sizeof *pkg, 0));
        benchmark::DoNotOptimize(size);
      },
      [&] { benchmark::DoNotOptimize(HandPacker::Pack(*pkg, by_hand.data(), by_hand.size())); });
  state.counters["bytes"] = static_cast<double>(wire.size());
}
// Registers two runs: full:1 with every entry, full:0 with one.
BENCHMARK(BM_Goal_QosPack)->Arg(1)->Arg(0)->ArgName("full");

void BM_Goal_QosUnpack(benchmark::State& state) {
  const std::vector<std::uint8_t> wire = Packed(*Package(state.range(0) != 0));
  auto pkg = std::make_unique<QOSCSPkg>();
  auto by_hand = std::make_unique<QOSCSPkg>();
  // Checks the unpacked values by packing them again and comparing bytes, which leaves struct
  // padding and unused union members out of it.
  if (wire.empty() || !HandPacker::Unpack(wire.data(), wire.size(), *by_hand) || Packed(*by_hand) != wire)
    return state.SkipWithError("the hand-written unpacker reads other values");
  bench::CompareWithAnchor(
      state, 2.0,
      [&] {
        // Both sizes are passed by address, so they are set again for each call.
        std::size_t host = sizeof *pkg, in = wire.size();
        benchmark::DoNotOptimize(zpl_unpack(PkgMeta(), pkg.get(), &host, wire.data(), &in, 0));
        // Reading a field of the result as well as the status makes the unpacked package count as
        // used; the hand-written side does the same, to keep the two blocks alike.
        benchmark::DoNotOptimize(pkg->Body.QOSRep.QosNum);
      },
      [&] {
        benchmark::DoNotOptimize(HandPacker::Unpack(wire.data(), wire.size(), *by_hand));
        benchmark::DoNotOptimize(by_hand->Body.QOSRep.QosNum);
      });
  state.counters["bytes"] = static_cast<double>(wire.size());
}
BENCHMARK(BM_Goal_QosUnpack)->Arg(1)->Arg(0)->ArgName("full");

}  // namespace
