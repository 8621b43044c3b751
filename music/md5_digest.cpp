/*
 * Computes MD5 through OpenSSL's EVP calls and turns the 16 bytes into hex text, words and back.
 * Init, Update and Final share one context and m_running, which tells whether a digest is under
 * way; Update and Final call Init themselves when none is. If OpenSSL cannot start one, the value
 * stays zero.
 */
#include "music/md5_digest.h"

#include <openssl/evp.h>

#include <cstring>

namespace KOV_CLIENT {
namespace {

// Fetched once for the process: naming the digest by its legacy handle made
// every Init look the algorithm up again and make a new provider context, more
// than digesting a short level file costs. Never freed (a digest may be taken
// from a static's destructor); the legacy handle where the fetch fails.
const EVP_MD* TheMd5() {
  static const EVP_MD* const md5 = [] {
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return fetched != nullptr ? fetched : EVP_md5();
  }();
  return md5;
}

}  // namespace

void Md5Digest::ContextFree::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

Md5Digest::Md5Digest() = default;
Md5Digest::~Md5Digest() = default;

// m_context stays null and m_running false, so the copy makes its own context when first fed.
Md5Digest::Md5Digest(const Md5Digest& other) : m_bytes(other.m_bytes) {}

// This object's own context and running state are left alone: if it is being fed, its next Final
// overwrites the assigned value.
Md5Digest& Md5Digest::operator=(const Md5Digest& other) {
  m_bytes = other.m_bytes;
  return *this;
}

void Md5Digest::Compute(const void* bytes, std::size_t length) {
  Init();
  Update(bytes, length);
  Final();
}

void Md5Digest::Init() {
  m_bytes.fill(0);
  if (!m_context) m_context.reset(EVP_MD_CTX_new());
  m_running = m_context && EVP_DigestInit_ex(m_context.get(), TheMd5(), nullptr) == 1;
}

void Md5Digest::Update(const void* bytes, std::size_t length) {
  if (!m_running) Init();
  if (m_running && length > 0 && bytes != nullptr) EVP_DigestUpdate(m_context.get(), bytes, length);
}

void Md5Digest::Final() {
  // Final with nothing started gives the digest of an empty message,
  // d41d8cd98f00b204e9800998ecf8427e; a second Final in a row does the same to a finished value.
  if (!m_running) Init();
  unsigned int size = 0;
  if (m_running) EVP_DigestFinal_ex(m_context.get(), m_bytes.data(), &size);
  m_running = false;
}

std::string Md5Digest::ToHex() const {
  // Each byte's two digits at once.
  static constexpr std::array<char, 512> kPairs = [] {
    constexpr char kDigits[] = "0123456789abcdef";
    std::array<char, 512> pairs{};
    for (std::size_t b = 0; b < 256; ++b) {
      // Byte 0xaf is 175, so its digits 'a' and 'f' stand at 350 and 351.
      pairs[2 * b] = kDigits[b >> 4];
      pairs[2 * b + 1] = kDigits[b & 15];
    }
    return pairs;
  }();
  std::string text(2 * m_bytes.size(), '0');
  for (std::size_t i = 0; i < m_bytes.size(); ++i) std::memcpy(&text[2 * i], &kPairs[2 * m_bytes[i]], 2);
  return text;
}

void Md5Digest::FromHex(const char* text) {
  m_bytes.fill(0);
  if (text == nullptr) return;
  // The first character of a pair is tested before the second, so nothing past the terminator is
  // read. "abc" fills one byte, 0xab.
  for (std::size_t i = 0; i < m_bytes.size() && text[2 * i] != '\0' && text[2 * i + 1] != '\0'; ++i) {
    const char pair[3] = {text[2 * i], text[2 * i + 1], '\0'};
    m_bytes[i] = static_cast<std::uint8_t>(g_ParseHex(pair));
  }
}

std::array<std::uint32_t, 4> Md5Digest::Words() const {
  std::array<std::uint32_t, 4> words{};
  // Bytes 01 02 03 04 become 0x04030201 on any machine, as the shifts do not depend on its byte
  // order.
  for (std::size_t w = 0; w < words.size(); ++w)
    for (std::size_t b = 0; b < 4; ++b) words[w] |= static_cast<std::uint32_t>(m_bytes[4 * w + b]) << (8 * b);
  return words;
}

bool Md5Digest::Equals(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) const {
  return Words() == std::array<std::uint32_t, 4>{a, b, c, d};
}

Md5Digest Md5Digest::Xor(const Md5Digest& other) const {
  Md5Digest result(*this);
  for (std::size_t i = 0; i < m_bytes.size(); ++i) result.m_bytes[i] ^= other.m_bytes[i];
  return result;
}

std::uint32_t g_ParseHex(const char* text) {
  if (text == nullptr) return 0;
  // "0X1f" gives 31, but "0x1f" gives 0, because the small x ends the number after its first
  // digit.
  if (text[0] == '0' && text[1] == 'X') text += 2;
  std::uint32_t value = 0;
  for (;; ++text) {
    const char c = *text;
    std::uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else {
      return value;
    }
    // Older digits fall off the top: "123456789" leaves 0x23456789.
    value = value * 16 + digit;
  }
}

}  // namespace KOV_CLIENT
