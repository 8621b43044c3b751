// The records the login calls carry, in the module's record codecs and in
// the stand-in server's hand-written codec (kvzk2_server/codec.h): each
// record filled alike on both sides gives the same bytes, and each side
// reads the other's bytes back to the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kvzk2_server/codec.h"
#include "records/channel_records.h"
#include "records/global_community_records.h"
#include "records/role_records.h"
#include "records/song_music.h"
#include "records/tests/record_test_support.h"

namespace {

using record_tests::Bytes;
namespace server = kvzk2_server;

// The two FillBase overloads are a pair and must set the same values, here in the module's
// character arrays, below in the server's strings. A value changed in just one of them makes the
// byte comparison fail for the records that hold a base.
void FillBase(role_base_info& base) {
  base.id = 70001;
  // Sixteen characters and the terminator fill the 17 bytes of the nickname. strcpy checks no
  // bounds, so a longer text would run past the array.
  std::strcpy(base.nick, "sixteen-byte-nic");
  base.sex = 1;
  base.value_a = 4;
  std::strcpy(base.text_a, "ten chars!");
  // Each part gets its own number, 1000 to 1063, so a shifted or swapped element changes the
  // bytes.
  for (int p = 0; p < 64; ++p) base.avatar.body_parts[p] = 1000 + p;
  base.avatar.body_parts_extra[3] = 7;
  base.value_b = -2;
  base.value_c = 9;
  base.flag_a = 0;
  std::strcpy(base.text_b, "b");
  // Nineteen characters, twenty bytes with the terminator.
  std::strcpy(base.text_c, "twenty characters..");
  std::strcpy(base.text_d, "d");
  base.value_d = 123456;
}
void FillBase(server::WireRoleBase& base) {
  base.id = 70001;
  base.nick = "sixteen-byte-nic";
  base.sex = 1;
  base.value_a = 4;
  base.text_a = "ten chars!";
  for (int p = 0; p < 64; ++p) base.avatar.parts[static_cast<std::size_t>(p)] = 1000 + p;
  // The other extra parts stay at their defaults, which therefore have to agree between the two
  // sides as well.
  base.avatar.extra[3] = 7;
  base.value_b = -2;
  base.value_c = 9;
  base.flag_a = 0;
  base.text_b = "b";
  base.text_c = "twenty characters..";
  base.text_d = "d";
  base.value_d = 123456;
}
// Both helpers put the same 3 in the middle, so ids made from an equal kind and value stand for
// the same component on both sides.
server::WireId Id(std::uint16_t kind, std::int64_t value) { return server::WireId{kind, 3, value}; }
ComponentUserID ModuleId(std::uint16_t kind, std::int64_t value) { return ComponentUserID(kind, 3, value); }

// One record on both sides: the module's record, its filler, and the
// server's writer and reader-writer over its own struct.
struct Case {
  const char* name;
  // Both factories hand out a record made with new; the caller owns it and has to call Release()
  // on it.
  std::function<ISerializable*()> module;  // filled
  std::function<ISerializable*()> empty;
  std::function<Bytes()> server_write;             // of the same values
  std::function<Bytes(const Bytes&)> server_trip;  // read, then written again
};

// Turns a filler into a case's server_write: a default W is filled, written to a fresh Out and
// returned as bytes. W has to be named at the call, because it cannot be deduced from a lambda
// passed for a std::function parameter.
template <class W>
std::function<Bytes()> ServerWrite(std::function<void(W&)> fill) {
  // The filler is captured by value, since the returned function runs after this call has ended.
  return [fill] {
    W w;
    fill(w);
    server::Out out;
    server::Write(out, w);
    return out.Bytes();
  };
}
// Makes a case's server_trip for records that have a wire struct: the bytes go into a W and out
// again, so a reader and a writer that disagree on a field give other bytes.
template <class W>
std::function<Bytes(const Bytes&)> ServerTrip() {
  return [](const Bytes& bytes) {
    W w;
    server::In in(bytes.data(), bytes.size());
    server::Read(in, w);
    // Leftover bytes mean that the reader took less than the record holds, so they fail the case
    // by themselves.
    EXPECT_EQ(in.Remaining(), 0u);
    server::Out out;
    server::Write(out, w);
    return out.Bytes();
  };
}

// Builds one case per record. The two fillers of a case set the same fields to the same values, so
// a field added to one has to be added to the other.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"char_info",
                   [] {
                     auto* r = new char_info;
                     r->id = 1000101;
                     r->flag_a = 2;
                     r->value_a = 3;
                     FillBase(r->base);
                     r->block_a.words[22] = 5;
                     r->block_b.head = 6;
                     r->block_b.words[7] = 8;
                     return r;
                   },
                   [] { return new char_info; }, ServerWrite<server::WireRole>([](server::WireRole& w) {
                     w.id = 1000101;
                     w.flag_a = 2;
                     w.value_a = 3;
                     FillBase(w.base);
                     // The server keeps the module's nested blocks flat: block_a.words is block_a
                     // here, and block_b is split into block_b_head and block_b.
                     w.block_a[22] = 5;
                     w.block_b_head = 6;
                     w.block_b[7] = 8;
                   }),
                   ServerTrip<server::WireRole>()});
  cases.push_back({"create_role_param",
                   [] {
                     auto* r = new create_role_param;
                     r->id = 4;
                     FillBase(r->base);
                     r->value_a = -1;
                     return r;
                   },
                   [] { return new create_role_param; },
                   ServerWrite<server::WireCreateRole>([](server::WireCreateRole& w) {
                     w.id = 4;
                     FillBase(w.base);
                     w.value_a = -1;
                   }),
                   ServerTrip<server::WireCreateRole>()});
  cases.push_back({"rand_role_nick_result",
                   [] {
                     auto* r = new rand_role_nick_result;
                     r->nick = "nick";
                     return r;
                   },
                   [] { return new rand_role_nick_result; },
                   [] {
                     server::Out out;
                     server::WriteNick(out, "nick");
                     return out.Bytes();
                   },
                   [](const Bytes& bytes) {
                     // The record is a single text, read and written directly. The test compares
                     // the rewritten bytes with the whole input, which stands in for the check on
                     // the remainder in ServerTrip.
                     server::In in(bytes.data(), bytes.size());
                     server::Out out;
                     server::WriteNick(out, in.Text());
                     return out.Bytes();
                   }});
  cases.push_back({"VersionKvGamePlogData",
                   [] {
                     auto* r = new VersionKvGamePlogData;
                     r->open_key = "1:-1_2:0";
                     r->open_id = "labels";
                     r->event_name = "stay_in_create_char";
                     // The four integers differ from each other (10001, 0, 4 and 8), so two of
                     // them swapped in one codec would change the bytes.
                     r->account_value = 10001;
                     r->value_b = 0;
                     r->account_value_b = 4;
                     r->account_value_c = 8;
                     r->create_role_mode = "1";
                     r->extra_text = "3_start cartoon";
                     return r;
                   },
                   [] { return new VersionKvGamePlogData; }, ServerWrite<server::WirePlog>([](server::WirePlog& w) {
                     w.open_key = "1:-1_2:0";
                     w.open_id = "labels";
                     w.event_name = "stay_in_create_char";
                     w.account_value = 10001;
                     w.value_b = 0;
                     w.account_value_b = 4;
                     w.account_value_c = 8;
                     w.create_role_mode = "1";
                     w.extra_text = "3_start cartoon";
                   }),
                   ServerTrip<server::WirePlog>()});
  cases.push_back({"ChannelPosition",
                   [] {
                     auto* r = new ChannelPosition;
                     // The value is wider than 32 bits, so a codec that kept only the lower half
                     // would give other bytes.
                     r->m_component = ModuleId(52, 0x4C4F47494E3100);
                     r->m_names[0] = "LOGIN1";
                     r->m_names[1] = "channel";
                     r->m_index = 2;
                     r->m_text = "t";
                     // 5 and -5 tell the two values apart and take a negative number through both
                     // codecs.
                     r->m_value_1 = 5;
                     r->m_value_2 = -5;
                     return r;
                   },
                   [] { return new ChannelPosition; }, ServerWrite<server::WirePosition>([](server::WirePosition& w) {
                     w.component = Id(52, 0x4C4F47494E3100);
                     w.names[0] = "LOGIN1";
                     w.names[1] = "channel";
                     w.index = 2;
                     w.text = "t";
                     w.value_1 = 5;
                     w.value_2 = -5;
                   }),
                   ServerTrip<server::WirePosition>()});
  cases.push_back({"QuickSwitchResult",
                   [] {
                     auto* r = new QuickSwitchResult;
                     r->m_target = ModuleId(52, 77);
                     return r;
                   },
                   [] { return new QuickSwitchResult; },
                   [] {
                     server::Out out;
                     server::WriteQuickSwitch(out, Id(52, 77));
                     return out.Bytes();
                   },
                   [](const Bytes& bytes) {
                     server::In in(bytes.data(), bytes.size());
                     server::Out out;
                     server::WriteQuickSwitch(out, in.Id());
                     return out.Bytes();
                   }});
  cases.push_back({"EnterGlobalCommResult",
                   [] {
                     auto* r = new EnterGlobalCommResult;
                     // Two entries against three names: the lists differ in length, so a count
                     // taken from the wrong list shows.
                     r->m_entries = {{"a", 1}, {"b", 2}};
                     r->m_component_1 = ModuleId(156, 1);
                     r->m_component_2 = ModuleId(52, 2);
                     r->m_value_1 = 3;
                     r->m_value_2 = 4;
                     r->m_names = {"x", "y", "z"};
                     return r;
                   },
                   [] { return new EnterGlobalCommResult; },
                   ServerWrite<server::WireGcomResult>([](server::WireGcomResult& w) {
                     w.entries = {{"a", 1}, {"b", 2}};
                     w.component_1 = Id(156, 1);
                     w.component_2 = Id(52, 2);
                     w.value_1 = 3;
                     w.value_2 = 4;
                     w.names = {"x", "y", "z"};
                   }),
                   ServerTrip<server::WireGcomResult>()});
  cases.push_back({"EnterInteractParam",
                   [] {
                     auto* r = new EnterInteractParam;
                     r->m_kind = 2;
                     // 1LL << 40 is 1099511627776, past the 32-bit range, so the value must travel
                     // in 64 bits. The LL matters as well, since a 32-bit int cannot be shifted by
                     // 40.
                     r->m_value = 1LL << 40;
                     return r;
                   },
                   [] { return new EnterInteractParam; },
                   ServerWrite<server::WireInteract>([](server::WireInteract& w) {
                     w.kind = 2;
                     w.value = 1LL << 40;
                   }),
                   ServerTrip<server::WireInteract>()});
  cases.push_back(
      {"KvSongMusic",
       [] { return new KvSongMusic(90000001, "https://h/s.ogg", "song", 1, 2, "singer", 3, 4, "text", 180); },
       [] { return new KvSongMusic; }, ServerWrite<server::WireSong>([](server::WireSong& w) {
         // These lines follow the ten constructor arguments of the module's factory in order: 1
         // and 2 go to value_a and value_b, and 3 and 4, after the singer, to value_c and value_d.
         w.song_id = 90000001;
         w.url = "https://h/s.ogg";
         w.song_name = "song";
         w.value_a = 1;
         w.value_b = 2;
         w.singer_name = "singer";
         w.value_c = 3;
         w.value_d = 4;
         w.text_c = "text";
         w.duration = 180;
       }),
       ServerTrip<server::WireSong>()});
  return cases;
}

