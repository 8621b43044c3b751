#pragma once
// The digest of a level file in the form the server sends it: a 16-byte MD5
// value and its 32 lower-case hexadecimal characters. The digest itself is
// OpenSSL's; the text forms are this module's.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct evp_md_ctx_st;

namespace KOV_CLIENT {

class Md5Digest {
 public:
  // The zero value, with no context.
  Md5Digest();
  ~Md5Digest();
  // A plain copy of the 16 bytes; a context being fed is not copied.
  Md5Digest(const Md5Digest& other);
  Md5Digest& operator=(const Md5Digest& other);

  // The value becomes the MD5 digest of the bytes.
  void Compute(const void* bytes, std::size_t length);

  // The three steps of Compute apart: Init makes the value zero and starts a
  // context; Update feeds it (starting one when none runs); Final ends it
  // into the value. Feeding a message in any pieces gives Compute's value.
  void Init();
  void Update(const void* bytes, std::size_t length);
  void Final();

  // The 16 bytes in order, each as "%02x".
  std::string ToHex() const;
  // Null or empty: the zero value. Otherwise the first 32 characters, two at
  // a time, each pair read by g_ParseHex into one byte; a shorter text fills
  // only the bytes of its whole pairs, the rest stay zero.
  void FromHex(const char* text);

  // The value as four 32-bit words, each of four digest bytes read
  // little-endian (the words' order in memory is the bytes' order).
  std::array<std::uint32_t, 4> Words() const;
  bool Equals(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) const;
  Md5Digest Xor(const Md5Digest& other) const;
  const std::array<std::uint8_t, 16>& Bytes() const { return m_bytes; }

 private:
  struct ContextFree {
    void operator()(evp_md_ctx_st* context) const;
  };

  std::array<std::uint8_t, 16> m_bytes{};
  // Kept from one digest to the next: starting a context costs more than
  // digesting a short level file.
  std::unique_ptr<evp_md_ctx_st, ContextFree> m_context;
  bool m_running = false;
};

// The hexadecimal number at the start of text: a leading "0X" (capital X
// only) is skipped, then digits 0-9 and a-f are read until the first other
// character (capitals A-F end it too). Null or empty: 0. Wraps at 2^32.
std::uint32_t g_ParseHex(const char* text);

}  // namespace KOV_CLIENT
