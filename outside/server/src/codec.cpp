/*
 * Turns the server's wire records into bytes and back. Out appends to its own byte buffer, and In
 * walks a pointer through received bytes, throwing CodecError as soon as they cannot hold what is
 * asked for. Each record has a Write and a Read that must name the same fields in the same order,
 * because the bytes carry no field names or tags. Nested records and text lists go through their
 * own helpers, so a layout change there reaches the records that contain them.
 */
#include "kvzk2_server/codec.h"

#include <cstring>

namespace kvzk2_server {
namespace {

// Entries per avatar table in the form of a version (as the record's own
// versioned form reads them).
int AvatarEntries(std::int32_t version) {
  switch (version) {
    case 2: return 53;
    case 3: return 56;
    case 4: return 64;
    default: return 48;
  }
}

// A list is its count followed by the texts, which is the form ReadTexts expects.
void WriteTexts(Out& out, const std::list<std::string>& texts) {
  out.U32(static_cast<std::uint32_t>(texts.size()));
  for (const std::string& text : texts) out.Text(text);
}

// The smallest text takes 5 bytes, four of length and one terminator, which is the bound given to
// Count. The list is built aside and moved in at the end, so a throw midway leaves texts as it
// was.
void ReadTexts(In& in, std::list<std::string>& texts) {
  std::list<std::string> read;
  for (std::uint32_t n = in.Count(5); n > 0; --n) read.push_back(in.Text());
  texts = std::move(read);
}

}  // namespace

// The text ends at its first zero byte or at max, whichever comes first, and is cut without an
// error. The length leaves out the terminator: "abc" goes out as the number 3, three bytes and a
// zero, 8 bytes in all.
Out& Out::Text(const std::string& text, std::size_t max) {
  const std::size_t n = std::min(std::strlen(text.c_str()), max);
  U32(static_cast<std::uint32_t>(n)).Raw(text.data(), n);
  return U8(0);
}

Out& Out::Raw(const void* bytes, std::size_t length) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  bytes_.insert(bytes_.end(), p, p + length);
  return *this;
}

// The length is compared with what remains before the pointer moves, so a failed read leaves the
// position unchanged. The result points into the input itself and is good only while those bytes
// live.
const std::uint8_t* In::Raw(std::size_t length) {
  if (length > Remaining()) throw CodecError{"bytes end early"};
  const std::uint8_t* at = p_;
  p_ += length;
  return at;
}

std::string In::Text(std::size_t max) {
  const std::uint32_t n = U32();
  if (n > max) throw CodecError{"text too long"};
  // Widening n before adding 1 makes room for the terminator without wrapping in 32 bits.
  const std::uint8_t* p = Raw(std::size_t{n} + 1);
  if (p[n] != 0) throw CodecError{"text not terminated"};
  const auto* text = reinterpret_cast<const char*>(p);
  // A zero byte inside the counted text ends the string early, although all n bytes have been
  // consumed.
  return std::string(text, strnlen(text, n));
}

// Unlike Text, this keeps zero bytes inside the counted length, so a caller that checks the string
// sees all that was sent.
std::string In::WholeText(std::size_t max) {
  const std::uint32_t n = U32();
  if (n > max) throw CodecError{"text too long"};
  const std::uint8_t* p = Raw(std::size_t{n} + 1);
  if (p[n] != 0) throw CodecError{"text not terminated"};
  return std::string(reinterpret_cast<const char*>(p), n);
}

WireId In::Id() {
  const std::uint32_t word = U32();
  WireId id;
  // The low half of the word is the kind and the high half the zone: 0x0002009C gives kind 156 and
  // zone 2.
  id.kind = static_cast<std::uint16_t>(word & 0xFFFF);
  id.zone = static_cast<std::uint16_t>(word >> 16);
  id.value = I64();
  return id;
}

std::uint32_t In::Count(std::size_t min_entry, std::uint32_t max) {
  const std::uint32_t n = U32();
  // Dividing the remaining bytes avoids an overflowing product. With 20 bytes left and entries of
  // at least 9, a count of 2 passes and 3 throws. A min_entry of 0 leaves only the max check.
  if (n > max || (min_entry > 0 && n > Remaining() / min_entry)) throw CodecError{"count too large"};
  return n;
}

// Both avatar tables go out whole, whatever the version says. The text limits must match those in
// Read, which throws on a longer text where this side cuts it.
void Write(Out& out, const WireRoleBase& base) {
  out.I64(base.id).Text(base.nick, 16).U8(base.sex).I32(base.value_a).Text(base.text_a, 10);
  out.I32(base.avatar.version);
  for (std::int64_t part : base.avatar.parts) out.I64(part);
  for (std::int64_t part : base.avatar.extra) out.I64(part);
  out.I32(base.value_b).I32(base.value_c).U8(base.flag_a);
  out.Text(base.text_b, 256).Text(base.text_c, 20).Text(base.text_d, 32).I32(base.value_d);
}

void Read(In& in, WireRoleBase& base) {
  base.id = in.I64();
  base.nick = in.WholeText(16);
  base.sex = in.U8();
  base.value_a = in.I32();
  base.text_a = in.Text(10);
  base.avatar.version = in.I32();
  // The version just read decides how many entries follow, up to 64, so parts and extra must each
  // have room for that many. Entries past n keep the values they had.
  const int n = AvatarEntries(base.avatar.version);
  for (int i = 0; i < n; ++i) base.avatar.parts[static_cast<std::size_t>(i)] = in.I64();
  if (base.avatar.version >= 1)
    for (int i = 0; i < n; ++i) base.avatar.extra[static_cast<std::size_t>(i)] = in.I64();
  base.value_b = in.I32();
  base.value_c = in.I32();
  base.flag_a = in.U8();
  base.text_b = in.Text(256);
  base.text_c = in.Text(20);
  base.text_d = in.Text(32);
  base.value_d = in.I32();
}