// Both sides must first write the same bytes; then each side reads what the other wrote and writes
// it again. The checks use EXPECT, so a failure in one direction still lets the other run and the
// records reach their Release().
TEST(LoginCallForms, TheServersCodecAndTheRecordCodecsAgreeByteForByteBothWays) {
  record_tests::RegisterAll();
  // The temporary vector lives until the loop ends, because the range-based for binds it to a
  // reference.
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ISerializable* filled = c.module();
    const Bytes module_bytes = record_tests::WriteBytes(*filled);
    filled->Release();
    const Bytes server_bytes = c.server_write();
    EXPECT_EQ(module_bytes, server_bytes);
    // The module reads the server's bytes whole and writes them again.
    ISerializable* read = c.empty();
    EXPECT_EQ(record_tests::ReadBytes(*read, server_bytes), server_bytes.size());
    // Writing again catches a field that was read past but not stored: the position adds up, yet a
    // default comes out instead of the value.
    EXPECT_EQ(record_tests::WriteBytes(*read), server_bytes);
    read->Release();
    // The server reads the module's bytes whole and writes them again.
    EXPECT_EQ(c.server_trip(module_bytes), module_bytes);
  }
}

TEST(LoginCallForms, TheServersReaderRefusesCutAndOverlongRecords) {
  server::WireRole role;
  role.base.nick = "name";
  server::Out out;
  server::Write(out, role);
  const Bytes whole = out.Bytes();
  // The cuts leave nothing at all, less than the first eight bytes, half, and all but the last
  // byte, so the end of the record is checked as well as its start. The braces give the four
  // values one type, which the initializer list needs.
  for (std::size_t cut : {std::size_t{0}, std::size_t{7}, whole.size() / 2, whole.size() - 1}) {
    server::In in(whole.data(), cut);
    server::WireRole read;
    EXPECT_THROW(server::Read(in, read), server::CodecError) << cut;
  }
  // A nickname past its 16 bytes (a char[17] holds no more) is refused.
  Bytes long_nick = whole;
  const std::uint32_t n = 17;
  // Offset 8 lies just past the base's id, where its reader expects the length of the nickname.
  // The bytes came from a WireRole but are read as a WireRoleBase below, so the offset counts from
  // the start of the base. 17 is one more than the limit.
  std::memcpy(long_nick.data() + 8, &n, 4);
  server::In in(long_nick.data(), long_nick.size());
  server::WireRoleBase base;
  EXPECT_THROW(server::Read(in, base), server::CodecError);
  // A count past what the bytes hold reserves nothing.
  const Bytes counted = {0xFF, 0xFF, 0xFF, 0x0F};
  // As a little-endian 32-bit count the four bytes are 0x0FFFFFFF, or 268435455 elements, with
  // nothing behind them. The top bit is clear, so the refusal cannot come from a negative sign.
  server::In count(counted.data(), counted.size());
  EXPECT_THROW(count.Count(1), server::CodecError);
}

}  // namespace
