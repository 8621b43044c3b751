#pragma once
// The stand-in server's own forms of the records the login calls carry
// (module_base/login_calls.h), written by hand field by field in the
// records' stream forms: little-endian, texts as a u32 length, the bytes
// and a 0 byte, ids as 12 bytes, lists as a u32 count. It shares nothing
// with the module's record codecs, so that each checks the other. Readers
// take foreign bytes: a text past its bound, a count past what the bytes
// can hold or bytes that end early throw CodecError, and lose nothing
// already read.
#include <array>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <vector>

namespace kvzk2_server {

struct CodecError {
  const char* what;
};

// A component id: the kind-and-zone word and the value.
struct WireId {
  std::uint16_t kind = 0xFFFF;
  std::uint16_t zone = 0;
  std::int64_t value = 0;
  friend bool operator==(const WireId&, const WireId&) = default;
};

class Out {
 public:
  Out& U8(std::uint8_t v) { return Raw(&v, 1); }
  Out& I32(std::int32_t v) { return Raw(&v, 4); }
  Out& U32(std::uint32_t v) { return Raw(&v, 4); }
  Out& I64(std::int64_t v) { return Raw(&v, 8); }
  Out& U64(std::uint64_t v) { return Raw(&v, 8); }
  // At most max bytes of text (the rest is cut).
  Out& Text(const std::string& text, std::size_t max = 4096);
  Out& Id(const WireId& id) {
    return U32(static_cast<std::uint32_t>(id.kind) | std::uint32_t{id.zone} << 16).I64(id.value);
  }
  Out& Raw(const void* bytes, std::size_t length);
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class In {
 public:
  In(const std::uint8_t* bytes, std::size_t length) : p_(bytes), end_(bytes + length) {}
  std::uint8_t U8() { return Fixed<std::uint8_t>(); }
  std::int32_t I32() { return Fixed<std::int32_t>(); }
  std::uint32_t U32() { return Fixed<std::uint32_t>(); }
  std::int64_t I64() { return Fixed<std::int64_t>(); }
  std::uint64_t U64() { return Fixed<std::uint64_t>(); }
  // At most max bytes before the 0 byte.
  std::string Text(std::size_t max = 4096);
  // The same with every byte the length counts, zero bytes within kept,
  // for a text that is checked rather than cut.
  std::string WholeText(std::size_t max = 4096);
  WireId Id();
  // A count of entries of at least min_entry bytes each, at most max.
  std::uint32_t Count(std::size_t min_entry, std::uint32_t max = 4096);
  const std::uint8_t* Raw(std::size_t length);
  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - p_); }

 private:
  template <class T>
  T Fixed() {
    T value;
    std::memcpy(&value, Raw(sizeof value), sizeof value);
    return value;
  }
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

// avatar_info: a version and two tables of 64 item ids (body-part slots).
struct WireAvatar {
  std::int32_t version = 4;
  std::array<std::int64_t, 64> parts{};
  std::array<std::int64_t, 64> extra{};
};

// role_base_info.
struct WireRoleBase {
  std::int64_t id = 0;
  std::string nick;  // at most 16 bytes
  std::uint8_t sex = 0;
  std::int32_t value_a = 0;  // the role's counter
  std::string text_a;
  WireAvatar avatar;
  std::int32_t value_b = 0, value_c = 0;
  std::uint8_t flag_a = 1;
  std::string text_b, text_c, text_d;
  std::int32_t value_d = 0;
};

// char_info.
struct WireRole {
  std::int64_t id = 0;
  std::uint8_t flag_a = 0;
  std::int32_t value_a = 0;
  WireRoleBase base;
  std::array<std::int32_t, 23> block_a{};
  std::int32_t block_b_head = 0;
  std::array<std::int32_t, 8> block_b{};
};

// create_role_param.
struct WireCreateRole {
  std::int64_t id = 0;
  WireRoleBase base;
  std::int32_t value_a = 0;
};

// VersionKvGamePlogData.
struct WirePlog {
  std::string open_key, open_id, event_name;
  std::int64_t account_value = 0;
  std::int32_t value_a = -1, value_b = -1, value_c = 0, account_value_b = 0, account_value_c = 0;
  std::string create_role_mode, extra_text, text_c;
};

// ChannelPosition.
struct WirePosition {
  WireId component;
  std::string names[2];
  std::int32_t index = -1;
  std::string text;
  std::int32_t value_1 = 0, value_2 = 0;
};

// EnterGlobalCommResult.
struct WireGcomResult {
  std::vector<std::pair<std::string, std::int32_t>> entries;
  WireId component_1, component_2;
  std::int32_t value_1 = 0, value_2 = 0;
  std::list<std::string> names;
};

// EnterGlobalCommParam: the global server, the channel and texts.
struct WireGcomParam {
  WireId server;
  std::int32_t channel = 0;
  std::list<std::string> texts;
};

// EnterGCommChannelParam: what an EnterGlobalCommResult's two ids, two
// values and names were.
struct WireGcomChannel {
  WireId component_1, component_2;
  std::int32_t value_1 = 0, value_2 = 0;
  std::list<std::string> names;
};

// EnterInteractParam.
struct WireInteract {
  std::int32_t kind = -1;
  std::int64_t value = 0;
};

// KvSongMusic.
struct WireSong {
  std::int64_t song_id = 0;
  std::string url, song_name;
  std::int32_t value_a = 0, value_b = 0;
  std::string singer_name;
  std::int32_t value_c = 0, value_d = 0;
  std::string text_c;
  std::int32_t duration = 0, value_e = 0;
  std::int64_t source_id = 0;
};

void Write(Out& out, const WireRoleBase& base);
void Write(Out& out, const WireRole& role);
void Write(Out& out, const WireCreateRole& param);
void Write(Out& out, const WirePlog& plog);
void Write(Out& out, const WirePosition& position);
void Write(Out& out, const WireGcomResult& result);
void Write(Out& out, const WireGcomParam& param);
void Write(Out& out, const WireGcomChannel& param);
void Write(Out& out, const WireInteract& interact);
void Write(Out& out, const WireSong& song);
// rand_role_nick_result and QuickSwitchResult are one text and one id.
void WriteNick(Out& out, const std::string& nick);
void WriteQuickSwitch(Out& out, const WireId& target);

void Read(In& in, WireRoleBase& base);
void Read(In& in, WireRole& role);
void Read(In& in, WireCreateRole& param);
void Read(In& in, WirePlog& plog);
void Read(In& in, WirePosition& position);
void Read(In& in, WireGcomResult& result);
void Read(In& in, WireGcomParam& param);
void Read(In& in, WireGcomChannel& param);
void Read(In& in, WireInteract& interact);
void Read(In& in, WireSong& song);

}  // namespace kvzk2_server