void Write(Out& out, const WireRole& role) {
  out.I64(role.id).U8(role.flag_a).I32(role.value_a);
  Write(out, role.base);
  for (std::int32_t word : role.block_a) out.I32(word);
  out.I32(role.block_b_head);
  for (std::int32_t word : role.block_b) out.I32(word);
}

void Read(In& in, WireRole& role) {
  role.id = in.I64();
  role.flag_a = in.U8();
  role.value_a = in.I32();
  Read(in, role.base);
  for (std::int32_t& word : role.block_a) word = in.I32();
  role.block_b_head = in.I32();
  for (std::int32_t& word : role.block_b) word = in.I32();
}

void Write(Out& out, const WireCreateRole& param) {
  out.I64(param.id);
  Write(out, param.base);
  out.I32(param.value_a);
}

void Read(In& in, WireCreateRole& param) {
  param.id = in.I64();
  Read(in, param.base);
  param.value_a = in.I32();
}

void Write(Out& out, const WirePlog& plog) {
  out.Text(plog.open_key).Text(plog.open_id).Text(plog.event_name).I64(plog.account_value);
  out.I32(plog.value_a).I32(plog.value_b).I32(plog.value_c).I32(plog.account_value_b).I32(plog.account_value_c);
  out.Text(plog.create_role_mode).Text(plog.extra_text).Text(plog.text_c);
}

void Read(In& in, WirePlog& plog) {
  plog.open_key = in.Text();
  plog.open_id = in.Text();
  plog.event_name = in.Text();
  plog.account_value = in.I64();
  plog.value_a = in.I32();
  plog.value_b = in.I32();
  plog.value_c = in.I32();
  plog.account_value_b = in.I32();
  plog.account_value_c = in.I32();
  plog.create_role_mode = in.Text();
  plog.extra_text = in.Text();
  plog.text_c = in.Text();
}

void Write(Out& out, const WirePosition& position) {
  out.Id(position.component).Text(position.names[0]).Text(position.names[1]);
  out.I32(position.index).Text(position.text).I32(position.value_1).I32(position.value_2);
}

void Read(In& in, WirePosition& position) {
  position.component = in.Id();
  position.names[0] = in.Text();
  position.names[1] = in.Text();
  position.index = in.I32();
  position.text = in.Text();
  position.value_1 = in.I32();
  position.value_2 = in.I32();
}

void Write(Out& out, const WireGcomResult& result) {
  out.U32(static_cast<std::uint32_t>(result.entries.size()));
  for (const auto& [name, value] : result.entries) out.Text(name).I32(value);
  out.Id(result.component_1).Id(result.component_2).I32(result.value_1).I32(result.value_2);
  WriteTexts(out, result.names);
}

void Read(In& in, WireGcomResult& result) {
  result.entries.clear();
  // An entry takes at least 9 bytes: 5 for an empty text and 4 for the number.
  for (std::uint32_t n = in.Count(9); n > 0; --n) {
    // The name is read in its own statement because the order in which function arguments are
    // evaluated is not fixed, and the name comes first in the bytes.
    std::string name = in.Text();
    result.entries.emplace_back(std::move(name), in.I32());
  }
  result.component_1 = in.Id();
  result.component_2 = in.Id();
  result.value_1 = in.I32();
  result.value_2 = in.I32();
  ReadTexts(in, result.names);
}

void Write(Out& out, const WireGcomParam& param) {
  out.Id(param.server).I32(param.channel);
  WriteTexts(out, param.texts);
}

void Read(In& in, WireGcomParam& param) {
  param.server = in.Id();
  param.channel = in.I32();
  ReadTexts(in, param.texts);
}

void Write(Out& out, const WireGcomChannel& param) {
  out.Id(param.component_1).Id(param.component_2).I32(param.value_1).I32(param.value_2);
  WriteTexts(out, param.names);
}

void Read(In& in, WireGcomChannel& param) {
  param.component_1 = in.Id();
  param.component_2 = in.Id();
  param.value_1 = in.I32();
  param.value_2 = in.I32();
  ReadTexts(in, param.names);
}

void Write(Out& out, const WireInteract& interact) { out.I32(interact.kind).I64(interact.value); }

void Read(In& in, WireInteract& interact) {
  interact.kind = in.I32();
  interact.value = in.I64();
}

void Write(Out& out, const WireSong& song) {
  out.I64(song.song_id).Text(song.url).Text(song.song_name).I32(song.value_a).I32(song.value_b);
  out.Text(song.singer_name).I32(song.value_c).I32(song.value_d).Text(song.text_c);
  out.I32(song.duration).I32(song.value_e).I64(song.source_id);
}

void Read(In& in, WireSong& song) {
  song.song_id = in.I64();
  song.url = in.Text();
  song.song_name = in.Text();
  song.value_a = in.I32();
  song.value_b = in.I32();
  song.singer_name = in.Text();
  song.value_c = in.I32();
  song.value_d = in.I32();
  song.text_c = in.Text();
  song.duration = in.I32();
  song.value_e = in.I32();
  song.source_id = in.I64();
}

void WriteNick(Out& out, const std::string& nick) { out.Text(nick); }

void WriteQuickSwitch(Out& out, const WireId& target) { out.Id(target); }

}  // namespace kvzk2_server
