#pragma once
// What the record tests share: stream bytes of a record and back, and
// little-endian bytes built by hand.
#include <cstdint>
#include <vector>

#include "core/stream/stream.h"
#include "core/tests/stream/le_bytes.h"
#include "records/serializable.h"

namespace record_tests {

using Bytes = std::vector<std::uint8_t>;
// Little-endian bytes built by hand.
using test_support::Le;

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

}  // namespace record_tests
