#pragma once
// Little-endian stream bytes built by hand, for tests that compare a codec's
// output with the bytes it must give: Le().I32(1).Text("ring").bytes.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace test_support {

struct Le {
  std::vector<std::uint8_t> bytes;
  // The value's bytes as they lie in memory (the host is little-endian).
  template <class T>
  Le& Put(T value) {
    Append(&value, sizeof value);
    return *this;
  }
  Le& U32(std::uint32_t n) { return Put(n); }
  Le& I32(std::int32_t n) { return Put(n); }
  Le& I64(long long n) { return Put(n); }
  // The stream's text form: u32 length, the bytes, one 0 byte.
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

}  // namespace test_support
