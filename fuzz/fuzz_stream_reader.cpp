// Random bytes through the stream reader's primitives and string reads. The
// first byte says how many of the following bytes are a program of reads;
// the rest is the stream. Every read either succeeds within the bytes or
// throws stream_error with the position where the contract puts it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/stream/stream.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

template <class T>
void ReadFixed(CIStream& in) {
  const std::uint32_t before = in.Position();
  T value{};
  try {
    in >> value;
    Check(in.Position() == before + sizeof(T));
  } catch (const stream_error& e) {
    Check(e.code == stream_error::kOutOfRange && in.Position() == before);
  }
}

void ReadString(CIStream& in, CBasicStreamBuf& buffer) {
  const std::uint32_t before = in.Position();
  std::string text;
  try {
    in >> text;
    // What was consumed is a length, the bytes and a zero; re-encoding a
    // text without embedded zeros gives those bytes back.
    const std::uint32_t used = in.Position() - before;
    Check(used >= 5 && before + used <= buffer.Size());
    if (text.size() + 5 == used) {
      CDynamicStreamBuf copy(128);
      COStream out(copy);
      out << text;
      Check(copy.Size() == used && std::memcmp(copy.Data(), buffer.Data() + before, used) == 0);
    }
  } catch (const stream_error& e) {
    Check(e.code == stream_error::kOutOfRange || e.code == stream_error::kInvalidString);
    Check(in.Position() <= buffer.Size());
  }
}

void ReadBytes(CIStream& in) {
  CDynamicStreamBuf bytes(16);
  try {
    in >> bytes;
  } catch (const stream_error& e) {
    Check(e.code == stream_error::kOutOfRange);
  }
}

void SkipSome(CIStream& in, std::uint8_t op) {
  const std::uint32_t before = in.Position();
  const std::uint32_t n = (op & 0x10) ? 0xFFFFFFFFu - (op & 0x0F) : static_cast<std::uint32_t>(op & 0x0F) * 3;
  try {
    in.Skip(n);
    Check(in.Position() == before + n);
  } catch (const stream_error& e) {
    Check(e.code == stream_error::kOutOfRange && in.Position() == before);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t wanted = 1 + std::size_t{data[0]} % 32;
  const std::size_t program = wanted < size ? wanted : size;
  CBorrowedStreamBuf buffer(data + program, static_cast<std::uint32_t>(size - program));
  CIStream in(buffer);
  for (std::size_t i = 1; i < program; ++i) {
    const std::uint8_t op = data[i];
    switch (op >> 5) {
      case 0:
        ReadFixed<std::uint8_t>(in);
        ReadFixed<bool>(in);
        break;
      case 1: ReadFixed<std::int16_t>(in); break;
      case 2:
        ReadFixed<std::uint32_t>(in);
        ReadFixed<float>(in);
        break;
      case 3:
        ReadFixed<long long>(in);
        ReadFixed<double>(in);
        break;
      case 4: ReadString(in, buffer); break;
      case 5: ReadBytes(in); break;
      case 6: SkipSome(in, op); break;
      default: {
        void* p = nullptr;
        try {
          in >> p;
        } catch (const stream_error&) {
        }
        break;
      }
    }
    Check(in.Position() <= buffer.Size());
  }
  return 0;
}
