#pragma once
// The fixtures' own forms of the login calls' values (module_base/
// login_calls.h), written and read by hand over the framework's stream
// buffers. Records are written and read by the records themselves (their
// virtual Write and Read), so the fixtures carry their bytes without
// linking the module's codecs.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "corekit/component_user_id.h"
#include "module_base/remote_call.h"

class ISerializable;

namespace lgc {

// A reader found the bytes too short, a count or text too long.
struct WireError {
  const char* what;
};

// A growing buffer of the fixture's own, which the module's writers may
// grow too (through Grow).
class Bytes final : public CBasicStreamBuf {
 public:
  Bytes() = default;
  ~Bytes() override { std::free(data_); }
  Bytes(const Bytes&) = delete;
  Bytes& operator=(const Bytes&) = delete;

  void Grow(std::uint32_t total) override;
  void Free() override;
  void Clear() { used_ = 0; }
  void Append(const void* bytes, std::uint32_t length);
  // Holds exactly the bytes of other.
  void Assign(const std::uint8_t* bytes, std::uint32_t length);
};

class Writer {
 public:
  explicit Writer(Bytes& out) : out_(out) {}
  Writer& U8(std::uint8_t v) { return Raw(&v, 1); }
  Writer& I32(std::int32_t v) { return Raw(&v, 4); }
  Writer& U32(std::uint32_t v) { return Raw(&v, 4); }
  Writer& I64(std::int64_t v) { return Raw(&v, 8); }
  Writer& U64(std::uint64_t v) { return Raw(&v, 8); }
  Writer& Text(const char* text);
  Writer& Id(const ComponentUserID& id) { return U32(id.FirstWord()).I64(id.value); }
  Writer& Raw(const void* bytes, std::uint32_t length) {
    out_.Append(bytes, length);
    return *this;
  }
  // The record's stream form, as the record writes it.
  Writer& Record(const ISerializable& record);

 private:
  Bytes& out_;
};

// Reads at the position of a stream (which moves on), so that records can be
// read in between by the records themselves.
class Reader {
 public:
  explicit Reader(CIStream& in) : in_(in) {}
  std::uint8_t U8() { return Fixed<std::uint8_t>(); }
  std::int32_t I32() { return Fixed<std::int32_t>(); }
  std::uint32_t U32() { return Fixed<std::uint32_t>(); }
  std::int64_t I64() { return Fixed<std::int64_t>(); }
  std::uint64_t U64() { return Fixed<std::uint64_t>(); }
  // At most login_call::kMaxText bytes.
  std::string Text();
  ComponentUserID Id();
  // A list's count, at most login_call::kMaxCount and at most one entry per
  // remaining byte.
  std::uint32_t Count();
  const std::uint8_t* Raw(std::uint32_t length);
  void Record(ISerializable& record);
  bool AtEnd() const { return in_.Remaining() == 0; }
  std::uint32_t Remaining() const { return in_.Remaining(); }

 private:
  template <class T>
  T Fixed() {
    T value;
    std::memcpy(&value, Raw(sizeof value), sizeof value);
    return value;
  }
  CIStream& in_;
};

}  // namespace lgc
