#pragma once
// What the record tests share: stream bytes of a record and back, and
// little-endian bytes built by hand.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/stream/stream.h"
#include "records/serializable.h"

namespace record_tests {

using Bytes = std::vector<std::uint8_t>;

// Every description: the shared records' and the two of the UI half.
void RegisterAll();

// The record's stream form.
inline Bytes WriteBytes(const ISerializable& record) {
  CDynamicStreamBuf buffer(64);
  COStream out(buffer);
  record.Write(out);
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

// Reads bytes into the record; the number of bytes read. stream_error passes.
inline std::uint32_t ReadBytes(ISerializable& record, const Bytes& bytes) {
  CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  record.Read(in);
  return in.Position();
}

// Little-endian bytes.
struct Le {
  Bytes bytes;
  template <class T>
  Le& Put(T value) {
    Append(&value, sizeof value);
    return *this;
  }
  Le& I32(std::int32_t n) { return Put(n); }
  Le& I64(long long n) { return Put(n); }
  Le& Text(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    Append(text.data(), text.size());
    bytes.push_back(0);
    return *this;
  }
  Le& Raw(std::initializer_list<std::uint8_t> raw) {
    bytes.insert(bytes.end(), raw);
    return *this;
  }

 private:
  // Grown, then copied into: g++ 12 at -O2 takes a range insert into a short
  // vector for an overflow (-Wstringop-overflow, -Warray-bounds).
  void Append(const void* p, std::size_t n) {
    const std::size_t at = bytes.size();
    bytes.resize(at + n);
    if (n > 0) std::memcpy(bytes.data() + at, p, n);
  }
};

}  // namespace record_tests
