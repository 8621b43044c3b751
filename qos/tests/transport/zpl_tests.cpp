/*
 * Checks that zpl packs structures into packages and unpacks them again as type tables describe,
 * and that bad input gets the expected code. Most cases fill a QOSCSPkg with the qos_test helpers,
 * pack it, in places change bytes of the result with Put16 and Put32, and unpack it again. Small
 * structures with tables of their own bring in newer fields, version indicators, deep nesting and
 * lengths held in fields. Near the end the planned functions and the ones that walk the tables run
 * on the same data, and must agree in result, counts and content.
 */
#include "qos/transport/zpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "qos/tests/transport/qos_messages.h"
#include "qos/transport/qos_cs.h"
#include "qos/transport/qos_ss.h"
#include "qos/transport/rqos_internal.h"
#include "qos/transport/zpl_build.h"

namespace {

using qos_test::Fill;
using qos_test::Meta;
using qos_test::NewPkg;
using qos_test::Pack;
using Bytes = std::vector<std::uint8_t>;

struct Unpacked {
  int result;
  std::size_t consumed;
  std::size_t filled;
};

// size and length go in as the room available and come back as the amounts used, so they are local
// copies here. A cutoff of 0 sets no limit: fields of the newest version are read too.
Unpacked Unpack(const zpl_meta* meta, void* host, std::size_t host_size, const Bytes& in, int cutoff = 0) {
  std::size_t size = host_size;
  std::size_t length = in.size();
  const int result = zpl_unpack(meta, host, &size, in.data(), &length, cutoff);
  return {result, length, size};
}

// Takes no cutoff, because rqos_unpack_msg uses the version found in the package's own head. Cases
// that need a count or a smaller structure call zpl_unpack directly.
int UnpackMsg(QOSCSPkg& pkg, const Bytes& in) { return rqos_unpack_msg(&Meta(), &pkg, in.data(), in.size()); }

// Integers travel high byte first. The bytes are overwritten in place, so at and the byte after it
// must be inside b.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

TEST(ZplLibraries, EveryTypeIsFoundByNameAndTheMacrosKeepTheirOrder) {
  const char* cs[] = {"QOSCSPkg",          "QOSCSPkgHead",  "QOSCSPkgBody",    "QOSCSTime", "QOSSpdTstReq",
                      "QOSSpdTstRes",      "QOSSpdData",    "QOSGetReq",       "QOSCSQos",  "QOSConndIPPortList",
                      "QosCSGameSvrList",  "QOSGetRes",     "QOSAppendDescNo", "QosAdInfo", "QOSAppendDescKvGame",
                      "QOSAppendDescComm", "QOSAppendDesc", "QOSCSQosRep",     "QOSRep"};
  const char* ss[] = {"QOSSSPkg",          "QOSSSPkgHead",          "QOSSSPkgBody",
                      "QOSSSGetReq",       "QOSSSGetRes",           "QOSSSQos",
                      "QOSSSRep",          "QOSSSQosRep",           "QOSSSAppendDesc",
                      "QOSSSAppendDescNo", "QOSSSAppendDescKvGame", "QOSSSAppendDescComm",
                      "QosSSAdInfo"};
  // The counts tie the tables to the lists above: a type added to a library fails here until its
  // name is listed.
  EXPECT_EQ(g_zpl_qos_cs.type_count, static_cast<int>(std::size(cs)));
  EXPECT_EQ(g_zpl_qos_ss.type_count, static_cast<int>(std::size(ss)));
  for (const char* name : cs) {
    const zpl_meta* m = zpl_find_meta_by_name(&g_zpl_qos_cs, name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_STREQ(m->name, name);
    EXPECT_EQ(zpl_find_meta_by_name(&g_zpl_qos_ss, name), nullptr) << name;
  }
  for (const char* name : ss) {
    const zpl_meta* m = zpl_find_meta_by_name(&g_zpl_qos_ss, name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_STREQ(m->name, name);
  }
  // Near misses must find nothing: an empty name, one letter short, one too many, the wrong case,
  // and a byte that is negative where char is signed.
  for (const char* name : {"", "QOSCSPk", "QOSCSPkgX", "qoscspkg", "\xff"})
    EXPECT_EQ(zpl_find_meta_by_name(&g_zpl_qos_cs, name), nullptr) << name;

  EXPECT_STREQ(g_zpl_qos_cs.name, "qos_cs");
  ASSERT_EQ(g_zpl_qos_cs.macro_count, 24);
  EXPECT_STREQ(g_zpl_qos_cs.macros[0].name, "QOS_CS_MAGIC");
  EXPECT_EQ(g_zpl_qos_cs.macros[0].value, 30066);
  EXPECT_STREQ(g_zpl_qos_cs.macros[10].name, "QOS_MAX_RTT");
  EXPECT_STREQ(g_zpl_qos_cs.macros[11].name, "QOS_MAX_STDDEV");
  EXPECT_STREQ(g_zpl_qos_cs.macros[23].name, "QOS_REP");
  EXPECT_EQ(g_zpl_qos_cs.macros[23].value, 5);
  EXPECT_STREQ(g_zpl_qos_ss.name, "qos_ss");
  ASSERT_EQ(g_zpl_qos_ss.macro_count, 14);
  EXPECT_EQ(g_zpl_qos_ss.macros[0].value, 30067);
  EXPECT_STREQ(g_zpl_qos_ss.macros[13].name, "QOS_SS_REP");

  EXPECT_EQ(zpl_find_meta_by_name(&g_zpl_qos_cs, "QOSCSPkg")->size, kQosCsPkgSize);
}

TEST(ZplPack, TheDirectoryRequestIsByteForByteTheProtocols) {
  auto pkg = NewPkg();
  qos_test::SetHead(*pkg, 0x01020304);
  pkg->Head.Cmd = QOS_GET_REQ;
  pkg->Body.QOSGetReq = {100, 24, 0, {}};
  const auto packed = Pack(*pkg);
  ASSERT_EQ(packed.result, 0);
  // Read from the left: 0x7572 is 30066, then head length 16, body length 8, command 3, version 10
  // and the number given to SetHead. The body is 100 in 4 bytes, 24 (0x18) in 2 and a 0 in 2; the
  // last member, left empty, adds no bytes.
  const Bytes expected = {0x75, 0x72, 0x00, 0x10, 0x00, 0x08, 0x00, 0x03, 0x00, 0x00, 0x00, 0x0A,
                          0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00, 0x64, 0x00, 0x18, 0x00, 0x00};
  EXPECT_EQ(packed.bytes, expected);
}

TEST(ZplPack, AReportPackageIsByteForByteTheProtocols) {
  auto pkg = NewPkg();
  qos_test::SetHead(*pkg, 7);
  pkg->Head.Cmd = QOS_REP;
  QOSRep& rep = pkg->Body.QOSRep;
  rep.BusinessID = 114;
  rep.QosNum = 1;
  rep.QosList[0].QosID = 5301;
  // The flag selects which member of AppendDesc is packed, so it must name the one filled in
  // below.
  rep.QosList[0].AppendDescFlag = QOS_APPEND_DESC_COMM;
  QOSAppendDescComm& comm = rep.QosList[0].AppendDesc.Comm;
  comm.IntNum = 2;
  comm.IntList[0] = 7;
  comm.IntList[1] = -1;
  comm.StrNum = 1;
  std::strcpy(comm.StrList[0], "ab");
  const auto packed = Pack(*pkg);
  ASSERT_EQ(packed.result, 0);
  // The body length 0x35 is 53: 18 bytes up to QosNum, 12 for the report's three integers, 12 for
  // IntNum and its two values, 11 for StrNum and "ab". A string is sent as its length with the
  // closing 0 counted, then its characters, so "ab" has length 3 and an empty one 1. List slots
  // beyond a count are not sent.
  const Bytes expected = {
      0x75, 0x72, 0x00, 0x10, 0x00, 0x35, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x07,  // head
      0x00, 0x00, 0x00, 0x72,                                                                          // BusinessID
      0x00, 0x00, 0x00, 0x01, 0x00,                                                                    // CltID ""
      0x00, 0x00, 0x00, 0x01, 0x00,                                                                    // ServerID ""
      0x00, 0x00, 0x00, 0x01,                                                                          // QosNum
      0x00, 0x00, 0x14, 0xB5, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,  // QosID, QosVal, AppendDescFlag
      0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x07, 0xFF, 0xFF, 0xFF, 0xFF,  // IntNum, IntList
      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 'a',  'b',  0x00,        // StrNum, StrList
  };
  EXPECT_EQ(packed.bytes, expected);
}

TEST(ZplPack, EveryMessageRoundTripsEmptyPartlyFilledAndFull) {
  for (int cmd = QOS_SPDTST_REQ; cmd <= QOS_REP; ++cmd)
    for (const Fill fill : {Fill::kEmpty, Fill::kPartial, Fill::kFull}) {
      SCOPED_TRACE(testing::Message() << "cmd " << cmd << " fill " << static_cast<int>(fill));
      auto pkg = NewPkg();
      qos_test::FillMessage(*pkg, cmd, fill);
      qos_test::SetHead(*pkg, 99);
      const auto packed = Pack(*pkg);
      ASSERT_EQ(packed.result, 0);
      auto back = NewPkg();
      ASSERT_EQ(UnpackMsg(*back, packed.bytes), 0);
      EXPECT_EQ(back->Head.HeadLen, 16);
      EXPECT_EQ(back->Head.BodyLen, packed.bytes.size() - 16);
      // The two lengths are worked out in packing and not put back into pkg, so they are copied
      // over before the structures are compared.
      pkg->Head.HeadLen = back->Head.HeadLen;
      pkg->Head.BodyLen = back->Head.BodyLen;
      // The comparison covers unused list slots too, so unpacking must leave them as a fresh
      // package has them.
      EXPECT_EQ(std::memcmp(pkg.get(), back.get(), sizeof *pkg), 0);
      EXPECT_EQ(Pack(*back).bytes, packed.bytes);
    }
}

TEST(ZplPack, StringsCountsSelectorsAndSmallBuffersFollowTheRules) {
  auto pkg = NewPkg();
  qos_test::SetHead(*pkg, 1);
  pkg->Head.Cmd = QOS_REP;
  QOSRep& rep = pkg->Body.QOSRep;
  rep.QosNum = 1;
  rep.QosList[0].AppendDescFlag = QOS_APPEND_DESC_COMM;
  QOSAppendDescComm& comm = rep.QosList[0].AppendDesc.Comm;
  comm.StrNum = 1;

  // One character under the declared size packs with the length 128.
  std::memset(comm.StrList[0], 'x', 127);
  auto packed = Pack(*pkg);
  ASSERT_EQ(packed.result, 0);
  // The string is the last thing in the package, so its 4-byte length starts 132 bytes before the
  // end, and the low byte of that length is the fourth.
  const std::size_t length_at = packed.bytes.size() - 128 - 4;
  EXPECT_EQ(packed.bytes[length_at + 3], 128);
  // A text as long as its slot (no room for the 0) is too long.
  std::memset(comm.StrList[0], 'x', 128);
  packed = Pack(*pkg);
  EXPECT_EQ(packed.result, kZplErrStringLength);
  // Takes the overlong text out again, so that the next refusals come from the changes made below.
  comm.StrNum = 0;

  // A count over its maximum: refused, nothing beyond what was written before it.
  rep.QosNum = 9;
  packed = Pack(*pkg);
  EXPECT_EQ(packed.result, kZplErrReferTooBig);
  // Head 16, BusinessID 4, two empty strings of 5 each and QosNum 4: the count itself is written
  // before it is refused.
  EXPECT_EQ(packed.bytes.size(), 16u + 4 + 5 + 5 + 4);
  rep.QosNum = -3;  // a count of 0 or less writes nothing
  EXPECT_EQ(Pack(*pkg).bytes.size(), 16u + 18);
  rep.QosNum = 1;

  // A selector without a member packs nothing for the union.
  rep.QosList[0].AppendDescFlag = 7;
  packed = Pack(*pkg);
  ASSERT_EQ(packed.result, 0);
  // The 12 bytes are QosID, QosVal and the flag itself.
  EXPECT_EQ(packed.bytes.size(), 16u + 18 + 12);
  rep.QosList[0].AppendDescFlag = QOS_APPEND_DESC_NO;

  // A too-small output gives its code and the bytes written so far.
  packed = Pack(Meta().cs_pkg, pkg.get(), sizeof *pkg, 0, 22);
  // 22 bytes hold the head and BusinessID, 20 in all; the 4-byte length of CltID would need 24.
  // Nothing of a field that doesn't fit is counted.
  EXPECT_EQ(packed.result, kZplErrShortBuffer);
  EXPECT_EQ(packed.bytes.size(), 20u);
  // A too-small structure: the head fits, the body does not.
  packed = Pack(Meta().cs_pkg, pkg.get(), 100);
  EXPECT_EQ(packed.result, kZplErrShortHost);
  EXPECT_EQ(packed.bytes.size(), 16u);
  // A cut-off below the base version packs nothing.
  EXPECT_EQ(Pack(Meta().cs_pkg, pkg.get(), sizeof *pkg, 9).result, kZplErrVersion);
}

TEST(ZplUnpack, ALongerHeadIsReadFromItsStatedEnd) {
  auto pkg = NewPkg();
  qos_test::FillMessage(*pkg, QOS_GET_RES, Fill::kPartial);
  qos_test::SetHead(*pkg, 5);
  Bytes bytes = Pack(*pkg).bytes;
  // Four bytes that the tables don't know, put behind the 16 of the head. With the head length at
  // offset 2 raised to 20, the body must be looked for at 20, not 16.
  bytes.insert(bytes.begin() + 16, {0xDE, 0xAD, 0xBE, 0xEF});
  Put16(bytes, 2, 20);
  auto back = NewPkg();
  ASSERT_EQ(UnpackMsg(*back, bytes), 0);
  EXPECT_EQ(back->Head.HeadLen, 20);
  EXPECT_EQ(back->Body.QOSGetRes.QosNum, 3);
  EXPECT_EQ(back->Body.QOSGetRes.GameSvrList.GameSvrNum, 5);
  EXPECT_STREQ(back->Body.QOSGetRes.ConndIPPortList[1].ConndIP, "127.0.0.2");
  // Trailing bytes after a body are skipped the same way.
  bytes.insert(bytes.end(), {1, 2, 3});
  Put16(bytes, 4, static_cast<std::uint16_t>(bytes.size() - 20));
  // zpl_unpack is called directly because the count is wanted: it must take in the skipped bytes.
  std::size_t filled = sizeof *back, length = bytes.size();
  EXPECT_EQ(zpl_unpack(Meta().cs_pkg, back.get(), &filled, bytes.data(), &length, 0), 0);
  EXPECT_EQ(length, bytes.size());
}

TEST(ZplUnpack, TheReceivedProtocolVersionIsTheCutOff) {
  auto pkg = NewPkg();
  qos_test::FillMessage(*pkg, QOS_REP, Fill::kPartial);
  qos_test::SetHead(*pkg, 5);
  const Bytes base = Pack(*pkg).bytes;
  // The version is signed and the base is 10. A version below it, negative ones included, is
  // refused, but 0 passes as no cut-off at all, and versions newer than the tables know pass too.
  // -2147483647 - 1 is the smallest int, written so because 2147483648 doesn't fit an int.
  const struct {
    std::int32_t proto_ver;
    int result;
  } cases[] = {{-1, kZplErrVersion},
               {-2147483647 - 1, kZplErrVersion},
               {5, kZplErrVersion},
               {9, kZplErrVersion},
               {0, 0},
               {10, 0},
               {11, 0},
               {0x7FFFFFFF, 0}};
  for (const auto& c : cases) {
    Bytes bytes = base;
    Put32(bytes, 8, static_cast<std::uint32_t>(c.proto_ver));
    auto back = NewPkg();
    EXPECT_EQ(UnpackMsg(*back, bytes), c.result) << c.proto_ver;
    if (c.result == 0) {
      EXPECT_EQ(back->Body.QOSRep.QosList[2].AppendDesc.Comm.StrNum, 3) << c.proto_ver;
    }
  }
}

// A test-made library: a record whose later fields came in version 11, and
// a version indicator.
struct Versioned {
  std::int32_t a;
  std::uint16_t magic;
  // Belongs to version 10 but comes after a newer field: a reader of the old form that doesn't
  // step over magic takes the wrong bytes for pad.
  std::uint16_t pad;
  char mask[8];
  std::int32_t later;
};
// Carries its own cut-off: the value in version decides whether later, new in 11, is sent and
// read.
struct Indicated {
  std::int32_t version;
  std::int32_t later;
};
// The order of the entries is the order on the wire. kVersionedMeta repeats their number, 5, which
// must follow any change here.
constexpr zpl_entry kVersioned[] = {
    zpl_build::Integer(ZPL_PLACE(Versioned, a), zpl_base::int32),
    zpl_build::Integer(ZPL_PLACE(Versioned, magic), zpl_base::smalluint).Default(30066).Version(11),
    zpl_build::Integer(ZPL_PLACE(Versioned, pad), zpl_base::smalluint),
    zpl_build::String(ZPL_PLACE(Versioned, mask), 8).DefaultText("0.0.0.0").Version(11),
    zpl_build::Integer(ZPL_PLACE(Versioned, later), zpl_base::int32).Version(11),
};
constexpr zpl_meta kVersionedMeta = {"Versioned", zpl_kind::struct_, 10, 11, sizeof(Versioned), kVersioned, 5, {}};
constexpr zpl_entry kIndicated[] = {
    zpl_build::Integer(ZPL_PLACE(Indicated, version), zpl_base::int32),
    zpl_build::Integer(ZPL_PLACE(Indicated, later), zpl_base::int32).Version(11),
};
constexpr zpl_meta kIndicatedMeta = {"Indicated", zpl_kind::struct_, 10, 11, sizeof(Indicated), kIndicated, 2, {}, 0};

TEST(ZplVersions, NewerFieldsAreLeftOutAndTakeTheirDefaults) {
  const Versioned v{1, 2, 3, "mask", 4};
  const auto old_form = Pack(&kVersionedMeta, &v, sizeof v, 10);
  ASSERT_EQ(old_form.result, 0);
  // At version 10 just a and pad go out, 4 and 2 bytes, with no gap where magic was.
  EXPECT_EQ(old_form.bytes, (Bytes{0, 0, 0, 1, 0, 3}));
  // Without a cut-off magic adds 2, mask 4 for its length and 5 for "mask" with its 0, and later
  // 4: 21 bytes.
  EXPECT_EQ(Pack(&kVersionedMeta, &v, sizeof v, 0).bytes.size(), 6u + 2 + 4 + 5 + 4);

  // Starts with values that are not the defaults, so a newer field that unpacking passed over
  // would show. later has no declared default and becomes 0.
  Versioned back{-1, 0, 0, "zzzzzzz", -1};
  const auto result = Unpack(&kVersionedMeta, &back, sizeof back, old_form.bytes, 10);
  ASSERT_EQ(result.result, 0);
  EXPECT_EQ(result.consumed, 6u);
  EXPECT_EQ(result.filled, sizeof back);
  EXPECT_EQ(back.a, 1);
  EXPECT_EQ(back.magic, 30066);
  EXPECT_EQ(back.pad, 3);
  EXPECT_STREQ(back.mask, "0.0.0.0");
  EXPECT_EQ(back.later, 0);
  EXPECT_EQ(Unpack(&kVersionedMeta, &back, sizeof back, old_form.bytes, 9).result, kZplErrVersion);

  // A version indicator below the base version is refused; one of 10 hides
  // the fields of 11 on both sides.
  Indicated low{9, 5};
  EXPECT_EQ(Pack(&kIndicatedMeta, &low, sizeof low).result, kZplErrVersionIndicator);
  // The indicator is judged before later is looked for; otherwise these 4 bytes would be reported
  // as too short.
  EXPECT_EQ(Unpack(&kIndicatedMeta, &low, sizeof low, Bytes{0, 0, 0, 9}).result, kZplErrVersionIndicator);
  Indicated ten{10, 5};
  const auto packed = Pack(&kIndicatedMeta, &ten, sizeof ten);
  EXPECT_EQ(packed.bytes, (Bytes{0, 0, 0, 10}));
  Indicated read{0, 99};
  EXPECT_EQ(Unpack(&kIndicatedMeta, &read, sizeof read, packed.bytes).result, 0);
  EXPECT_EQ(read.version, 10);
  EXPECT_EQ(read.later, 0);
}

// A chain of structures, each holding the next: depth levels in all.
struct Chain {
  std::int32_t value;
};
// Each level describes a structure with one member at offset 0 of the same size, so all levels lie
// on the same 4 bytes and a single Chain serves any depth.
template <int N>
struct ChainMeta {
  static constexpr zpl_entry kEntries[] = {
      zpl_build::Struct(zpl_build::Place{"next", 0, sizeof(Chain)}, ChainMeta<N - 1>::kMeta)};
  static constexpr zpl_meta kMeta = {"Chain", zpl_kind::struct_, 10, 10, sizeof(Chain), kEntries, 1, {}};
};
template <>
struct ChainMeta<1> {
  static constexpr zpl_entry kEntries[] = {zpl_build::Integer(ZPL_PLACE(Chain, value), zpl_base::int32)};
  static constexpr zpl_meta kMeta = {"Chain", zpl_kind::struct_, 10, 10, sizeof(Chain), kEntries, 1, {}};
};

TEST(ZplLimits, NestingPastThirtyTwoLevelsFails) {
  Chain chain{0x01020304};
  // Nesting adds nothing to the package: 32 levels still give the 4 bytes of the integer.
  EXPECT_EQ(Pack(&ChainMeta<32>::kMeta, &chain, sizeof chain).bytes, (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(Pack(&ChainMeta<33>::kMeta, &chain, sizeof chain).result, kZplErrTooDeep);
  EXPECT_EQ(Unpack(&ChainMeta<33>::kMeta, &chain, sizeof chain, Bytes{1, 2, 3, 4}).result, kZplErrTooDeep);
}

TEST(ZplUnpack, BadInputGetsItsCodeAndNothingOutsideTheDatagramIsRead) {
  auto pkg = NewPkg();
  qos_test::FillMessage(*pkg, QOS_REP, Fill::kFull);
  qos_test::SetHead(*pkg, 5);
  const Bytes full = Pack(*pkg).bytes;
  auto back = NewPkg();

  // Every truncation: each copy is exactly as long as the cut, so ASan sees
  // any read past it.
  for (std::size_t n = 0; n < full.size(); ++n) {
    const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    // A cut gives the same code wherever it falls, in a length, a text or a number, and so does an
    // empty input.
    ASSERT_EQ(UnpackMsg(*back, cut), kZplErrShortBuffer) << n;
  }

  // The first text of the first report: QOSRep's CltID, right after BusinessID.
  constexpr std::size_t kClt = 16 + 4;
  // In the full report CltID and ServerID are 4 bytes of length and 32 of text each, so QosNum is
  // 72 bytes after kClt. A length of 33 exceeds the slot, and 31 ends on a letter instead of the
  // 0. 0x7FFFFFFF exceeds both slot and input and must report the input, so that check comes
  // first.
  const struct {
    const char* what;
    std::size_t at;
    int width;
    std::uint32_t value;
    int result;
  } cases[] = {
      {"a string length of 0", kClt, 4, 0, kZplErrStringLength},
      {"a string longer than its size", kClt, 4, 33, kZplErrStringLength},
      {"a string length past the end", kClt, 4, 0x7FFFFFFF, kZplErrShortBuffer},
      {"a string without its closing 0", kClt, 4, 31, kZplErrStringLength},
      {"a count over its maximum", kClt + 36 + 36, 4, 9, kZplErrReferTooBig},
      {"a head length past the end", 2, 2, static_cast<std::uint32_t>(full.size() + 1), kZplErrShortBuffer},
      {"a body length past the end", 4, 2, 0xFFFF, kZplErrShortBuffer},
  };
  for (const auto& c : cases) {
    Bytes bytes = full;
    // The lengths in the head are 2 bytes; writing 4 would change the field after them too.
    if (c.width == 2)
      Put16(bytes, c.at, static_cast<std::uint16_t>(c.value));
    else
      Put32(bytes, c.at, c.value);
    EXPECT_EQ(UnpackMsg(*back, bytes), c.result) << c.what;
  }
  // A length field shorter than its part would have the next part read the
  // same bytes again: refused.
  Bytes short_head = full;
  Put16(short_head, 2, 12);
  EXPECT_EQ(UnpackMsg(*back, short_head), kZplErrShortBuffer);
  Bytes short_body = full;
  Put16(short_body, 4, static_cast<std::uint16_t>(full.size() - 16 - 1));
  std::size_t filled = sizeof *back, length = short_body.size();
  EXPECT_EQ(zpl_unpack(Meta().cs_pkg, back.get(), &filled, short_body.data(), &length, 0), kZplErrShortBuffer);

  // Garbage.
  Bytes garbage(64);
  // Fixed numbers, 11, 48, 85 and so on, so a failure can be repeated. Which code they get is left
  // open.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
  EXPECT_NE(UnpackMsg(*back, garbage), 0);

  // A structure too small for the data.
  filled = 40;
  // Set again because the call on short_body may have overwritten it with the amount used.
  length = full.size();
  EXPECT_EQ(zpl_unpack(Meta().cs_pkg, back.get(), &filled, full.data(), &length, 0), kZplErrShortHost);
  EXPECT_LE(filled, 40u);
}

// Structures whose parts each have their length in a field before them.
struct Part {
  std::int32_t x;
};
// length and count come before the parts, so a reader knows both when it reaches them; count says
// how many of the three slots are used.
struct Parted {
  std::uint16_t length;
  std::uint16_t count;
  Part parts[3];
};
constexpr zpl_entry kPartEntries[] = {zpl_build::Integer(ZPL_PLACE(Part, x), zpl_base::int32)};
constexpr zpl_meta kPartMeta = zpl_build::StructMeta<Part>("Part", kPartEntries);
constexpr zpl_entry kPartedEntries[] = {
    zpl_build::Integer(ZPL_PLACE(Parted, length), zpl_base::smalluint),
    zpl_build::Integer(ZPL_PLACE(Parted, count), zpl_base::smalluint),
    zpl_build::Struct(ZPL_PLACE(Parted, parts), kPartMeta)
        .By(ZPL_REF(Parted, count))
        .Length(zpl_length{offsetof(Parted, length), 0, 2}),
};
constexpr zpl_meta kPartedMeta = zpl_build::StructMeta<Parted>("Parted", kPartedEntries);

// The plan made once per type gives what the walk gives: the result, the
// counts and every byte, for whole, cut and damaged packages of each kind
// and for structures too small.
TEST(ZplPlans, ThePlannedRunsGiveWhatTheWalkGives) {
  {  // Parts with length fields, whole, cut and damaged.
    const Parted parted{0, 2, {{0x01020304}, {-5}, {7}}};
    Bytes planned(64), walked(64);
    std::size_t a = planned.size(), b = walked.size();
    ASSERT_EQ(zpl_pack(&kPartedMeta, planned.data(), &a, &parted, sizeof parted, 0),
              zpl_pack_by_walk(&kPartedMeta, walked.data(), &b, &parted, sizeof parted, 0));
    ASSERT_EQ(a, b);
    planned.resize(a);
    walked.resize(b);
    EXPECT_EQ(planned, walked);
    // Each length is tried once per byte with that byte damaged, and once more, when at equals
    // cut, undamaged.
    for (std::size_t cut = 0; cut <= planned.size(); ++cut)
      for (std::size_t at = 0; at <= cut; ++at) {
        Bytes in(planned.begin(), planned.begin() + static_cast<std::ptrdiff_t>(cut));
        if (at < cut) in[at] ^= 0x41;
        Parted x{}, y{};
        std::size_t xh = sizeof x, yh = sizeof y, xi = in.size(), yi = in.size();
        EXPECT_EQ(zpl_unpack(&kPartedMeta, &x, &xh, in.data(), &xi, 0),
                  zpl_unpack_by_walk(&kPartedMeta, &y, &yh, in.data(), &yi, 0));
        EXPECT_TRUE(xh == yh && xi == yi && std::memcmp(&x, &y, sizeof x) == 0) << cut << " " << at;
      }
  }
  // Both sides start from fresh packages and the whole structures are compared, also after an
  // error, so what was written before stopping must be the same. host_size limits what unpacking
  // may use; the memory behind it is a full package.
  const auto same_unpack = [](const Bytes& in, std::size_t host_size) {
    auto planned = NewPkg(), walked = NewPkg();
    std::size_t planned_host = host_size, walked_host = host_size, planned_in = in.size(), walked_in = in.size();
    const int a = zpl_unpack(Meta().cs_pkg, planned.get(), &planned_host, in.data(), &planned_in, 0);
    const int b = zpl_unpack_by_walk(Meta().cs_pkg, walked.get(), &walked_host, in.data(), &walked_in, 0);
    return a == b && planned_host == walked_host && planned_in == walked_in &&
           std::memcmp(planned.get(), walked.get(), sizeof(QOSCSPkg)) == 0;
  };
  // Compares the bytes reported as written and no more; what lies behind them in the output is not
  // part of the result.
  const auto same_pack = [](const QOSCSPkg& pkg, std::size_t host_size, std::size_t out_size) {
    Bytes a(out_size), b(out_size);
    std::size_t a_size = out_size, b_size = out_size;
    const int ra = zpl_pack(Meta().cs_pkg, a.data(), &a_size, &pkg, host_size, 0);
    const int rb = zpl_pack_by_walk(Meta().cs_pkg, b.data(), &b_size, &pkg, host_size, 0);
    return ra == rb && a_size == b_size &&
           std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(a_size), b.begin());
  };
  for (int cmd = QOS_SPDTST_REQ; cmd <= QOS_REP; ++cmd) {
    SCOPED_TRACE(testing::Message() << "cmd " << cmd);
    auto pkg = NewPkg();
    qos_test::FillMessage(*pkg, cmd, Fill::kPartial);
    qos_test::SetHead(*pkg, 7);
    const Bytes wire = Pack(*pkg).bytes;
    for (const std::size_t host : {sizeof(QOSCSPkg), std::size_t{40}, std::size_t{16}, std::size_t{8}}) {
      EXPECT_TRUE(same_pack(*pkg, host, kQosCsPkgSize)) << host;
      EXPECT_TRUE(same_unpack(wire, host)) << host;
    }
    // cut serves both ways: as the room for packing and as the length of input given to unpacking.
    // It runs up to the whole length, where nothing is missing.
    for (std::size_t cut = 0; cut <= wire.size(); ++cut) {
      EXPECT_TRUE(same_pack(*pkg, sizeof(QOSCSPkg), cut)) << cut;
      EXPECT_TRUE(same_unpack(Bytes(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(cut)), sizeof(QOSCSPkg)))
          << cut;
    }
    // The three flips change the lowest bit, the highest or all eight, so that a count or length
    // can become slightly wrong, very large or negative. The input keeps its length.
    for (std::size_t at = 0; at < wire.size(); ++at)
      for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
        Bytes damaged = wire;
        damaged[at] ^= flip;
        EXPECT_TRUE(same_unpack(damaged, sizeof(QOSCSPkg))) << at << " " << int(flip);
      }
  }
  {  // The head alone (its fields run together in the plan), in structures of
     // every size up to its own and with every cut of its bytes: both stop at
     // the same field.
    auto pkg = NewPkg();
    qos_test::SetHead(*pkg, 0x01020304);
    pkg->Head.Cmd = QOS_REP;
    const Bytes wire = Pack(*pkg).bytes;
    // Unpacking is told of up to this many bytes of wire, so the package must have them.
    ASSERT_GE(wire.size(), sizeof(QOSCSPkgHead));
    for (std::size_t host = 0; host <= sizeof(QOSCSPkgHead); ++host)
      for (std::size_t cut = 0; cut <= sizeof(QOSCSPkgHead); ++cut) {
        QOSCSPkgHead planned{}, walked{};
        std::size_t ph = host, wh = host, pi = cut, wi = cut;
        EXPECT_EQ(zpl_unpack(Meta().cs_head, &planned, &ph, wire.data(), &pi, 0),
                  zpl_unpack_by_walk(Meta().cs_head, &walked, &wh, wire.data(), &wi, 0));
        EXPECT_TRUE(ph == wh && pi == wi && std::memcmp(&planned, &walked, sizeof planned) == 0) << host << " " << cut;
        // Both start as zeros and are compared whole, so a byte written behind the reported size
        // on one side shows too.
        Bytes a(cut), b(cut);
        std::size_t as = cut, bs = cut;
        EXPECT_EQ(zpl_pack(Meta().cs_head, a.data(), &as, &pkg->Head, host, 0),
                  zpl_pack_by_walk(Meta().cs_head, b.data(), &bs, &pkg->Head, host, 0));
        EXPECT_TRUE(as == bs && a == b) << host << " " << cut;
      }
  }
}

TEST(ZplWide, CountsTheCharactersBeforeTheFirstZeroUpToTheLimit) {
  const std::uint16_t text[] = {'a', 0x4E2D, 'c', 0, 'd'};
  // The limit of 10 is more than the array has: counting must stop at the 0 in fourth place, and
  // the d behind it is left out.
  EXPECT_EQ(zpl_wcsnlen(text, 10), 3u);
  EXPECT_EQ(zpl_wcsnlen(text, 2), 2u);
  EXPECT_EQ(zpl_wcsnlen(text, 0), 0u);
}

}  // namespace
